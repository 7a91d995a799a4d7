#pragma once
// The board of the level being played: a grid of cells by absolute position, each holding
// at most one block, the set of playable cells (the frame) and the water line. The model
// follows its blocks' destruction and movement and tells the rest of the board through
// five events.

#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <vector>

#include "board/model/block_model.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

struct LevelData;
class ILevelModel;
class LevelModel;

// A lazy walk over cells of the board, column by column; each step reads the grid when it
// advances, so a block moved or destroyed meanwhile is seen or missed by where its cell
// lies. Empty cells are yielded as nullptr. It reads the one board kind directly, so a walk
// over most cells of every step pays no call per cell.
class BlockSequence {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = IBlockModel*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = IBlockModel*;

    iterator() = default;
    IBlockModel* operator*() const;
    iterator& operator++();
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& a, const iterator& b) {
      return a._done == b._done && (a._done || (a._x == b._x && a._y == b._y));
    }

   private:
    friend class BlockSequence;
    const BlockSequence* _sequence = nullptr;
    std::int32_t _column = 0;  // how many columns were visited before this one
    std::int32_t _x = 0;
    std::int32_t _y = 0;
    // The grid entry of (_x, _y), kept while every cell of the walk lies on the grid of the
    // size it had when the walk began: a walk that strays off it, or outlives a resize,
    // reads each cell the checked way, and logs as that does.
    std::size_t _index = 0;
    std::int32_t _gridWidth = 0;
    std::int32_t _gridHeight = 0;
    bool _onGrid = false;
    bool _done = true;
  };

  // Visits nothing.
  BlockSequence() = default;
  // Columns from firstX, stepping by xStep, `columns` of them; in each, rows from startY
  // stepping by yStep while (yStep > 0 ? y < endY : y >= endY).
  BlockSequence(const LevelModel& level, std::int32_t firstX, std::int32_t xStep, std::int32_t columns,
                std::int32_t startY, std::int32_t endY, std::int32_t yStep)
      : _level(&level),
        _firstX(firstX),
        _xStep(xStep),
        _columns(columns),
        _startY(startY),
        _endY(endY),
        _yStep(yStep) {}

  iterator begin() const;
  iterator end() const { return iterator{}; }
  // The board walked; none for the empty sequence, which has no cell to ask about.
  const LevelModel* Board() const { return _level; }

 private:
  bool RowInRange(std::int32_t y) const { return _yStep > 0 ? y < _endY : y >= _endY; }
  bool OnGrid() const;
  static IBlockModel* At(const LevelModel& level, std::size_t index);

  const LevelModel* _level = nullptr;
  std::int32_t _firstX = 0, _xStep = 1, _columns = 0, _startY = 0, _endY = 0, _yStep = 1;
};

class ILevelModel {
 public:
  virtual ~ILevelModel() = default;

  // A held block was destroyed, its cell emptied and the model stopped listening to it.
  engine::Event<IBlockModel&> OnBlockDestroy;
  // A block was placed by PutBlock.
  engine::Event<IBlockModel&> OnBlockPut;
  // A held block moved to another cell by changing its own position; raised before the grid
  // follows.
  engine::Event<IBlockModel&> OnChipIndexChanged;
  // Two held blocks are about to exchange cells; both still stand at their old cells.
  engine::Event<IBlockModel&, IBlockModel&> OnBlockSwapped;
  // A held block changed in place (a layer added, removed or peeled, its flags set).
  engine::Event<IBlockModel&> OnBlockChanged;

  // The record the board was initialised from; none before the first load and after disposal.
  virtual const LevelData* CurrentData() const = 0;
  // The bounding rectangle of the frame.
  virtual RectInt Size() const = 0;
  // The water line in rows above Size().min().y; negative: no water.
  virtual std::int32_t LevelWater() const = 0;
  virtual void SetLevelWater(std::int32_t value) = 0;
  // The absolute row of the water line.
  virtual std::int32_t PositionYWater() const = 0;
  // The grid entry with no rectangle check; a cell outside the grid is logged as an error
  // and answers none.
  virtual IBlockModel* GetBlock(Vector2Int position) const = 0;
  // None outside Size().
  virtual IBlockModel* GetBlockOrDefault(Vector2Int position) const = 0;
  // Places the block at its own Position; an occupant is destroyed first. No block, or a
  // cell outside the grid, is logged as an error and changes nothing.
  virtual void PutBlock(std::shared_ptr<IBlockModel> chip) = 0;
  // Every cell of Size(), column by column, empty cells included.
  virtual BlockSequence IterateLevel() const = 0;
  // Rows starty up to endy - 1 of every column of Size(); columns right to left with invertX.
  virtual BlockSequence GetIterateLevel(std::int32_t starty, std::int32_t endy, bool invertX) const = 0;
  // Rows starty down to endy (included) of every column of Size().
  virtual BlockSequence GetIterateRevertLevel(std::int32_t starty, std::int32_t endy, bool invertX) const = 0;
  virtual bool HasFrameAt(Vector2Int position) const = 0;
  virtual bool CheckBounds(Vector2Int position) const = 0;
  // A frame cell without a block: HasFrameAt and no GetBlockOrDefault, in one read.
  virtual bool IsOpenCell(Vector2Int position) const = 0;
  // Exchanges the cells of two held blocks; when one is not held it logs an error and
  // changes nothing.
  virtual void SwapBlocks(IBlockModel& modelA, IBlockModel& modelB) = 0;
  // Destroys every block inside Size().
  virtual void Clear() = 0;
};

class LevelModel final : public ILevelModel,
                         public ILevelLoaderClearData,
                         public ILevelLoaderInitializationOrder,
                         public engine::IDisposable {
 public:
  // The largest column or row a level may use; a frame beyond it is refused as corrupt.
  static constexpr std::int32_t MaxCellCoordinate = 255;

  LevelModel();
  ~LevelModel() override;
  LevelModel(const LevelModel&) = delete;
  LevelModel& operator=(const LevelModel&) = delete;

  const LevelData* CurrentData() const override { return _currentData.get(); }
  RectInt Size() const override { return _size; }
  std::int32_t LevelWater() const override { return _levelWater; }
  void SetLevelWater(std::int32_t value) override { _levelWater = value; }
  std::int32_t PositionYWater() const override { return _size.y + _levelWater; }
  // The cell reads are inline: gravity and the board's walks ask them for most cells of
  // every pass.
  IBlockModel* GetBlock(Vector2Int position) const override {
    if (!OnGrid(position)) {
      LogOffGrid("GetBlock", position);
      return nullptr;
    }
    return _blocks[Index(position)].block.get();
  }
  // Inside the frame's rectangle every cell lies on the grid.
  IBlockModel* GetBlockOrDefault(Vector2Int position) const override {
    return CheckBounds(position) ? _blocks[Index(position)].block.get() : nullptr;
  }
  void PutBlock(std::shared_ptr<IBlockModel> chip) override;
  BlockSequence IterateLevel() const override;
  BlockSequence GetIterateLevel(std::int32_t starty, std::int32_t endy, bool invertX) const override;
  BlockSequence GetIterateRevertLevel(std::int32_t starty, std::int32_t endy, bool invertX) const override;
  bool HasFrameAt(Vector2Int position) const override { return OnGrid(position) && _frame[Index(position)] != 0; }
  bool CheckBounds(Vector2Int position) const override { return _size.Contains(position); }
  // Every frame cell lies inside Size(), so the grid entry is the block GetBlockOrDefault
  // would answer.
  bool IsOpenCell(Vector2Int position) const override {
    if (!OnGrid(position)) return false;
    const std::size_t i = Index(position);
    return _frame[i] != 0 && !_blocks[i].block;
  }
  void SwapBlocks(IBlockModel& modelA, IBlockModel& modelB) override;
  void Clear() override;

  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override {
    return ELevelLoaderInitializationOrder::LevelModel;
  }
  // Sizes the grid and the frame from the record. An empty frame, a negative coordinate or
  // one above MaxCellCoordinate is logged as an error and leaves the model unchanged.
  void InitializeLevel(const LevelData& levelData) override;
  void Dispose() override;

 private:
  struct Cell {
    std::shared_ptr<IBlockModel> block;
    engine::Subscription onDestroy;
    engine::Subscription onPositionChanged;
    engine::Subscription onChanged;
  };

  friend class BlockSequence;

  // One unsigned test per axis: a negative coordinate wraps past any grid size.
  bool OnGrid(Vector2Int p) const {
    return static_cast<std::uint32_t>(p.x) < static_cast<std::uint32_t>(_gridWidth) &&
           static_cast<std::uint32_t>(p.y) < static_cast<std::uint32_t>(_gridHeight);
  }
  // x-major, like both grids; for a cell on the grid.
  std::size_t Index(Vector2Int p) const {
    return static_cast<std::size_t>(p.x) * static_cast<std::size_t>(_gridHeight) + static_cast<std::size_t>(p.y);
  }
  // Nullptr for a cell outside the grid.
  Cell* FindCell(Vector2Int p);
  const Cell* FindCell(Vector2Int p) const;
  // The same, logging the refusal of `operation` for a cell outside the grid.
  Cell* CellFor(const char* operation, Vector2Int p) const;
  // Out of line and cold: the board's every step asks for cells, and none is off the grid.
  [[gnu::cold, gnu::noinline]] void LogOffGrid(const char* operation, Vector2Int p) const;
  void Watch(Cell& cell);
  void Evict(Cell& cell);
  void HandleDestroy(IBlockModel& block);
  void HandleMove(IBlockModel& block, Vector2Int oldPosition);

  RectInt _size;
  std::int32_t _levelWater = -1;
  std::shared_ptr<const LevelData> _currentData;
  std::int32_t _gridWidth = 0;
  std::int32_t _gridHeight = 0;
  std::vector<Cell> _blocks;  // x-major
  // 1 per playable cell, x-major like the grid: asked for many cells on every step.
  std::vector<std::uint8_t> _frame;
};

// Inline: gravity steps through most cells of the board twice a pass.
inline IBlockModel* BlockSequence::At(const LevelModel& level, std::size_t index) {
  return level._blocks[index].block.get();
}

inline IBlockModel* BlockSequence::iterator::operator*() const {
  const LevelModel& level = *_sequence->_level;
  const bool sameGrid = _onGrid && level._gridWidth == _gridWidth && level._gridHeight == _gridHeight;
  return sameGrid ? At(level, _index) : level.GetBlock({_x, _y});
}

inline BlockSequence::iterator& BlockSequence::iterator::operator++() {
  if (_done) return *this;
  _y += _sequence->_yStep;
  if (!_sequence->RowInRange(_y)) {
    if (++_column >= _sequence->_columns) {
      _done = true;
      return *this;
    }
    _x += _sequence->_xStep;
    _y = _sequence->_startY;
    if (_onGrid)
      _index = static_cast<std::size_t>(_x) * static_cast<std::size_t>(_gridHeight) + static_cast<std::size_t>(_y);
    return *this;
  }
  if (_onGrid) _index = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(_index) + _sequence->_yStep);
  return *this;
}

}  // namespace board
