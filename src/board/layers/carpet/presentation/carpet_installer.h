#pragma once
// The floor layers' entry: carpet, and honey with pancakes, each bound in a level scene as
// one instance per class under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/presentation/board_presentation_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The carpet settings, the layer, its builder, the spreader with its effect view, the
// interaction controller and the view controller. Needs from the scene: ILevelModel,
// IBlockMatchController, every IBlockActivationController, IBlockDamageController,
// ILevelViewController, IVisualEffectsFactory, IBlockViewFactory, ITileMapLayerFactory,
// ITilemapTileProvider and app::IFiberManager; ILevelDataModel<ISalverModel> when bound.
void CoreCarpetInstaller(engine::di::Scope& scope, const FloorLayerKindLists& settings);

// Its pools, then the honey settings, the layer, the honey and pancakes builders, the
// spreader mechanic, its effect view, the view controller and the interaction controller.
// Needs what the carpet needs, and IInteractionContext, IBlockModelFactory and
// BlockModelSettingsDatabaseAsset.
// `pools` are the installer's own block views and effects (designer data).
void CorePancakesInstaller(engine::di::Scope& scope, const FloorLayerKindLists& settings,
                           WichPoolsAssetObjectInstaller pools);

// The pools of content/board/carpet.json's "CorePancakesInstaller" (the pancakes block's
// views); the error names the entry and the reason.
engine::Result<WichPoolsAssetObjectInstaller> ParsePancakesPools(const std::string& text,
                                                                 engine::TemplateLibrary& templates);

class FloorLayersFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreCarpetInstaller" and "CorePancakesInstaller", with content/board/carpet.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
