/*
 * Keeps a level's move counters and raises events as they change.
 */
#include "board/goals/level_goal_model_moves.h"

#include <algorithm>

#include "board/flow/level_data.h"

namespace board {

void LevelGoalModel::MakeMove() {
  ++_usedMoves;
  // With no moves left, the move still counts as used and OnMakeMove still fires; only
  // OnMovesChange is skipped.
  if (_moves > 0) {
    --_moves;
    OnMovesChange.Raise();
  }
  OnMakeMove.Raise();
}

void LevelGoalModel::InitializeLevel(const LevelData& levelData) {
  _usedMoves = 0;
  const std::int32_t moves = std::max<std::int32_t>(levelData.Moves, 0);
  if (moves == _moves) return;
  _moves = moves;
  OnMovesChange.Raise();
}

void LevelGoalModel::Dispose() {
  OnMakeMove.Clear();
  OnMovesChange.Clear();
  OnIsWillComplete.Clear();
}

}  // namespace board
