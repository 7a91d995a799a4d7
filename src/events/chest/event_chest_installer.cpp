#include "events/chest/event_chest_installer.h"

#include <memory>
#include <typeinfo>

#include "app/game_time.h"
#include "board/loading/level_abx.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_model.h"
#include "board/sequences/so_launcher_context.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "config/patches/patch_installer.h"
#include "economy/rewards/reward_generator.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "events/chest/level/event_chest_level.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "meta/flow/core_data_controllers.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"

namespace events {

using engine::di::Scope;

void BindEventChestStorage(Scope& scope) {
  scope.Bind<EventChestStorage>()
      .As<IEventChestStorage, meta::IEventChestStorage, economy::ISaveRewardProgressCounter, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, EventChestStorage::StorageKey, typeid(EventChestStorageData));
}

void GlobalEventChestInstaller(Scope& scope) {
  scope.Bind<EventChestConfigProvider>()
      .As<IEventChestConfigProvider, meta::IEventChestConfigProvider, config::IAfterConfigDatabaseInitializable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventChestConfigProvider>(s.Resolve<config::IConfigDatabase>(),
                                                          s.TryResolve<board::ILevelDataProvider>());
      });
  scope.Bind<EventChestLevelNameProvider>().As<IEventChestLevelNameProvider>();
  scope.Bind<PlayLevelChestContextBuilder>().As<meta::IPlayLevelWindowContextBuilder>();
}

void MetaEventChestInstaller(Scope& scope) {
  scope.Bind<EventChestController>()
      .As<IEventChestController, app::IUpdatable, ui::IAfterWindowSwitchListener, app::ICommonInitializable,
          engine::IDisposable>();
  scope.Bind<EventChestConditionReporter>().As<config::IEventConditionReporter>();
  scope.Bind<meta::ChestCoreDataController>().As<meta::ICoreDataController>();
}

void CoreEventChestLevelLoadingInstaller(Scope& scope) {
  scope.Bind<EventChestLevelContextProvider>().As<board::ILevelContextProvider>();
}

void CoreEventChestLevelRewardProviderInstaller(Scope& scope) {
  scope.Bind<EventChestLevelRewardProvider>().As<board::ICoreCurrentLevelRewardProvider>();
}

void CoreChestProgressLauncherInstaller(Scope& scope) {
  board::BindSOLauncher<CoreChestProgressLauncher>(scope, "CoreChestProgressLauncherInstaller")
      .As<board::ICoreProviderProgressLauncher, board::ICoreEndLauncher, engine::IDisposable>();
}

void EventChestFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(EventChestStorage::StorageKey, BindEventChestStorage);
}

void EventChestFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventChestInstaller(scope);
}

void EventChestFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaEventChestInstaller", [](Scope& s, engine::GameObject&) { MetaEventChestInstaller(s); });
  registry.Register("CoreEventChestLevelLoadingInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventChestLevelLoadingInstaller(s); });
  registry.Register("CoreEventChestLevelRewardProviderInstaller",
                    [](Scope& s, engine::GameObject&) { CoreEventChestLevelRewardProviderInstaller(s); });
  registry.Register("CoreChestProgressLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { CoreChestProgressLauncherInstaller(s); });
}

}  // namespace events
