#pragma once
// Carpet's entry: bound in a level scene as one instance per class under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/presentation/board_presentation_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CarpetViewTemplate;

// The carpet's view template (as an instance), the carpet settings, the layer, its builder,
// the spreader with its effect view, the interaction controller and the view controller. Needs from the scene:
// ILevelModel, IBlockMatchController, every IBlockActivationController, IBlockDamageController, ILevelViewController,
// IVisualEffectsFactory, IBlockViewFactory, ITileMapLayerFactory, ITilemapTileProvider and app::IFiberManager;
// ILevelDataModel<ISalverModel> when bound.
void CoreCarpetInstaller(engine::di::Scope& scope, const CarpetViewTemplate& view, const FloorLayerKindLists& settings);

// A floor layer's kind lists under `section` of the floor layers' file at `path`; a level
// scene cannot run without its rules, so a bad file stops the scene's build, named by the
// installer.
FloorLayerKindLists LoadFloorLayerSettings(const char* installer, const std::string& path, const char* section);

class FloorLayersFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreCarpetInstaller", with content/board/carpet.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
