#pragma once
// The running season's keys as the other events' reports carry them, and the battle-pass
// window the player is in and came from (the battle pass answers it).

#include <optional>
#include <string>

#include "contracts/analytics/analytics.h"

namespace events {

class IEventBattlePassAnalyticsHelper {
 public:
  virtual ~IEventBattlePassAnalyticsHelper() = default;
  virtual const std::optional<std::string>& CurrentWindow() const = 0;
  virtual void SetCurrentWindow(std::string value) = 0;
  virtual const std::optional<std::string>& PreviousWindow() const = 0;
  virtual void SetPreviousWindow(std::string value) = 0;
  // Each write adds nothing while no season runs.
  virtual void WriteWindowData(contracts::AnalyticsParameters& data) = 0;
  // "BattlePassPoints" and "BattlePassStage", as decimal texts.
  virtual void WriteEventProgress(contracts::AnalyticsParameters& data) = 0;
  // "TypeBattlePassPoints", "TicketBought" ("True"/"False") and, once started, "Timer".
  virtual void WriteEventInfo(contracts::AnalyticsParameters& data) = 0;
};

// The season's keys as one part of the live events' block.
class BattlePassProgressAnalytics : public contracts::IEventProgressAnalyticsHelper {
 public:
  explicit BattlePassProgressAnalytics(IEventBattlePassAnalyticsHelper& helper) : _helper(helper) {}
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::BattlePass; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { _helper.WriteEventProgress(data); }

 private:
  IEventBattlePassAnalyticsHelper& _helper;
};

}  // namespace events
