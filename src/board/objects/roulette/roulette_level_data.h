#pragma once
// The roulettes' list of the level file.

#include <vector>

#include "board/model/vector2_int.h"

namespace board {

// A roulette.
struct ListBlockData {
  Vector2Int Direct;                  // direction of the tape
  Vector2Int Position;                // the roulette itself
  std::vector<Vector2Int> Positions;  // the tape; empty places nothing
  bool operator==(const ListBlockData&) const = default;
};

struct RouletteLevelData {
  std::vector<ListBlockData> Curtains;  // roulettes
  bool operator==(const RouletteLevelData&) const = default;
};

}  // namespace board
