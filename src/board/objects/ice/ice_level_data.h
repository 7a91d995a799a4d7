#pragma once
// The ice's list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct IceLevelData {
  std::vector<HpBlockData> Ice;
  bool operator==(const IceLevelData&) const = default;
};

}  // namespace board
