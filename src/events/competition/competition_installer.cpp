#include "events/competition/competition_installer.h"

#include <memory>
#include <typeinfo>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/time_texts.h"
#include "board/activation/block_activation.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/device_id.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/notifications/notifications.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/rewards.h"
#include "engine/di/container.h"
#include "events/competition/analytics/competition_analytics.h"
#include "events/competition/debug/competition_debug.h"
#include "events/competition/home/competition_home.h"
#include "events/competition/level/competition_level.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_notifications.h"
#include "events/competition/model/competition_storage.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

namespace {

// The player's own leaderboard entry: the device's id, the profile's name and avatar.
class EventCompetitionPlayerIdentity : public IEventCompetitionPlayerIdentity {
 public:
  EventCompetitionPlayerIdentity(contracts::IAnalyticsDeviceIdHolder* deviceId, storage::IPlayerInfoStorage& info,
                                 meta::IAvatarController* avatars)
      : _deviceId(deviceId), _info(info), _avatars(avatars) {}

  std::string PlayerId() override {
    if (!_deviceId) return kFallbackId;
    bool isError = false;
    std::string id = _deviceId->GetDeviceId(isError);
    return isError || id.empty() ? kFallbackId : id;
  }
  std::string PlayerName() override { return _info.PlayerName(); }
  std::int32_t PlayerAvatarId() override { return _avatars ? _avatars->GetPlayerIndex() : 0; }
  std::int32_t AvatarsCount() override { return _avatars ? _avatars->GetAvatarsCount() : 0; }

 private:
  // No bot is named so: the configured names are people's names.
  static constexpr const char* kFallbackId = "#player";
  contracts::IAnalyticsDeviceIdHolder* _deviceId;
  storage::IPlayerInfoStorage& _info;
  meta::IAvatarController* _avatars;
};

}  // namespace

void BindEventCompetitionStorage(Scope& scope) {
  scope.Bind<EventCompetitionStorage>().As<IEventCompetitionStorage, storage::IDataStorage, config::IFirstStartEvent>();
  config::BindGameDataFieldType(scope, EventCompetitionStorage::StorageKey, typeid(EventCompetitionStorageData));
}

void BindBotsStorage(Scope& scope) {
  scope.Bind<BotsStorage>().As<IBotsStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, BotsStorage::StorageKey, typeid(BotsStorageData));
}

void GlobalEventCompetitionInstaller(Scope& scope) {
  scope.Bind<EventCompetitionConfigProvider>()
      .As<IEventCompetitionConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventCompetitionAnalyticsHelper>()
      .As<IEventCompetitionAnalyticsHelper, contracts::IEventProgressAnalyticsHelper>();
  scope.Bind<EventCompetitionNotificationCollector>()
      .As<EventCompetitionNotificationCollector, contracts::INotificationCollector,
          contracts::INotificationInitialazable>();
}

void MetaEventCompetitionInstaller(Scope& scope) {
  scope.Bind<EventCompetitionTimeController>().As<IEventCompetitionTimeController, app::IUpdatable>();
  if (!scope.HasBinding<IEventCompetitionPanel>()) scope.Bind<NoEventCompetitionPanel>().As<IEventCompetitionPanel>();
  scope.Bind<EventCompetitionPlayerIdentity>().As<IEventCompetitionPlayerIdentity>().FromFactory([](Scope& s) {
    return std::make_unique<EventCompetitionPlayerIdentity>(s.TryResolve<contracts::IAnalyticsDeviceIdHolder>(),
                                                            s.Resolve<storage::IPlayerInfoStorage>(),
                                                            s.TryResolve<meta::IAvatarController>());
  });
  scope.Bind<EventCompetitionPlayerFactory>().As<IEventCompetitionPlayerFactory>();
  scope.Bind<BotsConfigDataProvider>().As<IBotsConfigDataProvider, app::IDataInitializable>().FromFactory(
      [](Scope& s) { return std::make_unique<BotsConfigDataProvider>(s.Resolve<config::IConfigDatabase>()); });
  scope.Bind<ProxyBotsConfigDataProvider>().As<IProxyBotsConfigDataProvider>();
  scope.Bind<CompetitionBotsController>().As<IEventCompetitionPlayersProvider, app::ICommonInitializable>();
  scope.Bind<EventCompetitionRatingController>().As<IEventCompetitionRatingController>();
  scope.Bind<EventCompetitionScorePlayerController>().As<IEventCompetitionScorePlayerController>();
  scope.Bind<EventCompetitionRewardingController>()
      .As<IEventCompetitionRewardingController, ui::IAfterWindowSwitchListener>();
  scope.Bind<EventCompetitionFinalRewardingController>()
      .As<EventCompetitionFinalRewardingController, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<EventCompetitionBriefingController>().As<IEventCompetitionBriefingController, engine::IDisposable>();
  scope.Bind<EventCompetitionController>()
      .As<IEventCompetitionController, app::IOrderedInitializable, engine::IDisposable>();
  scope.Bind<CompetitionStartHandler>().As<engine::IDisposable>().NonLazy();
  scope.Bind<EventCompetitionAnalyticsTracker>()
      .As<app::IOrderedInitializable, ui::IBeforeWindowSwitchListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventCompetitionAnalyticsTracker>(
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<contracts::ICommonAnalyticsHelper>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IEventCompetitionStorage>(),
            s.Resolve<app::IDateTimeProvider>(), s.Resolve<IEventCompetitionBriefingController>(),
            s.Resolve<IEventCompetitionController>(), s.ResolveAll<contracts::IEventProgressAnalyticsHelper>());
      });
  scope.Bind<EventCompetitionLauncher>()
      .As<app::IEventLauncher, app::ILauncher, IEventCompetitionLauncher, ui::IAfterWindowSwitchListener,
          engine::IDisposable>();
  scope.Bind<EventCompetitionConditionReporter>().As<config::IEventConditionReporter>();
}

void CoreEventCompetitionInstaller(Scope& scope) {
  scope.Bind<EventCompetitionBoostScoreController>()
      .As<IEventCompetitionBoostScoreController, app::ICommonInitializable, board::ILevelLoadingStart,
          board::ILevelLoadingEnd, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventCompetitionBoostScoreController>(
            s.Resolve<IEventCompetitionStorage>(), s.Resolve<IEventCompetitionConfigProvider>(),
            s.Resolve<app::IDateTimeProvider>(), s.Resolve<board::ILevelModel>(),
            s.Resolve<board::IVictoryController>(), s.TryResolve<board::IBoostSpawnerController>(),
            s.TryResolve<board::IBlockDoubleActivationController>(), s.TryResolve<board::ICoinsRewardProvider>(),
            s.TryResolve<board::ILevelGoalModel>(), s.Resolve<storage::IStorageTransactions>());
      })
      .NonLazy();
}

void EventCompetitionFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(EventCompetitionStorage::StorageKey, BindEventCompetitionStorage);
  storages.Add(BotsStorage::StorageKey, BindBotsStorage);
}

void EventCompetitionFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventCompetitionInstaller(scope);
}

void EventCompetitionFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                               const app::FeatureContext&) {
  registry.Register("MetaEventCompetitionInstaller",
                    [](Scope& s, engine::GameObject&) { MetaEventCompetitionInstaller(s); });
  registry.Register("CoreEventCompetitionInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventCompetitionInstaller(s); });
}

}  // namespace events
