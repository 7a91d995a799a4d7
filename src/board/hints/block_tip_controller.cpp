/*
 * All the wiring is done in the constructor: each subscription turns an event of the board, the
 * tools or the search into a call on the analyzer, the hint visuals or the windows. The class
 * keeps no state of its own between events; Dispose cuts the subscriptions and with them all its
 * behaviour.
 */
#include "board/hints/block_tip_controller.h"

#include "board/activation/swap_chains.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_shuffle.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/loop/interaction_context.h"
#include "board/outcome/buy_moves.h"
#include "contracts/analytics/level_analytics.h"
#include "ui/windows/ui_controller.h"

namespace board {

BlockTipController::BlockTipController(IInteractionContext& interactionContext, IToolController* toolController,
                                       IVictoryController& victoryController, ui::IUiController& uiController,
                                       IBuyMovesSpawnController* buyMovesSpawnController,
                                       IBlockShuffleController& blockShuffleController,
                                       IBlockTipVisualController* blockTipVisualController,
                                       IBlockTipAnalyzer& blockTipAnalyzer, ISwapMovementHandler& swapMovementHandler,
                                       contracts::ILevelAnalyticsHelper* levelAnalyticsHelper)
    : _victoryController(victoryController),
      _uiController(uiController),
      _blockTipVisualController(blockTipVisualController),
      _blockTipAnalyzer(blockTipAnalyzer),
      _levelAnalyticsHelper(levelAnalyticsHelper) {
  // A swipe some chain took.
  _subscriptions += swapMovementHandler.OnActionPerformed.Subscribe([this] { StopTip(); });
  // A move stops the search; an input that is no move (a reversed swipe, a tool) searches
  // again at once and leaves the hint alone.
  _subscriptions += interactionContext.OnActionInput.Subscribe([this](bool action) {
    if (action)
      StopTip();
    else
      _blockTipAnalyzer.CheckPossibleCombines();
  });
  if (toolController != nullptr)
    _subscriptions += toolController->OnToolUseStarted.Subscribe([this](EToolType) { StopTip(); });
  // A win needs more than StopTip: the board may settle or finish a reshuffle afterwards, and a
  // search that was merely stopped would start again. Nothing in this class switches it back on.
  _subscriptions += victoryController.OnWin.Subscribe([this] {
    _blockTipAnalyzer.SetEnable(false);
    if (_blockTipVisualController != nullptr) _blockTipVisualController->StopTip();
  });
  // Without the statistics the window still opens; only the count is left out.
  _subscriptions += blockTipAnalyzer.OnDeadlock.Subscribe([this] {
    if (_levelAnalyticsHelper != nullptr) _levelAnalyticsHelper->UpdateReshuffleCounter();
    _uiController.OpenSingle(ui::EWindowType::BlockDeadlock);
  });
  // The lambda holds a plain pointer, so the visuals must live until Dispose has cleared the
  // subscriptions. The same goes for the analyzer in the two lambdas below.
  if (blockTipVisualController != nullptr)
    _subscriptions += blockTipAnalyzer.OnTipFound.Subscribe(
        [visuals = blockTipVisualController](const BlockTipData& tip) { visuals->ScheduleTip(tip); });
  _subscriptions += blockShuffleController.OnLevelRegenerated.Subscribe(
      [analyzer = &blockTipAnalyzer] { analyzer->CheckPossibleCombines(); });
  if (buyMovesSpawnController != nullptr)
    _subscriptions += buyMovesSpawnController->OnSpawnDone.Subscribe(
        [analyzer = &blockTipAnalyzer] { analyzer->CheckPossibleCombines(); });
  // The flag the event carries is ignored. After a loss the state is LOST, so a settling board
  // starts no search until the state is UNKNOWN again.
  _subscriptions += interactionContext.OnFreeMechanics.Subscribe([this](bool) {
    if (_victoryController.State() == EGameState::UNKNOWN) _blockTipAnalyzer.CheckPossibleCombines();
  });
}

// Both halves are needed: the first removes a hint already scheduled or shown, the second keeps a
// search under way from raising OnTipFound later and scheduling a hint for a board that has since
// changed.
void BlockTipController::StopTip() {
  if (_blockTipVisualController != nullptr) _blockTipVisualController->StopTip();
  _blockTipAnalyzer.StopCheckPossibleCombines();
}

}  // namespace board
