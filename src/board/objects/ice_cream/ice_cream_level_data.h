#pragma once
// The ice creams' list of the level file (the file calls them rubbish cups).

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct IceCreamLevelData {
  std::vector<BoxData> RubbishCups;  // ICE_CREAM blocks
  bool operator==(const IceCreamLevelData&) const = default;
};

}  // namespace board
