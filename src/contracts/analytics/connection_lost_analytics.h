#pragma once
// The no-internet window's analytics: who sent the player there.

#include <string>

namespace contracts {

class IConnectionLostAnalyticsTracker {
 public:
  virtual ~IConnectionLostAnalyticsTracker() = default;
  // The trigger name the no-internet window's next event reports.
  virtual void SetTrigger(const std::string& trigger) = 0;
};

}  // namespace contracts
