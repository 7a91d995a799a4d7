#pragma once
// Moving blocks: the movement rules by kind, the one-cell moves of gravity and swaps and
// the animator that carries a block's view after the model (the model changes at once;
// the cells stay locked until the view arrives).

#include <cstdint>
#include <functional>

#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

enum class EBlockMovementPredicateChainType : std::int32_t {
  None = 0,
  DiagonalGravity = 1,
  VerticalGravity = 2,
  Swap = 3,
};

// Designer timings of movement, in cells per second; a field the content leaves out keeps
// the value here.
struct BlockMovementSettingDatabaseAsset {
  float _swapSpeed = 3.4f;
  float _startSpeed = 5.0f;
  float _maxSpeed = 20.0f;
  float _acceleration = 0.1f;
  float _spawnSpeed = 5.0f;
  float _startDelay = 0.05f;

  float SwapSpeed() const { return _swapSpeed; }
  float StartSpeed() const { return _startSpeed; }
  float MaxSpeed() const { return _maxSpeed; }
  float Acceleration() const { return _acceleration; }
  float SpawnSpeed() const { return _spawnSpeed; }
  // Seconds the cell a gravity move leaves stays locked, so the block above follows a little later.
  float StartDelay() const { return _startDelay; }
};

// A movement rule: may the block move at all, may it enter the target. Reads only.
class IBlockMovementPredicateChain {
 public:
  virtual ~IBlockMovementPredicateChain() = default;
  virtual EBlockMovementPredicateChainType ChainType() const = 0;
  virtual bool CheckOnce(const IBlockModel& block, Vector2Int direction) const = 0;
  virtual bool CheckIteration(Vector2Int origin, Vector2Int target, Vector2Int direction) const = 0;
};

class IBlockMovementPredicateChainStorage {
 public:
  virtual ~IBlockMovementPredicateChainStorage() = default;
  // None when no rule of that type is bound.
  virtual IBlockMovementPredicateChain* Get(EBlockMovementPredicateChainType type) const = 0;
};

class IMoveDistanceCalculator {
 public:
  virtual ~IMoveDistanceCalculator() = default;
  // 0 or 1: a move never spans more than one cell.
  virtual std::int32_t ComputeDistance(const IBlockModel& block, Vector2Int direction,
                                       EBlockMovementPredicateChainType chainType, bool back) const = 0;
};

class ISwapMovementController {
 public:
  virtual ~ISwapMovementController() = default;
  engine::Event<IBlockModel&, Vector2Int, bool> OnSwapAnimation;
  // Once per moved block, when its movement ends and its cells are released.
  engine::Event<IBlockModel&> OnBlockSwapComplete;
  virtual bool CheckSwap(const IBlockModel& model, Vector2Int direction) const = 0;
  // back: the reverse swap that undoes a swap without a result.
  virtual bool TrySwap(IBlockModel& model, Vector2Int direction, bool back) = 0;
};

class IBlockMovementAnimator {
 public:
  virtual ~IBlockMovementAnimator() = default;
  // Raised in the first fixed step the view stands on its target (and when replaced).
  engine::Event<IBlockModel&> OnAnimationFinish;
  // speedMove >= 0: that speed; negative: accelerate from the block's kept speed. isDelayed
  // locks the target (freed on arrival) and puts a short timed lock on the start cell.
  virtual void AnimateMovement(IBlockModel& block, Vector2Int target, bool isDelayed, float speedMove) = 0;
};

class IBlockMovementController {
 public:
  virtual ~IBlockMovementController() = default;
  // Every move the animator finishes or cancels, gravity and swap moves alike.
  engine::Event<IBlockModel&> OnBlockMovementComplete;
  virtual bool TryVerticalGravity(IBlockModel& model, Vector2Int direction) = 0;
  virtual bool TryDiagonalGravity(IBlockModel& model, Vector2Int direction) = 0;
};

// The falling speed kept per block between its one-cell moves.
class IBlockMovementDataController {
 public:
  virtual ~IBlockMovementDataController() = default;
  virtual float GetSpeedBlock(const IBlockModel& block) const = 0;
  virtual void SetSpeedBlock(const IBlockModel& block, float speed) = 0;
  virtual void ClearSpeedBlock(const IBlockModel& block) = 0;
  virtual void ClearSpeedBlocks() = 0;
};

// Draws a diagonally sliding block above its neighbours.
class IBlockDiagonalMoveBehaviour {
 public:
  virtual ~IBlockDiagonalMoveBehaviour() = default;
  virtual void RaiseBlock(IBlockModel& block) = 0;
  virtual void RemoveBlock(IBlockModel& block) = 0;
};

// No views to draw above others: runs without views.
class NullBlockDiagonalMoveBehaviour : public IBlockDiagonalMoveBehaviour {
 public:
  void RaiseBlock(IBlockModel&) override {}
  void RemoveBlock(IBlockModel&) override {}
};

}  // namespace board
