#pragma once
// The rewards' entry: the pending level reward (saved, and completed at the next start),
// the reward generator and the scene's rewards controller.

#include "app/feature_installer.h"

namespace economy {

// Project scope: SaveRewardStorage as ISaveRewardStorage, IDataStorage and itself.
void BindSaveRewardStorage(engine::di::Scope& scope);
// Project scope: SaveRewardController (rank 1). Needs ISaveRewardStorage,
// ICurrencyStorage, storage::IPlayerProgressStorage; takes every
// ISaveRewardProgressCounter bound.
void SaveRewardInstaller(engine::di::Scope& scope);
// Scenes that show rewards (the part of the reward services built here):
// CurrencyObtainHandler, RewardGenerator, RewardsController. Needs
// ICurrencyBehaviourModelProvider, engine::IRandomSource, ui::IUiController, IRewardWindow.
void RewardsInstaller(engine::di::Scope& scope);

class RewardsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The pending reward at its place ("SaveRewardData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // SaveRewardInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "RewardsInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
