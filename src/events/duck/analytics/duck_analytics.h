#pragma once
// The duck event's analytics: its streak on other features' reports while a run has time
// left, and "SeriesVictoryEvent" when a run starts, times out or its window is shown.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "services/analytics/level_analytics_helper.h"

namespace events {

class IEventDuckController;
class IEventDuckStateStorage;

class IEventDuckAnalyticsHelper {
 public:
  virtual ~IEventDuckAnalyticsHelper() = default;
  // "WinStreak": the saved streak, as saved, while the run has time left.
  virtual void TryWriteWinStreakProgress(contracts::AnalyticsParameters& data) = 0;
  // "WinStreak": the streak remembered when the level started, while the run has time left.
  virtual void TryWritePrevWinStreakProgress(contracts::AnalyticsParameters& data) = 0;
  virtual void SavePrevWinStreakProgress() = 0;
  virtual void ReportWindowOpen(const std::string& previousWindow, bool autoOpen) = 0;
  virtual void OnEventStart() = 0;
  virtual void OnEventFinish() = 0;
};

class EventDuckAnalyticsHelper : public IEventDuckAnalyticsHelper, public contracts::IEventProgressAnalyticsHelper {
 public:
  static constexpr const char* EventName = "SeriesVictoryEvent";

  using EventHelpers = std::function<std::vector<contracts::IEventProgressAnalyticsHelper*>()>;

  // `others`: the running events' keys ("DuckChainName", the battle pass's), in order,
  // asked at each report; this helper among them is left out.
  EventDuckAnalyticsHelper(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                           IEventDuckStateStorage& storage, IEventDuckController& controller, EventHelpers others)
      : _mediator(mediator), _common(common), _storage(storage), _controller(controller), _others(std::move(others)) {}

  void TryWriteWinStreakProgress(contracts::AnalyticsParameters& data) override;
  void TryWritePrevWinStreakProgress(contracts::AnalyticsParameters& data) override;
  void SavePrevWinStreakProgress() override;
  void ReportWindowOpen(const std::string& previousWindow, bool autoOpen) override;
  void OnEventStart() override { Report("Start", {}); }
  void OnEventFinish() override { Report("Timeout", {}); }
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::WinStreak; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { TryWriteWinStreakProgress(data); }
  void RememberLevelStart() override { SavePrevWinStreakProgress(); }
  void WriteLevelStartProgress(contracts::AnalyticsParameters& data) override { TryWritePrevWinStreakProgress(data); }

 private:
  void Report(const std::string& action, const contracts::AnalyticsParameters& own);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  IEventDuckStateStorage& _storage;
  IEventDuckController& _controller;
  EventHelpers _others;
  std::int32_t _winStreakBeforStartLevel = 0;
};

class IEventDuckConfigProvider;

// The bonuses of the streak the player holds, for the level reports' start boosters.
class EventDuckStartBonuses : public services::IWinStreakStartBonuses {
 public:
  EventDuckStartBonuses(IEventDuckConfigProvider& config, IEventDuckController& controller)
      : _config(config), _controller(controller) {}
  services::WinStreakStartBonusKinds GetStartBonusKinds() override;

 private:
  IEventDuckConfigProvider& _config;
  IEventDuckController& _controller;
};

}  // namespace events
