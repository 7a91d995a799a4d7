#pragma once
// The ribbons' list of the level file.

#include <cstdint>
#include <vector>

#include "board/model/vector2_int.h"

namespace board {

struct RibbonData {
  Vector2Int Position;
  std::int32_t Health = 0;
  bool operator==(const RibbonData&) const = default;
};

struct RibbonChainData {
  std::vector<RibbonData> Ribbons;  // in chain order
  bool operator==(const RibbonChainData&) const = default;
};

struct RibbonLevelData {
  std::vector<RibbonChainData> RibbonChains;
  bool operator==(const RibbonLevelData&) const = default;
};

}  // namespace board
