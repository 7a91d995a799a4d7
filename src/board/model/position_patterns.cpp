/*
 * Decides whether a colour may be placed by counting equal colours around the target cell. Each
 * pattern reports true when the new chip would complete its shape, and CanPositionController turns
 * any such report into a refusal. The counts include the target cell itself, so the patterns rely
 * on it not holding the colour yet.
 */
#include "board/model/position_patterns.h"

#include <algorithm>

#include "board/model/block_model.h"

namespace board {

namespace {

// An empty cell counts as not holding the colour, so a partly filled grid can be checked while it
// is being filled.
bool HoldsColor(const BlockGrid& grid, std::int32_t x, std::int32_t y, EChipType color) {
  const IBlockModel* block = grid.Get(x, y);
  return block != nullptr && block->Chip() == color;
}

// Cells holding the colour in the column x for rows from..to, clipped to 0..sizeY.
std::int32_t CountColumn(const BlockGrid& grid, std::int32_t sizeY, EChipType color, std::int32_t x, std::int32_t from,
                         std::int32_t to) {
  std::int32_t n = 0;
  // Both bounds are inclusive: sizeY is the last row index, and passing the height instead would
  // read one row too far.
  for (std::int32_t y = std::max(from, 0); y <= std::min(to, sizeY); ++y)
    if (HoldsColor(grid, x, y, color)) ++n;
  return n;
}

// Cells holding the colour in the row y for columns from..to, clipped to 0..sizeX.
std::int32_t CountRow(const BlockGrid& grid, std::int32_t sizeX, EChipType color, std::int32_t y, std::int32_t from,
                      std::int32_t to) {
  std::int32_t n = 0;
  for (std::int32_t x = std::max(from, 0); x <= std::min(to, sizeX); ++x)
    if (HoldsColor(grid, x, y, color)) ++n;
  return n;
}

}  // namespace

bool LinePositionPattern::CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY, EChipType color,
                                      std::int32_t CellX, std::int32_t CellY) const {
  // k and l cover both sides of the cell, the other four the two cells on one side. For cell (3,
  // 0) with the colour at (1, 0) and (2, 0), m is 2 and the line is found.
  const std::int32_t k = CountColumn(_result, sizeY, color, CellX, CellY - 1, CellY + 1);
  const std::int32_t l = CountRow(_result, sizeX, color, CellY, CellX - 1, CellX + 1);
  const std::int32_t m = CountRow(_result, sizeX, color, CellY, CellX - 2, CellX - 1);
  const std::int32_t c = CountRow(_result, sizeX, color, CellY, CellX + 1, CellX + 2);
  const std::int32_t d = CountColumn(_result, sizeY, color, CellX, CellY - 2, CellY - 1);
  const std::int32_t e = CountColumn(_result, sizeY, color, CellX, CellY + 1, CellY + 2);
  return l == 2 || m == 2 || c == 2 || d == 2 || e == 2 || k == 2;
}

bool SquarePositionPattern::CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY,
                                        EChipType color, std::int32_t CellX, std::int32_t CellY) const {
  std::int32_t lowerLeft = 0, lowerRight = 0, upperLeft = 0, upperRight = 0;
  for (std::int32_t x = std::max(CellX - 1, 0); x <= std::min(CellX + 1, sizeX); ++x) {
    for (std::int32_t y = std::max(CellY - 1, 0); y <= std::min(CellY + 1, sizeY); ++y) {
      if (!HoldsColor(_result, x, y, color)) continue;
      // Cells in the target's own row or column belong to two squares, hence separate ifs. For
      // target (4, 4) and the colour at (3, 4), (3, 3) and (4, 3), lowerLeft reaches 3 while
      // upperLeft and lowerRight stay at 1.
      if (y <= CellY && x <= CellX) ++lowerLeft;
      if (y <= CellY && x >= CellX) ++lowerRight;
      if (y >= CellY && x <= CellX) ++upperLeft;
      if (y >= CellY && x >= CellX) ++upperRight;
    }
  }
  return lowerLeft > 2 || lowerRight > 2 || upperLeft > 2 || upperRight > 2;
}

bool CanPositionController::CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY,
                                        EChipType color, std::int32_t CellX, std::int32_t CellY) const {
  // The first pattern that matches settles the answer; with no patterns every placement is
  // allowed.
  for (const IPositionPattern* pattern : _patterns)
    if (pattern->CanPosition(_result, sizeX, sizeY, color, CellX, CellY)) return false;
  return true;
}

}  // namespace board
