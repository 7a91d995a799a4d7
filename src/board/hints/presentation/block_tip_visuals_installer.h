#pragma once
// The move hint's drawing in a level scene: its designer data, the pool of block copies
// and the controller that runs the hint, each as one instance under all its interfaces.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

struct CoreBlockTipVisualInstallerData {
  // content/board/block_tip_visuals.json.
  std::string _tipVisualInfoDatabase;
  // The copy template.
  std::string _blockTipVisualEffect = "board/hints/block_tip";
};

// The first part of "CoreBlockTipInstaller": BlockTipVisualInfoDatabaseAsset, BlockTipVisualInfoDatabase,
// BlockTipVisualController (IBlockTipVisualController, ILevelLoadingStart) and
// BlockTipVisualEffectFactory. Needs from the scene: engine::TemplateLibrary,
// contracts::IFetchablesAtlasedController, ILevelViewController, ICoreAudioController and
// app::IFibersController. A data file that does not read throws, naming file and field.
void CoreBlockTipVisualInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                 const CoreBlockTipVisualInstallerData& data);

class BlockTipVisualsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The visuals' part of the level scene's "CoreBlockTipInstaller" (before the hints'), and
  // the visuals alone as "CoreBlockTipVisualInstaller" for a board without the move search.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
