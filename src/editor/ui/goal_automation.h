#pragma once
// Goal amounts counted from the board: a level goal or a plaid marked automated takes the
// number of such things the level holds, recomputed after every edit, so a designer never
// recounts by hand. The marks live in the level file (AutomatedGoals), which the game
// ignores.

#include <cstdint>

#include "board/model/level_data.h"

namespace board {
struct PlaidData;
}

namespace editor {

class IGoalAutomationController {
 public:
  virtual ~IGoalAutomationController() = default;
  virtual void UpdateAutomatedGoals(board::LevelData& level) = 0;
  virtual void ToggleLevelGoalAutomation(board::LevelData& level, board::EGoalType goal) = 0;
  virtual void TogglePlaidGoalAutomation(board::LevelData& level, const board::PlaidData& plaid) = 0;
};

class GoalAutomationController : public IGoalAutomationController {
 public:
  // How many of the goal's things the level holds; a record counts once whatever its hit
  // points or size, but a salver counts its coins. 0 for goals the board does not hold
  // (boosters, coins ...).
  static std::int32_t ComputeGoalAmount(const board::LevelData& level, board::EGoalType goal);

  // Automated level goals and plaids take their amounts; an automated plaid mark that no
  // plaid lies on any more is dropped.
  void UpdateAutomatedGoals(board::LevelData& level) override;
  void ToggleLevelGoalAutomation(board::LevelData& level, board::EGoalType goal) override;
  void TogglePlaidGoalAutomation(board::LevelData& level, const board::PlaidData& plaid) override;
};

}  // namespace editor
