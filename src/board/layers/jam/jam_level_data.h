#pragma once
// The jam's list of the level file.

#include <vector>

#include "board/model/vector2_int.h"

namespace board {

struct JamLevelData {
  std::vector<Vector2Int> Foam;  // JAM blocks
  bool operator==(const JamLevelData&) const = default;
};

}  // namespace board
