#pragma once
// The salvers' entry: their bindings in a level scene, each as one instance under all its
// interfaces.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CoreSalverInstallerData {
  // The view template.
  std::string _salverView = "board/objects/salver_view";
};

// The level's salver collection, their builder, their trays and the mechanic that knocks
// their coins off (made with the scene, so it hears every put). Needs from the scene:
// ILevelModel, IBlockModelFactory, IInteractionContext, BlockModelSettingsDatabaseAsset and
// IBlockViewFactory; BoardAnnouncements, IVisualEffectsFactory and IAnimatedLayerController
// when bound.
void CoreSalverInstaller(engine::di::Scope& scope, const CoreSalverInstallerData& data = {});

class SalverFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreSalverInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
