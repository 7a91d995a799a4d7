#pragma once
// A rectangular grid of blocks indexed [x, y] from (0, 0), stored x-major (a whole column
// before the next). The board keeps its blocks in one; the level builders, ice time bombs
// and the reshuffle fill scratch ones.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/model/vector2_int.h"

namespace board {

class IBlockModel;

class BlockGrid {
 public:
  BlockGrid() = default;
  BlockGrid(std::int32_t width, std::int32_t height)
      : _width(width < 0 ? 0 : width),
        _height(height < 0 ? 0 : height),
        _cells(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

  std::int32_t Width() const { return _width; }
  std::int32_t Height() const { return _height; }
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  // A cell outside the grid is a caller's error: std::out_of_range.
  std::shared_ptr<IBlockModel>& At(std::int32_t x, std::int32_t y) { return _cells[Index(x, y)]; }
  const std::shared_ptr<IBlockModel>& At(std::int32_t x, std::int32_t y) const { return _cells[Index(x, y)]; }
  std::shared_ptr<IBlockModel>& At(Vector2Int p) { return At(p.x, p.y); }
  const std::shared_ptr<IBlockModel>& At(Vector2Int p) const { return At(p.x, p.y); }
  // The block at the cell, or none.
  IBlockModel* Get(std::int32_t x, std::int32_t y) const { return At(x, y).get(); }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    if (!Contains(x, y)) {
      throw std::out_of_range("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the grid of " +
                              std::to_string(_width) + " x " + std::to_string(_height) + " cells");
    }
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
  }

  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::vector<std::shared_ptr<IBlockModel>> _cells;
};

}  // namespace board
