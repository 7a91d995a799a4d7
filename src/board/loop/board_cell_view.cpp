/*
 * Keeps flat per-cell copies of the level's blocks current without rereading the whole board after
 * each event. Events put cell indexes on a dirty list; the next sync passes each one to Read,
 * which compares the board with the stored entry and adjusts the counts and row masks by the
 * difference. Changed entries are logged under a new version, from which ChangedSince answers. The
 * first sync and a new level record go through Rebuild instead.
 */
#include "board/loop/board_cell_view.h"

#include <algorithm>

#include "board/loop/interaction_context.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"

namespace board {

BoardCellView::BoardCellView(ILevelModel& levelModel) : _levelModel(levelModel) { Subscribe(); }

BoardCellView::BoardCellView(ILevelModel& levelModel, IInteractionContext& interactionContext,
                             IBlockStateDamageController& stateDamageController)
    : _levelModel(levelModel),
      _interactionContext(&interactionContext),
      _stateDamageController(&stateDamageController) {
  Subscribe();
}

void BoardCellView::Subscribe() {
  const auto at = [this](IBlockModel& block) { Mark(block.Position()); };
  _subscriptions += _levelModel.OnBlockPut.Subscribe(at);
  _subscriptions += _levelModel.OnBlockDestroy.Subscribe(at);
  _subscriptions += _levelModel.OnBlockChanged.Subscribe(at);
  // Raised before the grid follows: the block already reads its new cell.
  _subscriptions += _levelModel.OnChipIndexChanged.Subscribe([this](IBlockModel& block) {
    Mark(block.Position());
    MarkLeft(block);
  });
  _subscriptions += _levelModel.OnBlockSwapped.Subscribe([this](IBlockModel& a, IBlockModel& b) {
    Mark(a.Position());
    Mark(b.Position());
  });
  if (_interactionContext != nullptr)
    _subscriptions +=
        _interactionContext->OnChangeStateFrame.Subscribe([this](Vector2Int cell, EModelState) { Mark(cell); });
  if (_stateDamageController != nullptr) {
    _subscriptions += _stateDamageController->OnAddBlockStateDamage.Subscribe(
        [this](IBlockModel& block, EBlockType) { Mark(block.Position()); });
    _subscriptions += _stateDamageController->OnRemoveBlockStateDamage.Subscribe(at);
  }
}

std::int32_t BoardCellView::PositionYWater() const { return _levelModel.PositionYWater(); }

void BoardCellView::Mark(Vector2Int cell) {
  // Before the first rebuild there is no rectangle to index, and that rebuild reads every cell, so
  // the mark can be dropped.
  if (_stale || !Inside(cell)) return;
  MarkIndex(Index(cell));
}

void BoardCellView::MarkIndex(std::int32_t i) {
  auto& marked = _marked[static_cast<std::size_t>(i)];
  // The flag keeps a cell on the dirty list once, however many events name it before the next
  // sync.
  if (marked != 0) return;
  marked = 1;
  _dirty.push_back(i);
}

void BoardCellView::MarkLeft(const IBlockModel& block) {
  if (_stale || !Inside(block.Position())) return;
  // A cell not marked since it was read holds the block read there; a marked one is read
  // again anyway. Falls and slides leave a neighbour; a portal or a conveyor may leave any.
  const std::int32_t at = Index(block.Position());
  // The border keeps these offsets inside the array even from a corner cell; with a stride of 23
  // they are 23, -23, 1, -1, 24, 22, -22 and -24.
  for (const std::int32_t step : {_stride, -_stride, 1, -1, _stride + 1, _stride - 1, -_stride + 1, -_stride - 1}) {
    if (_block[static_cast<std::size_t>(at + step)] == &block) {
      MarkIndex(at + step);
      return;
    }
  }
  // No neighbour held the block, so all entries are searched; its present cell is left out because
  // the caller has marked it already.
  for (std::size_t i = 0; i < _block.size(); ++i)
    if (_block[i] == &block && static_cast<std::int32_t>(i) != at) MarkIndex(static_cast<std::int32_t>(i));
}

void BoardCellView::Rebuild() {
  const RectInt size = _levelModel.Size();
  _data = _levelModel.CurrentData();
  _origin = size.min();
  _width = size.width;
  _height = size.height;
  // With kPad 7, a 9 by 9 board gets a stride of 23 and 23 * 23 = 529 entries.
  _stride = _width + 2 * kPad;
  const auto cells = static_cast<std::size_t>(_stride * (_height + 2 * kPad));
  // Arrays and counters are emptied together, so Read sees each cell as a change from nothing and
  // subtracts no leftovers of the previous level.
  _block.assign(cells, nullptr);
  _chip.assign(cells, NoChip);
  _colour.assign(cells, NoChip);
  _freeColour.assign(cells, NoChip);
  _frameState.assign(cells, 0);
  _held.assign(cells, 0);
  _type.assign(cells, 0);
  _state.assign(cells, 0);
  _frame.assign(cells, 0);
  _marked.assign(cells, 0);
  _dirty.clear();
  _heldCount = 0;
  _kindCount.fill(0);
  // Rounds up to whole 64-bit words: a width of 58 needs 64 bits and one word, a width of 59 needs
  // 65 bits and two.
  _rowWords = (_width + 2 * RowPad + 63) / 64;
  _wideChips = 0;
  _chipCount.fill(0);
  _chipColours = 0;
  _chipRows.assign(static_cast<std::size_t>(RowMaskColours * MaskRows() * _rowWords), 0);
  _swappableRows.assign(static_cast<std::size_t>(MaskRows() * _rowWords), 0);
  for (std::int32_t y = 0; y < _height; ++y)
    for (std::int32_t x = 0; x < _width; ++x) {
      const Vector2Int cell{_origin.x + x, _origin.y + y};
      const std::int32_t i = LocalIndex(x, y);
      // The frame is fixed for the level: read once here, not per question.
      _frame[static_cast<std::size_t>(i)] = _levelModel.HasFrameAt(cell) ? 1 : 0;
      Read(i, cell);
    }
  _stale = false;
}

bool BoardCellView::Read(std::int32_t index, Vector2Int cell) {
  const auto i = static_cast<std::size_t>(index);
  IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
  std::uint8_t chip = NoChip, colour = NoChip, type = 0, held = 0;
  std::uint16_t state = 0;
  if (block != nullptr) {
    const IBlockModelBehaviour& top = block->Current();
    const EChipType c = top.Chip();
    const EBlockState s = top.State();
    chip = c == EChipType::NONE ? NoChip : static_cast<std::uint8_t>(c);
    type = static_cast<std::uint8_t>(top.CurrentType());
    state = static_cast<std::uint16_t>(s);
    if (!block->Destroyed() && !HasFlags(s, EBlockState::MATCH_MERGING_NOW)) colour = chip;
    held = _stateDamageController != nullptr && _stateDamageController->IsBlockDamage(*block) ? 1 : 0;
  }
  const auto frameState = static_cast<std::uint8_t>(
      _interactionContext != nullptr ? _interactionContext->GetFrameState(cell) : EModelState::Free);
  const std::uint8_t freeColour = held != 0 ? NoChip : colour;
  // The free colour needs no test of its own, since it follows from the colour and the held flag.
  const bool changed = _block[i] != block || _chip[i] != chip || _colour[i] != colour || _held[i] != held ||
                       _type[i] != type || _state[i] != state || _frameState[i] != frameState;
  if (_chip[i] != chip || _state[i] != state) {
    const std::int32_t x = cell.x - _origin.x, y = cell.y - _origin.y;
    // The old chip must leave the masks while the stored chip and state still describe it; the
    // counts below rely on the old entry too, so the stores come last.
    MaskOut(x, y, _chip[i], HasFlags(static_cast<EBlockState>(_state[i]), EBlockState::CAN_BE_SWAPPED));
    MaskIn(x, y, chip, HasFlags(static_cast<EBlockState>(state), EBlockState::CAN_BE_SWAPPED));
  }
  _heldCount += held - _held[i];
  if (_block[i] != nullptr) --_kindCount[_type[i]];
  if (block != nullptr) ++_kindCount[type];
  _block[i] = block;
  _chip[i] = chip;
  _colour[i] = colour;
  _freeColour[i] = freeColour;
  _held[i] = held;
  _type[i] = type;
  _state[i] = state;
  _frameState[i] = frameState;
  return changed;
}

const LevelData* BoardCellView::CurrentData() const { return _levelModel.CurrentData(); }

void BoardCellView::MaskOut(std::int32_t x, std::int32_t y, std::uint8_t chip, bool swappable) {
  if (chip == NoChip) return;
  // Colours this high have no mask and are only counted, so HasRowMasks turns true again once the
  // last of them is gone.
  if (chip >= RowMaskColours) {
    --_wideChips;
    return;
  }
  const std::uint64_t bit = std::uint64_t{1} << ((x + RowPad) % 64);
  // Column 2, row 1 is bit 5 of row entry 4 when a row takes one word; on a board 9 high, colour 3
  // starts at 3 * 15 = 45, giving word 49.
  const auto row = static_cast<std::size_t>((y + RowPad) * _rowWords + (x + RowPad) / 64);
  _chipRows[static_cast<std::size_t>(chip * MaskRows() * _rowWords) + row] &= ~bit;
  if (swappable) _swappableRows[row] &= ~bit;
  if (--_chipCount[chip] == 0) _chipColours &= ~(1u << chip);
}

void BoardCellView::MaskIn(std::int32_t x, std::int32_t y, std::uint8_t chip, bool swappable) {
  if (chip == NoChip) return;
  if (chip >= RowMaskColours) {
    ++_wideChips;
    return;
  }
  const std::uint64_t bit = std::uint64_t{1} << ((x + RowPad) % 64);
  const auto row = static_cast<std::size_t>((y + RowPad) * _rowWords + (x + RowPad) / 64);
  _chipRows[static_cast<std::size_t>(chip * MaskRows() * _rowWords) + row] |= bit;
  if (swappable) _swappableRows[row] |= bit;
  if (_chipCount[chip]++ == 0) _chipColours |= 1u << chip;
}

bool BoardCellView::SyncMarked() {
  // The board's rectangle and frame come with its record: a new record is a new level.
  if (_stale || _data != _levelModel.CurrentData()) {
    Rebuild();
    ++_version;
    ++_layout;
    // Emptying the log and moving its start to the new version makes ChangedSince refuse older
    // versions, whose indexes may belong to another layout.
    _changes.clear();
    _changesFrom = _version;
    return true;
  }
  if (_dirty.empty()) return false;
  const std::size_t logged = _changes.size();
  // Reading a cell raises nothing, so the list stays as it is while it is walked.
  for (const std::int32_t i : _dirty) {
    _marked[static_cast<std::size_t>(i)] = 0;
    // Undoes the border offset of Index: with stride 23, entry 193 gives 193 - 161 - 7 = 25, which
    // is column 2, row 1. This holds because only cells inside the rectangle are marked.
    const std::int32_t local = i - kPad * _stride - kPad;
    const Vector2Int cell{_origin.x + local % _stride, _origin.y + local / _stride};
    // Logged under the version that the single increment below is about to create, so all changes
    // of one sync share it.
    if (Read(i, cell)) _changes.push_back({_version + 1, i});
  }
  _dirty.clear();
  if (_changes.size() == logged) return false;
  ++_version;
  // The log is dropped whole once it passes its limit; readers already at this new version can
  // still catch up later, while those behind it must scan.
  if (_changes.size() > kChangeLog) {
    _changes.clear();
    _changesFrom = _version;
  }
  return true;
}

bool BoardCellView::ChangedSince(std::uint64_t since, std::vector<std::int32_t>& cells) const {
  if (since < _changesFrom || since > _version) return false;
  // Versions only grow along the log, so the walk from the newest entry can stop at the first one
  // not after `since`. A reader already at the current version gets true and no cells.
  for (auto it = _changes.rbegin(); it != _changes.rend() && it->version > since; ++it) cells.push_back(it->index);
  return true;
}

}  // namespace board
