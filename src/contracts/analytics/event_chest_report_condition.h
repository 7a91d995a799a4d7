#pragma once
// Whether the home scene's coin spends and purchases count as the chest event's: its own
// reports then carry them, and the common ones stay silent, so each is sent once.

namespace contracts {

class IEventChestAnalyticsReportCondition {
 public:
  virtual ~IEventChestAnalyticsReportCondition() = default;
  virtual bool CheckCondition() const = 0;
};

}  // namespace contracts
