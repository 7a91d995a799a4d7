#include "board/loop/match/block_match_grid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/model/block_model.h"

namespace board {

BlockMatchGrid::BlockMatchGrid(BoardCellView& view) : _view(view) {}

BlockMatchGrid::BlockMatchGrid(ILevelModel& levelModel, IInteractionContext& interactionContext,
                               IBlockDamageController& /*damageController*/,
                               IBlockStateDamageController& stateDamageController)
    : _ownView(std::make_unique<BoardCellView>(levelModel, interactionContext, stateDamageController)),
      _view(*_ownView) {}

void BlockMatchGrid::Dispose() {
  if (_ownView) _ownView->Dispose();
}

void BlockMatchGrid::Refresh() { EnsureFresh(); }

void BlockMatchGrid::EnsureFresh() {
  _view.Sync();
  if (_layout == _view.Layout()) return;
  _layout = _view.Layout();
  _width = _view.Width();
  _height = _view.Height();
  _stride = _view.Stride();
  _colour = _view.FreeColourData();
  _frameState = _view.FrameStateData();
  _inGroup.assign(_view.Cells(), 0);
  _seen.assign(_view.Cells(), 0);
  _stamp = 0;
}

// The group of `origin`, depth first right, left, up, down, as the line detector floods
// it, into _group; `take(cell)` says whether a neighbour joins (and marks it taken).
template <typename Take>
void BlockMatchGrid::FloodGroup(std::int32_t origin, Take take) {
  const std::array<std::int32_t, 4> sides = {1, -1, _stride, -_stride};
  _group.clear();
  _stack.clear();
  _group.push_back(origin);
  _stack.push_back(origin * 4);
  while (!_stack.empty()) {
    const std::int32_t top = _stack.back();
    const std::int32_t cell = top / 4;
    const std::int32_t side = top % 4;
    if (side == 3) {
      _stack.pop_back();
    } else {
      _stack.back() = top + 1;
    }
    const std::int32_t next = cell + sides[static_cast<std::size_t>(side)];
    if (!take(next)) continue;
    _group.push_back(next);
    _stack.push_back(next * 4);
  }
}

bool BlockMatchGrid::Settled() {
  if (_settledVersion != _view.Version()) {
    _settled = !AnyRunOfThree() && !AnySquareOfColour();
    _settledVersion = _view.Version();
  }
  return _settled;
}

bool BlockMatchGrid::HasReadyMatch() {
  EnsureFresh();
  return AnyMatchNow();
}

bool BlockMatchGrid::RulesOutAnyMatch() {
  EnsureFresh();
  // A held block joins the search's lines but not this view's: only the search can tell.
  if (_view.HeldCount() != 0) return false;
  if (_readyVersion != _view.Version()) {
    _ready = AnyMatchNow();
    _readyVersion = _view.Version();
  }
  return !_ready;
}

bool BlockMatchGrid::AnyMatchNow() {
  if (AnyRunOfThree()) return true;
  // Without a run of three only a square can match; it needs four cells of one colour.
  if (!AnySquareOfColour()) return false;
  for (std::int32_t y = 0; y < _height; ++y)
    for (std::int32_t x = 0; x < _width; ++x)
      if (MatchThrough(_view.LocalIndex(x, y))) return true;
  return false;
}

bool BlockMatchGrid::HasMatchThrough(Vector2Int cell) {
  EnsureFresh();
  return Inside(cell) && MatchThrough(Index(cell));
}

bool BlockMatchGrid::InView(const IBlockModel& origin, std::int32_t& index) {
  EnsureFresh();
  const Vector2Int cell = origin.Position();
  if (!Inside(cell)) return false;
  index = Index(cell);
  return _view.Block(index) == &origin;
}

bool BlockMatchGrid::RulesOutMatchThrough(const IBlockModel& origin) {
  std::int32_t index = 0;
  // A held block joins the search's lines but not this view's: only the search can tell.
  if (!InView(origin, index) || _view.HeldCount() != 0) return false;
  if (_readyVersion == _view.Version() && !_ready) return true;
  return Settled() || !MatchThrough(index);
}

bool BlockMatchGrid::WaitThrough(const IBlockModel& origin, IBlockModel*& waited) {
  std::int32_t index = 0;
  if (!InView(origin, index)) return false;
  waited = nullptr;
  // The colour the search joins: held blocks count, and locks do not cut the group.
  const std::uint8_t* colour = _view.ColourData();
  const std::uint8_t c = colour[index];
  if (c == kNone) return true;
  const std::array<std::int32_t, 4> sides = {1, -1, _stride, -_stride};
  // Most blocks stand in a group of one or two: no group of three, nothing to wait for.
  std::int32_t joined = -1, neighbours = 0;
  for (const std::int32_t side : sides)
    if (colour[index + side] == c) ++neighbours, joined = index + side;
  if (neighbours == 0) return true;
  if (neighbours == 1) {
    bool grows = false;
    for (const std::int32_t side : sides) grows = grows || (joined + side != index && colour[joined + side] == c);
    if (!grows) return true;
  }
  // The group depth first, right, left, up, down, as the line detector floods it.
  if (++_stamp == 0) {
    std::fill(_seen.begin(), _seen.end(), 0);
    _stamp = 1;
  }
  const auto see = [this](std::int32_t i) {
    if (_seen[static_cast<std::size_t>(i)] == _stamp) return false;
    _seen[static_cast<std::size_t>(i)] = _stamp;
    return true;
  };
  see(index);
  FloodGroup(index, [&](std::int32_t next) { return colour[next] == c && see(next); });
  const std::uint8_t* frameState = _view.FrameStateData();
  for (const std::int32_t cell : _group)
    if (frameState[cell] != 0) {
      waited = _view.Block(cell);
      return true;
    }
  // A block of the colour moving beside a hole that touches the group may fall into it; the
  // cells looked at are counted seen in the search's order.
  for (const std::int32_t cell : _group)
    for (const std::int32_t side : sides) {
      const std::int32_t hole = cell + side;
      if (!see(hole)) continue;
      if (_view.Block(hole) != nullptr || !_view.IsFrame(hole)) continue;
      for (const std::int32_t next : sides) {
        const std::int32_t candidate = hole + next;
        if (!see(candidate)) continue;
        if (colour[candidate] == c && frameState[candidate] != 0) {
          waited = _view.Block(candidate);
          return true;
        }
      }
    }
  return true;
}

bool BlockMatchGrid::MakesMatchBySwap(Vector2Int cell, Vector2Int direction) {
  EnsureFresh();
  const Vector2Int target = cell + direction;
  if (!Inside(cell) || !Inside(target)) return false;
  const std::int32_t ia = Index(cell);
  const std::int32_t ib = Index(target);
  const bool settled = Settled();
  _view.ExchangeFreeColours(ia, ib);
  bool match;
  if (settled) {
    // Only the two cells changed, so any run or square now holds one of them.
    match = RunThrough(ia) || RunThrough(ib) ||
            ((SquareOfColourAt(ia) || SquareOfColourAt(ib)) && (MatchThrough(ia) || MatchThrough(ib)));
  } else {
    match = MatchThrough(ia) || MatchThrough(ib);
  }
  _view.ExchangeFreeColours(ia, ib);
  return match;
}

bool BlockMatchGrid::RunThrough(std::int32_t cell) const {
  const std::uint8_t c = _colour[static_cast<std::size_t>(cell)];
  if (c == kNone || _frameState[cell] == kLock) return false;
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
  for (const std::int32_t dx : {-1, 1})
    for (const std::int32_t dy : {-_stride, _stride})
      if (same(cell + dx) && same(cell + dy) && same(cell + dx + dy)) return true;
  return false;
}

bool BlockMatchGrid::AnyRunOfThree() const {
  for (std::int32_t y = 0; y < _height; ++y) {
    const std::int32_t row = _view.LocalIndex(0, y);
    for (std::int32_t x = 0; x + 2 < _width; ++x) {
      const std::int32_t i = row + x;
      const std::uint8_t c = _colour[static_cast<std::size_t>(i)];
      if (c != kNone && _frameState[i] != kLock && Joinable(i + 1, c) && Joinable(i + 2, c)) return true;
    }
  }
  for (std::int32_t y = 0; y + 2 < _height; ++y) {
    const std::int32_t row = _view.LocalIndex(0, y);
    for (std::int32_t x = 0; x < _width; ++x) {
      const std::int32_t i = row + x;
      const std::uint8_t c = _colour[static_cast<std::size_t>(i)];
      if (c != kNone && _frameState[i] != kLock && Joinable(i + _stride, c) && Joinable(i + 2 * _stride, c))
        return true;
    }
  }
  return false;
}

bool BlockMatchGrid::AnySquareOfColour() const {
  for (std::int32_t y = 0; y + 1 < _height; ++y) {
    const std::int32_t row = _view.LocalIndex(0, y);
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

bool BlockMatchGrid::MatchThrough(std::int32_t origin) {
  const std::uint8_t colour = _colour[static_cast<std::size_t>(origin)];
  if (colour == kNone || _frameState[origin] == kLock) return false;
  _inGroup[static_cast<std::size_t>(origin)] = 1;
  FloodGroup(origin, [&](std::int32_t next) {
    if (!Joinable(next, colour) || _inGroup[static_cast<std::size_t>(next)] != 0) return false;
    _inGroup[static_cast<std::size_t>(next)] = 1;
    return true;
  });
  // A run of three in the group makes a line shape, which every origin of the group finds.
  bool run = false;
  for (std::int32_t cell : _group) {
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
    lined.clear();
    for (std::int32_t cell : _group) {
      if (isLined(cell)) continue;
      const std::int32_t partner = inGroup(cell + step) ? cell + step : inGroup(cell - step) ? cell - step : -1;
      if (partner < 0) continue;
      lined.push_back(cell);
      lined.push_back(partner);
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
        squares.push_back({Shape{diagonal, vertical, horizontal, c, 0}, 4});
        break;
      }
    }
  }
  for (const auto& [square, n] : squares) {
    const std::int32_t m = *std::min_element(square.begin(), square.begin() + 4);
    const std::int32_t s = _stride;
    for (std::int32_t cell : {m - 1, m - 1 + s, m - s, m + 1 - s, m + 2 * s, m + 1 + 2 * s, m + 2, m + 2 + s}) {
      if (!matches(cell)) continue;
      Shape trapeze = square;
      trapeze[4] = cell;
      trapezes.push_back({trapeze, 5});
    }
  }
  for (const auto* found : {&trapezes, &squares}) {
    if (found->empty()) continue;
    auto chosen = std::find_if(found->begin(), found->end(), [&](const auto& shape) {
      return std::find(shape.first.begin(), shape.first.begin() + shape.second, origin) !=
             shape.first.begin() + shape.second;
    });
    if (chosen == found->end()) chosen = found->begin();
    return std::none_of(chosen->first.begin(), chosen->first.begin() + chosen->second,
                        [&](std::int32_t i) { return _frameState[i] == kLock; });
  }
  return false;
}

}  // namespace board
