#include "config/conditions/condition_installers.h"

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/condition_kinds.h"
#include "config/conditions/conditions_checker.h"
#include "config/conditions/conditions_storage.h"
#include "engine/di/container.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace config {

using engine::di::All;
using engine::di::Scope;

void CommonConditionInstaller(Scope& scope) {
  scope.Bind<LevelCondition>().As<ICondition>().With<storage::IPlayerProgressStorage, IConditionDataComparer>();
  scope.Bind<ConditionDataComparer>().As<IConditionDataComparer>();
  scope.Bind<ConditionStorage>().As<IConditionStorage>().With<All<ICondition>>();
  scope.Bind<ConditionsChecker>().As<IConditionsChecker>().With<IConditionStorage>();
  scope.Bind<BuyToPushOfferAmountCondition>()
      .As<ICondition>()
      .With<app::IDateTimeProvider, storage::IPlayerPurchaseHistoryStorage, IConditionDataComparer>();
}

void MetaConditionInstaller(Scope& scope) {
  using Comparer = IConditionDataComparer;
  using History = storage::IPlayerPurchaseHistoryStorage;
  scope.Bind<CohortCondition>().As<ICondition>().With<ICohortController, Comparer>();
  scope.Bind<CurrentDateTimeCondition>().As<ICondition>().With<app::ITimeFacade>();
  scope.Bind<DesignChangeCondition>().As<ICondition>().With<IDesignChangeCounterStorage, Comparer>();
  scope.Bind<IsEnabledCondition>().As<ICondition>();
  scope.Bind<IsFirstStartEventCondition>().As<ICondition>().With<All<IFirstStartEvent>>();
  scope.Bind<LoseStreakCondition>().As<ICondition>().With<ILoseCounterStorage, Comparer>();
  scope.Bind<OfferCooldownHoursCondition>().As<ICondition>().With<app::IDateTimeProvider, History, Comparer>();
  scope.Bind<PurchaseOfferCountCondition>().As<ICondition>().With<History, Comparer>();
  scope.Bind<WinStreakCondition>().As<ICondition>().With<IWinCounterStorage, Comparer>();
  scope.Bind<LoseToPushOfferCondition>().As<ICondition>().With<ILoseCounterStorage, Comparer>();
  scope.Bind<MissDateTimeCondition>().As<ICondition>().With<storage::IGameInfoStorage, Comparer>();
  scope.Bind<DayStreakProgressCondition>().As<ICondition>().With<storage::IGameInfoStorage, Comparer>();
  scope.Bind<SessionLevelWinCondition>().As<ICondition>().With<IConditionsVirtualStorage, Comparer>();
  scope.Bind<FirstBuyCondition>().As<ICondition>().With<History, Comparer>();
  scope.Bind<EventActiveCondition>().As<ICondition>().With<All<IEventConditionReporter>>();
  scope.Bind<EventTimeLeftCondition>().As<ICondition>().With<All<IEventConditionReporter>, Comparer>();
  scope.Bind<CountStartCondition>().As<ICondition>().With<All<ICountStartEvent>>();
  scope.Bind<SoftEventFinishCondition>().As<ICondition>();
  scope.Bind<HardEventFinishCondition>().As<ICondition>();
}

void ConditionsDataStorageInstaller(Scope& scope) {
  scope.Bind<ConditionsStorage>()
      .As<IConditionsStorage, ILoseCounterStorage, IWinCounterStorage, IDesignChangeCounterStorage,
          storage::IDataStorage>();
}

void ConditionsVirtualStorageInstaller(Scope& scope) {
  scope.Bind<ConditionsVirtualStorage>().As<IConditionsVirtualStorage>();
}

void ConditionsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(ConditionsStorage::StorageKey, ConditionsDataStorageInstaller);
}

void ConditionsFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  ConditionsVirtualStorageInstaller(scope);
}

void ConditionsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CommonConditionInstaller", [](Scope& s, engine::GameObject&) { CommonConditionInstaller(s); });
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) { MetaConditionInstaller(s); });
}

}  // namespace config
