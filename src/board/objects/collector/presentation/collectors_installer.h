#pragma once
// The collectors' entry: their bindings in a level scene, each as one instance under all
// its interfaces.

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The level's path set, the collector mechanic, its animations and their facade, the path
// builder and the path views. Needs from the scene: ILevelModel, IBlockDamageController,
// IBlockStateDamageController, ILevelViewTransform, IBlockViewProgress, BoardAnnouncements,
// app::IFiberManager, engine::ITimeSource, IInteractionContext,
// IBlockModelFactory and IBlockViewFactory; ISoftTutorialDataController when bound.
void CoreHoleInstaller(engine::di::Scope& scope);

class CollectorsFeatureInstaller : public app::FeatureInstaller {
 public:
  // "HoleBackgroundView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreHoleInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
