/*
 * Holds the level's goals and moves and raises an event when they change. InitializeLevel refills
 * it, MakeMove counts a move down, and TryModifyGoalAmount takes goals down. Reservations run
 * beside the amounts, so completion can be announced before the amounts reach zero.
 */
#include "board/goals/level_goals.h"

#include <algorithm>
#include <optional>

#include "board/model/level_data.h"
#include "storage/change_scope.h"

namespace board {

LevelGoalModel::Goal* LevelGoalModel::Find(EGoalType goal) {
  auto it = std::find_if(_goals.begin(), _goals.end(), [goal](const Goal& g) { return g.type == goal; });
  return it == _goals.end() ? nullptr : &*it;
}

const LevelGoalModel::Goal* LevelGoalModel::Find(EGoalType goal) const {
  return const_cast<LevelGoalModel*>(this)->Find(goal);
}

bool LevelGoalModel::IsComplete() const {
  return std::none_of(_goals.begin(), _goals.end(), [](const Goal& g) { return g.amount > 0; });
}

std::vector<EGoalType> LevelGoalModel::Goals() const {
  std::vector<EGoalType> kinds;
  kinds.reserve(_goals.size());
  for (const Goal& g : _goals) kinds.push_back(g.type);
  return kinds;
}

// A repeated kind keeps its first place and takes its last amount: A 5, B 2, A 3 gives A 3, B 2.
// Reservations start again at zero.
void LevelGoalModel::SetGoals(const std::vector<GoalData>& goals) {
  _goals.clear();
  for (const GoalData& data : goals) {
    if (Goal* existing = Find(data.Type)) {
      existing->amount = data.Amount;
    } else {
      _goals.push_back({data.Type, data.Amount, 0});
    }
  }
  OnGoalsSet.Raise(*this);
}

std::int32_t LevelGoalModel::GetGoalAmountLeft(EGoalType goal) const {
  const Goal* g = Find(goal);
  return g ? g->amount : 0;
}

bool LevelGoalModel::TryModifyGoalAmount(EGoalType goal, std::int32_t deltaAmount) {
  Goal* g = Find(goal);
  if (!g) return false;
  const std::int32_t next = std::max<std::int32_t>(g->amount + deltaAmount, 0);
  if (next == g->amount) return false;
  g->amount = next;
  // Listeners get the delta as asked: 2 left with -5 stores 0 and reports -5.
  OnGoalAmountChange.Raise(*this, goal, deltaAmount);
  return true;
}

void LevelGoalModel::SetMoves(std::int32_t moves) {
  moves = std::max<std::int32_t>(moves, 0);
  if (moves == _moves) return;
  _moves = moves;
  OnMovesChange.Raise(*this);
}

void LevelGoalModel::MakeMove() {
  // The scope closes on return, after the OnMakeMove handlers, so what they save joins this
  // change.
  std::optional<storage::ChangeScope> change;
  if (_transactions) change.emplace(_transactions->Begin());
  ++_usedMoves;
  SetMoves(_moves - 1);
  OnMakeMove.Raise();
}

void LevelGoalModel::ReservModifyGoal(EGoalType goal, std::int32_t amount) {
  Goal* reservedGoal = Find(goal);
  if (!reservedGoal) return;
  reservedGoal->reserved += amount;
  // Only the kind just reserved has its flights taken off: the signal means "this icon
  // is the last one needed and everything else is already met".
  for (const Goal& g : _goals) {
    // With amounts 3 and 0, reserving 3 of the first leaves nothing open and raises the event.
    const std::int32_t open = &g == reservedGoal ? g.amount - g.reserved : g.amount;
    if (open >= 1) return;
  }
  OnIsWillComplete.Raise();
}

void LevelGoalModel::InitializeLevel(const LevelData& levelData) {
  // Reset first, so OnMovesChange listeners already read zero used moves.
  _usedMoves = 0;
  SetMoves(levelData.Moves);
  SetGoals(levelData.Goals);
}

void LevelGoalModel::Dispose() {
  OnGoalAmountChange.Clear();
  OnGoalsSet.Clear();
  OnMakeMove.Clear();
  OnMovesChange.Clear();
  OnIsWillComplete.Clear();
}

}  // namespace board
