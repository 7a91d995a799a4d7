#pragma once
// The cups' list of the level file.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct CupLevelData {
  std::vector<BoxData> Cups;
  bool operator==(const CupLevelData&) const = default;
};

}  // namespace board
