#pragma once
// The conveyors' entry: their bindings in a level scene, each as one instance under all
// its interfaces.

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The level's belt set, the conveyor mechanic, its animator, the belt views and the belt
// builder. Needs from the scene: ILevelModel, ILevelViewController, BoardAnnouncements,
// IInteractionContext, ILevelGoalModel and IBlockViewFactory; ISoftTutorialDataController
// when bound.
void CoreConveyorInstaller(engine::di::Scope& scope);

class ConveyorsFeatureInstaller : public app::FeatureInstaller {
 public:
  // "ConveyorBackgroundView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreConveyorInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
