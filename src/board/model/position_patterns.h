#pragma once
// The placement check: whether a chip of a colour may stand at a cell of a partly filled
// grid without completing a shape that would match at once (a line of three or a two-by-two
// square of one colour).

#include <cstdint>
#include <vector>

#include "board/model/block_grid.h"
#include "board/model/block_type.h"

namespace board {

class ICanPositionController {
 public:
  virtual ~ICanPositionController() = default;
  // True when the colour may stand at the cell. sizeX and sizeY are the largest valid
  // column and row indices of the grid (its width - 1 and height - 1).
  virtual bool CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY, EChipType color,
                           std::int32_t CellX, std::int32_t CellY) const = 0;
};

// A shape a new chip must not complete; answers true to forbid.
class IPositionPattern {
 public:
  virtual ~IPositionPattern() = default;
  virtual bool CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY, EChipType color,
                           std::int32_t CellX, std::int32_t CellY) const = 0;
};

// The colour would sit in the middle or at the end of a line of three.
class LinePositionPattern : public IPositionPattern {
 public:
  bool CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY, EChipType color,
                   std::int32_t CellX, std::int32_t CellY) const override;
};

// The three other cells of one of the four squares with the cell as a corner hold the colour.
class SquarePositionPattern : public IPositionPattern {
 public:
  bool CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY, EChipType color,
                   std::int32_t CellX, std::int32_t CellY) const override;
};

class CanPositionController : public ICanPositionController {
 public:
  // The level scene gives the square pattern, then the line pattern.
  explicit CanPositionController(std::vector<IPositionPattern*> patterns) : _patterns(std::move(patterns)) {}
  bool CanPosition(const BlockGrid& _result, std::int32_t sizeX, std::int32_t sizeY, EChipType color,
                   std::int32_t CellX, std::int32_t CellY) const override;

 private:
  std::vector<IPositionPattern*> _patterns;
};

}  // namespace board
