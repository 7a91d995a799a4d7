#pragma once
// The chains' list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct ChainLevelData {
  std::vector<HpBlockData> Chain;
  bool operator==(const ChainLevelData&) const = default;
};

}  // namespace board
