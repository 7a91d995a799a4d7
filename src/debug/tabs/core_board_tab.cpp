/*
 * Turns the debug commands for the running level into calls on the controllers it is given, and
 * holds no state beyond those references. Moves and booster counts arrive as text and are parsed
 * here, so the controllers receive plain numbers. Commands that a hint on the board would disturb
 * stop it first; Win and LoadLevel switch the hint search off before that, so that no new hint
 * follows the stopped one.
 */
#include "debug/tabs/core_board_tab.h"

#include <algorithm>
#include <vector>

#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "config/conditions/condition_parsing.h"
#include "contracts/analytics/level_analytics.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace debug {

namespace {
// Far more than any board has chips to take them; a count of billions would only fill the
// memory with boosters that have nowhere to go.
constexpr std::int32_t kMostPreboostsAtOnce = 1 << 16;
}  // namespace

// The controllers are kept by reference and not owned, so they must outlive this object.
CoreBoardDebugActions::CoreBoardDebugActions(
    board::IVictoryController& victoryController, board::ILevelGoalModel& levelGoalModel,
    board::IBlockTipAnalyzer& blockTipSearcher, board::IBlockTipVisualController& tipVisualController,
    board::IPreboostController& preboostController, ui::IUiController& uiController,
    board::ILevelContextProvider& levelContext, board::ILevelLoader& levelLoader,
    contracts::ILevelAnalyticsHelper& levelAnalyticsHelper)
    : _victoryController(victoryController),
      _levelGoalModel(levelGoalModel),
      _blockTipSearcher(blockTipSearcher),
      _tipVisualController(tipVisualController),
      _preboostController(preboostController),
      _uiController(uiController),
      _levelContext(levelContext),
      _levelLoader(levelLoader),
      _levelAnalyticsHelper(levelAnalyticsHelper) {}

void CoreBoardDebugActions::Win() {
  _blockTipSearcher.SetEnable(false);
  _tipVisualController.StopTip();
  _victoryController.ForceWin();
}

void CoreBoardDebugActions::Lose() { _victoryController.ForceLose(); }

// The search itself stays enabled here, unlike in Win and LoadLevel, since the same level goes on
// after the reshuffle.
void CoreBoardDebugActions::Shuffle() {
  _levelAnalyticsHelper.UpdateReshuffleCounter();
  _tipVisualController.StopTip();
  _uiController.OpenSingle(ui::EWindowType::BlockDeadlock);
}

std::string CoreBoardDebugActions::MovesText() const { return std::to_string(_levelGoalModel.Moves()); }

void CoreBoardDebugActions::SetMoves(const std::string& text) {
  if (const auto moves = config::ParseInt32(text)) _levelGoalModel.SetMoves(*moves);
}

void CoreBoardDebugActions::DropPreboosts(board::EPreboostType kind, const std::string& countText) {
  _tipVisualController.StopTip();
  // Text that does not parse counts as 0 and the clamp lifts it to 1, as it does "-3"; "5" stays 5
  // and "100000" comes down to 65536. The lower bound also keeps the cast below from turning a
  // negative count into a huge unsigned size.
  const std::int32_t count = std::clamp(config::ParseInt32(countText).value_or(0), 1, kMostPreboostsAtOnce);
  _preboostController.AddPreboostsOnField(std::vector<board::EPreboostType>(static_cast<std::size_t>(count), kind));
}

void CoreBoardDebugActions::LoadLevel(const std::string& levelName) {
  _blockTipSearcher.SetEnable(false);
  _tipVisualController.StopTip();
  _levelLoader.LoadLevel(levelName);
}

std::string CoreBoardDebugActions::CurrentLevelName() const { return _levelContext.GetLevelName(); }

}  // namespace debug
