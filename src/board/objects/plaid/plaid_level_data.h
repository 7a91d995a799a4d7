#pragma once
// The plaids' list of the level file.

#include <cstdint>
#include <vector>

#include "board/model/level_enums.h"
#include "board/model/vector2_int.h"

namespace board {

struct PlaidData {
  std::vector<Vector2Int> Parts;
  EGoalType GoalType = EGoalType::None;  // what must be collected to clear it
  std::int32_t GoalAmount = 0;
  bool operator==(const PlaidData&) const = default;
};

struct PlaidLevelData {
  std::vector<PlaidData> Plaids;
  bool operator==(const PlaidLevelData&) const = default;
};

}  // namespace board
