/*
 * Binds the two saved storages, the reward memory's controller and the launch steps into their
 * scopes, and offers them to the application as a feature. The storages are listed with their
 * keys, while the scene parts are registered under names and run only when a scene's installer is
 * called.
 */
#include "economy/reward_state/reward_state_installers.h"

#include <typeinfo>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/initialization.h"
#include "app/launcher.h"
#include "app/scene_switching.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_state/triggered_rewards.h"
#include "economy/rewards/rewards.h"
#include "engine/di/container.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "ui/windows/ui_controller.h"

namespace economy {

using engine::di::Scope;

void BindTriggeredRewardStateStorage(Scope& scope) {
  scope.Bind<TriggeredRewardStateStorage>().As<ITriggeredRewardStateStorage, storage::IDataStorage>();
  // The key is tied to its record type with the same StorageKey constant that AddStorages uses, so
  // the two cannot drift apart.
  config::BindGameDataFieldType(scope, TriggeredRewardStateStorage::StorageKey,
                                typeid(TriggeredRewardStateStorageData));
}

void BindRewardMemoryStorage(Scope& scope) {
  scope.Bind<RewardMemoryStorage>().As<IRewardMemoryStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, RewardMemoryStorage::StorageKey, typeid(RewardMemoryStorageData));
}

void TriggeredRewardInstaller(Scope& scope) {
  scope.Bind<TriggeredRewardProvider>().As<ITriggeredRewardProvider, app::IDataInitializable, app::IInitializable>();
  // The listener interface is needed as well: once a gift is shown, OnDone is raised only from
  // OnAfterWindowSwitch.
  scope.Bind<TriggeredRewardLauncher>().As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>();
}

// Bound under no interface and created at once, because its constructor does the subscribing;
// until it exists, shown rewards are not remembered.
void RewardMemoryInstaller(Scope& scope) { scope.Bind<RewardMemoryController>().NonLazy(); }

void RewardMemoryLauncherInstaller(Scope& scope) {
  scope.Bind<RewardMemoryLauncher>().As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>();
}

void RewardStateFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(TriggeredRewardStateStorage::StorageKey, BindTriggeredRewardStateStorage);
  storages.Add(RewardMemoryStorage::StorageKey, BindRewardMemoryStorage);
}

void RewardStateFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext&) {
  // The lambdas drop the scene object, since these installers need only the scope.
  registry.Register("TriggeredRewardInstaller", [](Scope& s, engine::GameObject&) { TriggeredRewardInstaller(s); });
  registry.Register("RewardMemoryInstaller", [](Scope& s, engine::GameObject&) { RewardMemoryInstaller(s); });
  registry.Register("RewardMemoryLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { RewardMemoryLauncherInstaller(s); });
}

}  // namespace economy
