#pragma once
// The goals and moves of the level played: the score sheet that the goal counting fills
// and everything deciding the level reads.

#include <cstdint>
#include <vector>

#include "board/model/level_data.h"
#include "board/model/level_enums.h"
#include "engine/core/event.h"

namespace board {

// A set of goals with amounts left: the level's own goals, and the small goal of each
// plaid cover.
class IGoalModel {
 public:
  virtual ~IGoalModel() = default;
  // An amount changed by `delta` (the delta asked for, not the new amount).
  engine::Event<IGoalModel&, EGoalType, std::int32_t> OnGoalAmountChange;
  // The whole set of goals was replaced.
  engine::Event<IGoalModel&> OnGoalsSet;

  // No goal has an amount above 0; an empty set is complete.
  virtual bool IsComplete() const = 0;
  // The goal kinds in their first-insertion order (the goals panel's slot order).
  virtual std::vector<EGoalType> Goals() const = 0;
  // Replaces every goal and reservation; a kind given twice keeps its first place and
  // the later amount. Raises OnGoalsSet only.
  virtual void SetGoals(const std::vector<GoalData>& goals) = 0;
  // 0 for a kind the set does not have.
  virtual std::int32_t GetGoalAmountLeft(EGoalType goal) const = 0;
  // Adds the delta, never below 0; false (and no event) when the kind is missing or the
  // amount did not change.
  virtual bool TryModifyGoalAmount(EGoalType goal, std::int32_t deltaAmount) = 0;
};

class ILevelGoalModel : public IGoalModel {
 public:
  // Every goal is met once the icons now in flight have landed.
  engine::Event<> OnIsWillComplete;
  engine::Event<ILevelGoalModel&> OnMovesChange;
  engine::Event<> OnMakeMove;

  // Moves made in this attempt; 0 before the first move.
  virtual std::int32_t UsedMoves() const = 0;
  // Moves left.
  virtual std::int32_t Moves() const = 0;
  // Negative values store 0; an unchanged value raises nothing, else OnMovesChange.
  virtual void SetMoves(std::int32_t moves) = 0;
  // Uses one move: UsedMoves grows, Moves drops but not below 0, then OnMakeMove.
  virtual void MakeMove() = 0;
  virtual void ResetUsedMoves() = 0;
  // +1 when an icon starts toward this model, -1 when it lands (before the change is
  // applied); raises OnIsWillComplete when this was the last icon needed.
  virtual void ReservModifyGoal(EGoalType goal, std::int32_t amount) = 0;
};

}  // namespace board
