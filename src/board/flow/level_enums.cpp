#include "board/flow/level_enums.h"

namespace board {

bool IsKnownGoalType(std::int32_t value) {
  if (value < -1 || value > 44) return false;
  return value != 16 && value != 19 && !(value >= 22 && value <= 24);
}

bool IsKnownIconType(std::int32_t value) { return value >= -1 && value <= 42 && value != 19; }

}  // namespace board
