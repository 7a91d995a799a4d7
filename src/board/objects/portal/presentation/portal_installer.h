#pragma once
// The portals' entry: their bindings in a level scene, each as one instance under all its
// interfaces, and their marker view component.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The installer's designer fields: the templates of the entry and the exit marker.
struct CoreBlockPortalInstallerData {
  std::string _portalInView;
  std::string _portalOutView;
};

// The portals' level builder, animator, mechanic, view factory (given the two templates)
// and view controller. Needs the board, the interaction context, the damage hold, the level
// view, the template library and the engine clock; the soft tutorial
// (ISoftTutorialDataController) and the field's animated-layer registry
// (IAnimatedLayerController) when the scene has them.
void CoreBlockPortalInstaller(engine::di::Scope& scope, const CoreBlockPortalInstallerData& data);
// With the designer fields of content/board/portals.json under `contentDir`; a file that
// does not read throws std::runtime_error naming the file and the field.
void CoreBlockPortalInstaller(engine::di::Scope& scope, const std::string& contentDir);

class PortalFeatureInstaller : public app::FeatureInstaller {
 public:
  // "BlockPortalView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreBlockPortalInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
