#pragma once
// The roulettes' entry: their bindings in a level scene, each as one instance under all its
// interfaces, and their designer data (content/board/roulette.json).

#include <string>

#include "app/feature_installer.h"
#include "board/presentation/board_presentation_installer.h"
#include "engine/core/load_result.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CoreRouletteInstallerData {
  // The view template.
  std::string _curtainView = "board/objects/roulette_view";
};

// {"CoreRouletteInstaller": {"_curtainView": "..."}}; absent fields keep their defaults.
engine::Result<CoreRouletteInstallerData> ParseRouletteInstallerData(const std::string& text);

// Its pools (the view of a block's roulette layer), the register of roulettes, RouletteMechanic,
// RouletteLevelModelBuilder and RouletteViewController. Needs from the scene: ILevelModel, IBlockModelFactory,
// IBlockDamageController, IBlockIgnoreDamageController, IBlockStateDamageController,
// IInteractionContext, BoardAnnouncements, BlockModelSettingsDatabaseAsset,
// ITargetBlockPriorityController, app::IAmbitEventFixedUpdate, IBlockViewFactory,
// IVisualEffectsFactory, IGoalDataController and IGoalViewController;
// IAnimatedLayerController when bound.
void CoreRouletteInstaller(engine::di::Scope& scope, const CoreRouletteInstallerData& data = {},
                           WichPoolsAssetObjectInstaller pools = {});

class RouletteFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreRouletteInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
