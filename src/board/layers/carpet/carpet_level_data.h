#pragma once
// The carpet's list of the level file.

#include <vector>

#include "board/model/vector2_int.h"

namespace board {

struct CarpetLevelData {
  std::vector<Vector2Int> Carpet;
  bool operator==(const CarpetLevelData&) const = default;
};

}  // namespace board
