#pragma once
// A rectangular grid of blocks indexed [x, y] from (0, 0), stored x-major (a whole column
// before the next). The board keeps its blocks in one; the level builders, ice time bombs
// and the reshuffle fill scratch ones.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/vector2_int.h"
#include "engine/core/log.h"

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

  // A cell outside the grid is a caller's error: it is logged, reads as empty, and what is
  // stored there is dropped.
  std::shared_ptr<IBlockModel>& At(std::int32_t x, std::int32_t y) {
    if (!Contains(x, y)) {
      LogOutside(x, y);
      _outside.reset();
      return _outside;
    }
    return _cells[Index(x, y)];
  }
  const std::shared_ptr<IBlockModel>& At(std::int32_t x, std::int32_t y) const {
    static const std::shared_ptr<IBlockModel> none;
    if (!Contains(x, y)) {
      LogOutside(x, y);
      return none;
    }
    return _cells[Index(x, y)];
  }
  std::shared_ptr<IBlockModel>& At(Vector2Int p) { return At(p.x, p.y); }
  const std::shared_ptr<IBlockModel>& At(Vector2Int p) const { return At(p.x, p.y); }
  // The block at the cell, or none.
  IBlockModel* Get(std::int32_t x, std::int32_t y) const { return At(x, y).get(); }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
  }
  void LogOutside(std::int32_t x, std::int32_t y) const {
    engine::Log::Error("BlockGrid: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") lies outside the grid of " + std::to_string(_width) + " x " + std::to_string(_height) +
                       " cells");
  }

  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::vector<std::shared_ptr<IBlockModel>> _cells;
  std::shared_ptr<IBlockModel> _outside;  // where a write off the grid goes
};

}  // namespace board
