#pragma once
// Flying goal icons: from where a goal object left the board to its slot in the goals
// panel. A goal amount changes when its icon lands, so the win and loss decision waits
// for the icons in flight.

#include <cstdint>
#include <functional>
#include <string>

#include "board/flow/level_enums.h"
#include "engine/scene/math.h"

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

// Decreases a goal by one through a flying icon (the roulette's heads).
class IGoalViewController {
 public:
  virtual ~IGoalViewController() = default;
  virtual void AnimationDecreaseGoal(engine::Vec3 from, EGoalType goal) = 0;
};

}  // namespace board
