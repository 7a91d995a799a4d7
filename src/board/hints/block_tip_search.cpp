// The search for the moves that start at one block, and what it reads: its pool, the
// compact board, the designer's patterns and the search's own tuning.
//
// Sections:
//   pool              tip records rented and returned, room made up front
//   compact board     the copy of the board the searches read
//   patterns          the designer's chip patterns read
//   chip patterns     the patterns turned four ways, their offsets numbered as bits
//   the prefilter     the twelve cells around a move's new cell and the sets that match
//   the pattern tree  the patterns as one flat tree, walked from an origin
//   one origin        the chip moves that start at one block
//   bit rows          the cells a whole board's moves start at, a row of bits at a time
//   kept tips         of two tips of one move, the one with more blocks kept
//   specials          a booster on a booster, a rainbow on a chip, a special tapped
//   installer data    the search's tuning read

#include "board/hints/block_tip_search.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "board/model/level_model.h"
#include "engine/core/record_codec.h"

namespace board {

using engine::LoadError;

// ---- pool ----

BlockTipDataPool::BlockTipDataPool() {
  _idle.reserve(MaxPoolSize);
  // With room for a shape's chips, so a board's first search makes no list of its own.
  constexpr std::size_t kChipsOfAShape = 4;
  for (std::size_t i = 0; i < InitialPoolSize; ++i) {
    _idle.push_back(std::make_unique<BlockTipData>());
    _idle.back()->SecondBlocks.reserve(kChipsOfAShape);
  }
}

std::unique_ptr<BlockTipData> BlockTipDataPool::Rent() {
  ++_rentCount;
  if (_idle.empty()) return std::make_unique<BlockTipData>();
  std::unique_ptr<BlockTipData> tip = std::move(_idle.back());
  _idle.pop_back();
  return tip;
}

void BlockTipDataPool::Return(std::unique_ptr<BlockTipData> tip) {
  if (!tip) return;
  tip->MainBlock = nullptr;
  tip->SecondBlocks.clear();
  if (_idle.size() < MaxPoolSize) _idle.push_back(std::move(tip));
}

// ---- compact board ----

BlockTipGrid::BlockTipGrid(ILevelModel& levelModel, BoardCellView* view)
    : _ownView(view == nullptr ? std::make_unique<BoardCellView>(levelModel) : nullptr),
      _view(view == nullptr ? _ownView.get() : view) {}

void BlockTipGrid::Refresh() {
  _view->Sync();
  _positionYWater = _view->PositionYWater();
}

// ---- patterns ----

namespace {

// A number past 32 bits is refused rather than wrapped onto a cell within reach.
engine::Result<Vector2Int> ReadCell(const nlohmann::json& j, const std::string& field, const char* reason) {
  if (!j.is_array() || j.size() != 2) return LoadError::At(field, reason);
  const codec::Whole<std::int32_t> whole;
  const codec::Context context{codec::Rules::Content, field};
  Vector2Int cell;
  if (!whole.Read(j[0], cell.x, context) || !whole.Read(j[1], cell.y, context)) return LoadError::At(field, reason);
  return cell;
}

}  // namespace

engine::Result<ChipTipPatternDatabaseAsset> ParseChipTipPatterns(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& root = *kept;
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "not a JSON object");
  const auto list = codec::fields::RequiredList(root, "_tipPatterns");
  if (!list) return list.Error();
  ChipTipPatternDatabaseAsset asset;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const std::string at = codec::fields::Index("_tipPatterns", i);
    const auto& j = (**list)[i];
    if (!j.is_object()) return LoadError::At(at, "not an object");
    ChipTipPatternData pattern;
    const auto type = codec::fields::Whole(j, "_tipType");
    if (!type) return engine::LoadError(type.Error()).Under(at);
    pattern._tipType = static_cast<EBlockTipType>(*type);
    const auto direction = j.find("_direction");
    const auto step = direction == j.end() ? engine::Result<Vector2Int>(LoadError::At(at + "._direction", "missing"))
                                           : ReadCell(*direction, at + "._direction", "not a step [x, y]");
    if (!step) return step.Error();
    pattern._direction = *step;
    const auto blocks = codec::fields::RequiredList(j, "_blocks");
    if (!blocks) return engine::LoadError(blocks.Error()).Under(at);
    for (std::size_t k = 0; k < (*blocks)->size(); ++k) {
      const std::string field = codec::fields::Index(at + "._blocks", k);
      const auto cell = ReadCell((**blocks)[k], field, "not a cell offset [x, y]");
      if (!cell) return cell.Error();
      pattern._blocks.push_back(*cell);
    }
    asset._tipPatterns.push_back(std::move(pattern));
  }
  return asset;
}

// ---- chip patterns ----

Vector2Int ChipTipSearchBehaviour::Rotate(Vector2Int v, std::int32_t rotation) {
  switch (rotation) {
    case 1: return {v.y, -v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {-v.y, v.x};
    default: return v;
  }
}

ChipTipSearchBehaviour::ChipTipSearchBehaviour(const BlockTipGrid& grid, IBlockTipDataPool& pool,
                                               const ChipTipPatternDatabaseAsset& patterns)
    : _grid(grid), _pool(pool) {
  for (const ChipTipPatternData& data : patterns.TipPatterns()) {
    // A kind outside the enumeration (drawn by hand, never read) is looked for with any kind.
    const TipKinds kind = TipKindBit(data.TipType());
    Pattern pattern{data.TipType(), kind != 0 ? kind : kEveryTipKind, {}, 0, {}};
    for (std::int32_t r = 0; r < 4; ++r) pattern.direction[static_cast<std::size_t>(r)] = Rotate(data.Direction(), r);
    // The board's cell table reaches MaxReach cells past the board: a pattern that looks
    // farther from the moved chip is never found.
    const auto beyondReach = [](Vector2Int v) {
      return std::abs(v.x) > BlockTipGrid::MaxReach || std::abs(v.y) > BlockTipGrid::MaxReach;
    };
    if (beyondReach(data.Direction()) ||
        std::any_of(data.Blocks().begin(), data.Blocks().end(), [&](Vector2Int v) { return beyondReach(v); }))
      continue;
    for (Vector2Int offset : data.Blocks()) {
      auto it = std::find(_offsets.begin(), _offsets.end(), offset);
      if (it == _offsets.end()) it = _offsets.insert(_offsets.end(), offset);
      // The patterns share one 64-bit mask of distinct offsets: a pattern past the 64th is
      // never found.
      const auto bit = static_cast<std::size_t>(it - _offsets.begin());
      if (bit >= 64) {
        _offsets.pop_back();
        pattern.mask = ~std::uint64_t{0};
        break;
      }
      pattern.mask |= std::uint64_t{1} << bit;
      pattern.cells.push_back(static_cast<std::uint8_t>(bit));
    }
    if (pattern.mask == ~std::uint64_t{0}) continue;
    _kinds |= pattern.kind;
    _patterns.push_back(std::move(pattern));
  }
  std::vector<std::pair<std::uint32_t, std::uint64_t>> all;
  for (std::size_t p = 0; p < _patterns.size(); ++p) all.emplace_back(static_cast<std::uint32_t>(p), _patterns[p].mask);
  Build(0xFF, std::move(all));
  Flatten();
  BuildPrefilter();
  // The tables a board's first search fills, their room made here.
  _childSteps.reserve(4 * _flatItems.size());
  _found.reserve(4 * _patterns.size());
  for (std::size_t r = 0; r < 4; ++r) _probes[r].reserve(_rotationDirections[r].size());
}

// ---- the prefilter ----

namespace {

// The twelve cells around the moved chip's new cell that a line of three or a square
// through it can use, and the sets of them that make one.
constexpr std::array<Vector2Int, 12> kAround{
    {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
constexpr std::array<std::uint16_t, 10> kMatchSets{
    0b11, 0b110, 0b1100, 0b110000, 0b1100000, 0b11000000, 0b100100010, 0b1000100100, 0b10001000010, 0b100001000100};

}  // namespace

std::uint8_t ChipTipSearchBehaviour::DirectionBit(Vector2Int d) { return d.x > 0 ? 1 : d.x < 0 ? 2 : d.y > 0 ? 4 : 8; }

void ChipTipSearchBehaviour::BuildPrefilter() {
  for (std::uint32_t m = 0; m < _formsMatch.size(); ++m)
    _formsMatch[m] = std::any_of(kMatchSets.begin(), kMatchSets.end(), [m](std::uint16_t k) { return (m & k) == k; });
  _prefilter = true;
  std::array<std::uint8_t, 4> rotationDirectionBits{};
  for (const Pattern& pattern : _patterns) {
    const Vector2Int to = pattern.direction[0];
    std::uint32_t m = 0;
    for (std::uint8_t bit : pattern.cells)
      for (std::size_t k = 0; k < kAround.size(); ++k)
        if (_offsets[bit] == to + kAround[k]) m |= 1u << k;
    if (!_formsMatch[m]) _prefilter = false;
    for (std::int32_t r = 0; r < 4; ++r) {
      auto& list = _rotationDirections[static_cast<std::size_t>(r)];
      const Vector2Int d = pattern.direction[static_cast<std::size_t>(r)];
      if (std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d);
      rotationDirectionBits[static_cast<std::size_t>(r)] |= DirectionBit(d);
    }
  }
  for (std::size_t directions = 0; directions < _rotationsOf.size(); ++directions)
    for (std::size_t r = 0; r < 4; ++r)
      if ((directions & rotationDirectionBits[r]) != 0) _rotationsOf[directions] |= static_cast<std::uint8_t>(1u << r);
}

bool ChipTipSearchBehaviour::MayMatch(const std::uint8_t* origin, std::uint8_t colour, const Probe& probe) const {
  const std::uint8_t* to = origin + probe.step;
  const std::int32_t* at = _aroundSteps.data();
  // Unrolled by hand: twelve independent loads and compares, no branch.
  const auto same = [&](std::size_t k) { return static_cast<std::uint32_t>(to[at[k]] == colour) << k; };
  const std::uint32_t m = same(0) | same(1) | same(2) | same(3) | same(4) | same(5) | same(6) | same(7) | same(8) |
                          same(9) | same(10) | same(11);
  return _formsMatch[m & probe.keep];
}

// ---- the pattern tree ----

void ChipTipSearchBehaviour::Flatten() {
  _flat.clear();
  _flatItems.clear();
  for (const Node& node : _nodes) {
    FlatNode flat{node.bit,
                  node.kinds,
                  static_cast<std::uint32_t>(_flatItems.size()),
                  static_cast<std::uint32_t>(node.complete.size()),
                  0,
                  0};
    _flatItems.insert(_flatItems.end(), node.complete.begin(), node.complete.end());
    flat.firstChild = static_cast<std::uint32_t>(_flatItems.size());
    flat.childCount = static_cast<std::uint32_t>(node.children.size());
    _flatItems.insert(_flatItems.end(), node.children.begin(), node.children.end());
    _flat.push_back(flat);
  }
  _stack.assign(_flat.size(), 0);
}

std::uint32_t ChipTipSearchBehaviour::Build(std::uint8_t bit,
                                            std::vector<std::pair<std::uint32_t, std::uint64_t>> items) {
  const auto index = static_cast<std::uint32_t>(_nodes.size());
  _nodes.push_back({bit, {}, {}});
  std::vector<std::pair<std::uint32_t, std::uint64_t>> rest;
  for (const auto& item : items) {
    _nodes[index].kinds |= _patterns[item.first].kind;
    if (item.second == 0)
      _nodes[index].complete.push_back(item.first);
    else
      rest.push_back(item);
  }
  // Greedy: the offset that most of the remaining patterns hold goes first.
  while (!rest.empty()) {
    std::size_t best = 0, bestCount = 0;
    for (std::size_t b = 0; b < _offsets.size(); ++b) {
      const auto count = static_cast<std::size_t>(
          std::count_if(rest.begin(), rest.end(), [b](const auto& item) { return (item.second >> b & 1) != 0; }));
      if (count > bestCount) best = b, bestCount = count;
    }
    std::vector<std::pair<std::uint32_t, std::uint64_t>> group, others;
    for (const auto& item : rest) {
      if ((item.second >> best & 1) != 0)
        group.emplace_back(item.first, item.second & ~(std::uint64_t{1} << best));
      else
        others.push_back(item);
    }
    const std::uint32_t child = Build(static_cast<std::uint8_t>(best), std::move(group));
    _nodes[index].children.push_back(child);
    rest.swap(others);
  }
  return index;
}

bool ChipTipSearchBehaviour::CanMoveTo(std::int32_t origin, Vector2Int originCell, Vector2Int direction) {
  const std::uint32_t bit = 1u << ((direction.x + 1) + 3 * (direction.y + 1));
  if ((_targetAsked & bit) == 0) {
    _targetAsked |= bit;
    const std::int32_t target = origin + direction.x + direction.y * _grid.Stride();
    bool can = _grid.IsFrame(target);
    if (can && _grid.Block(target) != nullptr) {
      if (_grid.Type(target) == EBlockType::MARSHMALLOW && originCell.y >= _grid.PositionYWater()) can = false;
      if (!_grid.Has(target, EBlockState::CAN_BE_SWAPPED)) can = false;
    }
    if (can) _targetCan |= bit;
  }
  return (_targetCan & bit) != 0;
}

void ChipTipSearchBehaviour::Walk(const std::uint8_t* chip, std::int32_t rotation, Vector2Int originCell,
                                  TipKinds kinds) {
  const std::uint8_t colour = _colour;
  const FlatNode* flat = _flat.data();
  const std::uint32_t* items = _flatItems.data();
  const std::int32_t* steps = &_childSteps[static_cast<std::size_t>(rotation) * _flatItems.size()];
  std::uint32_t* stack = _stack.data();
  std::size_t depth = 0;
  stack[depth++] = 0;
  while (depth != 0) {
    const FlatNode& at = flat[stack[--depth]];
    if ((at.kinds & kinds) == 0) continue;
    for (std::uint32_t i = at.firstComplete, end = at.firstComplete + at.completeCount; i < end; ++i) {
      const Pattern& pattern = _patterns[items[i]];
      if ((pattern.kind & kinds) != 0 &&
          CanMoveTo(_origin, originCell, pattern.direction[static_cast<std::size_t>(rotation)]))
        _found.emplace_back(items[i], rotation);
    }
    // A cell asked for by more than one branch is read again: a load is cheaper than the
    // bookkeeping that would spare it.
    for (std::uint32_t i = at.firstChild, end = at.firstChild + at.childCount; i < end; ++i)
      if (chip[steps[i]] == colour) stack[depth++] = items[i];
  }
}

// ---- one origin ----

void ChipTipSearchBehaviour::FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) {
  if ((kinds & _kinds) == 0) return;
  const Vector2Int cell = originBlock.Position();
  if (!_grid.Inside(cell)) return;
  _origin = _grid.Index(cell);
  _colour = _grid.Chip(_origin);
  if (_colour == BlockTipGrid::NoChip || !_grid.Has(_origin, EBlockState::CAN_BE_SWAPPED)) return;
  if (_stride != _grid.Stride()) {
    _stride = _grid.Stride();
    for (std::int32_t r = 0; r < 4; ++r)
      for (std::size_t bit = 0; bit < _offsets.size(); ++bit) {
        const Vector2Int v = Rotate(_offsets[bit], r);
        _steps[static_cast<std::size_t>(r) * 64 + bit] = v.x + v.y * _stride;
      }
    _childSteps.assign(4 * _flatItems.size(), 0);
    for (const FlatNode& node : _flat)
      for (std::uint32_t i = node.firstChild; i < node.firstChild + node.childCount; ++i) {
        const std::uint8_t bit = _nodes[_flatItems[i]].bit;
        for (std::size_t r = 0; r < 4; ++r) _childSteps[r * _flatItems.size() + i] = _steps[r * 64 + bit];
      }
    for (std::size_t k = 0; k < kAround.size(); ++k) _aroundSteps[k] = kAround[k].x + kAround[k].y * _stride;
    for (std::size_t r = 0; r < 4; ++r) {
      _probes[r].clear();
      for (Vector2Int d : _rotationDirections[r]) {
        // The chip's old cell holds the other chip after the swap.
        std::uint32_t keep = 0xFFF;
        for (std::size_t k = 0; k < kAround.size(); ++k)
          if (kAround[k].x == -d.x && kAround[k].y == -d.y) keep &= ~(1u << k);
        _probes[r].push_back({d.x + d.y * _stride, keep});
      }
    }
  }
  _targetAsked = _targetCan = 0;
  _found.clear();
  const BoardCellView& view = _grid.View();
  const bool marked = _bitsFresh && _bitsVersion == view.Version() && _bitsLayout == view.Layout();
  const Vector2Int local = cell - view.Origin();
  const std::uint8_t directions =
      marked ? _directions[static_cast<std::size_t>(local.y * view.Width() + local.x)] : std::uint8_t{0};
  const std::uint8_t* chip = _grid.ChipData() + _origin;
  if (marked) {
    for (std::uint32_t m = _rotationsOf[directions]; m != 0; m &= m - 1) Walk(chip, std::countr_zero(m), cell, kinds);
  } else {
    for (std::int32_t r = 0; r < 4; ++r) {
      const auto& probes = _probes[static_cast<std::size_t>(r)];
      if (_prefilter &&
          std::none_of(probes.begin(), probes.end(), [&](const Probe& p) { return MayMatch(chip, _colour, p); }))
        continue;
      Walk(chip, r, cell, kinds);
    }
  }
  // Patterns in list order, each in its rotation order, as the dedup below expects.
  std::sort(_found.begin(), _found.end());
  for (const auto& [p, r] : _found) {
    const Pattern& pattern = _patterns[p];
    std::unique_ptr<BlockTipData> tip = _pool.Rent();
    tip->MainBlock = &originBlock;
    tip->SwipeDirection = pattern.direction[static_cast<std::size_t>(r)];
    tip->TipType = pattern.type;
    const std::int32_t* steps = &_steps[static_cast<std::size_t>(r) * 64];
    for (const std::uint8_t bit : pattern.cells) tip->SecondBlocks.push_back(view.Block(_origin + steps[bit]));
    Append(result, std::move(tip));
  }
}

// ---- bit rows ----

namespace {

enum : std::size_t { kRight, kLeft, kUp, kDown };

// A row of `words` words shifted by k bits (1 or 2) towards the higher columns, word w.
std::uint64_t ShiftedUp(const std::uint64_t* row, std::int32_t w, std::int32_t k) {
  return (row[w] << k) | (w > 0 ? row[w - 1] >> (64 - k) : 0);
}

// The same towards the lower columns.
std::uint64_t ShiftedDown(const std::uint64_t* row, std::int32_t w, std::int32_t words, std::int32_t k) {
  return (row[w] >> k) | (w + 1 < words ? row[w + 1] << (64 - k) : 0);
}

}  // namespace

void ChipTipSearchBehaviour::MarkMovesInOneWord(const BoardCellView& view) {
  const std::int32_t height = view.Height();
  const auto perColour = static_cast<std::size_t>(view.MaskRows());
  // Several colours share a word, each in a lane of its own as wide as a padded row (the
  // shifts below move no bit out of its lane), so one pass serves them all.
  const std::int32_t lane = view.Width() + 2 * BoardCellView::RowPad <= 16   ? 16
                            : view.Width() + 2 * BoardCellView::RowPad <= 32 ? 32
                                                                             : 64;
  const std::int32_t lanes = 64 / lane;
  _packedRows.resize(perColour);
  std::uint64_t* moving = _movingRows.data();
  std::uint64_t* packed = _packedRows.data();
  for (std::uint32_t present = view.ChipColours(); present != 0;) {
    std::fill(packed, packed + perColour, 0);
    for (std::int32_t k = 0; k < lanes && present != 0; ++k, present &= present - 1) {
      const std::uint64_t* r = view.ChipRows(static_cast<std::uint8_t>(std::countr_zero(present)));
      for (std::size_t q = 0; q < perColour; ++q) packed[q] |= r[q] << (k * lane);
    }
    // Each row of the board the moved chip may land on (off the board no line can form): the
    // sets of the twelve cells around it that make a line of three or a square, without the
    // cell the chip leaves. p: the cell and the one on its right both hold the colour.
    const std::uint64_t* r = packed;
    for (std::int32_t q = BoardCellView::RowPad; q < BoardCellView::RowPad + height; ++q) {
      const std::uint64_t c = r[q], above = r[q - 1], below = r[q + 1], above2 = r[q - 2], below2 = r[q + 2];
      const std::uint64_t pAbove = above & (above >> 1), pc = c & (c >> 1), pBelow = below & (below >> 1);
      const std::uint64_t l1 = c << 1, r1 = c >> 1;
      const std::uint64_t vU = above2 & above, vD = below & below2, vertical = vU | vD | (above & below);
      const std::uint64_t hR = pc >> 1, hL = pc << 2, horizontal = hR | hL | (l1 & r1);
      // The squares: sUR = r1 & pAbove, sUL = l1 & (pAbove << 1), and the same below.
      const std::uint64_t pAboveL = pAbove << 1, pBelowL = pBelow << 1;
      std::uint64_t* row = moving + 4 * static_cast<std::size_t>(q);
      // Moving right the chip leaves the cell on its new cell's left, and so on.
      row[kRight] |= (((r1 & (pAbove | pBelow)) | hR | vertical) >> 1) & c;
      row[kLeft] |= (((l1 & (pAboveL | pBelowL)) | hL | vertical) << 1) & c;
      (row - 4)[kUp] |= (horizontal | vD | (l1 & pBelowL) | (r1 & pBelow)) & above;
      (row + 4)[kDown] |= (horizontal | vU | (l1 & pAboveL) | (r1 & pAbove)) & below;
    }
  }
  // The lanes folded back onto the board's columns: each cell holds one colour, so at most
  // one lane has its bit.
  if (lanes > 1) {
    const std::uint64_t laneMask = (std::uint64_t{1} << lane) - 1;
    for (std::size_t i = 4 * BoardCellView::RowPad, end = 4 * static_cast<std::size_t>(BoardCellView::RowPad + height);
         i < end; ++i) {
      std::uint64_t m = moving[i];
      for (std::int32_t shift = 32; shift >= lane; shift /= 2) m |= m >> shift;
      moving[i] = m & laneMask;
    }
  }
}

void ChipTipSearchBehaviour::MarkMovesInWords(const BoardCellView& view) {
  // The same sets as in one word, a colour at a time, each shift carrying the bits that
  // cross into the next word.
  const std::int32_t words = view.RowWords();
  const auto stride = static_cast<std::size_t>(words);
  _packedRows.resize(3 * stride);
  std::uint64_t* pA = _packedRows.data();
  std::uint64_t* pB = pA + stride;
  std::uint64_t* pc = pB + stride;
  std::uint64_t* moving = _movingRows.data();
  for (std::uint32_t present = view.ChipColours(); present != 0; present &= present - 1) {
    const std::uint64_t* rows = view.ChipRows(static_cast<std::uint8_t>(std::countr_zero(present)));
    for (std::int32_t q = BoardCellView::RowPad; q < BoardCellView::RowPad + view.Height(); ++q) {
      const std::uint64_t* c = rows + static_cast<std::size_t>(q) * stride;
      const std::uint64_t *above = c - stride, *below = c + stride, *above2 = above - stride, *below2 = below + stride;
      for (std::int32_t w = 0; w < words; ++w) {
        pA[w] = above[w] & ShiftedDown(above, w, words, 1);
        pB[w] = below[w] & ShiftedDown(below, w, words, 1);
        pc[w] = c[w] & ShiftedDown(c, w, words, 1);
      }
      std::uint64_t* row = moving + 4 * static_cast<std::size_t>(q) * stride;
      std::uint64_t* rowAbove = row - 4 * stride;
      std::uint64_t* rowBelow = row + 4 * stride;
      // The moves right and left shift a set that spans the row: the sets first, then their shifts.
      std::uint64_t* toRight = row + kRight * stride;
      std::uint64_t* toLeft = row + kLeft * stride;
      for (std::int32_t w = 0; w < words; ++w) {
        const std::uint64_t l1 = ShiftedUp(c, w, 1), r1 = ShiftedDown(c, w, words, 1);
        const std::uint64_t vU = above2[w] & above[w], vD = below[w] & below2[w];
        const std::uint64_t vertical = vU | vD | (above[w] & below[w]);
        const std::uint64_t hR = ShiftedDown(pc, w, words, 1), hL = ShiftedUp(pc, w, 2);
        const std::uint64_t horizontal = hR | hL | (l1 & r1);
        const std::uint64_t pAboveL = ShiftedUp(pA, w, 1), pBelowL = ShiftedUp(pB, w, 1);
        rowAbove[kUp * stride + static_cast<std::size_t>(w)] |=
            (horizontal | vD | (l1 & pBelowL) | (r1 & pB[w])) & above[w];
        rowBelow[kDown * stride + static_cast<std::size_t>(w)] |=
            (horizontal | vU | (l1 & pAboveL) | (r1 & pA[w])) & below[w];
        _wordSets[static_cast<std::size_t>(w)] = (r1 & (pA[w] | pB[w])) | hR | vertical;
        _wordSets[stride + static_cast<std::size_t>(w)] = (l1 & (pAboveL | pBelowL)) | hL | vertical;
      }
      for (std::int32_t w = 0; w < words; ++w) {
        toRight[w] |= ShiftedDown(_wordSets.data(), w, words, 1) & c[w];
        toLeft[w] |= ShiftedUp(_wordSets.data() + stride, w, 1) & c[w];
      }
    }
  }
}

bool ChipTipSearchBehaviour::MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins,
                                         std::uint8_t mark) {
  // The marks and the directions kept below are this behaviour's own grid's.
  const BoardCellView& view = grid.View();
  if (!_prefilter || &grid != &_grid || !view.HasRowMasks()) return false;
  const std::int32_t height = view.Height();
  const std::int32_t words = view.RowWords();
  const auto stride = static_cast<std::size_t>(words);
  // Per row, per direction (right, left, up, down) the chips that moved so may match; one
  // row's four side by side, each of `words` words.
  _movingRows.assign(4 * static_cast<std::size_t>(view.MaskRows()) * stride, 0);
  if (words == 1) {
    MarkMovesInOneWord(view);
  } else {
    _wordSets.resize(2 * stride);
    MarkMovesInWords(view);
  }
  const std::uint64_t* swappable = view.SwappableChipRows();
  _directions.assign(static_cast<std::size_t>(view.Width() * height), 0);
  for (std::int32_t y = 0; y < height; ++y) {
    const auto q = static_cast<std::size_t>(y + BoardCellView::RowPad);
    std::uint64_t* row = _movingRows.data() + 4 * q * stride;
    for (std::size_t w = 0; w < stride; ++w) {
      std::uint64_t& right = row[kRight * stride + w];
      std::uint64_t& left = row[kLeft * stride + w];
      std::uint64_t& up = row[kUp * stride + w];
      std::uint64_t& down = row[kDown * stride + w];
      const std::uint64_t canSwap = swappable[q * stride + w];
      right &= canSwap, left &= canSwap, up &= canSwap, down &= canSwap;
      for (std::uint64_t bits = right | left | up | down; bits != 0; bits &= bits - 1) {
        const std::int32_t b = std::countr_zero(bits);
        const std::int32_t x = static_cast<std::int32_t>(w) * 64 + b - BoardCellView::RowPad;
        origins[static_cast<std::size_t>(view.LocalIndex(x, y))] |= mark;
        _directions[static_cast<std::size_t>(y * view.Width() + x)] = static_cast<std::uint8_t>(
            (right >> b & 1) | (left >> b & 1) << 1 | (up >> b & 1) << 2 | (down >> b & 1) << 3);
      }
    }
  }
  // The same answers as the twelve-cell test per move, kept for this version of the view.
  _bitsVersion = view.Version();
  _bitsLayout = view.Layout();
  _bitsFresh = true;
  return true;
}

// ---- kept tips ----

void ChipTipSearchBehaviour::Append(BlockTipList& result, std::unique_ptr<BlockTipData> tip) {
  // This origin's tips are the tail of the list: every block is an origin once per search.
  for (auto it = result.rbegin(); it != result.rend() && (*it)->MainBlock == tip->MainBlock; ++it) {
    BlockTipData& old = **it;
    if (old.SwipeDirection != tip->SwipeDirection || old.TipType != tip->TipType) continue;
    if (old.SecondBlocks.size() > tip->SecondBlocks.size()) {
      _pool.Return(std::move(tip));
      return;
    }
    auto erase = std::next(it).base();
    _pool.Return(std::move(*erase));
    result.erase(erase);
    break;
  }
  result.push_back(std::move(tip));
}

// ---- specials ----

bool BoosterMergeTipSearchBehaviour::IsMovableBooster(std::int32_t index) const {
  if (_grid.Block(index) == nullptr || !_grid.Has(index, EBlockState::CAN_BE_SWAPPED)) return false;
  const EBlockType type = _grid.Type(index);
  return type == EBlockType::RAINBOW || type == EBlockType::BOMB;
}

void BoosterMergeTipSearchBehaviour::FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) {
  if ((kinds & TipKindBit(EBlockTipType::BoosterMerge)) == 0) return;
  const Vector2Int cell = originBlock.Position();
  if (!_grid.Inside(cell)) return;
  const std::int32_t origin = _grid.Index(cell);
  if (!IsMovableBooster(origin)) return;
  for (Vector2Int step : {Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}, Vector2Int{0, 1}}) {
    const std::int32_t next = origin + step.x + step.y * _grid.Stride();
    if (!IsMovableBooster(next)) continue;
    std::unique_ptr<BlockTipData> tip = _pool.Rent();
    tip->MainBlock = &originBlock;
    tip->SwipeDirection = step;
    tip->TipType = EBlockTipType::BoosterMerge;
    tip->SecondBlocks.push_back(_grid.Block(next));
    result.push_back(std::move(tip));
  }
}

namespace {

void MarkTypes(const BoardCellView& view, std::vector<std::uint8_t>& origins, std::uint8_t mark, EBlockType a,
               EBlockType b) {
  if (view.CountOf(a) == 0 && view.CountOf(b) == 0) return;
  const std::uint8_t* types = view.TypeData();
  const auto ta = static_cast<std::uint8_t>(a), tb = static_cast<std::uint8_t>(b);
  for (std::int32_t y = 0; y < view.Height(); ++y)
    for (std::int32_t i = view.LocalIndex(0, y), end = i + view.Width(); i < end; ++i)
      if ((types[i] == ta || types[i] == tb) && view.Block(i) != nullptr) origins[static_cast<std::size_t>(i)] |= mark;
}

}  // namespace

bool BoosterMergeTipSearchBehaviour::MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins,
                                                 std::uint8_t mark) {
  MarkTypes(grid.View(), origins, mark, EBlockType::RAINBOW, EBlockType::BOMB);
  return true;
}

bool RainbowChipTipSearchBehaviour::MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins,
                                                std::uint8_t mark) {
  MarkTypes(grid.View(), origins, mark, EBlockType::RAINBOW, EBlockType::RAINBOW);
  return true;
}

bool BombActivationTipSearchBehaviour::MarkOrigins(const BlockTipGrid& grid, std::vector<std::uint8_t>& origins,
                                                   std::uint8_t mark) {
  MarkTypes(grid.View(), origins, mark, EBlockType::BOMB, EBlockType::BOMB);
  return true;
}

void RainbowChipTipSearchBehaviour::FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) {
  if ((kinds & TipKindBit(EBlockTipType::RainbowChip)) == 0) return;
  const Vector2Int cell = originBlock.Position();
  if (!_grid.Inside(cell)) return;
  const std::int32_t origin = _grid.Index(cell);
  if (_grid.Block(origin) == nullptr || _grid.Type(origin) != EBlockType::RAINBOW ||
      !_grid.Has(origin, EBlockState::CAN_BE_SWAPPED))
    return;
  for (Vector2Int step : {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
    const std::int32_t next = origin + step.x + step.y * _grid.Stride();
    if (_grid.Block(next) == nullptr || _grid.Type(next) != EBlockType::CHIP ||
        !_grid.Has(next, EBlockState::CAN_BE_SWAPPED))
      continue;
    std::unique_ptr<BlockTipData> tip = _pool.Rent();
    tip->MainBlock = &originBlock;
    tip->SwipeDirection = step;
    tip->TipType = EBlockTipType::RainbowChip;
    tip->SecondBlocks.push_back(_grid.Block(next));
    result.push_back(std::move(tip));
  }
}

void BombActivationTipSearchBehaviour::FindTipsOf(IBlockModel& originBlock, BlockTipList& result, TipKinds kinds) {
  if ((kinds & TipKindBit(EBlockTipType::BombActivation)) == 0) return;
  if (originBlock.CurrentType() != EBlockType::BOMB || !HasFlags(originBlock.State(), EBlockState::CAN_BE_ACTIVATED))
    return;
  // A special the player may not touch twice (chained, or held by a tutorial) is no move.
  if (!HasFlags(originBlock.State(),
                EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT))
    return;
  std::unique_ptr<BlockTipData> tip = _pool.Rent();
  tip->MainBlock = &originBlock;
  tip->SwipeDirection = {0, 0};
  tip->TipType = EBlockTipType::BombActivation;
  result.push_back(std::move(tip));
}

// ---- installer data ----

engine::Result<CoreBlockTipInstallerData> ParseBlockTipInstallerData(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& root = *kept;
  const auto installer = codec::fields::Root(root, "CoreBlockTipInstaller");
  if (!installer) return installer.Error();
  const nlohmann::json& j = **installer;
  const auto under = [](const engine::LoadError& error) {
    return engine::LoadError(error).Under("CoreBlockTipInstaller");
  };
  CoreBlockTipInstallerData data;
  const auto logging = codec::fields::Flag(j, "_enableLogging", data._enableLogging);
  if (!logging) return under(logging.Error());
  data._enableLogging = *logging;
  const auto view = codec::fields::Text(j, "_tipDeadlockWindowView", data._tipDeadlockWindowView);
  if (!view) return under(view.Error());
  if (view->empty()) return LoadError::At("CoreBlockTipInstaller._tipDeadlockWindowView", "not a template name");
  data._tipDeadlockWindowView = *view;
  const auto priority = codec::fields::List(j, "_tipPriority");
  if (!priority) return under(priority.Error());
  for (std::size_t i = 0; i < (*priority)->size(); ++i) {
    std::int32_t type = -1;
    const bool read = static_cast<bool>(
        codec::Whole<std::int32_t>{}.Read((**priority)[i], type, {codec::Rules::Content, "_tipPriority"}));
    if (!read || type < 0 || type > static_cast<std::int32_t>(EBlockTipType::RainbowCombo))
      return LoadError::At(codec::fields::Index("CoreBlockTipInstaller._tipPriority", i), "not a kind of tip (0 to 8)");
    data._tipPriority.push_back(static_cast<EBlockTipType>(type));
  }
  auto patterns = ParseChipTipPatterns(j.dump());
  if (!patterns) return under(patterns.Error());
  data._chipTipPatternDatabase = std::move(*patterns);
  return data;
}

}  // namespace board
