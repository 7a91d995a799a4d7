#pragma once
// The coffee blocks' list of the level file; the coffee level itself is the
// board's (LevelData::LevelCoffee).

#include <cstdint>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/vector2_int.h"

namespace board {

struct WaterBlockData {
  EBlockType Type = EBlockType::CHIP;
  Vector2Int Position;
  std::int32_t Hp = 0;
  bool operator==(const WaterBlockData&) const = default;
};

struct CoffeeLevelData {
  std::vector<WaterBlockData> WaterBlocks;
  bool operator==(const CoffeeLevelData&) const = default;
};

}  // namespace board
