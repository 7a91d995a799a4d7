#pragma once
// The triggered rewards' and the reward memory's entry.

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace economy {

// Project scope, among the saved storages: TriggeredRewardStateStorage
// ("TriggeredRewardStateStorageData") as ITriggeredRewardStateStorage and IDataStorage.
// Made without arguments.
void BindTriggeredRewardStateStorage(engine::di::Scope& scope);
// Project scope, among the saved storages: RewardMemoryStorage
// ("RewardMemoryStorageData") as IRewardMemoryStorage and IDataStorage. Made without
// arguments.
void BindRewardMemoryStorage(engine::di::Scope& scope);

// Home scene: TriggeredRewardProvider (ITriggeredRewardProvider, IDataInitializable;
// needs config::IConfigDatabase) and TriggeredRewardLauncher (IEventLauncher, ILauncher,
// IAfterWindowSwitchListener; needs ITriggeredRewardStateStorage,
// config::IConditionsChecker, IRewardsController, app::IFiberManager).
void TriggeredRewardInstaller(engine::di::Scope& scope);

// Every scene that shows rewards through the rewards controller: RewardMemoryController,
// created at once (needs IRewardMemoryStorage, IRewardsController, IRewardWindow).
void RewardMemoryInstaller(engine::di::Scope& scope);
// Home scene, after RewardMemoryInstaller: RewardMemoryLauncher (IEventLauncher,
// ILauncher, IAfterWindowSwitchListener; needs IRewardMemoryStorage, IRewardsController,
// app::IContextSwitcherController, app::IFiberManager).
void RewardMemoryLauncherInstaller(engine::di::Scope& scope);

class RewardStateFeatureInstaller : public app::FeatureInstaller {
 public:
  // The triggered rewards' state and the reward memory, each at its place.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "TriggeredRewardInstaller", "RewardMemoryInstaller", "RewardMemoryLauncherInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
