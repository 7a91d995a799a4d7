#pragma once
// The move hints' entry: the move search, its pool, patterns, priority and filters, the
// reshuffle and its deadlock window and the hint controller in a level scene (the hints'
// part of "CoreBlockTipInstaller", after the visuals'), and the give-up that loses the
// level ("NoMovesInstaller", among the installers after the level's sequences). Designer data:
// content/board/hints.json.

#include <string>
#include <vector>

#include "app/feature_installer.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_search.h"
#include "engine/core/load_result.h"

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

// Needs from the scene: ILevelModel, IBlockModelFactory, ICanPositionController,
// IInteractionContext, IStateMechanicController, ISwapMovementHandler, IVictoryController,
// ui::IUiController, app::IFiberManager, app::ISeedRandom, engine::IRandomSource and the
// TemplateLibrary; uses when present BoardAnnouncements, ILevelViewController, IGoalDataController,
// IBlockTipVisualController, IToolController, IBuyMovesSpawnController and
// contracts::ILevelAnalyticsHelper.
void CoreBlockTipInstaller(engine::di::Scope& scope, engine::GameObject& root, const CoreBlockTipInstallerData& data);

// NoMovesController; needs IBlockShuffleController, ui::IUiController and IVictoryController.
void NoMovesInstaller(engine::di::Scope& scope);

class HintsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreBlockTipInstaller" and "NoMovesInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
