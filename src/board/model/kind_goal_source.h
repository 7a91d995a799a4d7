#pragma once
// How a kind's own events reach the goal counting without the counting naming the kind: the
// kind's goal source (BoardKind::goalSource) finds what it listens to in the scene and
// returns a connection, which the counting calls once when it is made.

#include <functional>

#include "board/model/level_enums.h"
#include "board/model/vector2_int.h"

namespace engine {
class SubscriptionBag;
}

namespace board {

// What a kind's events may do to the goals.
class IGoalCounting {
 public:
  virtual ~IGoalCounting() = default;
  // One of the goal, flown from the block in the cell (from the cell when it has no view).
  virtual void ChangeFromCell(Vector2Int cell, EGoalType goal) = 0;
};

// Subscribes the kind's events into `subscriptions`, which the counting ends on Dispose.
using KindGoalConnection = std::function<void(IGoalCounting& goals, engine::SubscriptionBag& subscriptions)>;

}  // namespace board
