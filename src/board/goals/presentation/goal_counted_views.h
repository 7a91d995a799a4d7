#pragma once
// Shows how a counted block leaves for the goal panel: lifted above its neighbours while its
// clip before the goal plays, or stopped where it stands when it is counted at once.

#include "engine/core/event.h"

namespace board {

class GoalController;
class ILevelViewController;

class GoalCountedViews : public engine::IDisposable {
 public:
  GoalCountedViews(GoalController& goals, ILevelViewController& levelView);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
