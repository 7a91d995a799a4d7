#pragma once
// The salvers' list of the level file.

#include <cstdint>
#include <vector>

#include "board/model/vector2_int.h"

namespace board {

struct SalverData {
  std::int32_t Health = 0;  // shared by the whole salver
  std::vector<Vector2Int> Parts;
  bool operator==(const SalverData&) const = default;
};

struct SalverLevelData {
  std::vector<SalverData> Salvers;
  bool operator==(const SalverLevelData&) const = default;
};

}  // namespace board
