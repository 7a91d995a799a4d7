#pragma once
// The missed-day reward as the home scene's day-start intro sees it: whether a reward
// is due after the player's absence, and showing it.

#include <functional>

namespace meta {

class IMissedDayRewardController {
 public:
  virtual ~IMissedDayRewardController() = default;
  virtual bool IsAvailable() = 0;
  // Shows the reward and calls onDone when it is over.
  virtual void Start(std::function<void()> onDone) = 0;
};

}  // namespace meta
