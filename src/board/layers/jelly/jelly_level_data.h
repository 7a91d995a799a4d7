#pragma once
// The jelly's list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct JellyLevelData {
  std::vector<HpBlockData> Jelly;
  bool operator==(const JellyLevelData&) const = default;
};

}  // namespace board
