#pragma once
// The spawners' and the board generators' entry: their bindings in a level scene, each as
// one instance under all its interfaces.

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The spawner mechanic, its drop animator and the spawner cell states. Needs from the
// scene: app::ISeedRandom, IBlockModelFactory, ILevelBlocksController, ILevelModel,
// IBlockAnimationBuilder, ILevelViewController, BlockMovementSettingDatabaseAsset,
// engine::ITimeSource and IInteractionContext; IGoalDataController when bound.
void CoreSpawningInstaller(engine::di::Scope& scope);

// The board generators' mechanic, their drop animator and the level builder that asks for
// their tutorial. Needs what CoreSpawningInstaller binds (IStateSpawnersController) and
// the same scene services; ISoftTutorialDataController when bound.
void CoreSpecialSpawningInstaller(engine::di::Scope& scope);

class SpawningFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CoreSpawningInstaller" and "CoreSpecialSpawningInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
