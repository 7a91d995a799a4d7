#pragma once
// The list of boxes with an item of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct BoxWithItemLevelData {
  std::vector<HpBlockData> BoxWithItem;
  bool operator==(const BoxWithItemLevelData&) const = default;
};

}  // namespace board
