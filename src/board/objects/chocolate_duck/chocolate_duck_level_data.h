#pragma once
// The chocolate ducks' list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct ChocolateDuckLevelData {
  std::vector<HpBlockData> Nut;  // CHOCOLATEDUCK blocks
  bool operator==(const ChocolateDuckLevelData&) const = default;
};

}  // namespace board
