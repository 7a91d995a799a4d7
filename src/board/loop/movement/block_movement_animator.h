#pragma once
// One-cell moves: the controller files the block in its new cell at once and the animator
// carries the view after it, accelerating gravity moves from the speed the block kept from
// its last move, holding the cells until the view arrives. The data mechanic forgets a
// kept speed once its block has stood still through two mechanic passes.

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class ITimeSource;
}

namespace board {

class ILevelModel;
class ILevelViewTransform;
class IBlockViewProgress;

class BlockMovementDataController : public IBlockMovementDataController, public engine::IDisposable {
 public:
  float GetSpeedBlock(const IBlockModel& block) const override;
  // A speed of 0 or less is ignored: the old value stays.
  void SetSpeedBlock(const IBlockModel& block, float speed) override;
  void ClearSpeedBlock(const IBlockModel& block) override { _speedBlockMovement.erase(&block); }
  void ClearSpeedBlocks() override { _speedBlockMovement.clear(); }
  void Dispose() override { ClearSpeedBlocks(); }

 private:
  std::unordered_map<const IBlockModel*, float> _speedBlockMovement;
};

class BlockMovementAnimator : public IBlockMovementAnimator,
                              public app::IOrderUpdatable,
                              public app::IUpdatable,
                              public IContextClient,
                              public engine::IDisposable {
 public:
  // With the spawn animators and the executors, after the mechanic loop (1): a move a
  // mechanic starts is first advanced in the same step.
  static constexpr std::int32_t kOrder = 4;

  BlockMovementAnimator(ILevelModel& level, ILevelViewTransform& levelView, IBlockViewProgress& viewProgress,
                        IInteractionContext& interactionContext, IBlockMovementDataController& movementData,
                        const BlockMovementSettingDatabaseAsset& settings, const engine::ITimeSource& time);

  void AnimateMovement(IBlockModel& block, Vector2Int target, bool isDelayed, float speedMove) override;

  std::int32_t Order() const override { return kOrder; }
  // Advances every move and finishes those whose view stands on its target.
  void CustomFixedUpdate(float deltaTime) override;
  // Advances every move; arrivals wait for the fixed step.
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  bool IsMoving(const IBlockModel& block) const { return _hashBlockAnimation.count(&block) != 0; }

 private:
  struct BlockAnimation {
    std::shared_ptr<IBlockModel> Block;
    // False for a block without a view when its move began: it lands at the next fixed step.
    bool HasView = false;
    Vector2Int Start;
    Vector2Int End;
    engine::Vec3 Target;
    float Speed = 0.0f;
    float Actacceleration = 0.0f;
    bool isControl = false;
    double LastTime = 0.0;
  };

  void Advance(BlockAnimation& animation, double now) const;
  bool Arrived(const BlockAnimation& animation) const;
  // Takes the record out of the list and the map and frees its target; nullptr when the
  // block has no running move.
  std::shared_ptr<BlockAnimation> Remove(const IBlockModel& block);
  void Cancel(IBlockModel& block);

  ILevelModel& _level;
  ILevelViewTransform& _levelView;
  IBlockViewProgress& _viewProgress;
  IInteractionContext& _interactionContext;
  IBlockMovementDataController& _movementData;
  const BlockMovementSettingDatabaseAsset& _settings;
  const engine::ITimeSource& _time;
  std::vector<std::shared_ptr<BlockAnimation>> _animations;
  std::unordered_map<const IBlockModel*, std::shared_ptr<BlockAnimation>> _hashBlockAnimation;
  engine::Subscription _onBlockDestroy;
};

class BlockMovementController : public IBlockMovementController, public engine::IDisposable {
 public:
  BlockMovementController(IMoveDistanceCalculator& distance, IBlockMovementAnimator& animator);

  bool TryVerticalGravity(IBlockModel& model, Vector2Int direction) override;
  bool TryDiagonalGravity(IBlockModel& model, Vector2Int direction) override;
  void Dispose() override;

 private:
  bool TryGravity(IBlockModel& model, Vector2Int direction, EBlockMovementPredicateChainType chain);

  IMoveDistanceCalculator& _distance;
  IBlockMovementAnimator& _animator;
  engine::Subscription _onAnimationFinish;
};

class BlockMovementDataMechanic : public IMechanic, public ILevelLoadingStart, public engine::IDisposable {
 public:
  BlockMovementDataMechanic(ILevelModel& level, IInteractionContext& interactionContext,
                            IBlockMovementDataController& movementData);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::BlockMovementData; }
  void Execute() override;
  void OnLevelLoadingStart() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void HandleChangeStateFrame(Vector2Int cell, EModelState state);
  void HandleBlockDestroy(IBlockModel& block);

  ILevelModel& _level;
  IBlockMovementDataController& _movementData;
  // Sets of blocks, a handful at a time: searched straight through, and the two swap
  // places each pass so neither gives its storage back.
  std::vector<const IBlockModel*> _firstStopBlocks;
  std::vector<const IBlockModel*> _secondStopBlocks;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
