/*
 * Keeps both flags of a cell in one map entry, so a write replaces them together, while the reads
 * look up without inserting a missing cell.
 */
#include "board/loop/spawning/spawners.h"

namespace board {

void StateSpawnersController::SetStateWork(Vector2Int postion, bool work, bool disable) {
  _states[postion] = SpawnerState{postion, work, disable};
}

bool StateSpawnersController::GetStateWork(Vector2Int postion) const {
  auto it = _states.find(postion);
  return it != _states.end() && it->second.IsWorkDefault;
}

bool StateSpawnersController::GetIsDisable(Vector2Int cell) const {
  auto it = _states.find(cell);
  return it != _states.end() && it->second.IsDisable;
}

}  // namespace board
