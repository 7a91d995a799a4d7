/*
 * Wires the rule kinds, the checker that decides rules and the counters that rules read. Each kind
 * is bound under the same ICondition interface, so the kinds a scene supports are set by which
 * installers run on its scope. The counters are offered through the storage lists, separately from
 * the scene installers, which are registered by name.
 */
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

// No kind is bound both here and in the meta installer, so a scene that runs the two gets each
// kind once.
void CommonConditionInstaller(Scope& scope) {
  scope.Bind<LevelCondition>().As<ICondition>();
  scope.Bind<ConditionDataComparer>().As<IConditionDataComparer>();
  scope.Bind<ConditionStorage>().As<IConditionStorage>();
  scope.Bind<ConditionsChecker>().As<IConditionsChecker>();
  scope.Bind<BuyToPushOfferAmountCondition>().As<ICondition>();
}

// The comparer, condition storage and checker are not bound here, so this installer needs the
// common one beside it. A new kind over configuration's own facts needs its own line here, or the
// scene's rules cannot find it.
void MetaConditionInstaller(Scope& scope) {
  scope.Bind<CohortCondition>().As<ICondition>();
  scope.Bind<CurrentDateTimeCondition>().As<ICondition>();
  scope.Bind<DesignChangeCondition>().As<ICondition>();
  scope.Bind<IsEnabledCondition>().As<ICondition>();
  scope.Bind<IsFirstStartEventCondition>().As<ICondition>();
  scope.Bind<LoseStreakCondition>().As<ICondition>();
  scope.Bind<OfferCooldownHoursCondition>().As<ICondition>();
  scope.Bind<PurchaseOfferCountCondition>().As<ICondition>();
  scope.Bind<WinStreakCondition>().As<ICondition>();
  scope.Bind<LoseToPushOfferCondition>().As<ICondition>();
  scope.Bind<MissDateTimeCondition>().As<ICondition>();
  scope.Bind<DayStreakProgressCondition>().As<ICondition>();
  scope.Bind<SessionLevelWinCondition>().As<ICondition>();
  scope.Bind<FirstBuyCondition>().As<ICondition>();
  scope.Bind<EventActiveCondition>().As<ICondition>();
  scope.Bind<EventTimeLeftCondition>().As<ICondition>();
  scope.Bind<CountStartCondition>().As<ICondition>();
  scope.Bind<SoftEventFinishCondition>().As<ICondition>();
  scope.Bind<HardEventFinishCondition>().As<ICondition>();
}

void ConditionsDataStorageInstaller(Scope& scope) {
  // One binding carries all five interfaces, so that the win, lose and design change counters
  // belong to one saved record. As storage::IDataStorage it also takes its place among the saved
  // storages.
  scope.Bind<ConditionsStorage>()
      .As<IConditionsStorage, ILoseCounterStorage, IWinCounterStorage, IDesignChangeCounterStorage,
          storage::IDataStorage>();
}

void ConditionsVirtualStorageInstaller(Scope& scope) {
  // Unlike the saved counters, this one is not bound as storage::IDataStorage: its count lives in
  // memory and starts afresh with the application.
  scope.Bind<ConditionsVirtualStorage>().As<IConditionsVirtualStorage>();
}

void ConditionsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The entry uses the storage's own key constant, so the list and the storage share one name. The
  // installer is handed over as a function and is not called here.
  storages.Add(ConditionsStorage::StorageKey, ConditionsDataStorageInstaller);
}

void ConditionsFeatureInstaller::AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext&) {
  virtualStorages.Add("ConditionsVirtualStorage", ConditionsVirtualStorageInstaller);
}

void ConditionsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // Scenes pick installers by these names, so renaming one means changing its users too. The
  // callbacks ignore the game object, as the bindings need only the scope.
  registry.Register("CommonConditionInstaller", [](Scope& s, engine::GameObject&) { CommonConditionInstaller(s); });
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) { MetaConditionInstaller(s); });
}

}  // namespace config
