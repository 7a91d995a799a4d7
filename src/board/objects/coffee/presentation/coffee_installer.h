#pragma once
// The coffee level's entry: its bindings in a level scene, each as one instance under all
// its interfaces, and its designer data (content/board/coffee.json).

#include <string>

#include "app/feature_installer.h"
#include "board/objects/coffee/coffee_level.h"
#include "board/presentation/board_presentation_installer.h"
#include "engine/core/load_result.h"

namespace engine {
class TemplateLibrary;
}
namespace engine::di {
class Scope;
}

namespace board {

struct CoreBlockWaterInstallerData {
  BlockCoffeeSettingDatabaseAsset _blockCoffeeSetting;
  // The liquid's template.
  std::string _coffeeView = "board/objects/coffee_view";
  // The coffee machine, donut and marshmallow views and their pools.
  WichPoolsAssetObjectInstaller pools;
};

// {"BlockCoffeeSettingDatabaseAsset": {...seconds}, "CoreBlockWaterInstaller": {"_coffeeView"},
//  "BlockViewDatabaseAsset": {"_blockViews": [...]}}; absent fields keep their defaults. The
// error names the file, the field and the reason.
engine::Result<CoreBlockWaterInstallerData> ParseBlockWaterInstallerData(const std::string& text,
                                                                         const std::string& source,
                                                                         engine::TemplateLibrary& templates);

// Its pools, the settings, CoffeeLevelController, CoffeeViewController, CoffeeAnimator,
// WaterActivationStorage, BlockWaterController (with the valve's sound), CoffeeMechanic and
// CoffeeLevelModelBuilder. Needs from the scene: ILevelModel, IBlockModelFactory,
// IBlockDamageController, IBlockStateDamageController, IInteractionContext,
// ILevelViewController, IBlockViewFactory, ITileMapLayerFactory, ITilemapTileProvider,
// BoardAnnouncements, ICoreAudioController and IBlockWaiteAnimationAnimator; IAnimatedLayerController and
// ISoftTutorialDataController when bound.
void CoreBlockWaterInstaller(engine::di::Scope& scope, CoreBlockWaterInstallerData data);

class CoffeeFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreBlockWaterInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
