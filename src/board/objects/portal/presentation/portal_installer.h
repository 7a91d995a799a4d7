#pragma once
// The portals' entry: their bindings in a level scene, each as one instance under all its
// interfaces, and their marker view component.

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The portals' level builder, animator, mechanic, view factory (templates "board/portal_in"
// and "board/portal_out") and view controller. Needs the board, the interaction context,
// the damage hold, the level view, the template library and the engine clock; the soft
// tutorial (ISoftTutorialDataController) and the field's animated-layer registry
// (IAnimatedLayerController) when the scene has them.
void CoreBlockPortalInstaller(engine::di::Scope& scope);

class PortalFeatureInstaller : public app::FeatureInstaller {
 public:
  // "BlockPortalView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreBlockPortalInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
