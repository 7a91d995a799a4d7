#pragma once
// The ice bombs' lists of the level file.

#include <cstdint>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/vector2_int.h"

namespace board {

struct IceBombTimeData {
  Vector2Int Position;
  EChipType Color = EChipType::NONE;
  std::int32_t Time = 0;    // the bomb's counter
  std::int32_t Health = 0;  // the game always builds health 1
  bool IsRandomColor = false;
  bool operator==(const IceBombTimeData&) const = default;
};

struct IceBombLevelData {
  std::vector<EChipType> IceChipFillColors;
  std::vector<IceBombTimeData> IceBombs;
  bool operator==(const IceBombLevelData&) const = default;
};

}  // namespace board
