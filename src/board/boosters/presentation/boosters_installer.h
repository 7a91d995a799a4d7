#pragma once
// The level scene's booster placing and firing.

#include "app/feature_installer.h"

namespace board {

// BoostSpawnShow (IBoostSpawnShow), BoostSpawnerController (IBoostSpawnerController,
// IDisposable, ILevelLoadingStart), AddBoostsOnFieldController (IAddBoostsOnFieldController)
// and BoostersActivationController (IBoostersActivationController, IUpdatable,
// IBlockAnimator, IStateContextMechanic, IDisposable), each a single instance. Needs ILevelModel,
// app::IFibersController, IBlockModelFactory, IVisualEffectsFactory,
// ILevelViewController, BoardAnnouncements, app::ISeedRandom and
// IBlockSingleActivationController.
void CoreCompletionInstaller(engine::di::Scope& scope);

class BoostersFeatureInstaller : public app::FeatureInstaller {
 public:
  // The level scenes' "CoreCompletionInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
