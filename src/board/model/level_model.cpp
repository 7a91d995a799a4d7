/*
 * Holds the board as one array of cells that own their blocks, and keeps it in step with what the
 * blocks do to themselves. PutBlock stores a block and Watch subscribes to it; from then on a
 * block that is destroyed or changes its position reaches HandleDestroy or HandleMove, which
 * update the cells and raise the board's events. InitializeLevel must size the grid before a block
 * can be placed. Event listeners run in the middle of these operations and may change the board,
 * so the code checks again what a cell holds after such calls.
 */
#include "board/model/level_model.h"

#include <algorithm>
#include <string>

#include "board/model/level_data.h"
#include "engine/core/log.h"

namespace board {

namespace {
std::string CellText(Vector2Int p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
}  // namespace

// ---- BlockSequence ----

BlockSequence::iterator BlockSequence::begin() const {
  iterator it;
  // This test comes before any use of _level, which is null in a default-constructed sequence;
  // that one has 0 columns. The iterator returned here equals end().
  if (_columns <= 0 || !RowInRange(_startY)) return it;
  // The iterator points back at the sequence, so the sequence must outlive it.
  it._sequence = this;
  it._x = _firstX;
  it._y = _startY;
  it._done = false;
  it._onGrid = OnGrid();
  it._gridWidth = _level->_gridWidth;
  it._gridHeight = _level->_gridHeight;
  if (it._onGrid) it._index = _level->Index({_firstX, _startY});
  return it;
}

// Decides whether the walk may use a running index instead of a checked read per cell. The sums
// are 64-bit so that extreme arguments can't overflow.
bool BlockSequence::OnGrid() const {
  // The walk's extreme columns and rows bound every cell it visits.
  const std::int64_t lastX = static_cast<std::int64_t>(_firstX) + static_cast<std::int64_t>(_columns - 1) * _xStep;
  // An upward walk excludes _endY and a downward one includes it: rows 3 to 7 upward span 3..6,
  // rows 7 to 3 downward span 3..7.
  const std::int64_t loY = _yStep > 0 ? _startY : _endY;
  const std::int64_t hiY = _yStep > 0 ? static_cast<std::int64_t>(_endY) - 1 : _startY;
  const auto inside = [](std::int64_t v, std::int32_t size) { return v >= 0 && v < size; };
  return inside(_firstX, _level->_gridWidth) && inside(lastX, _level->_gridWidth) && inside(loY, _level->_gridHeight) &&
         inside(hiY, _level->_gridHeight);
}

// ---- LevelModel ----

LevelModel::LevelModel() = default;

LevelModel::~LevelModel() {
  // Subscriptions end with the cells; the blocks outlive the model only where others keep them.
  _blocks.clear();
}

// The pointer holds only until InitializeLevel swaps the array or Dispose clears it.
LevelModel::Cell* LevelModel::FindCell(Vector2Int p) { return OnGrid(p) ? &_blocks[Index(p)] : nullptr; }

const LevelModel::Cell* LevelModel::FindCell(Vector2Int p) const { return const_cast<LevelModel*>(this)->FindCell(p); }

// A cell off the grid is the caller's fault: logged, and the operation changes nothing.
LevelModel::Cell* LevelModel::CellFor(const char* operation, Vector2Int p) const {
  Cell* cell = const_cast<LevelModel*>(this)->FindCell(p);
  if (!cell) LogOffGrid(operation, p);
  return cell;
}

void LevelModel::LogOffGrid(const char* operation, Vector2Int p) const {
  engine::Log::Error(std::string("LevelModel: ") + operation + ": cell " + CellText(p) +
                     " lies outside the board grid of " + std::to_string(_gridWidth) + " x " +
                     std::to_string(_gridHeight) + " cells");
}

// The handlers capture the model and not the cell, so a Cell can be moved to another grid entry
// with its subscriptions intact. The block must already be in the cell.
void LevelModel::Watch(Cell& cell) {
  IBlockModel& block = *cell.block;
  cell.onDestroy = block.OnDestroy.Subscribe([this](IBlockModel& b) { HandleDestroy(b); });
  cell.onPositionChanged =
      block.OnPositionChanged.Subscribe([this](IBlockModel& b, Vector2Int old) { HandleMove(b, old); });
  cell.onChanged = block.OnLayersChanged.Subscribe([this](IBlockModel& b) { OnBlockChanged.Raise(b); });
}

void LevelModel::Evict(Cell& cell) {
  // The occupant leaves through the destroy handler, which empties the cell; a block that
  // was destroyed while the model did not listen is taken out here.
  while (const std::shared_ptr<IBlockModel> occupant = cell.block) {
    // The local shared_ptr keeps the occupant alive after its cell lets go of it. The loop tests
    // the cell again because a listener to the destruction may have put another block there.
    occupant->Destroy();
    if (cell.block == occupant) {
      cell = Cell{};
      OnBlockDestroy.Raise(*occupant);
    }
  }
}

void LevelModel::PutBlock(std::shared_ptr<IBlockModel> chip) {
  if (!chip) {
    engine::Log::Error("LevelModel: PutBlock needs a block");
    return;
  }
  Cell* cell = CellFor("PutBlock", chip->Position());
  if (!cell) return;
  Evict(*cell);
  cell->block = std::move(chip);
  Watch(*cell);
  IBlockModel& placed = *cell->block;
  OnBlockPut.Raise(placed);
}

void LevelModel::HandleDestroy(IBlockModel& block) {
  // The cell may hold the last reference, and the block is still needed for the event below.
  const auto keepAlive = block.weak_from_this().lock();
  if (Cell* cell = FindCell(block.Position()); cell && cell->block.get() == &block) {
    cell->onDestroy.Reset();
    cell->onPositionChanged.Reset();
    cell->onChanged.Reset();
    cell->block.reset();
  }
  OnBlockDestroy.Raise(block);
}

void LevelModel::HandleMove(IBlockModel& block, Vector2Int oldPosition) {
  // A move off the grid is refused before anything changes.
  Cell* target = CellFor("a block's move", block.Position());
  Cell* from = FindCell(oldPosition);
  if (!target || !from || from->block.get() != &block) return;
  OnChipIndexChanged.Raise(*from->block);

  if (from->block.get() != &block) return;  // a listener destroyed or moved it meanwhile
  // Taking the cell out first leaves the source empty while the target's occupant is destroyed. It
  // also makes a move onto the same cell harmless: Evict then finds nothing, and the block goes
  // back.
  Cell moving = std::move(*from);
  *from = Cell{};

  Evict(*target);
  *target = std::move(moving);
}

void LevelModel::SwapBlocks(IBlockModel& modelA, IBlockModel& modelB) {
  const Vector2Int a = modelA.Position();
  const Vector2Int b = modelB.Position();
  Cell* cellA = FindCell(a);
  Cell* cellB = FindCell(b);
  if (!cellA || !cellB || cellA->block.get() != &modelA || cellB->block.get() != &modelB) {
    engine::Log::Error("LevelModel: SwapBlocks needs two blocks held by the board, at " + CellText(a) + " and " +
                       CellText(b));
    return;
  }
  std::shared_ptr<IBlockModel> blockA = cellA->block;
  std::shared_ptr<IBlockModel> blockB = cellB->block;
  // With the subscriptions left on, SetPosition below would run HandleMove, which would destroy
  // the other block as the target's occupant.
  cellA->onDestroy.Reset();
  cellA->onPositionChanged.Reset();
  cellA->onChanged.Reset();
  cellB->onDestroy.Reset();
  cellB->onPositionChanged.Reset();
  cellB->onChanged.Reset();

  OnBlockSwapped.Raise(modelA, modelB);

  if (modelA.Destroyed() || modelB.Destroyed()) {
    // A listener destroyed one of them while the model was not listening: nothing is swapped,
    // the destroyed block leaves its cell and the other stays watched where it stands.
    Cell* cells[2] = {cellA, cellB};
    const std::shared_ptr<IBlockModel> blocks[2] = {blockA, blockB};
    for (int i = 0; i < 2; ++i) {
      const auto& block = blocks[i];
      Cell& c = *cells[i];
      // The cell was emptied or refilled by a listener, so its block has been dealt with. This
      // also stops a second report when both arguments are the same block.
      if (c.block != block) continue;
      if (block->Destroyed()) {
        c = Cell{};
        OnBlockDestroy.Raise(*block);
      } else {
        Watch(c);
      }
    }
    return;
  }

  modelA.SetPosition(b);
  modelB.SetPosition(a);
  cellB->block = blockA;
  cellA->block = blockB;
  Watch(*cellB);
  // Equal positions mean both arguments are the same block, whose cell is already watched.
  if (a != b) Watch(*cellA);
}

BlockSequence LevelModel::IterateLevel() const {
  return BlockSequence(*this, _size.x, 1, _size.width, _size.y, _size.y + _size.height, 1);
}

BlockSequence LevelModel::GetIterateLevel(std::int32_t starty, std::int32_t endy, bool invertX) const {
  // For a Size() with x 2 and width 5, the inverted walk starts at column 6 and ends at column 2.
  const std::int32_t firstX = invertX ? _size.x + _size.width - 1 : _size.x;
  return BlockSequence(*this, firstX, invertX ? -1 : 1, _size.width, starty, endy, 1);
}

BlockSequence LevelModel::GetIterateRevertLevel(std::int32_t starty, std::int32_t endy, bool invertX) const {
  const std::int32_t firstX = invertX ? _size.x + _size.width - 1 : _size.x;
  return BlockSequence(*this, firstX, invertX ? -1 : 1, _size.width, starty, endy, -1);
}

void LevelModel::Clear() {
  // Destroying a block empties its cell during the walk, which is fine because the array keeps its
  // size and the walk reads each cell as it gets there.
  for (IBlockModel* block : IterateLevel()) {
    if (block != nullptr) block->Destroy();
  }
}

void LevelModel::InitializeLevel(const LevelData& levelData) {
  if (levelData.Frame.empty()) {
    engine::Log::Error("LevelModel: the level has no Frame cell");
    return;
  }
  Vector2Int lo = levelData.Frame.front();
  Vector2Int hi = lo;
  for (const Vector2Int& p : levelData.Frame) {
    // Every cell is checked before the first member is assigned, so a refused record leaves the
    // old board whole.
    if (p.x < 0 || p.y < 0 || p.x > MaxCellCoordinate || p.y > MaxCellCoordinate) {
      engine::Log::Error("LevelModel: Frame cell " + CellText(p) + " lies outside 0.." +
                         std::to_string(MaxCellCoordinate));
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  _size = RectInt{lo.x, lo.y, hi.x - lo.x + 1, hi.y - lo.y + 1};
  _currentData = std::make_shared<const LevelData>(levelData);
  _levelWater = levelData.LevelCoffee;
  // The grid starts at (0, 0) and not at the frame's corner, so absolute positions index it
  // directly. A frame spanning x 2..6 and y 1..8 gives a Size() of 5 x 8 but a grid of 7 x 9,
  // where cell (6, 8) has index 6 * 9 + 8 = 62, the last of 63.
  _gridWidth = hi.x + 1;
  _gridHeight = hi.y + 1;
  std::vector<Cell> grid(static_cast<std::size_t>(_gridWidth) * static_cast<std::size_t>(_gridHeight));
  // Blocks still in the old grid are released when the local array goes out of scope, without
  // Destroy or OnBlockDestroy; Clear is what destroys them.
  _blocks.swap(grid);
  _frame.assign(_blocks.size(), 0);
  for (const Vector2Int& p : levelData.Frame) _frame[Index(p)] = 1;
}

void LevelModel::Dispose() {
  // Listeners go first, so the destruction below is not announced to them. The model's own
  // subscriptions to the blocks still work and empty the cells.
  OnBlockDestroy.Clear();
  OnBlockPut.Clear();
  OnChipIndexChanged.Clear();
  OnBlockSwapped.Clear();
  OnBlockChanged.Clear();
  // Must run before _size is reset, since the walk takes its columns and rows from it.
  Clear();
  _currentData.reset();
  _blocks.clear();
  _gridWidth = 0;
  _gridHeight = 0;
  _size = RectInt{};
  _frame.clear();
}

}  // namespace board
