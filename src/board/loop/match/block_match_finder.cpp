/*
 * Finds the matches through one origin block and tells when it is better to wait for a block still
 * on its way. For a match, the detector floods the origin's colour group with the checker's test
 * and cuts it into straight lines; the mediator then shows these lines to the patterns in table
 * order and keeps the shapes whose blocks are all usable. The waiting question takes a second
 * path, which floods through locked cells and looks for busy blocks. Both paths read the live
 * board and lock table and keep no result between calls.
 */
#include "board/loop/match/block_match_finder.h"

#include <algorithm>
#include <utility>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"

namespace board {

namespace {

// The position (0, 0) is only a filler: the match controller copies the row's data and sets the
// target cell before it creates the block.
BlockMatchPatternData Row(EBlockMatchPatternType pattern, EBlockType blockType, EBombType bombType) {
  return {pattern, BlockModelFactoryData(blockType, {0, 0}, 1, EChipType::NONE, bombType)};
}

}  // namespace

// The order of the rows is the rank of the shapes, because TryMatch carries out only the first
// result. When a group answers to both Match5 and Match3, the rainbow wins; with Match3 on top,
// the plain match would win and no special would appear.
std::vector<BlockMatchPatternData> PrepareData() {
  // A column of four lies across the row it clears, so it creates a horizontal rocket.
  return {
      Row(EBlockMatchPatternType::Match5, EBlockType::RAINBOW, EBombType::NONE),
      Row(EBlockMatchPatternType::TMatch, EBlockType::BOMB, EBombType::BIG),
      Row(EBlockMatchPatternType::Vertical4, EBlockType::BOMB, EBombType::HORIZONTAL),
      Row(EBlockMatchPatternType::Horizontal4, EBlockType::BOMB, EBombType::VERTICAL),
      Row(EBlockMatchPatternType::Square, EBlockType::BOMB, EBombType::AIRPLANE),
      {EBlockMatchPatternType::Match3, std::nullopt},
  };
}

// Only blocks with one health left count, since only they leave their cell. The result is empty
// when there are none; TryMatch dereferences it without a test because it has already returned if
// no such block exists.
std::optional<Vector2Int> GetBonusPosition(const IBlockModel& origin,
                                           const std::vector<std::shared_ptr<IBlockModel>>& blocks,
                                           app::ISeedRandom& seedRandom) {
  std::vector<const IBlockModel*> oneHealth;
  for (const auto& block : blocks) {
    if (block->TotalHealth() != 1) continue;
    // Returning here draws no number, so the seeded sequence moves on only when the origin
    // survives or is not among the blocks.
    if (block.get() == &origin) return origin.Position();
    oneHealth.push_back(block.get());
  }
  if (oneHealth.empty()) return std::nullopt;
  // The draw is used directly as an index, so the upper bound must be exclusive: three candidates
  // need 0, 1 or 2. The order of the blocks therefore decides which cell a given seed picks.
  const auto index = seedRandom.Range(0, static_cast<std::int32_t>(oneHealth.size()));
  return oneHealth[static_cast<std::size_t>(index)]->Position();
}

// Passing the same block twice is allowed and asks whether that block can match at all; the line
// detector tests its origin this way. Null is accepted too, so an empty cell's lookup can be
// passed straight in.
bool BlockMatchChecker::AreMatch(const IBlockModel* first, const IBlockModel* second) const {
  if (first == nullptr || second == nullptr || first->Destroyed() || second->Destroyed()) return false;
  if (first->Chip() == EChipType::NONE || second->Chip() == EChipType::NONE) return false;
  if (HasFlags(first->State(), EBlockState::MATCH_MERGING_NOW) ||
      HasFlags(second->State(), EBlockState::MATCH_MERGING_NOW))
    return false;
  return first->Chip() == second->Chip();
}

namespace {

// This order shapes the results: it sets the order of the flooded group, and with it the order of
// the lines and which busy block is found first.
constexpr Vector2Int kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The walks below look at a handful of blocks: a list searched end to end beats a hash
// set's allocations and scattered nodes. True when `value` was not there yet.
template <typename T>
bool AddNew(std::vector<T>& seen, const T& value) {
  if (std::find(seen.begin(), seen.end(), value) != seen.end()) return false;
  seen.push_back(value);
  return true;
}

}  // namespace

// Gives the cell's block if it can join the origin's colour, else null. With stopAtLocks only the
// state Lock refuses it; a cell reported as Swap still joins, whereas the waiting check counts it
// as busy.
IBlockModel* BlockMatchLineDetector::Joinable(const IBlockModel& origin, Vector2Int cell, bool stopAtLocks) const {
  IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
  if (!_blockMatchChecker.AreMatch(&origin, block)) return nullptr;
  if (stopAtLocks && _interactionContext.GetFrameState(cell) == EModelState::Lock) return nullptr;
  return block;
}

// The origin goes in untested, so callers must first make sure that it can match.
std::vector<IBlockModel*> BlockMatchLineDetector::Flood(IBlockModel& origin, bool stopAtLocks) const {
  // Depth first, as a recursive walk would gather them.
  // The group is every block seen so far.
  std::vector<IBlockModel*> group{&origin};
  // Each entry holds a block and the index of the next side to try; 4 means that all sides are
  // done.
  std::vector<std::pair<IBlockModel*, int>> stack{{&origin, 0}};
  while (!stack.empty()) {
    // These are references into the stack, and emplace_back may move its storage. The side is
    // therefore advanced before the push, and neither name is used after it.
    auto& [block, side] = stack.back();
    if (side == 4) {
      stack.pop_back();
      continue;
    }
    IBlockModel* next = Joinable(origin, block->Position() + kSides[side++], stopAtLocks);
    if (next == nullptr || !AddNew(group, next)) continue;
    stack.emplace_back(next, 0);
  }
  return group;
}

BlockMatchLines BlockMatchLineDetector::FindLines(IBlockModel& origin) const {
  BlockMatchLines lines;
  if (!_blockMatchChecker.AreMatch(&origin, &origin) ||
      _interactionContext.GetFrameState(origin.Position()) == EModelState::Lock)
    return lines;
  // The whole group is needed, not just the origin's row and column. With the origin at (0, 0) and
  // its colour at (1, 0), (1, 1) and (1, 2), the lines are a horizontal pair and a vertical three
  // that does not contain the origin.
  const std::vector<IBlockModel*> group = Flood(origin, true);
  GrowLines(origin, group, EBlockMatchLineType::HORIZONTAL, lines);
  GrowLines(origin, group, EBlockMatchLineType::VERTICAL, lines);
  return lines;
}

IBlockModel* BlockMatchLineDetector::CheckFindLinesWait(IBlockModel& origin) const {
  if (!_blockMatchChecker.AreMatch(&origin, &origin)) return nullptr;
  // Locked blocks of the colour join here: they are the ones still on their way.
  const std::vector<IBlockModel*> group = Flood(origin, false);
  if (group.size() < 3) return nullptr;
  const auto busy = [this](Vector2Int cell) { return _interactionContext.GetFrameState(cell) != EModelState::Free; };
  std::vector<Vector2Int> seen;
  seen.reserve(group.size() * 3);
  for (IBlockModel* block : group) {
    // The origin comes first in the group, so if its own cell is busy, the origin itself is
    // returned.
    if (busy(block->Position())) return block;
    AddNew(seen, block->Position());
  }
  // A block of the colour moving beside a hole that touches the group may fall into it.
  for (IBlockModel* block : group) {
    for (Vector2Int side : kSides) {
      const Vector2Int hole = block->Position() + side;
      if (!AddNew(seen, hole)) continue;
      if (_levelModel.GetBlockOrDefault(hole) != nullptr || !_levelModel.HasFrameAt(hole)) continue;
      // For example, a group at (0, 0), (1, 0) and (2, 0) with a hole at (3, 0) waits for a busy
      // block of the colour at (4, 0). A resting block there is no reason to wait.
      for (Vector2Int next : kSides) {
        const Vector2Int cell = hole + next;
        if (!AddNew(seen, cell)) continue;
        IBlockModel* candidate = _levelModel.GetBlockOrDefault(cell);
        if (_blockMatchChecker.AreMatch(&origin, candidate) && busy(cell)) return candidate;
      }
    }
  }
  return nullptr;
}

// Walks from every group block that has no line of this direction yet. The list of used blocks
// lives for one call, so a corner block can stand in both a horizontal and a vertical line.
void BlockMatchLineDetector::GrowLines(const IBlockModel& origin, const std::vector<IBlockModel*>& group,
                                       EBlockMatchLineType type, BlockMatchLines& lines) const {
  const Vector2Int d = type == EBlockMatchLineType::VERTICAL ? Vector2Int{0, 1} : Vector2Int{1, 0};
  std::vector<const IBlockModel*> inLine;
  for (IBlockModel* start : group) {
    // Without this skip, a run of three would be added three times, once from each of its blocks.
    if (std::find(inLine.begin(), inLine.end(), start) != inLine.end()) continue;
    std::vector<IBlockModel*> blocks{start};
    // Forward first, then backward from the start again: a run over x = 1 to 4 grown from x = 2 is
    // listed as 2, 3, 4, 1.
    for (Vector2Int step : {d, Vector2Int{0, 0} - d}) {
      for (Vector2Int cell = start->Position() + step;; cell = cell + step) {
        IBlockModel* next = Joinable(origin, cell, true);
        if (next == nullptr) break;
        blocks.push_back(next);
      }
    }
    // A lone block is no line, but pairs must stay: a two by two square consists of nothing but
    // two horizontal and two vertical pairs.
    if (blocks.size() < 2) continue;
    inLine.insert(inLine.end(), blocks.begin(), blocks.end());
    lines.emplace_back(type, std::move(blocks));
  }
}

BlockMatchPatternStorage::BlockMatchPatternStorage(const std::vector<IBlockMatchPattern*>& patterns) {
  // The pointers are not owned, so the patterns must outlive the storage. If two patterns report
  // the same type, the later one replaces the earlier.
  for (IBlockMatchPattern* pattern : patterns) _patterns[pattern->PatternType()] = pattern;
}

IBlockMatchPattern* BlockMatchPatternStorage::Get(EBlockMatchPatternType type) const {
  auto it = _patterns.find(type);
  return it == _patterns.end() ? nullptr : it->second;
}

BlockMatchPatternMediator::BlockMatchPatternMediator(std::vector<BlockMatchPatternData> blockMatchPatternMediatorData,
                                                     IBlockMatchLineDetector& lineDetector,
                                                     IBlockMatchPatternStorage& patternStorage,
                                                     IInteractionContext& interactionContext,
                                                     IBlockStateDamageController& blockStateDamageController)
    : _data(std::move(blockMatchPatternMediatorData)),
      _lineDetector(lineDetector),
      _patternStorage(patternStorage),
      _interactionContext(interactionContext),
      _blockStateDamageController(blockStateDamageController) {}

// One refused block drops the whole shape; it is not trimmed to the blocks that remain. Later rows
// still get their turn, so a smaller shape without that block can be accepted.
bool BlockMatchPatternMediator::Accepts(const std::vector<IBlockModel*>& blocks,
                                        const std::vector<IBlockModel*>* ignoredBlocks) const {
  for (IBlockModel* block : blocks) {
    if (ignoredBlocks != nullptr &&
        std::find(ignoredBlocks->begin(), ignoredBlocks->end(), block) != ignoredBlocks->end())
      return false;
    if (_interactionContext.GetFrameState(block->Position()) == EModelState::Lock) return false;
    if (_blockStateDamageController.IsBlockDamage(*block)) return false;
  }
  return true;
}

std::vector<BlockMatchResultData> BlockMatchPatternMediator::FindMatches(
    IBlockModel& origin, const std::vector<IBlockModel*>* ignoredBlocks) const {
  // The lines are computed once and shared by all rows, so every pattern judges the same state of
  // the board.
  const BlockMatchLines lines = _lineDetector.FindLines(origin);
  std::vector<BlockMatchResultData> results;
  for (const BlockMatchPatternData& row : _data) {
    IBlockMatchPattern* pattern = _patternStorage.Get(row.Pattern);
    if (pattern == nullptr) continue;
    auto blocks = pattern->TryFindMatches(origin, lines);
    if (!blocks || !Accepts(*blocks, ignoredBlocks)) continue;
    BlockMatchResultData result;
    result.Bonus = row.Bonus;
    result.Blocks.reserve(blocks->size());
    // Shared ownership keeps the blocks alive while the controller's merge callback holds them. It
    // requires every block to be owned by a shared_ptr already; otherwise shared_from_this throws.
    for (IBlockModel* block : *blocks) result.Blocks.push_back(block->shared_from_this());
    results.push_back(std::move(result));
  }
  return results;
}

// The answer skips the Accepts test, so the block to wait for may be one that is held under
// damage.
IBlockModel* BlockMatchPatternMediator::CheckFindMatches(IBlockModel& origin) const {
  return _lineDetector.CheckFindLinesWait(origin);
}

}  // namespace board
