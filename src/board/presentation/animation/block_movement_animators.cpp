/*
 * Runs two kinds of flight. The first hands an effect to its own path component and keeps a weak
 * reference until that component reports the end. The second moves an object itself, one Step per
 * update, by integrating heading and speed: while TargetAction is set the object loops, and once
 * it has been called the object steers towards Target. Both drop a completed flight from their
 * list before its finish callback, so the callback may start another.
 */
#include "board/presentation/animation/block_movement_animators.h"

#include <algorithm>
#include <cmath>

#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "ui/animations/path_animations.h"

namespace board {

namespace {

constexpr float kDegToRad = 0.017453292f;

// Mixes spaces: x and y are world coordinates, z is the local one.
engine::Vec3 WorldPosition(const engine::GameObject& object) {
  const engine::Vec2 p = object.WorldPosition();
  return {p.x, p.y, object.GetTransform().localPosition.z};
}

// The signed difference from `from` to `to` the shorter way, in -180..180.
float DeltaAngle(float from, float to) {
  // From 350 to 10 the remainder is -340, which becomes 20; from 10 to 350 it is 340, which
  // becomes -20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

float BlockMovementBezieAnimator::Animate(PoolableVisualEffect& effect, engine::Vec3 endPosition,
                                          const MovementLoopAnimationCurveData*, std::function<void()> onFinish) {
  ui::TweenPathAnimation* path = effect.TweenPathAnimation();
  if (path == nullptr) {
    if (onFinish) onFinish();
    return 0.0f;
  }
  auto ref = path->Owner().Weak(path);
  // The handler captures this, so the animator has to outlive the flights it starts. It finds its
  // entry by the component's pointer.
  path->OnFinish
      .Subscribe([this, ref, onFinish](ui::TweenPathAnimation&) {
        auto it =
            std::find_if(_animations.begin(), _animations.end(), [&](const auto& a) { return a.Get() == ref.Get(); });
        if (it != _animations.end()) _animations.erase(it);
        if (onFinish) onFinish();
      })
      .Detach();  // the path component drops its handlers after each flight
  ui::TweenPathAnimationData record;
  record.Inverse = effect.Inverse();
  record.StartScale = {1.0f, 1.0f, 1.0f};
  record.EndScale = {1.0f, 1.0f, 1.0f};
  record.Position = effect.Position();
  record.IsUseRotation = true;
  const float result = path->PlayMoveAnimation(endPosition, 0.0f, effect.Duration(), record);
  _animations.push_back(ref);
  return result;
}

bool BlockMovementBezieAnimator::HaveAnimations() const {
  return std::any_of(_animations.begin(), _animations.end(), [](const auto& a) { return a.Alive(); });
}

void BlockMovementBezieAnimator::StopAllAnimations() {
  // Works on a copy because StopMove runs the end handler, which erases from _animations and would
  // upset a loop over it.
  const auto flights = _animations;
  for (const auto& flight : flights)
    if (ui::TweenPathAnimation* path = flight.Get()) path->StopMove();
  _animations.clear();
}

void BlockMovementCurveAnimator::Animate(engine::GameObject& movement, const MovementLoopAnimationCurveData& data,
                                         std::function<void()> onFinish,
                                         std::function<void(AnimationData&)> targetAction) {
  // A board starting at x 0 and 9 wide gives 4.5, hence column 4. Only the height of this cell is
  // used below.
  const RectInt size = _levelModel.Size();
  // The board's middle cell, truncated toward zero.
  const Vector2Int middle{
      static_cast<std::int32_t>(static_cast<float>(size.x) + static_cast<float>(size.width) / 2.0f),
      static_cast<std::int32_t>(static_cast<float>(size.y) + static_cast<float>(size.height) / 2.0f)};
  const float middleHeight = _levelView.TransformPosition(middle).y;
  auto flight = std::make_unique<AnimationData>();
  flight->Data = data;
  flight->Movement = movement.Weak();
  flight->StartPoint = WorldPosition(movement);
  flight->Speed = data.StartSpeed;
  flight->Angle = data.InitAngleDeviation + 45.0f;
  // Starting above the middle the object loops clockwise, otherwise counter-clockwise, so from its
  // upward start heading it curves down or up according to the half it starts in.
  flight->DirectSpeedAngle = flight->StartPoint.y > middleHeight ? -1.0f : 1.0f;
  flight->SpeedAngle = data.StartSpeedRotation;
  flight->ProgressAngle = data.FixedStartRotation;
  flight->Action = std::move(onFinish);
  flight->TargetAction = std::move(targetAction);
  _animations.push_back(std::move(flight));
}

void BlockMovementCurveAnimator::CustomUpdate(float deltaTime) {
  // Callbacks inside Step may shrink the list, even empty it, so the index is checked again before
  // each use. Running backwards keeps an erase from skipping a flight, and flights added meanwhile
  // wait for the next update.
  for (std::size_t i = _animations.size(); i-- > 0;)
    if (i < _animations.size()) Step(i, deltaTime);
}

bool BlockMovementCurveAnimator::Step(std::size_t index, float dt) {
  AnimationData& f = *_animations[index];
  engine::GameObject* object = f.Movement.Get();
  // The object was destroyed in flight: the entry goes without running its finish callback.
  if (object == nullptr) {
    _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(index));
    return false;
  }
  if (f.TargetAction) {
    f.SpeedAngle += f.Data.AccelerationSpeedRotation * dt;
    const float step = f.SpeedAngle * dt;
    // Counts down the degrees left in the loop. With 360 to turn at a steady 180 per second, the
    // loop ends just after 2 seconds, since the value has to fall below zero.
    f.ProgressAngle -= step;
    f.Angle += step * f.DirectSpeedAngle;
    if (f.Angle > 360.0f) f.Angle -= 360.0f;
    if (f.Angle < 0.0f) f.Angle += 360.0f;
    if (f.ProgressAngle < 0.0f) {
      // Moved out and cleared before the call, so it runs once; the empty TargetAction is what
      // switches the next Step to homing.
      auto targetAction = std::move(f.TargetAction);
      f.TargetAction = nullptr;
      targetAction(f);
    }
  } else {
    const engine::Vec3 position = WorldPosition(*object);
    const engine::Vec3 v = f.Target - position;
    const float distance = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Arrival is tested before moving. It also keeps distance at 0.1 or more for the division in
    // the steering rate.
    if (distance < 0.1f) {
      std::unique_ptr<AnimationData> done = std::move(_animations[index]);
      _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(index));
      if (done->Action) done->Action();
      return false;
    }
    float heading = std::atan2(v.y, v.x) / kDegToRad;
    if (heading < 0.0f) heading += 360.0f;
    const float delta = DeltaAngle(f.Angle, heading);
    const float d = std::fabs(delta);
    f.SpeedAngle += f.Data.AccelerationSpeedRotation * dt;
    bool steer = f.RunTarget;
    // Steering waits until the target is further than d / 60 units: 1.5 units when it lies 90
    // degrees off. Nearer than that the object flies straight on to gain room. RunTarget then
    // keeps steering on for the rest of the flight.
    if (distance > d * 3.0f / 180.0f) {
      steer = true;
      f.RunTarget = true;
    }
    if (steer) {
      // A quarter turn over the time left to the target.
      const float rate = d < 90.0f ? 90.0f * f.Speed / distance : f.SpeedAngle;
      const float maxStep = rate * dt;
      // At speed 5 and distance 10 the rate is 45 degrees per second, so a 0.02 s frame turns at
      // most 0.9 degrees. Snapping to the heading when it is within that step prevents swinging
      // around it.
      f.Angle = d <= maxStep ? heading : f.Angle + (delta > 0.0f ? maxStep : -maxStep);
    }
  }
  const float a = f.Angle > 180.0f ? f.Angle - 360.0f : f.Angle;
  const float r = a * kDegToRad;
  // The loop leaves ProgressAngle below zero, so speed stops growing once homing starts. A flight
  // begun without a targetAction never counts it down, so a positive FixedStartRotation makes it
  // accelerate all the way.
  if (f.ProgressAngle > 0.0f) f.Speed += f.Data.AccelerationSpeed * dt;
  const engine::Vec2 p = object->WorldPosition();
  object->SetWorldPosition({p.x + std::cos(r) * dt * f.Speed, p.y + std::sin(r) * dt * f.Speed});
  // A heading of 45 gives no rotation, so the object's picture has to point up and to the right
  // when unrotated.
  object->GetTransform().localEulerAngles = {0.0f, 0.0f, a - 45.0f};
  return true;
}

}  // namespace board
