#pragma once
// What the whole-board rules read of the board, one entry per cell in flat arrays, row by
// row with a border wide enough for any pattern offset, so a scan needs no bounds check and
// no virtual call. The board's own events (a block put, destroyed, moved, swapped or changed
// in place, a cell locked or freed, a block held or released) mark their cells; a reader's
// Sync reads only the marked cells again. A new level (another record or rectangle) reads
// the whole board once.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;
class ILevelModel;
class IInteractionContext;
class IBlockStateDamageController;
struct LevelData;

class BoardCellView {
 public:
  // Pattern offsets reach at most this many cells from a cell in x and in y.
  static constexpr std::int32_t MaxReach = 6;
  static constexpr std::uint8_t NoChip = 0xFF;

  // Locks and holds read as none (every cell free, no block held).
  explicit BoardCellView(ILevelModel& levelModel);
  BoardCellView(ILevelModel& levelModel, IInteractionContext& interactionContext,
                IBlockStateDamageController& stateDamageController);
  BoardCellView(const BoardCellView&) = delete;
  BoardCellView& operator=(const BoardCellView&) = delete;

  // Stops listening to the board.
  void Dispose() { _subscriptions.Clear(); }
  // Reads the marked cells again; true when any entry changed since the last Sync.
  bool Sync() {
    if (_dirty.empty() && !_stale && _data == CurrentData()) return false;
    return SyncMarked();
  }
  // Bumped by every Sync that changed an entry.
  std::uint64_t Version() const { return _version; }
  // Bumped when the arrays are made anew (a new level): pointers into them taken before are
  // stale.
  std::uint64_t Layout() const { return _layout; }
  // The entries that changed after version `since` (a cell may be named more than once),
  // appended to `cells`; false when the log no longer reaches back that far (a new level,
  // or more changes than it keeps), and then a reader scans the whole board.
  bool ChangedSince(std::uint64_t since, std::vector<std::int32_t>& cells) const;

  std::int32_t Stride() const { return _stride; }
  std::int32_t Width() const { return _width; }
  std::int32_t Height() const { return _height; }
  Vector2Int Origin() const { return _origin; }
  // The entry of a cell; any cell within MaxReach + 1 of the board's rectangle has one.
  std::int32_t Index(Vector2Int cell) const {
    return (cell.y - _origin.y + kPad) * _stride + (cell.x - _origin.x + kPad);
  }
  // The entry of the rectangle's column x, row y (both from 0).
  std::int32_t LocalIndex(std::int32_t x, std::int32_t y) const { return (y + kPad) * _stride + x + kPad; }
  bool Inside(Vector2Int cell) const {
    return cell.x >= _origin.x && cell.x < _origin.x + _width && cell.y >= _origin.y && cell.y < _origin.y + _height;
  }
  std::size_t Cells() const { return _block.size(); }

  IBlockModel* Block(std::int32_t i) const { return _block[static_cast<std::size_t>(i)]; }
  // The current layer's chip colour, NoChip for none.
  const std::uint8_t* ChipData() const { return _chip.data(); }
  // The colour matching joins (the block's chip unless it is destroyed or merging), NoChip
  // for none; held blocks keep theirs.
  const std::uint8_t* ColourData() const { return _colour.data(); }
  // The same without held blocks: what a match may take.
  const std::uint8_t* FreeColourData() const { return _freeColour.data(); }
  // A probe of a swap exchanges two cells' free colours and exchanges them back before it
  // returns.
  void ExchangeFreeColours(std::int32_t a, std::int32_t b) {
    std::swap(_freeColour[static_cast<std::size_t>(a)], _freeColour[static_cast<std::size_t>(b)]);
  }
  // The cell's state in the interaction context (EModelState: 0 free, 1 locked, 2 swapping).
  const std::uint8_t* FrameStateData() const { return _frameState.data(); }
  // Blocks whose current layer is of the kind.
  std::int32_t CountOf(EBlockType type) const { return _kindCount[static_cast<std::uint8_t>(type)]; }
  // The current layer's kind (EBlockType), 0 where no block stands.
  const std::uint8_t* TypeData() const { return _type.data(); }
  EBlockType Type(std::int32_t i) const { return static_cast<EBlockType>(_type[static_cast<std::size_t>(i)]); }
  bool Has(std::int32_t i, EBlockState flags) const {
    return HasFlags(static_cast<EBlockState>(_state[static_cast<std::size_t>(i)]), flags);
  }
  bool IsFrame(std::int32_t i) const { return _frame[static_cast<std::size_t>(i)] != 0; }
  // Per-colour row masks of the chips, for the scans that look at whole rows at once: row y
  // of the rectangle is entry y + RowPad, column x is bit x + RowPad, and RowPad empty rows
  // and columns lie around the board. A row is RowWords() words, lowest bits first, so a
  // board of any width has them. None with a chip colour from RowMaskColours up.
  static constexpr std::int32_t RowPad = 3;
  static constexpr std::int32_t RowMaskColours = 16;
  bool HasRowMasks() const { return _wideChips == 0; }
  std::int32_t MaskRows() const { return _height + 2 * RowPad; }
  std::int32_t RowWords() const { return _rowWords; }
  // The cells holding a chip of the colour, MaskRows() rows of RowWords() words.
  const std::uint64_t* ChipRows(std::uint8_t colour) const {
    return _chipRows.data() + static_cast<std::size_t>(colour) * static_cast<std::size_t>(MaskRows() * _rowWords);
  }
  // The cells whose chip can be swapped.
  const std::uint64_t* SwappableChipRows() const { return _swappableRows.data(); }
  // Bit c set when some cell holds a chip of colour c.
  std::uint32_t ChipColours() const { return _chipColours; }
  // The absolute row of the water line, as the board reads it now.
  std::int32_t PositionYWater() const;
  // Blocks held under damage on the board now.
  std::int32_t HeldCount() const { return _heldCount; }

 private:
  static constexpr std::int32_t kPad = MaxReach + 1;

  const LevelData* CurrentData() const;
  bool SyncMarked();
  void Subscribe();
  void Mark(Vector2Int cell);
  void MarkIndex(std::int32_t i);
  // The cell a block stood in as last read, found near where it stands now.
  void MarkLeft(const IBlockModel& block);
  void Rebuild();
  bool Read(std::int32_t i, Vector2Int cell);

  ILevelModel& _levelModel;
  IInteractionContext* _interactionContext = nullptr;
  IBlockStateDamageController* _stateDamageController = nullptr;
  const LevelData* _data = nullptr;
  Vector2Int _origin;
  std::int32_t _width = -1;
  std::int32_t _height = -1;
  std::int32_t _stride = 0;
  std::int32_t _heldCount = 0;
  std::uint64_t _version = 0;
  std::uint64_t _layout = 0;
  std::array<std::int32_t, 256> _kindCount{};
  // The row masks, kept by Read.
  void MaskOut(std::int32_t x, std::int32_t y, std::uint8_t chip, bool swappable);
  void MaskIn(std::int32_t x, std::int32_t y, std::uint8_t chip, bool swappable);
  std::int32_t _rowWords = 1;
  std::int32_t _wideChips = 0;
  std::array<std::int32_t, RowMaskColours> _chipCount{};
  std::uint32_t _chipColours = 0;
  std::vector<std::uint64_t> _chipRows;
  std::vector<std::uint64_t> _swappableRows;
  std::vector<IBlockModel*> _block;
  std::vector<std::uint8_t> _chip;
  std::vector<std::uint8_t> _colour;
  std::vector<std::uint8_t> _freeColour;
  std::vector<std::uint8_t> _frameState;
  std::vector<std::uint8_t> _held;
  std::vector<std::uint8_t> _type;
  std::vector<std::uint16_t> _state;
  std::vector<std::uint8_t> _frame;
  std::vector<std::uint8_t> _marked;
  std::vector<std::int32_t> _dirty;
  // The cells each Sync changed, with the version it made: readers that ask every few
  // changes catch up from here instead of scanning the board.
  struct Change {
    std::uint64_t version;
    std::int32_t index;
  };
  static constexpr std::size_t kChangeLog = 64;
  std::vector<Change> _changes;
  // The log holds every change after this version.
  std::uint64_t _changesFrom = 0;
  // Nothing read yet, or an event came before the board had a rectangle.
  bool _stale = true;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
