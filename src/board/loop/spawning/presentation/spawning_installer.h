#pragma once
// The spawners' and the board generators' entry: their bindings in a level scene, each as
// one instance under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/loop/spawning/presentation/special_spawning_views.h"

namespace engine::di {
class Scope;
}

namespace board {

// The spawner mechanic, its drop animator and the spawner cell states. Needs from the
// scene: app::ISeedRandom, IBlockModelFactory, ILevelBlocksController, ILevelModel,
// IBlockAnimationBuilder, ILevelViewTransform, IBlockViewProgress, BlockMovementSettingDatabaseAsset,
// engine::ITimeSource and IInteractionContext; IGoalDataController when bound.
void CoreSpawningInstaller(engine::di::Scope& scope);

// The generators' icon table and provider, the board generators' mechanic, their drop
// animator, their views and the level builder that asks for their tutorial. Needs what
// CoreSpawningInstaller binds (IStateSpawnersController), the same scene services,
// IBlockViewFactory and contracts::IFetchablesAtlasedController;
// ISoftTutorialDataController when bound.
void CoreSpecialSpawningInstaller(engine::di::Scope& scope, SpecialSpawningIconDatabaseAsset iconDatabase);
// The same, reading content/board/special_spawning_icons.json under `contentDir` (throws
// std::runtime_error naming the file, field and reason when it is missing or bad).
void CoreSpecialSpawningInstaller(engine::di::Scope& scope, const std::string& contentDir);

class SpawningFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CoreSpawningInstaller" and "CoreSpecialSpawningInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
  // "ChipGeneratorView".
  void RegisterComponents(engine::TemplateLibrary& templates) override { RegisterChipGeneratorComponents(templates); }
};

}  // namespace board
