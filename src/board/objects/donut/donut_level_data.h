#pragma once
// The donuts' list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct DonutLevelData {
  std::vector<Vector2Int> Bears;  // DONUT blocks
  bool operator==(const DonutLevelData&) const = default;
};

}  // namespace board
