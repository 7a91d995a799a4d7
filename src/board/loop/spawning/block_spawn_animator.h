#pragma once
// The drop of a newly spawned block's view into its cell. The block is already in its
// cell in the model; the view starts one cell outside it and moves straight in at the
// spawn speed, by engine time, so frames and fixed steps together never move it faster.
// Arrivals are reported only in the fixed step (order 3, after the mechanic loop), so the
// spawner frees the cell where the rest of the board's rules run.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/loop/mechanic.h"
#include "board/loop/movement/block_movement.h"
#include "board/loop/spawning/spawners.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace engine {
class ITimeSource;
}

namespace board {

class ILevelModel;
class ILevelViewTransform;
class IBlockViewProgress;

// The one drop both spawn animators share.
class SpawnDropAnimation : public app::IOrderUpdatable,
                           public app::IUpdatable,
                           public IContextClient,
                           public engine::IDisposable {
 public:
  static constexpr std::int32_t kOrder = 3;

  SpawnDropAnimation(ILevelViewTransform& levelView, IBlockViewProgress& viewProgress, ILevelModel& level,
                     const BlockMovementSettingDatabaseAsset& settings, const engine::ITimeSource& time);

  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _subscriptions.Clear(); }

  bool IsAnimating(const IBlockModel& block) const { return _hashBlockAnimation.count(&block) != 0; }

 protected:
  void Start(IBlockModel& block, bool gravitationUP, std::function<void(IBlockModel&)> action);

 private:
  struct BlockAnimation {
    IBlockModel* Block = nullptr;
    engine::Vec3 Target;
    std::function<void(IBlockModel&)> Action;
    double LastTime = 0.0;
  };

  // True once the view stands on its target (or is gone).
  bool AnimationUpdate(BlockAnimation& record);
  // Ends a running drop at once with its callback, without moving the view.
  void RemoveAnimationFor(IBlockModel& block);

  ILevelViewTransform& _levelView;
  IBlockViewProgress& _viewProgress;
  const BlockMovementSettingDatabaseAsset& _settings;
  const engine::ITimeSource& _time;
  std::vector<std::shared_ptr<BlockAnimation>> _animations;
  std::unordered_map<const IBlockModel*, std::shared_ptr<BlockAnimation>> _hashBlockAnimation;
  engine::SubscriptionBag _subscriptions;
};

class BlockSpawnAnimator : public SpawnDropAnimation, public IBlockSpawnAnimator {
 public:
  using SpawnDropAnimation::SpawnDropAnimation;
  void AnimateMovement(IBlockModel& block, bool gravitationUP, std::function<void(IBlockModel&)> action) override {
    Start(block, gravitationUP, std::move(action));
  }
};

class BlockSpecialSpawningAnimator : public SpawnDropAnimation, public IBlockSpecialSpawningAnimator {
 public:
  using SpawnDropAnimation::SpawnDropAnimation;
  void AnimateMovement(IBlockModel& block, bool gravitationUP, std::function<void(IBlockModel&)> action) override {
    Start(block, gravitationUP, std::move(action));
  }
};

}  // namespace board
