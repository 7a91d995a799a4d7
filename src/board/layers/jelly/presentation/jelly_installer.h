#pragma once
// The jelly's entry: its bindings in a level scene, each as one instance under all its
// interfaces.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CoreJellyInstallerData {
  // The view template.
  std::string _jellyView = "board/layers/jelly_view";
};

// The level's jelly cells, their builder, the damage rule and the drawing. Needs from the
// scene: IBlockDamageController, IInteractionContext, IBlockViewFactory,
// ITileMapLayerFactory, ITilemapTileProvider and IVisualEffectsFactory;
// ISoftTutorialDataController when bound.
void CoreJellyInstaller(engine::di::Scope& scope, const CoreJellyInstallerData& data = {});

class JellyFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreJellyInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
