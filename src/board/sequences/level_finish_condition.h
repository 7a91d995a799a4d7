#pragma once
// How a level ended.

#include <cstdint>

namespace board {

enum class ELevelFinishCondition : std::int32_t {
  Success = 0,
  MovesFail = 1,  // out of moves, buy-moves offer declined
  QuitFail = 2,   // quit confirmed after moves were used
  Minimize = 3,   // reported by the level analytics themselves on a pause
  Quit = 4,       // quit before any move
};

}  // namespace board
