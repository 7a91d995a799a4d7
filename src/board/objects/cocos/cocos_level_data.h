#pragma once
// The coconuts' list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct CocosLevelData {
  std::vector<HpBlockData> Cocoses;
  bool operator==(const CocosLevelData&) const = default;
};

}  // namespace board
