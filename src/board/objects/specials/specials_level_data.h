#pragma once
// The specials' lists of the level file: the bombs and rainbows a level starts with.

#include <vector>

#include "board/model/level_data.h"

namespace board {

struct BombPositionData {
  EBombType Type = EBombType::NONE;
  Vector2Int Position;
  bool operator==(const BombPositionData&) const = default;
};

struct SpecialsLevelData {
  std::vector<BombPositionData> Bombs;
  std::vector<Vector2Int> Rainbows;
  bool operator==(const SpecialsLevelData&) const = default;
};

}  // namespace board
