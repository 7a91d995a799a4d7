#pragma once
// The competition's analytics: its keys in other features' reports (stage, points,
// place, time left) and its own event "BoostPointsEvent" for its start, its stage
// changes, its end and the opening of its windows.

#include <vector>

#include "app/initialization.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyStorage;
}

namespace events {

class IEventCompetitionBriefingController;
class IEventCompetitionController;
class IEventCompetitionStorage;
class IEventCompetitionWindowOpenningHandler;

class IEventCompetitionAnalyticsHelper {
 public:
  virtual ~IEventCompetitionAnalyticsHelper() = default;
  // While a run is in progress: "BoostStage", "BoostPoints" (balance and pending) and, in
  // stage 2, "BoostPosition".
  virtual void TryWriteCurrentProgress(contracts::AnalyticsParameters& data) = 0;
  // While a run is in progress: "TimerBoost", seconds to the finish, at least 0.
  virtual void TryWriteEventTime(contracts::AnalyticsParameters& data) = 0;
};

// Also the running competition's keys for the reports of features below the events.
class EventCompetitionAnalyticsHelper : public IEventCompetitionAnalyticsHelper,
                                        public contracts::IEventProgressAnalyticsHelper {
 public:
  EventCompetitionAnalyticsHelper(IEventCompetitionStorage& storage, app::IDateTimeProvider& clock,
                                  economy::ICurrencyStorage& currency)
      : _storage(storage), _clock(clock), _currency(currency) {}
  void TryWriteCurrentProgress(contracts::AnalyticsParameters& data) override;
  void TryWriteEventTime(contracts::AnalyticsParameters& data) override;
  contracts::ELiveEventKeys Keys() const override {
    return contracts::ELiveEventKeys::Competition | contracts::ELiveEventKeys::CompetitionTime;
  }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override {
    TryWriteCurrentProgress(data);
    TryWriteEventTime(data);
  }
  void WriteSelected(contracts::AnalyticsParameters& data, contracts::ELiveEventKeys keys, bool) override {
    if (HasAny(keys, contracts::ELiveEventKeys::Competition)) TryWriteCurrentProgress(data);
    if (HasAny(keys, contracts::ELiveEventKeys::CompetitionTime)) TryWriteEventTime(data);
  }

 private:
  IEventCompetitionStorage& _storage;
  app::IDateTimeProvider& _clock;
  economy::ICurrencyStorage& _currency;
};

class EventCompetitionAnalyticsTracker : public app::IOrderedInitializable,
                                         public ui::IBeforeWindowSwitchListener,
                                         public engine::IDisposable {
 public:
  static constexpr const char* EventName = "BoostPointsEvent";

  EventCompetitionAnalyticsTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                                   economy::ICurrencyStorage& currency, IEventCompetitionStorage& storage,
                                   app::IDateTimeProvider& clock, IEventCompetitionBriefingController& briefings,
                                   IEventCompetitionController& controller,
                                   std::vector<contracts::IEventProgressAnalyticsHelper*> otherEvents,
                                   IEventCompetitionWindowOpenningHandler* windowOpenning = nullptr);

  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::EventCompetitionAnalyticsTracker;
  }
  void Initialize() override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Report(const std::string& action, const char* showWindowOpen);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  economy::ICurrencyStorage& _currency;
  IEventCompetitionStorage& _storage;
  app::IDateTimeProvider& _clock;
  IEventCompetitionBriefingController& _briefings;
  IEventCompetitionController& _controller;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _otherEvents;
  // Where the player asks for a competition window (a scene without its views has none).
  IEventCompetitionWindowOpenningHandler* _windowOpenning;
  bool _cutsceneBriefingInit = false;
  bool _userOpenedWindow = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
