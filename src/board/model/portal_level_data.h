#pragma once
// The portals' list of the level file.

#include <vector>

#include "board/model/vector2_int.h"

namespace board {

// A block at rest in the entry passes to the exit.
struct BlockPortalData {
  Vector2Int PositionIn;
  Vector2Int PositionOut;
  bool operator==(const BlockPortalData&) const = default;
};

struct PortalLevelData {
  std::vector<BlockPortalData> Portals;
  bool operator==(const PortalLevelData&) const = default;
};

}  // namespace board
