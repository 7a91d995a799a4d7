#pragma once
// The conveyors' entry: their bindings in a level scene, each as one instance under all
// its interfaces.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct ConveyorViewBlueprints;

// The level's belt set, the conveyor mechanic, its animator, the belt views with their
// designer fields (bound as an instance) and the belt builder. Needs from the scene: ILevelModel, ILevelViewController,
// BoardAnnouncements, IInteractionContext, ILevelGoalModel and IBlockViewFactory; ISoftTutorialDataController when
// bound.
void CoreConveyorInstaller(engine::di::Scope& scope, const ConveyorViewBlueprints& blueprints);
// With the belt views' designer fields from content/board/conveyors.json under
// `contentDir`; a file that does not read throws std::runtime_error naming the file and the field.
void CoreConveyorInstaller(engine::di::Scope& scope, const std::string& contentDir);

class ConveyorsFeatureInstaller : public app::FeatureInstaller {
 public:
  // "ConveyorBackgroundView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreConveyorInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
