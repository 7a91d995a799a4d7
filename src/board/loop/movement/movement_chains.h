#pragma once
// The movement rules (one per kind of move), their storage by kind and the distance a
// rule allows. Gravity pulls down at and above the water row and up below it; a diagonal
// slide is the refill policy: a block never slides into a cell that a falling block, a
// spawner or a busy portal is about to fill.

#include <array>
#include <unordered_map>
#include <vector>

#include "board/loop/movement/block_movement.h"

namespace board {

class ILevelModel;
class IInteractionContext;
class IBlockAnimatorMediator;
class IStateSpawnersController;

// A cell off the board, outside the frame, or holding a block without gravity.
bool CheckGravityBlockedAt(const ILevelModel& level, Vector2Int cell);

class VerticalGravityChain : public IBlockMovementPredicateChain {
 public:
  VerticalGravityChain(ILevelModel& level, IInteractionContext& interactionContext)
      : _level(level), _interactionContext(interactionContext) {}

  EBlockMovementPredicateChainType ChainType() const override {
    return EBlockMovementPredicateChainType::VerticalGravity;
  }
  bool CheckOnce(const IBlockModel& block, Vector2Int direction) const override;
  bool CheckIteration(Vector2Int origin, Vector2Int target, Vector2Int direction) const override;

 private:
  ILevelModel& _level;
  IInteractionContext& _interactionContext;
};

class DiagonalGravityChain : public IBlockMovementPredicateChain {
 public:
  DiagonalGravityChain(ILevelModel& level, IBlockAnimatorMediator& animators, IInteractionContext& interactionContext,
                       IStateSpawnersController& spawners)
      : _level(level), _animators(animators), _interactionContext(interactionContext), _spawners(spawners) {}

  EBlockMovementPredicateChainType ChainType() const override {
    return EBlockMovementPredicateChainType::DiagonalGravity;
  }
  bool CheckOnce(const IBlockModel& block, Vector2Int direction) const override;
  bool CheckIteration(Vector2Int origin, Vector2Int target, Vector2Int direction) const override;

 private:
  // A gravity block that is moving or busy stands above the target in its column.
  bool CheckPositionIsLockedToAnyGravity(Vector2Int target, Vector2Int direction) const;
  // An open column joins the target to a spawner or a busy portal exit that feeds it.
  bool CheckPositionIsOpenToAnySpawner(Vector2Int target) const;
  // No cell of the target's column from row y0 to row y1 (both included) is blocked.
  bool IsColumnOpen(std::int32_t x, std::int32_t y0, std::int32_t y1) const;

  ILevelModel& _level;
  IBlockAnimatorMediator& _animators;
  IInteractionContext& _interactionContext;
  IStateSpawnersController& _spawners;
};

class SwapChain : public IBlockMovementPredicateChain {
 public:
  explicit SwapChain(ILevelModel& level) : _level(level) {}

  EBlockMovementPredicateChainType ChainType() const override { return EBlockMovementPredicateChainType::Swap; }
  bool CheckOnce(const IBlockModel& block, Vector2Int direction) const override;
  bool CheckIteration(Vector2Int origin, Vector2Int target, Vector2Int direction) const override;

 private:
  ILevelModel& _level;
};

// Of two rules of one kind the later in the list wins.
class BlockMovementPredicateChainStorage : public IBlockMovementPredicateChainStorage {
 public:
  explicit BlockMovementPredicateChainStorage(std::vector<IBlockMovementPredicateChain*> chains);
  IBlockMovementPredicateChain* Get(EBlockMovementPredicateChainType type) const override;

 private:
  // By kind (None to Swap); asked for every block on every gravity step.
  std::array<IBlockMovementPredicateChain*, 4> _chains{};
  std::unordered_map<EBlockMovementPredicateChainType, IBlockMovementPredicateChain*> _otherChains;
};

class MoveDistanceCalculator : public IMoveDistanceCalculator {
 public:
  explicit MoveDistanceCalculator(IBlockMovementPredicateChainStorage& storage) : _storage(storage) {}
  // A kind without a rule allows nothing.
  std::int32_t ComputeDistance(const IBlockModel& block, Vector2Int direction,
                               EBlockMovementPredicateChainType chainType, bool back) const override;

 private:
  IBlockMovementPredicateChainStorage& _storage;
};

}  // namespace board
