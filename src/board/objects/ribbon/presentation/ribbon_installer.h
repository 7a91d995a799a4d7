#pragma once
// The ribbon chains' entry: their bindings in a level scene, each as one instance under all
// its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/presentation/board_presentation_installer.h"
#include "engine/core/load_result.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CoreRibbonInstallerData {
  // The chain's line.
  std::string _ribbonChainView = "board/objects/ribbon_chain";
};

// content/board/ribbon.json's "CoreRibbonInstaller" (its pools are read by
// ParseInstallerPools); the error names the field.
engine::Result<CoreRibbonInstallerData> ParseRibbonContent(const std::string& text);

// The level's chain set, the controller that breaks chains, their builder and the chain
// lines. Needs from the scene: IBlockModelFactory, ILevelModel, IBlockDamageController,
// BoardAnnouncements and IBlockViewFactory; IAnimatedLayerController when bound. `pools`
// are the ribbon blocks' own views (designer data).
void CoreRibbonInstaller(engine::di::Scope& scope, const CoreRibbonInstallerData& data = {},
                         WichPoolsAssetObjectInstaller pools = {});

class RibbonFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreRibbonInstaller", for the level scene, with content/board/ribbon.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
