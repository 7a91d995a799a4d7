#pragma once
// Free flights over the board, not tied to a block's cell: a pooled effect along its curved
// path to a point (the airplanes), and an object that loops first and then homes in on a
// target by steering its heading.

#include <functional>
#include <memory>
#include <vector>

#include "app/main_loop.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_movement_bezie_animator.h"
#include "engine/scene/scene.h"

namespace ui {
class TweenPathAnimation;
}

namespace board {

class ILevelModel;
class ILevelViewTransform;

// Flight settings of one airplane of an activation.
struct MovementLoopAnimationCurveData {
  // Degrees added to the start heading of 45.
  float InitAngleDeviation = 0.0f;
  float StartSpeed = 0.0f;
  float AccelerationSpeed = 0.0f;
  // Degrees per second.
  float StartSpeedRotation = 0.0f;
  float AccelerationSpeedRotation = 0.0f;
  // Degrees the object turns in its loop before it heads for its target.
  float FixedStartRotation = 0.0f;
};

// Entry i serves the i-th airplane of one activation.
struct LoopAnimationCurveDatabaseAsset {
  std::vector<MovementLoopAnimationCurveData> _airplanes;
  const std::vector<MovementLoopAnimationCurveData>& Airplanes() const { return _airplanes; }
};

// Flight settings for airplanes beyond an activation's own; no flight reads them yet.
struct MovementAirplaneData {
  std::vector<MovementLoopAnimationCurveData> _dopAirplane;
  const std::vector<MovementLoopAnimationCurveData>& DopAirplane() const { return _dopAirplane; }
};

class BlockMovementBezieAnimator : public IBlockMovementBezieAnimator, public IBlockAnimator {
 public:
  // `data` is not used. An effect without a path component does not fly: its onFinish runs
  // at once and the time is 0.
  float Animate(PoolableVisualEffect& effect, engine::Vec3 endPosition, const MovementLoopAnimationCurveData* data,
                std::function<void()> onFinish) override;

  // A flight whose effect was destroyed meanwhile no longer counts.
  bool HaveAnimations() const override;
  bool IsAnimating(const IBlockModel&) const override { return false; }
  // Each flight ends at once as completed, so its end handler runs.
  void StopAllAnimations() override;

 private:
  std::vector<engine::WeakRef<ui::TweenPathAnimation>> _animations;
};

class IBlockMovementCurveAnimator {
 public:
  struct AnimationData {
    std::function<void()> Action;
    // Called once when the loop ends and should set Target; set while the loop lasts.
    std::function<void(AnimationData&)> TargetAction;
    MovementLoopAnimationCurveData Data;
    engine::WeakRef<engine::GameObject> Movement;
    engine::Vec3 Target;
    engine::Vec3 StartPoint;
    float Speed = 0.0f;
    // Heading in degrees, counter-clockwise from the x axis.
    float Angle = 0.0f;
    // 1 turns counter-clockwise.
    float DirectSpeedAngle = 1.0f;
    float ProgressAngle = 0.0f;
    float SpeedAngle = 0.0f;
    bool RunTarget = false;
  };

  virtual ~IBlockMovementCurveAnimator() = default;
  // Without targetAction the flight homes in on Target from the first frame.
  virtual void Animate(engine::GameObject& movement, const MovementLoopAnimationCurveData& data,
                       std::function<void()> onFinish, std::function<void(AnimationData&)> targetAction) = 0;
};

class BlockMovementCurveAnimator : public IBlockMovementCurveAnimator, public app::IUpdatable, public IBlockAnimator {
 public:
  BlockMovementCurveAnimator(ILevelViewTransform& levelView, ILevelModel& levelModel)
      : _levelView(levelView), _levelModel(levelModel) {}

  void Animate(engine::GameObject& movement, const MovementLoopAnimationCurveData& data, std::function<void()> onFinish,
               std::function<void(AnimationData&)> targetAction) override;
  void CustomUpdate(float deltaTime) override;

  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel&) const override { return false; }
  // Objects stay where they are; no callback runs.
  void StopAllAnimations() override { _animations.clear(); }

 private:
  // False when the flight arrived (and was removed).
  bool Step(std::size_t index, float deltaTime);

  ILevelViewTransform& _levelView;
  ILevelModel& _levelModel;
  std::vector<std::unique_ptr<AnimationData>> _animations;
};

}  // namespace board
