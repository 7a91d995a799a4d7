/*
 * Tells whether the board holds a match, or would hold one after a swap, from a flat copy of the
 * colours and locks. Events only mark the copy stale; queries call EnsureFresh before reading it,
 * and Refresh rebuilds it whole. Quick scans for runs and squares settle the simple cases, and
 * MatchThrough floods a colour group for the others. A border of kPad empty cells around the copy
 * stops neighbour lookups at the board's edge. Queries share scratch buffers and the swap test
 * alters the copy for a moment, so two queries must not overlap.
 */
#include "board/engine/match/block_match_grid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/activation/block_damage_controller.h"
#include "board/activation/block_state_damage_controller.h"
#include "board/engine/loop/interaction_context.h"
#include "board/model/level_model.h"

namespace board {

BlockMatchGrid::BlockMatchGrid(ILevelModel& levelModel, IInteractionContext& interactionContext,
                               IBlockDamageController& damageController,
                               IBlockStateDamageController& stateDamageController)
    : _levelModel(levelModel), _interactionContext(interactionContext), _stateDamageController(stateDamageController) {
  // The lambda takes any arguments, so one handler fits events with different parameters.
  const auto stale = [this](auto&&...) { _stale = true; };
  _subscriptions += levelModel.OnBlockPut.Subscribe(stale);
  _subscriptions += levelModel.OnBlockDestroy.Subscribe(stale);
  _subscriptions += levelModel.OnChipIndexChanged.Subscribe(stale);
  _subscriptions += levelModel.OnBlockSwapped.Subscribe(stale);
  // The locks in the copy come from the frame states, so a change of state makes it stale even
  // when no block moves.
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe(stale);
  // A peeled layer may show or hide a colour.
  _subscriptions += damageController.OnBlockDamage.Subscribe(stale);
  _subscriptions += stateDamageController.OnAddBlockStateDamage.Subscribe(stale);
  _subscriptions += stateDamageController.OnRemoveBlockStateDamage.Subscribe(stale);
}

void BlockMatchGrid::Refresh() {
  const RectInt size = _levelModel.Size();
  _origin = size.min();
  _width = size.width;
  _height = size.height;
  // The stride is the row length with the border on both sides: if kPad were 2, a board 9 wide
  // would have a stride of 13, and one step up or down would be 13 entries.
  _stride = _width + 2 * kPad;
  const auto cells = static_cast<std::size_t>(_stride * (_height + 2 * kPad));
  _colour.assign(cells, kNone);
  _locked.assign(cells, 0);
  _inGroup.assign(cells, 0);
  for (std::int32_t y = size.y; y < size.y + _height; ++y) {
    for (std::int32_t x = size.x; x < size.x + _width; ++x) {
      const auto i = static_cast<std::size_t>(Index({x, y}));
      // The lock is stored before the block is examined, so empty cells have one too. A locked
      // cell also keeps its colour, because squares are first looked for by colour alone.
      _locked[i] = _interactionContext.GetFrameState({x, y}) == EModelState::Lock ? 1 : 0;
      const IBlockModel* block = _levelModel.GetBlockOrDefault({x, y});
      // A cell skipped here stays kNone and acts as a gap: it breaks runs and belongs to no group
      // or square.
      if (block == nullptr || block->Destroyed() || block->Chip() == EChipType::NONE ||
          HasFlags(block->State(), EBlockState::MATCH_MERGING_NOW) || _stateDamageController.IsBlockDamage(*block))
        continue;
      _colour[i] = static_cast<std::uint8_t>(block->Chip());
    }
  }
  // Needs the finished colours and locks. MakesMatchBySwap relies on this flag for its shorter
  // test.
  _settled = !AnyRunOfThree() && !AnySquareOfColour();
  _stale = false;
}

bool BlockMatchGrid::Inside(Vector2Int cell) const {
  // The upper bounds are exclusive: an origin of 0 and a width of 9 accept x from 0 to 8.
  return cell.x >= _origin.x && cell.x < _origin.x + _width && cell.y >= _origin.y && cell.y < _origin.y + _height;
}

bool BlockMatchGrid::HasReadyMatch() {
  EnsureFresh();
  if (AnyRunOfThree()) return true;
  // Without a run of three only a square can match; it needs four cells of one colour.
  if (!AnySquareOfColour()) return false;
  for (std::int32_t y = 0; y < _height; ++y)
    for (std::int32_t x = 0; x < _width; ++x)
      if (MatchThrough((y + kPad) * _stride + x + kPad)) return true;
  return false;
}

bool BlockMatchGrid::HasMatchThrough(Vector2Int cell) {
  EnsureFresh();
  // Inside goes first, because a cell far off the board would index outside the arrays.
  return Inside(cell) && MatchThrough(Index(cell));
}

bool BlockMatchGrid::MakesMatchBySwap(Vector2Int cell, Vector2Int direction) {
  EnsureFresh();
  const Vector2Int target = cell + direction;
  if (!Inside(cell) || !Inside(target)) return false;
  const auto a = static_cast<std::size_t>(Index(cell));
  const auto b = static_cast<std::size_t>(Index(target));
  // Only the colours trade places; a lock belongs to its cell and stays. The second swap below
  // restores the copy, so nothing may return between the two.
  std::swap(_colour[a], _colour[b]);
  const auto ia = static_cast<std::int32_t>(a);
  const auto ib = static_cast<std::int32_t>(b);
  bool match;
  // A run is a match by itself, but a square of colour is only a hint: its shape can still be
  // refused for a locked cell, so MatchThrough has the last word.
  if (_settled) {
    // Only the two cells changed, so any run or square now holds one of them.
    match = RunThrough(ia) || RunThrough(ib) ||
            ((SquareOfColourAt(ia) || SquareOfColourAt(ib)) && (MatchThrough(ia) || MatchThrough(ib)));
  } else {
    // An unsettled board may already hold a run further along the group of either cell, which the
    // shorter test would not see.
    match = MatchThrough(ia) || MatchThrough(ib);
  }
  std::swap(_colour[a], _colour[b]);
  return match;
}

bool BlockMatchGrid::RunThrough(std::int32_t cell) const {
  const std::uint8_t c = _colour[static_cast<std::size_t>(cell)];
  if (c == kNone || _locked[static_cast<std::size_t>(cell)] != 0) return false;
  // Counts outwards both ways from the cell, along the row and then the column: one joinable
  // neighbour on each side gives 1 + 1 + 1 = 3.
  for (const std::int32_t step : {1, _stride}) {
    std::int32_t length = 1;
    for (std::int32_t i = cell + step; Joinable(i, c); i += step) ++length;
    for (std::int32_t i = cell - step; Joinable(i, c); i -= step) ++length;
    if (length >= 3) return true;
  }
  return false;
}

bool BlockMatchGrid::SquareOfColourAt(std::int32_t cell) const {
  const std::uint8_t c = _colour[static_cast<std::size_t>(cell)];
  if (c == kNone) return false;
  const auto same = [&](std::int32_t i) { return _colour[static_cast<std::size_t>(i)] == c; };
  // Tries the four 2 by 2 squares that have this cell as a corner. Locks are ignored, so true
  // means a square is possible, not that it matches.
  for (const std::int32_t dx : {-1, 1})
    for (const std::int32_t dy : {-_stride, _stride})
      if (same(cell + dx) && same(cell + dy) && same(cell + dx + dy)) return true;
  return false;
}

bool BlockMatchGrid::AnyRunOfThree() const {
  for (std::int32_t y = 0; y < _height; ++y) {
    const std::int32_t row = (y + kPad) * _stride + kPad;
    // Each run is looked for from its first cell: a row of 9 has starts 0 to 6, and a row shorter
    // than 3 has none.
    for (std::int32_t x = 0; x + 2 < _width; ++x) {
      const std::int32_t i = row + x;
      const std::uint8_t c = _colour[static_cast<std::size_t>(i)];
      if (c != kNone && _locked[static_cast<std::size_t>(i)] == 0 && Joinable(i + 1, c) && Joinable(i + 2, c))
        return true;
    }
  }
  for (std::int32_t y = 0; y + 2 < _height; ++y) {
    const std::int32_t row = (y + kPad) * _stride + kPad;
    for (std::int32_t x = 0; x < _width; ++x) {
      const std::int32_t i = row + x;
      const std::uint8_t c = _colour[static_cast<std::size_t>(i)];
      if (c != kNone && _locked[static_cast<std::size_t>(i)] == 0 && Joinable(i + _stride, c) &&
          Joinable(i + 2 * _stride, c))
        return true;
    }
  }
  return false;
}

bool BlockMatchGrid::AnySquareOfColour() const {
  for (std::int32_t y = 0; y + 1 < _height; ++y) {
    const std::int32_t row = (y + kPad) * _stride + kPad;
    // The cell is the lowest-index corner of the square, so each square is tested once.
    for (std::int32_t x = 0; x + 1 < _width; ++x) {
      const auto i = static_cast<std::size_t>(row + x);
      const std::uint8_t c = _colour[i];
      if (c != kNone && _colour[i + 1] == c && _colour[i + static_cast<std::size_t>(_stride)] == c &&
          _colour[i + static_cast<std::size_t>(_stride) + 1] == c)
        return true;
    }
  }
  return false;
}

// Expects _inGroup to be all zero on entry and leaves it so on exit.
bool BlockMatchGrid::MatchThrough(std::int32_t origin) {
  const std::uint8_t colour = _colour[static_cast<std::size_t>(origin)];
  if (colour == kNone || _locked[static_cast<std::size_t>(origin)] != 0) return false;
  // The origin's group, depth first right, left, up, down, as the line detector floods it.
  const std::array<std::int32_t, 4> sides = {1, -1, _stride, -_stride};
  _group.clear();
  _stack.clear();
  _group.push_back(origin);
  _inGroup[static_cast<std::size_t>(origin)] = 1;
  // An entry packs a cell and the next side to try as cell * 4 + side: 122 is cell 30 with side 2.
  _stack.push_back(origin * 4);
  while (!_stack.empty()) {
    const std::int32_t top = _stack.back();
    const std::int32_t cell = top / 4;
    const std::int32_t side = top % 4;
    // The entry is popped or moved on to its next side before a neighbour is pushed, as afterwards
    // back() would be the neighbour's entry.
    if (side == 3) {
      _stack.pop_back();
    } else {
      _stack.back() = top + 1;
    }
    const std::int32_t next = cell + sides[static_cast<std::size_t>(side)];
    if (!Joinable(next, colour) || _inGroup[static_cast<std::size_t>(next)] != 0) continue;
    _inGroup[static_cast<std::size_t>(next)] = 1;
    _group.push_back(next);
    _stack.push_back(next * 4);
  }
  // A run of three in the group makes a line shape, which every origin of the group finds.
  bool run = false;
  for (std::int32_t cell : _group) {
    // Looking only forward is enough, since the first cell of a run sees the other two at +1 and
    // +2, or at one and two strides.
    if ((_inGroup[static_cast<std::size_t>(cell + 1)] != 0 && _inGroup[static_cast<std::size_t>(cell + 2)] != 0) ||
        (_inGroup[static_cast<std::size_t>(cell + _stride)] != 0 &&
         _inGroup[static_cast<std::size_t>(cell + 2 * _stride)] != 0)) {
      run = true;
      break;
    }
  }
  bool match = run;
  if (!match) {
    // Every square the pattern finds holds a block of the group.
    const bool square =
        std::any_of(_group.begin(), _group.end(), [&](std::int32_t cell) { return SquareOfColourAt(cell); });
    match = square && SquareMatchThrough(origin, colour);
  }
  // Clears only the cells that were marked, not the whole array. It has to follow
  // SquareMatchThrough, which still reads the marks.
  for (std::int32_t cell : _group) _inGroup[static_cast<std::size_t>(cell)] = 0;
  return match;
}

// The square shape as its pattern finds it: squares around the blocks of the group's lines
// (locks not looked at), an extension beside a square preferred, one holding the origin
// preferred; the chosen shape is refused when one of its cells is locked.
bool BlockMatchGrid::SquareMatchThrough(std::int32_t origin, std::uint8_t colour) {
  const auto matches = [&](std::int32_t i) { return _colour[static_cast<std::size_t>(i)] == colour; };
  const auto inGroup = [&](std::int32_t i) { return _inGroup[static_cast<std::size_t>(i)] != 0; };
  // Candidates: the blocks of the lines, horizontal lines first. Without a run of three each
  // line is a pair, grown from whichever of the two the flood reached first.
  std::vector<std::int32_t> candidates;
  std::vector<std::int32_t> lined;
  const auto isLined = [&](std::int32_t i) { return std::find(lined.begin(), lined.end(), i) != lined.end(); };
  for (const std::int32_t step : {1, _stride}) {
    // Starts afresh for each direction, because a cell may belong to a horizontal pair and a
    // vertical one.
    lined.clear();
    for (std::int32_t cell : _group) {
      if (isLined(cell)) continue;
      const std::int32_t partner = inGroup(cell + step) ? cell + step : inGroup(cell - step) ? cell - step : -1;
      if (partner < 0) continue;
      lined.push_back(cell);
      lined.push_back(partner);
      // Candidates keep the order in which they are first met; it sets the order of the shapes and
      // so which one is chosen below.
      for (std::int32_t b : {cell, partner})
        if (std::find(candidates.begin(), candidates.end(), b) == candidates.end()) candidates.push_back(b);
    }
  }
  using Shape = std::array<std::int32_t, 5>;
  std::vector<std::pair<Shape, int>> squares, trapezes;
  for (std::int32_t c : candidates) {
    for (const auto& [ox, oy] : {std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{1, 1}}) {
      const std::int32_t diagonal = c + ox + oy * _stride, vertical = c + oy * _stride, horizontal = c + ox;
      if (matches(diagonal) && matches(vertical) && matches(horizontal)) {
        // A candidate gives at most one square, the first that fits. Several corners can add the
        // same square again. The fifth slot is filler, and the 4 keeps it out of later searches.
        squares.push_back({Shape{diagonal, vertical, horizontal, c, 0}, 4});
        break;
      }
    }
  }
  for (const auto& [square, n] : squares) {
    // The minimum over the four real cells is the lowest corner; including the filler 0 would
    // spoil it.
    const std::int32_t m = *std::min_element(square.begin(), square.begin() + 4);
    const std::int32_t s = _stride;
    // These are the eight cells that share an edge with the square. With a stride of 13 and m = 30
    // the square is 30, 31, 43, 44 and the cells are 29, 42, 17, 18, 56, 57, 32, 45.
    for (std::int32_t cell : {m - 1, m - 1 + s, m - s, m + 1 - s, m + 2 * s, m + 1 + 2 * s, m + 2, m + 2 + s}) {
      if (!matches(cell)) continue;
      Shape trapeze = square;
      trapeze[4] = cell;
      trapezes.push_back({trapeze, 5});
    }
  }
  // The first list that is not empty decides: when a trapeze exists, the plain squares are not
  // consulted, even if the trapeze is refused for a lock.
  for (const auto* found : {&trapezes, &squares}) {
    if (found->empty()) continue;
    auto chosen = std::find_if(found->begin(), found->end(), [&](const auto& shape) {
      return std::find(shape.first.begin(), shape.first.begin() + shape.second, origin) !=
             shape.first.begin() + shape.second;
    });
    // When no shape holds the origin, the first one found is judged instead.
    if (chosen == found->end()) chosen = found->begin();
    return std::none_of(chosen->first.begin(), chosen->first.begin() + chosen->second,
                        [&](std::int32_t i) { return _locked[static_cast<std::size_t>(i)] != 0; });
  }
  return false;
}

}  // namespace board
