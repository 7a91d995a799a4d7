#pragma once
// The two gravity mechanics: blocks fall down at and above the water row and float up
// below it, one cell per move. Each pass first tries every block straight, then the
// blocks that could not go straight on the two diagonals ahead, in an order drawn per
// block from the level's seeded generator, so a replay of a seed makes the same falls.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "engine/core/event.h"

namespace app {
class ISeedRandom;
}

namespace board {

class IBlockStateDamageController;
class IBlockAnimationBuilder;

// Shared by both mechanics; `down` is the straight direction of its gravity.
class BlockGravityMechanic : public IMechanic,
                             public IStateContextMechanic,
                             public ILevelLoadingEnd,
                             public IContextClient,
                             public engine::IDisposable {
 public:
  bool IsWorkContext() const override { return _isNeedExecute || !_flyingBlocks.empty(); }
  void Execute() override;
  void OnLevelLoadingEnd() override;
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  BlockGravityMechanic(Vector2Int down, ILevelModel& level, IBlockMovementController& movement,
                       IBlockMovementPredicateChainStorage& chains, IBlockDiagonalMoveBehaviour& diagonal,
                       IInteractionContext& interactionContext, IBlockStateDamageController& stateDamage,
                       app::ISeedRandom& random, IBlockAnimationBuilder& animationBuilder);

 private:
  // The cells this mechanic sweeps, each column from where its blocks pile up.
  virtual bool Sweeps() const = 0;
  virtual BlockSequence Cells(bool invertX) const = 0;

  void Sweep();
  bool CanMoveOn(const IBlockModel& block) const;
  bool AwaitsTimedCell(const IBlockModel& block) const;
  bool Accepts(EBlockMovementPredicateChainType type, const IBlockModel& block, Vector2Int direction) const;
  void HandleMovementComplete(IBlockModel& block);
  void HandleChangeStateFrame(Vector2Int cell, EModelState state);
  void HandleRemoveBlockStateDamage(IBlockModel& block);
  void Fly(IBlockModel& block);

 protected:
  ILevelModel& _level;

 private:
  const Vector2Int _down;
  // Left then right of the straight direction.
  const Vector2Int _diagonalLeft;
  const Vector2Int _diagonalRight;
  IBlockMovementController& _movement;
  IBlockMovementPredicateChainStorage& _chains;
  IBlockDiagonalMoveBehaviour& _diagonal;
  IInteractionContext& _interactionContext;
  app::ISeedRandom& _random;
  IBlockAnimationBuilder& _animationBuilder;
  bool _isNeedExecute = false;
  bool _revertx = false;
  std::vector<std::shared_ptr<IBlockModel>> _flyingBlocks;
  engine::SubscriptionBag _subscriptions;
};

class BlockGravityDownMechanic : public BlockGravityMechanic {
 public:
  static constexpr Vector2Int DOWN_LEFT{-1, -1};
  static constexpr Vector2Int DOWN_RIGHT{1, -1};

  BlockGravityDownMechanic(ILevelModel& level, IBlockMovementController& movement,
                           IBlockMovementPredicateChainStorage& chains, IBlockDiagonalMoveBehaviour& diagonal,
                           IInteractionContext& interactionContext, IBlockStateDamageController& stateDamage,
                           app::ISeedRandom& random, IBlockAnimationBuilder& animationBuilder)
      : BlockGravityMechanic({0, -1}, level, movement, chains, diagonal, interactionContext, stateDamage, random,
                             animationBuilder) {}

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::GravitationDown; }

 private:
  bool Sweeps() const override { return true; }
  // From the water row (or the lowest row) up, each column bottom-up.
  BlockSequence Cells(bool invertX) const override;
};

class BlockGravityWaterMechanic : public BlockGravityMechanic {
 public:
  static constexpr Vector2Int UP_LEFT{-1, 1};
  static constexpr Vector2Int UP_RIGHT{1, 1};

  BlockGravityWaterMechanic(ILevelModel& level, IBlockMovementController& movement,
                            IBlockMovementPredicateChainStorage& chains, IBlockDiagonalMoveBehaviour& diagonal,
                            IInteractionContext& interactionContext, IBlockStateDamageController& stateDamage,
                            app::ISeedRandom& random, IBlockAnimationBuilder& animationBuilder)
      : BlockGravityMechanic({0, 1}, level, movement, chains, diagonal, interactionContext, stateDamage, random,
                             animationBuilder) {}

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::GravitationUp; }

 private:
  // Only on a level with water; it still draws its column order in every pass.
  bool Sweeps() const override;
  // From the row under the water row down, each column top-down.
  BlockSequence Cells(bool invertX) const override;
};

}  // namespace board
