#pragma once
// The collectors' list of the level file.

#include <vector>

#include "board/model/vector2_int.h"

namespace board {

struct HoleData {
  std::vector<Vector2Int> Segments;  // the first cell holds the collector
  bool operator==(const HoleData&) const = default;
};

struct CollectorLevelData {
  std::vector<HoleData> Holes;
  bool operator==(const CollectorLevelData&) const = default;
};

}  // namespace board
