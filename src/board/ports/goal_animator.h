#pragma once
// Flying goal icons: from where a goal object left the board to its slot in the goals
// panel. A goal amount changes when its icon lands, so the win and loss decision waits
// for the icons in flight.

#include <cstdint>
#include <functional>
#include <string>

#include "app/pools.h"
#include "board/model/level_enums.h"
#include "engine/scene/math.h"

namespace engine {
class Camera;
}

namespace board {

class IGoalModel;

// One icon's flight; a value record, always copied.
struct GoalEffectData {
  engine::Vec3 Position;  // world start point
  engine::Vec3 Rotation;  // Euler degrees applied at start
  engine::Vec3 StartScale{1.0f, 1.0f, 1.0f};
  engine::Vec3 EndScale{1.0f, 1.0f, 1.0f};
  std::string Sprite;          // may be empty: the kind's icon is used
  std::int32_t GoalIndex = 0;  // the goal's slot in the goals panel
  std::int32_t Inverse = 1;    // +1 or -1: the side a curved path bulges to
  void SetSprite(std::string sprite) { Sprite = std::move(sprite); }
};

class IGoalAnimator {
 public:
  virtual ~IGoalAnimator() = default;
  // Icons waiting for their turn or in flight (not those whose sprite still loads).
  virtual std::int32_t ActiveAnimationsCount() const = 0;
  // How often the kind is listed among the kinds that fly from the board; 0: it does not.
  virtual std::int32_t GetAnimationsCount(EGoalType goal) const = 0;
  // Flies an icon of `goalToFill` from a world position toward `target`'s slot; onFinish
  // runs when it lands (at once when this kind or target does not fly).
  virtual void AnimateGoal(engine::Vec3 from, IGoalModel& target, EGoalType goalToFill, std::int32_t inverse,
                           std::function<void()> onFinish) = 0;
  // The same with a prepared record (tickets fly with their own sprite, rotation, scale).
  virtual void AnimateGoal(const GoalEffectData& data, IGoalModel& target, EGoalType goalToFill,
                           std::function<void()> onFinish) = 0;
};

// One flying icon: a pooled scene view that moves from its start to the goal's slot and
// calls back on arrival. The base does nothing; the path and the custom-curve flights
// derive from it.
class GoalVisualEffectView : public app::BasePoolableView {
 public:
  using ArrivalCallback = std::function<void(GoalVisualEffectView&)>;
  // `delay` seconds before it moves; `camera` draws the flight (nullptr: the board's).
  virtual void Initialize(const GoalEffectData& data, engine::Vec3 endPosition, float delay, float speed,
                          bool sharePosition, bool sameMovement, engine::Camera* camera, std::int32_t definedDirection,
                          ArrivalCallback callback) {
    (void)data, (void)endPosition, (void)delay, (void)speed, (void)sharePosition, (void)sameMovement, (void)camera,
        (void)definedDirection, (void)callback;
  }
  // The side the flight curves to.
  virtual std::int32_t GetFlyDirection() const { return 1; }
  // Drops the arrival callback.
  virtual void Stop() {}
};

class IGoalVisualEffectsFactory {
 public:
  virtual ~IGoalVisualEffectsFactory() = default;
  // A pooled flight view for the kind, ready to be initialised; nullptr without a template.
  virtual GoalVisualEffectView* CreateMovement(EGoalType goal) = 0;
};

// Decreases a goal by one through a flying icon, from where an object counts for it.
class IGoalViewController {
 public:
  virtual ~IGoalViewController() = default;
  virtual void AnimationDecreaseGoal(engine::Vec3 from, EGoalType goal) = 0;
};

}  // namespace board
