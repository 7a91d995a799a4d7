#pragma once
// The boxes' list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct BoxLevelData {
  std::vector<BoxData> Boxes;
  bool operator==(const BoxLevelData&) const = default;
};

}  // namespace board
