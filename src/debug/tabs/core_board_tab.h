#pragma once
// What the level scene's "Core" tab does to the running level: win or lose it at once,
// read and set the moves left, drop pre-boosters, jump to another level by name and
// force a reshuffle. Everything goes through the level's own controllers, so a quick win
// pays and saves exactly as a played one.

#include <cstdint>
#include <string>

#include "board/boosters/preboost.h"

namespace contracts {
class ILevelAnalyticsHelper;
}
namespace ui {
class IUiController;
}

namespace board {
class IBlockTipAnalyzer;
class IBlockTipVisualController;
class ILevelContextProvider;
class ILevelGoalModel;
class ILevelLoader;
class IVictoryController;
}  // namespace board

namespace debug {

class CoreBoardDebugActions {
 public:
  CoreBoardDebugActions(board::IVictoryController& victoryController, board::ILevelGoalModel& levelGoalModel,
                        board::IBlockTipAnalyzer& blockTipSearcher,
                        board::IBlockTipVisualController& tipVisualController,
                        board::IPreboostController& preboostController, ui::IUiController& uiController,
                        board::ILevelContextProvider& levelContext, board::ILevelLoader& levelLoader,
                        contracts::ILevelAnalyticsHelper& levelAnalyticsHelper);

  // The hint search is stopped first, so no hint pops up over the win sequence.
  void Win();
  // The search and the hint stay: a loss leaves the board as it was.
  void Lose();
  // The deadlock window reshuffles the board once it has opened, as a real deadlock does.
  void Shuffle();

  std::string MovesText() const;
  // A whole number is set (the model stores a negative one as 0); anything else changes
  // nothing.
  void SetMoves(const std::string& text);

  // A count that is no whole number, or less than one, drops one.
  void DropPreboosts(board::EPreboostType kind, const std::string& countText);

  // The hint search and the hint stop first, then the named level loads; a name with no
  // level file leaves the level on the board as it plays.
  void LoadLevel(const std::string& levelName);
  std::string CurrentLevelName() const;

 private:
  board::IVictoryController& _victoryController;
  board::ILevelGoalModel& _levelGoalModel;
  board::IBlockTipAnalyzer& _blockTipSearcher;
  board::IBlockTipVisualController& _tipVisualController;
  board::IPreboostController& _preboostController;
  ui::IUiController& _uiController;
  board::ILevelContextProvider& _levelContext;
  board::ILevelLoader& _levelLoader;
  contracts::ILevelAnalyticsHelper& _levelAnalyticsHelper;
};

}  // namespace debug
