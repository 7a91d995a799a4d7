#pragma once
// The search for the moves that start at one block: the pool of tip records, the compact
// copy of the board the searches read, the designer's chip patterns and the four search
// behaviours (chip patterns, a booster swapped with a booster, a rainbow swapped with a
// chip, a special tapped in place).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/hints/block_tip_analyzer.h"
#include "board/loop/board_cell_view.h"
#include "board/model/block_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/load_result.h"

namespace board {

class ILevelModel;

using BlockTipList = std::vector<std::unique_ptr<BlockTipData>>;

class IBlockTipDataPool {
 public:
  virtual ~IBlockTipDataPool() = default;
  // Rentals since it was last set to 0.
  virtual std::int32_t RentCount() const = 0;
  virtual void SetRentCount(std::int32_t count) = 0;
  // An idle record, or a new empty one when none is idle.
  virtual std::unique_ptr<BlockTipData> Rent() = 0;
  // Forgets the record's blocks (direction and type stay: every searcher sets both) and keeps
  // it idle unless the pool is full.
  virtual void Return(std::unique_ptr<BlockTipData> tip) = 0;
};

class BlockTipDataPool : public IBlockTipDataPool {
 public:
  static constexpr std::size_t InitialPoolSize = 64;
  static constexpr std::size_t MaxPoolSize = 256;

  BlockTipDataPool();
  std::int32_t RentCount() const override { return _rentCount; }
  void SetRentCount(std::int32_t count) override { _rentCount = count; }
  std::unique_ptr<BlockTipData> Rent() override;
  void Return(std::unique_ptr<BlockTipData> tip) override;
  std::size_t IdleCount() const { return _idle.size(); }

 private:
  std::vector<std::unique_ptr<BlockTipData>> _idle;
  std::int32_t _rentCount = 0;
};

// What the searches read of the board: the level scene's cell view (or one of its own),
// brought up to date by Refresh, which reads only the cells the board's events marked.
class BlockTipGrid {
 public:
  // Pattern offsets reach at most this many cells from the origin in x and in y.
  static constexpr std::int32_t MaxReach = BoardCellView::MaxReach;
  static constexpr std::uint8_t NoChip = BoardCellView::NoChip;

  // Reads the level scene's view; without one it keeps a view of its own.
  explicit BlockTipGrid(ILevelModel& levelModel, BoardCellView* view = nullptr);

  void Refresh();
  const BoardCellView& View() const { return *_view; }
  std::int32_t Stride() const { return _view->Stride(); }
  std::int32_t Index(Vector2Int cell) const { return _view->Index(cell); }
  bool Inside(Vector2Int cell) const { return _view->Inside(cell); }
  IBlockModel* Block(std::int32_t i) const { return _view->Block(i); }
  std::uint8_t Chip(std::int32_t i) const { return _view->ChipData()[i]; }
  const std::uint8_t* ChipData() const { return _view->ChipData(); }
  EBlockType Type(std::int32_t i) const { return _view->Type(i); }
  bool Has(std::int32_t i, EBlockState flags) const { return _view->Has(i, flags); }
  bool IsFrame(std::int32_t i) const { return _view->IsFrame(i); }
  std::int32_t PositionYWater() const { return _positionYWater; }

 private:
  std::unique_ptr<BoardCellView> _ownView;
  BoardCellView* _view;
  std::int32_t _positionYWater = 0;
};

// One designer-drawn shape: the move's direction and the cells, relative to the origin's
// cell, that must hold the origin's colour after the move; both in the shape's own rotation.
struct ChipTipPatternData {
  EBlockTipType _tipType = EBlockTipType::Match3;
  Vector2Int _direction{1, 0};
  std::vector<Vector2Int> _blocks;

  EBlockTipType TipType() const { return _tipType; }
  Vector2Int Direction() const { return _direction; }
  const std::vector<Vector2Int>& Blocks() const { return _blocks; }
};

struct ChipTipPatternDatabaseAsset {
  std::vector<ChipTipPatternData> _tipPatterns;
  const std::vector<ChipTipPatternData>& TipPatterns() const { return _tipPatterns; }
};

// The "_tipPatterns" list of a JSON object: [{"_tipType": 1, "_direction": [1, 0],
// "_blocks": [[2, 0], [3, 0]]}, ...]. Every pattern is kept as written; the chip search
// guards what it cannot look for (a step or an offset beyond BlockTipGrid::MaxReach, an
// offset past the 64th distinct one).
engine::Result<ChipTipPatternDatabaseAsset> ParseChipTipPatterns(const std::string& text);

// The hint installer's designer data (content/board/hints.json).
struct CoreBlockTipInstallerData {
  bool _enableLogging = false;
  // The deadlock window's template.
  std::string _tipDeadlockWindowView = "ui/windows/block_deadlock";
  ChipTipPatternDatabaseAsset _chipTipPatternDatabase;
  // Best first.
  std::vector<EBlockTipType> _tipPriority;
};

// {"CoreBlockTipInstaller": {"_enableLogging": false, "_tipDeadlockWindowView": "...",
// "_tipPriority": [2, 8, ...], "_tipPatterns": [...]}}; the patterns as ParseChipTipPatterns.
engine::Result<CoreBlockTipInstallerData> ParseBlockTipInstallerData(const std::string& text);

class IBlockTipSearchBehaviour {
 public:
  virtual ~IBlockTipSearchBehaviour() = default;
  // Appends the moves found from the origin (the chip search may also replace one).
  void FindTips(IBlockModel& originBlock, BlockTipList& result) { FindTipsOf(originBlock, result, kEveryTipKind); }
  // The same for the moves of the kinds in `kinds` only: no record is made for the others.
  virtual void FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) = 0;
  // Sets the bits of `mark` in `origins` (one entry per entry of the refreshed grid) at every
  // cell whose block may yield a move here, so a whole-board search skips the rest; false
  // when it cannot tell.
  virtual bool MarkOrigins(const BlockTipGrid& /*grid*/, std::vector<std::uint8_t>& /*origins*/,
                           std::uint8_t /*mark*/) {
    return false;
  }
};

// Moves that complete a pattern, each pattern tried in four rotations; per move and type the
// pattern with the most chips stays (the later one on a tie).
class ChipTipSearchBehaviour : public IBlockTipSearchBehaviour {
 public:
  ChipTipSearchBehaviour(const BlockTipGrid& grid, IBlockTipDataPool& pool,
                         const ChipTipPatternDatabaseAsset& patterns);
  void FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) override;
  // By per-colour row masks: the chips that, moved one cell, would stand in a line of three
  // or a square of their colour (every pattern needs one, see the prefilter).
  bool MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins, std::uint8_t mark) override;

 private:
  struct Pattern {
    EBlockTipType type;
    TipKinds kind;
    // The move's direction per rotation.
    std::array<Vector2Int, 4> direction;
    std::uint64_t mask;
    // Indices into _offsets, in the pattern's order.
    std::vector<std::uint8_t> cells;
  };
  // The rotations, in the order they are tried: (x, y), (y, -x), (-x, -y), (-y, x).
  static Vector2Int Rotate(Vector2Int v, std::int32_t rotation);
  void Append(BlockTipList& result, std::unique_ptr<BlockTipData> tip);
  bool CanMoveTo(std::int32_t origin, Vector2Int originCell, Vector2Int direction);
  // A node that holds `items` (pattern, offsets not yet on the path) below the offset `bit`.
  std::uint32_t Build(std::uint8_t bit, std::vector<std::pair<std::uint32_t, std::uint64_t>> items);
  // One rotation's walk of the tree, without recursion: a node's patterns and children
  // are all looked at when it is taken from the stack, so the order of the walk does not
  // matter (the moves found are sorted after).
  void Walk(const std::uint8_t* chip, std::int32_t rotation, Vector2Int originCell, TipKinds kinds);

  const BlockTipGrid& _grid;
  IBlockTipDataPool& _pool;
  // Every distinct offset of every pattern; a pattern is a bit mask over them.
  std::vector<Vector2Int> _offsets;
  std::vector<Pattern> _patterns;
  // The kinds of all patterns.
  TipKinds _kinds = 0;
  // The patterns as a tree of offsets: below a node stand the patterns that hold its
  // offset and every offset above it, so a rotation looks only at cells whose neighbours on
  // the path hold the origin's colour. A node's own patterns hold when it is reached.
  struct Node {
    std::uint8_t bit;
    std::vector<std::uint32_t> complete;
    std::vector<std::uint32_t> children;
    // The kinds of the patterns at and below it: a walk for other kinds skips the node.
    TipKinds kinds = 0;
  };
  std::vector<Node> _nodes;
  // The same tree flattened for the walk: each node's patterns and children are runs of
  // _flatItems.
  struct FlatNode {
    std::uint8_t bit;
    TipKinds kinds;
    std::uint32_t firstComplete, completeCount, firstChild, childCount;
  };
  std::vector<FlatNode> _flat;
  // Per rotation, per entry of _flatItems that names a child, the grid step to the child's
  // cell (made for one stride), so the walk reads the cell without first reading the child.
  std::vector<std::int32_t> _childSteps;
  // The walk's stack of nodes still to look at; each node is pushed once at most.
  std::vector<std::uint32_t> _stack;
  // A cheap test before a rotation's walk: every pattern completes a line of three or a
  // square through the cell the chip moves to, so a rotation whose every move lacks one
  // is skipped. Off when some pattern does not (designer data may draw anything).
  bool _prefilter = false;
  std::array<std::vector<Vector2Int>, 4> _rotationDirections;
  // By the same-colour mask of the twelve cells around the moved chip's new cell.
  std::array<bool, 4096> _formsMatch{};
  // Per rotation, made for one stride: each move's grid step and the mask that drops the
  // chip's old cell, and the twelve cells' grid steps.
  struct Probe {
    std::int32_t step;
    std::uint32_t keep;
  };
  std::array<std::vector<Probe>, 4> _probes;
  std::array<std::int32_t, 12> _aroundSteps{};
  bool MayMatch(const std::uint8_t* origin, std::uint8_t colour, const Probe& probe) const;
  std::vector<std::uint32_t> _flatItems;
  void Flatten();
  void BuildPrefilter();
  // Grid index steps of the offsets per rotation, made for one stride.
  std::int32_t _stride = -1;
  std::array<std::int32_t, 4 * 64> _steps{};
  // Scratch of one origin: its index and colour, the targets asked about and those the chip
  // can move to (a bit per step, x + 1 + 3 * (y + 1)), and the matches found.
  std::int32_t _origin = 0;
  std::uint8_t _colour = 0;
  std::uint16_t _targetAsked = 0;
  std::uint16_t _targetCan = 0;
  std::vector<std::pair<std::uint32_t, std::int32_t>> _found;
  // Scratch of MarkOrigins: per row, per direction the chips that may move so.
  std::vector<std::uint64_t> _movingRows;
  // Scratch of MarkOrigins: the chip rows of a few colours, a lane each (rows of one word), or
  // one row's pairs of a colour (rows of several words).
  std::vector<std::uint64_t> _packedRows;
  // Scratch of MarkOrigins on rows of several words: one row's sets before their shift right
  // and left.
  std::vector<std::uint64_t> _wordSets;
  // The moves into _movingRows, for rows of one word and of several.
  void MarkMovesInOneWord(const BoardCellView& view);
  void MarkMovesInWords(const BoardCellView& view);
  // The directions (bits: right, left, up, down) whose move passes the twelve-cell test, per
  // cell of the board row by row, as MarkOrigins found them for one version of the view.
  static std::uint8_t DirectionBit(Vector2Int d);
  std::vector<std::uint8_t> _directions;
  std::uint64_t _bitsVersion = 0;
  std::uint64_t _bitsLayout = 0;
  bool _bitsFresh = false;
  // Per set of direction bits, the rotations (bit r) whose moves go one of those ways.
  std::array<std::uint8_t, 16> _rotationsOf{};
};

// Two neighbouring swappable specials (rainbows, bombs), right, down, left, up.
class BoosterMergeTipSearchBehaviour : public IBlockTipSearchBehaviour {
 public:
  BoosterMergeTipSearchBehaviour(IBlockTipDataPool& pool, const BlockTipGrid& grid) : _pool(pool), _grid(grid) {}
  void FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) override;
  bool MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins, std::uint8_t mark) override;

 private:
  bool IsMovableBooster(std::int32_t index) const;
  IBlockTipDataPool& _pool;
  const BlockTipGrid& _grid;
};

// A swappable rainbow beside a swappable plain chip, up, right, down, left.
class RainbowChipTipSearchBehaviour : public IBlockTipSearchBehaviour {
 public:
  RainbowChipTipSearchBehaviour(IBlockTipDataPool& pool, const BlockTipGrid& grid) : _pool(pool), _grid(grid) {}
  void FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) override;
  bool MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins, std::uint8_t mark) override;

 private:
  IBlockTipDataPool& _pool;
  const BlockTipGrid& _grid;
};

// A special that a tap fires (rockets, bombs and airplanes are all BOMB blocks).
class BombActivationTipSearchBehaviour : public IBlockTipSearchBehaviour {
 public:
  explicit BombActivationTipSearchBehaviour(IBlockTipDataPool& pool) : _pool(pool) {}
  void FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) override;
  bool MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins, std::uint8_t mark) override;

 private:
  IBlockTipDataPool& _pool;
};

}  // namespace board
