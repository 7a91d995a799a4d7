/*
 * Lists the canvas cells column by column.
 */
#include "board/model/level_data.h"

namespace board {

std::vector<Vector2Int> LevelData::IteratePositions() const {
  std::vector<Vector2Int> cells;
  // A negative size cast to size_t would ask reserve for a huge count.
  if (Width <= 0 || Height <= 0) return cells;
  cells.reserve(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
  for (std::int32_t x = 0; x < Width; ++x)
    for (std::int32_t y = 0; y < Height; ++y) cells.emplace_back(x, y);
  return cells;
}

}  // namespace board
