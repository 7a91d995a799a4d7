#pragma once
// Ties the move search to the board: a search after every settle of an undecided level,
// after a reshuffle and after boosters were placed; a move or a tool hides the hint and
// stops the search; a win switches the search off; a search that finds nothing counts a
// reshuffle and opens the deadlock window.

#include "engine/core/event.h"

namespace contracts {
class ILevelAnalyticsHelper;
}
namespace ui {
class IUiController;
}

namespace board {

class IBlockShuffleController;
class IBlockTipAnalyzer;
class IBlockTipVisualController;
class IBuyMovesSpawnController;
class IInteractionContext;
class ISwapMovementHandler;
class IToolController;
class IVictoryController;

class IBlockTipController {
 public:
  virtual ~IBlockTipController() = default;
};

class BlockTipController : public IBlockTipController, public engine::IDisposable {
 public:
  // The tools, the bought-moves placer, the hint visuals and the statistics may be missing
  // from a scene (the level editor, tests); what they would trigger then does not happen.
  BlockTipController(IInteractionContext& interactionContext, IToolController* toolController,
                     IVictoryController& victoryController, ui::IUiController& uiController,
                     IBuyMovesSpawnController* buyMovesSpawnController, IBlockShuffleController& blockShuffleController,
                     IBlockTipVisualController* blockTipVisualController, IBlockTipAnalyzer& blockTipAnalyzer,
                     ISwapMovementHandler& swapMovementHandler, contracts::ILevelAnalyticsHelper* levelAnalyticsHelper);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void StopTip();

  IVictoryController& _victoryController;
  ui::IUiController& _uiController;
  IBlockTipVisualController* _blockTipVisualController;
  IBlockTipAnalyzer& _blockTipAnalyzer;
  contracts::ILevelAnalyticsHelper* _levelAnalyticsHelper;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
