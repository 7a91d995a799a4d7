#pragma once
// The collectors' entry: their bindings in a level scene, each as one instance under all
// its interfaces.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct HoleViewBlueprints;

// The level's path set, the collector mechanic, its animations and their facade, the path
// builder and the path views with their designer fields (bound as an instance). Needs from the scene: ILevelModel,
// IBlockDamageController, IBlockStateDamageController, ILevelViewTransform, IBlockViewProgress, BoardAnnouncements,
// app::IFiberManager, engine::ITimeSource, IInteractionContext,
// IBlockModelFactory and IBlockViewFactory; ISoftTutorialDataController when bound.
void CoreHoleInstaller(engine::di::Scope& scope, const HoleViewBlueprints& blueprints);
// With the path views' designer fields from content/board/collectors.json under
// `contentDir`; a file that does not read throws std::runtime_error naming the file and the field.
void CoreHoleInstaller(engine::di::Scope& scope, const std::string& contentDir);

class CollectorsFeatureInstaller : public app::FeatureInstaller {
 public:
  // "HoleBackgroundView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreHoleInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
