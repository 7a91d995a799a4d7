/*
 * Decides whether a block may move one cell, by gravity, diagonal slide or swap, reading the
 * board, frame states, water row and level data without changing them. A rule is asked in two
 * steps: CheckOnce about the block itself, then CheckIteration about the step from origin to
 * target. The storage hands out a rule by its kind, and the calculator runs both steps and turns
 * the answer into a distance of 0 or 1.
 */
#include "board/loop/movement/movement_chains.h"

#include <algorithm>
#include <cstdlib>

#include "board/loop/interaction_context.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/model/portal_level_data.h"
#include "board/ports/block_animator.h"
namespace board {

namespace {

bool Contains(const std::vector<Vector2Int>& cells, Vector2Int cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Both gravity rules: the block's own cell is free and it falls at all.
bool CheckGravityOnce(const IInteractionContext& context, const IBlockModel& block) {
  return context.GetFrameState(block.Position()) == EModelState::Free && UsesGravity(block);
}

}  // namespace

// Empty frame cells and blocks with gravity do not count as blocked, since refills can still pass
// through or move on from them.
bool CheckGravityBlockedAt(const ILevelModel& level, Vector2Int cell) {
  if (!level.CheckBounds(cell) || !level.HasFrameAt(cell)) return true;
  const IBlockModel* block = level.GetBlock(cell);
  return block != nullptr && !UsesGravity(*block);
}

bool VerticalGravityChain::CheckOnce(const IBlockModel& block, Vector2Int) const {
  return CheckGravityOnce(_interactionContext, block);
}

bool VerticalGravityChain::CheckIteration(Vector2Int origin, Vector2Int target, Vector2Int direction) const {
  // Bounds come first, so the frame and block lookups below only see cells on the board.
  if (!_level.CheckBounds(target) || !_level.HasFrameAt(target)) return false;
  // Every test below only reads the board: the commonest refusal, a taken cell, comes first.
  if (_level.GetBlock(target) != nullptr) return false;
  if (_interactionContext.GetFrameState(target) != EModelState::Free) return false;
  const LevelData* data = _level.CurrentData();
  if (direction == Vector2Int{0, 1} && data != nullptr) {
    // A marshmallow on an upward despawner stays there until the despawner has taken it.
    const IBlockModel* moving = _level.GetBlockOrDefault(origin);
    if (moving != nullptr && moving->CurrentType() == EBlockType::MARSHMALLOW && Contains(data->DespawnersUP, origin))
      return false;
  }
  // The water row belongs to the falling side. With water at row 3, a block may fall into row 3
  // but not into row 2, and one floating up stops at row 2, so neither gravity carries a block
  // across the line.
  if (target.y >= _level.PositionYWater()) {
    if (direction.y > 0) return false;
    // Blocks may not fall into the cell of a downward spawner.
    if (data != nullptr)
      for (const SpawnerData& spawner : data->Spawners)
        if (spawner.Position == target && !spawner.gravitationUP) return false;
  } else if (direction.y < 0) {
    return false;
  }
  return _level.GetBlock(target) == nullptr;
}

bool DiagonalGravityChain::CheckOnce(const IBlockModel& block, Vector2Int) const {
  return CheckGravityOnce(_interactionContext, block);
}

bool DiagonalGravityChain::CheckIteration(Vector2Int origin, Vector2Int target, Vector2Int direction) const {
  if (!_level.IsOpenCell(target)) return false;
  if (_interactionContext.GetFrameState(target) != EModelState::Free) return false;
  const std::int32_t water = _level.PositionYWater();
  // Same split at the water row as in the vertical rule: no upward slide at or above it, no
  // downward slide below it.
  if (target.y >= water ? direction.y > 0 : direction.y < 0) return false;
  if (std::abs(origin.x - target.x) > 1) return false;
  // The cell straight ahead of the block: while it is an empty frame cell the block falls straight.
  const Vector2Int below{target.x + std::clamp(origin.x - target.x, -1, 1), target.y};
  // For a slide from (4,5) to (3,4), `below` is (4,4). If that cell is open the slide is refused,
  // leaving the block to the straight fall.
  if (_level.IsOpenCell(below)) return false;
  if (CheckPositionIsLockedToAnyGravity(target, direction)) return false;
  if (CheckPositionIsOpenToAnySpawner(target)) return false;
  // Upstream is the side refills come from: one row up when falling, one row down when floating.
  // If the target or the origin is cut off on that side, or the cell straight ahead holds
  // something without gravity, the slide is allowed at once, even while the block's clip is
  // playing.
  const Vector2Int upstream{0, direction.y < 0 ? 1 : -1};
  if (CheckGravityBlockedAt(_level, target + upstream) || CheckGravityBlockedAt(_level, below) ||
      CheckGravityBlockedAt(_level, origin + upstream))
    return true;
  // In an open field a block still settling from its last clip waits, so slides do not
  // cut in front of a column that is about to move.
  const IBlockModel* moving = _level.GetBlockOrDefault(origin);
  return moving == nullptr || !_animators.IsAnimating(*moving);
}

// Walks upstream from the target and lets the nearest block decide. A gravity block in a locked
// cell reserves the target; a block without gravity shields it from whatever lies beyond, and the
// board edge or a gap in the frame ends the search with nothing found.
bool DiagonalGravityChain::CheckPositionIsLockedToAnyGravity(Vector2Int target, Vector2Int direction) const {
  const std::int32_t step = direction.y < 0 ? 1 : -1;
  for (Vector2Int cell{target.x, target.y + step};; cell.y += step) {
    if (!_level.CheckBounds(cell) || !_level.HasFrameAt(cell)) return false;
    const IBlockModel* block = _level.GetBlock(cell);
    if (block == nullptr) continue;
    return UsesGravity(*block) && _interactionContext.GetFrameState(cell) != EModelState::Free;
  }
}

// The rows may come in either order, so the same walk serves spawners above and below the target.
bool DiagonalGravityChain::IsColumnOpen(std::int32_t x, std::int32_t y0, std::int32_t y1) const {
  for (std::int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
    if (CheckGravityBlockedAt(_level, {x, y})) return false;
  return true;
}

bool DiagonalGravityChain::CheckPositionIsOpenToAnySpawner(Vector2Int target) const {
  const LevelData* data = _level.CurrentData();
  if (data == nullptr) return false;
  const bool underWater = target.y < _level.PositionYWater();
  for (const SpawnerData& spawner : data->Spawners) {
    if (spawner.Position.x != target.x || _spawners.GetIsDisable(spawner.Position)) continue;
    // A spawner feeds only cells on its own side of the water and downstream of it. A downward
    // spawner at (2,7) feeds target (2,3) if rows 3 to 7 of column 2 are not blocked.
    const bool feeds = spawner.gravitationUP ? underWater && spawner.Position.y <= target.y
                                             : !underWater && spawner.Position.y >= target.y;
    if (feeds && IsColumnOpen(target.x, target.y, spawner.Position.y)) return true;
  }
  for (const BlockPortalData& portal : data->Of<PortalLevelData>().Portals) {
    const IBlockModel* entering = _level.GetBlockOrDefault(portal.PositionIn);
    // A portal counts as busy when its entry cell is locked or holds a gravity block, as that
    // block may soon come out at the exit. Exits below the target's row are skipped.
    const bool busy = _interactionContext.GetFrameState(portal.PositionIn) != EModelState::Free ||
                      (entering != nullptr && UsesGravity(*entering));
    if (!busy || portal.PositionOut.x != target.x || portal.PositionOut.y < target.y) continue;
    if (IsColumnOpen(target.x, target.y, portal.PositionOut.y)) return true;
  }
  return false;
}

bool SwapChain::CheckOnce(const IBlockModel& block, Vector2Int direction) const {
  // A marshmallow just under the water row would cross the line upwards.
  if (block.CurrentType() == EBlockType::MARSHMALLOW && direction.y == 1 &&
      block.Position().y == _level.PositionYWater() - 1)
    return false;
  return HasFlags(block.State(), EBlockState::CAN_BE_SWAPPED);
}

bool SwapChain::CheckIteration(Vector2Int origin, Vector2Int target, Vector2Int direction) const {
  // Exactly one step along one axis: diagonal neighbours and the origin itself are refused.
  if (std::abs(target.x - origin.x) + std::abs(target.y - origin.y) != 1) return false;
  if (!_level.CheckBounds(target) || !_level.HasFrameAt(target)) return false;
  const IBlockModel* displaced = _level.GetBlock(target);
  // The displaced block must accept the opposite move. With water at row 4, swapping a block at
  // (1,4) down onto a marshmallow at (1,3) is refused, because the marshmallow would go up across
  // the line.
  return displaced == nullptr || CheckOnce(*displaced, {-direction.x, -direction.y});
}

// The storage keeps plain pointers and does not own the rules, so they must outlive it.
BlockMovementPredicateChainStorage::BlockMovementPredicateChainStorage(
    std::vector<IBlockMovementPredicateChain*> chains) {
  for (IBlockMovementPredicateChain* chain : chains) {
    const auto kind = static_cast<std::size_t>(chain->ChainType());
    if (kind < _chains.size())
      _chains[kind] = chain;
    else
      _otherChains[chain->ChainType()] = chain;
  }
}

IBlockMovementPredicateChain* BlockMovementPredicateChainStorage::Get(EBlockMovementPredicateChainType type) const {
  const auto kind = static_cast<std::size_t>(type);
  // A kind within the array that was never registered yields nullptr, so callers must check the
  // result.
  if (kind < _chains.size()) return _chains[kind];
  const auto it = _otherChains.find(type);
  return it == _otherChains.end() ? nullptr : it->second;
}

std::int32_t MoveDistanceCalculator::ComputeDistance(const IBlockModel& block, Vector2Int direction,
                                                     EBlockMovementPredicateChainType chainType, bool back) const {
  const IBlockMovementPredicateChain* chain = _storage.Get(chainType);
  if (chain == nullptr) return 0;
  // A backward move skips both checks and gets distance 1, provided a rule of that kind is
  // registered.
  if (back) return 1;
  if (!chain->CheckOnce(block, direction)) return 0;
  return chain->CheckIteration(block.Position(), block.Position() + direction, direction) ? 1 : 0;
}

}  // namespace board
