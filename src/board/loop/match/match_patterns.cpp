/*
 * Turns lines of matching blocks into the blocks one shape takes, or nullopt when the shape is
 * absent. The line shapes pick through FirstLine, so a line that holds the origin beats an earlier
 * one that does not. The five and T shapes then cut lines with GetLineBlocks and merge them with
 * AppendMissing. The square shape uses the lines just to gather candidate blocks and reads their
 * neighbours from the level model. The board itself is not changed here.
 */
#include "board/loop/match/match_patterns.h"

#include <algorithm>

#include "board/model/level_model.h"

namespace board {

namespace {

using Blocks = std::vector<IBlockModel*>;

// Compares addresses, so two blocks of the same kind still count as different blocks.
bool Holds(const Blocks& blocks, const IBlockModel* block) {
  return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
}

// The first line that qualifies and holds the origin, else the first that qualifies.
template <typename Qualifies>
const BlockMatchLine* FirstLine(const IBlockModel& origin, const BlockMatchLines& lines, Qualifies qualifies) {
  const BlockMatchLine* first = nullptr;
  for (const BlockMatchLine& line : lines) {
    if (!qualifies(line)) continue;
    if (Holds(line.Blocks(), &origin)) return &line;
    // Remembered as the fallback while the search for a line with the origin goes on.
    if (first == nullptr) first = &line;
  }
  return first;
}

// Finds the block by its position, so callers do not depend on the order of blocks inside the
// line. Null marks a gap or the end of the line.
IBlockModel* BlockAt(const BlockMatchLine& line, Vector2Int cell) {
  for (IBlockModel* block : line.Blocks())
    if (block->Position() == cell) return block;
  return nullptr;
}

void AppendMissing(Blocks& to, const Blocks& from) {
  for (IBlockModel* block : from)
    if (!Holds(to, block)) to.push_back(block);
}

Vector2Int SumOfFirstThree(const Blocks& blocks) {
  Vector2Int sum;
  for (std::size_t i = 0; i < 3 && i < blocks.size(); ++i) sum = sum + blocks[i]->Position();
  return sum;
}

}  // namespace

// The result begins with the start block and is not sorted by position. For a row at x 2 to 7 with
// start 5 and cap 5, the first walk takes 5, 6, 7 and the second adds 4, 3; the block at 2 is left
// out.
std::vector<IBlockModel*> GetLineBlocks(const BlockMatchLine& line, const IBlockModel& start, std::size_t cap) {
  const Vector2Int d = line.LineType() == EBlockMatchLineType::VERTICAL ? Vector2Int{0, 1} : Vector2Int{1, 0};
  Blocks taken;
  Vector2Int cell = start.Position();
  while (taken.size() < cap) {
    IBlockModel* block = BlockAt(line, cell);
    if (block == nullptr) break;
    taken.push_back(block);
    cell = cell + d;
  }
  // One cell before the start, because the first walk has already taken the start itself.
  cell = start.Position() - d;
  while (taken.size() < cap) {
    IBlockModel* block = BlockAt(line, cell);
    if (block == nullptr) break;
    taken.push_back(block);
    cell = cell - d;
  }
  return taken;
}

std::optional<Blocks> Match3Pattern::TryFindMatches(IBlockModel& origin, const BlockMatchLines& lines) const {
  // The size must be exactly three: a longer line is not cut down to fit.
  const BlockMatchLine* line = FirstLine(origin, lines, [](const BlockMatchLine& l) { return l.Blocks().size() == 3; });
  if (line == nullptr) return std::nullopt;
  return line->Blocks();
}

std::optional<Blocks> LineMatch4Pattern::TryFindMatches(IBlockModel& origin, const BlockMatchLines& lines) const {
  const BlockMatchLine* line = FirstLine(
      origin, lines, [this](const BlockMatchLine& l) { return l.Blocks().size() == 4 && l.LineType() == _lineType; });
  if (line == nullptr) return std::nullopt;
  return line->Blocks();
}

std::optional<Blocks> Match5Pattern::TryFindMatches(IBlockModel& origin, const BlockMatchLines& lines) const {
  const BlockMatchLine* main = FirstLine(origin, lines, [](const BlockMatchLine& l) { return l.Blocks().size() >= 5; });
  if (main == nullptr) return std::nullopt;
  // The chosen line may lack the origin when no line of five holds it. Its front block then serves
  // as the start; it exists because the line has at least five.
  const IBlockModel& start = Holds(main->Blocks(), &origin) ? origin : *main->Blocks().front();
  const Blocks taken = GetLineBlocks(*main, start, 5);
  Blocks result = taken;

  for (const BlockMatchLine& line : lines) {
    if (&line == main || line.LineType() == main->LineType() || line.Blocks().size() < 3) continue;
    // Tests the five taken blocks, not the whole main line: a line that crosses a block cut off by
    // the cap does not join.
    const bool touches =
        std::any_of(taken.begin(), taken.end(), [&line](IBlockModel* b) { return Holds(line.Blocks(), b); });
    if (!touches) continue;
    // The crossing line joins whole.
    AppendMissing(result, line.Blocks());
    // One crossing line at most is added, the first that touches in list order.
    break;
  }
  return result;
}

std::optional<Blocks> TMatchPattern::TryFindMatches(IBlockModel& origin, const BlockMatchLines& lines) const {
  struct Candidate {
    Blocks a;
    Blocks b;
  };
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Starting at i + 1 visits each pair once and never pairs a line with itself.
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const Blocks& first = lines[i].Blocks();
      const Blocks& second = lines[j].Blocks();
      if (first.size() <= 2 || second.size() <= 2) continue;
      auto crossing = std::find_if(first.begin(), first.end(), [&second](IBlockModel* b) { return Holds(second, b); });
      if (crossing == first.end()) continue;
      // Both parts start at the shared block, so their first three blocks show where it lies. With
      // the crossing at (2,2), a row x 2 to 4 sums to (9,6) and a column y 1 to 3 to (6,6): they
      // differ, so it is a T. A row x 1 to 3 would also give (6,6) and the pair is dropped.
      Blocks a = GetLineBlocks(lines[i], **crossing, 4);
      Blocks b = GetLineBlocks(lines[j], **crossing, 4);
      // Both parts centred on the crossing block: a plus, not a T or an L.
      if (SumOfFirstThree(a) == SumOfFirstThree(b)) continue;
      candidates.push_back({std::move(a), std::move(b)});
    }
  }
  if (candidates.empty()) return std::nullopt;
  auto chosen =
      std::find_if(candidates.begin(), candidates.end(), [&origin](const Candidate& c) { return Holds(c.a, &origin); });
  // Without a preferred candidate the earliest pair in line order wins.
  if (chosen == candidates.end()) chosen = candidates.begin();
  Blocks result = chosen->a;
  // The crossing block is in both parts and must be kept once: parts of three and three give five
  // blocks.
  AppendMissing(result, chosen->b);
  return result;
}

// The looked-up block may be null for an empty cell and goes to the checker untested. The callers
// store and dereference matched blocks, so a null must not count as a match.
bool SquareMatchPattern::Matches(IBlockModel& first, Vector2Int cell) const {
  return _blockMatchChecker.AreMatch(&first, _levelModel.GetBlockOrDefault(cell));
}

// Tries the four squares that have this block as a corner and returns the first that matches, so
// the offset order decides between overlapping ones. For a block at (3,3) the first try needs
// (2,2), (3,2) and (2,3).
std::optional<SquareMatchPattern::Square> SquareMatchPattern::TryFindSquare(IBlockModel& block) const {
  static constexpr Vector2Int kOffsets[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  const Vector2Int p = block.Position();
  for (Vector2Int o : kOffsets) {
    const Vector2Int diagonal = p + o, vertical = p + Vector2Int{0, o.y}, horizontal = p + Vector2Int{o.x, 0};
    if (Matches(block, diagonal) && Matches(block, vertical) && Matches(block, horizontal))
      return Square{_levelModel.GetBlockOrDefault(diagonal), _levelModel.GetBlockOrDefault(vertical),
                    _levelModel.GetBlockOrDefault(horizontal), &block};
  }
  return std::nullopt;
}

void SquareMatchPattern::TrySplitIntoTrapezes(const Square& square, std::vector<Square>& trapezes) const {
  Vector2Int m = square.front()->Position();
  // The lowest x and y give the square's lower corner, whichever corner its first block stands on.
  for (IBlockModel* b : square) m = {std::min(m.x, b->Position().x), std::min(m.y, b->Position().y)};
  // The eight cells that share an edge with the square; cells touching just a corner are left out.
  // For m = (2,2) the first pair is (1,2), (1,3) and the last (4,2), (4,3).
  const Vector2Int beside[] = {{m.x - 1, m.y}, {m.x - 1, m.y + 1}, {m.x, m.y - 1}, {m.x + 1, m.y - 1},
                               {m.x, m.y + 2}, {m.x + 1, m.y + 2}, {m.x + 2, m.y}, {m.x + 2, m.y + 1}};
  for (Vector2Int cell : beside) {
    if (!Matches(*square.front(), cell)) continue;
    // Every extension starts from a fresh copy, so a trapeze has five blocks even when several
    // cells beside the square match.
    Square trapeze = square;
    trapeze.push_back(_levelModel.GetBlockOrDefault(cell));
    trapezes.push_back(std::move(trapeze));
  }
}

std::optional<Blocks> SquareMatchPattern::TryFindMatches(IBlockModel& origin, const BlockMatchLines& lines) const {
  Blocks candidates;
  for (const BlockMatchLine& line : lines) AppendMissing(candidates, line.Blocks());

  std::vector<Square> squares;
  // Several blocks of one square can each report it. The repeats are harmless, as one entry is
  // picked in the end.
  for (IBlockModel* block : candidates)
    if (auto square = TryFindSquare(*block)) squares.push_back(std::move(*square));
  std::vector<Square> trapezes;
  for (const Square& square : squares) TrySplitIntoTrapezes(square, trapezes);

  // An extension that misses the origin still wins over a square that holds it.
  for (const std::vector<Square>* found : {&trapezes, &squares}) {
    if (found->empty()) continue;
    auto withOrigin =
        std::find_if(found->begin(), found->end(), [&origin](const Square& s) { return Holds(s, &origin); });
    return withOrigin != found->end() ? *withOrigin : found->front();
  }
  return std::nullopt;
}

}  // namespace board
