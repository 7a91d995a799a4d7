#pragma once
// The clip kinds a block view plays, and the contracts of the board's animators. Every
// animator answers whether it is still busy, and for which block, so the mechanics that
// move blocks can wait; none of them holds cell locks (the mechanic that starts an
// animation locks and frees its cells).

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/math.h"

namespace engine {
class GameObject;
}

namespace board {

class IBlockModel;
class PoolableVisualEffect;

enum class EBlockAnimationType : std::int32_t {
  ON_SPAWNED = 0,
  ON_GRAVITY_FINISHED = 1,
  ON_SWIPE_HORIZONTAL_MAJOR = 2,
  ON_SWIPE_HORIZONTAL_MINOR = 3,
  ON_SWIPE_VERTICAL_MAJOR = 4,
  ON_SWIPE_VERTICAL_MINOR = 5,
  ON_IDLE = 6,
  ON_SPAWNEDUP = 7,
  ON_DESTROY = 8,
  ON_DAMAGE_LEFT = 9,
  ON_DAMAGE_RIGHT = 10,
  ON_DAMAGE_UP = 11,
  ON_DAMAGE_DOWN = 12,
  ON_ACTIVATION = 13,
  ON_TAP = 14,
  ON_FROMMATCHNEARBY = 15,
  ON_BOOST_DAMAGE_UP = 16,
  ON_BOOST_DAMAGE_UP_RIGHT = 17,
  ON_BOOST_DAMAGE_RIGHT = 18,
  ON_BOOST_DAMAGE_RIGHT_DOWN = 19,
  ON_BOOST_DAMAGE_DOWN = 20,
  ON_BOOST_DAMAGE_DOWN_LEFT = 21,
  ON_BOOST_DAMAGE_LEFT = 22,
  ON_BOOST_DAMAGE_LEFT_UP = 23,
  ON_BOOST_DAMAGE_NEAR_UP = 24,
  ON_BOOST_DAMAGE_NEAR_UP_RIGHT = 25,
  ON_BOOST_DAMAGE_NEAR_RIGHT = 26,
  ON_BOOST_DAMAGE_NEAR_RIGHT_DOWN = 27,
  ON_BOOST_DAMAGE_NEAR_DOWN = 28,
  ON_BOOST_DAMAGE_NEAR_DOWN_LEFT = 29,
  ON_BOOST_DAMAGE_NEAR_LEFT = 30,
  ON_BOOST_DAMAGE_NEAR_LEFT_UP = 31,
  ON_BEFORE_GOAL = 32,
  ON_FADE_IN = 33,
  ON_FADE_OUT = 34,
  ON_DESTROY_NO_MATCH = 35,
  ON_SPAWN_NO_MATCH = 36,
  ON_ICE_SPAWN = 37,
  ON_CHIPSHAKE = 38,
};

// Implemented by every board animator.
class IBlockAnimator {
 public:
  virtual ~IBlockAnimator() = default;
  virtual bool HaveAnimations() const = 0;
  virtual bool IsAnimating(const IBlockModel& block) const = 0;
  // Drops all work at once; unless the animator says otherwise no callback runs.
  virtual void StopAllAnimations() = 0;
};

// Answers for every animator of the level scene at once.
class IBlockAnimatorMediator {
 public:
  virtual ~IBlockAnimatorMediator() = default;
  virtual bool HaveAnimations() const = 0;
  virtual bool IsAnimating(const IBlockModel& block) const = 0;
  virtual void StopAllAnimations() = 0;
};

class IBlockBulgeAnimator {
 public:
  virtual ~IBlockBulgeAnimator() = default;
  virtual void AnimateBulge(const std::vector<IBlockModel*>& blocks, std::function<void()> onFinish) = 0;
};

// Matched chips gather at `center` (world) before their special appears.
class IBlockMergeAnimator {
 public:
  virtual ~IBlockMergeAnimator() = default;
  virtual void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks, bool animatedAlpha,
                            std::function<void()> onMerged) = 0;
};

// Two combined specials slide together.
class IBlockTwoMergeAnimator {
 public:
  virtual ~IBlockTwoMergeAnimator() = default;
  virtual void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                            std::function<void()> onMerged) = 0;
};

// Waits for the end of a clip on a block's view.
class IBlockWaiteAnimationAnimator {
 public:
  virtual ~IBlockWaiteAnimationAnimator() = default;
  // Waits for the clip the view is playing now; true when the block is waited for.
  virtual bool Animate(IBlockModel& block, std::function<void()> onEnded) = 0;
  // Starts `animation` and waits for it; false when nothing started (then onEnded never runs).
  virtual bool Animate(IBlockModel& block, EBlockAnimationType animation, bool waitDestroy,
                       std::function<void()> onEnded) = 0;
};

struct MovementLoopAnimationCurveData;

// Flights of effects (the airplane) along curved paths.
class IBlockMovementBezieAnimator {
 public:
  virtual ~IBlockMovementBezieAnimator() = default;
  // Returns the seconds until the flight ends.
  virtual float Animate(PoolableVisualEffect& effect, engine::Vec3 endPosition,
                        const MovementLoopAnimationCurveData* data, std::function<void()> onFinish) = 0;
};

// The clips a block plays for the board's everyday events.
class IBlockAnimationBuilder {
 public:
  virtual ~IBlockAnimationBuilder() = default;
  virtual void AnimateBlockSpawn(IBlockModel& block, bool gravitationUP) = 0;
  virtual void AnimateBlockGravityStop(IBlockModel& block) = 0;
};

}  // namespace board
