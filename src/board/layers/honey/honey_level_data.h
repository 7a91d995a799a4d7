#pragma once
// The honey's lists of the level file: the layer and the pancakes that stand on it.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct HoneyLevelData {
  std::vector<Vector2Int> TurtleDough;  // honey
  std::vector<Vector2Int> Turtles;      // PANCAKES blocks
  bool operator==(const HoneyLevelData&) const = default;
};

}  // namespace board
