#pragma once
// The items' list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct ItemInBoxLevelData {
  std::vector<Vector2Int> ItemInBox;
  bool operator==(const ItemInBoxLevelData&) const = default;
};

}  // namespace board
