#pragma once
// The mark generators' and marks' lists of the level file.

#include <cstdint>
#include <vector>

#include "board/model/vector2_int.h"

namespace board {

struct MarkGeneratorData {
  std::vector<Vector2Int> Parts;
  std::int32_t GenerateCounter = 0;  // hits before a launch; restarts after each
  std::int32_t Amount = 0;           // chips marked per launch
  bool operator==(const MarkGeneratorData&) const = default;
};

struct MarkGeneratorLevelData {
  std::vector<MarkGeneratorData> MarkGenerators;
  std::vector<Vector2Int> Marks;
  bool operator==(const MarkGeneratorLevelData&) const = default;
};

}  // namespace board
