#pragma once
// The story-progress event's analytics: its stage and progress on other features'
// reports while a run is on, "ProgressEvent" when a run starts, ends or its window is
// shown (at home and from the level panel), and "Reward" when a milestone's reward is
// obtained in the level.

#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace events {

class IEventStoryProgressStorage;
class IEventStoryProgressNewEventController;
namespace Meta {
class IEventStoryProgressController;
}
namespace Core {
class IEventStoryProgressController;
}

class IEventStoryProgressAnalyticsHelper {
 public:
  virtual ~IEventStoryProgressAnalyticsHelper() = default;
  // While a run is on: "ProgressStage" (1 or 2) and "ProgressLevel" (wins in the stage).
  virtual void TryWriteCurrentProgress(contracts::AnalyticsParameters& data) = 0;
};

class EventStoryProgressAnalyticsHelper : public IEventStoryProgressAnalyticsHelper,
                                          public contracts::IEventProgressAnalyticsHelper {
 public:
  explicit EventStoryProgressAnalyticsHelper(IEventStoryProgressStorage& storage) : _storage(storage) {}
  void TryWriteCurrentProgress(contracts::AnalyticsParameters& data) override;
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::StoryProgress; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { TryWriteCurrentProgress(data); }

 private:
  IEventStoryProgressStorage& _storage;
};

// The keys every report of the event carries after its own: the story level's, then the
// running events' progress, this event's first.
class EventStoryProgressSharedKeys {
 public:
  EventStoryProgressSharedKeys(contracts::ICommonAnalyticsHelper& common, IEventStoryProgressAnalyticsHelper& own,
                               std::vector<contracts::IEventProgressAnalyticsHelper*> events)
      : _common(common), _own(own), _events(std::move(events)) {}
  // Of the live events' block, `keys`; this event's own progress always.
  void Write(contracts::AnalyticsParameters& data,
             contracts::ELiveEventKeys keys = contracts::ELiveEventKeys::All -
                                              contracts::ELiveEventKeys::StoryProgress);

 private:
  contracts::ICommonAnalyticsHelper& _common;
  IEventStoryProgressAnalyticsHelper& _own;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
};

class EventStoryProgressTracker : public ui::IAfterWindowSwitchListener, public engine::IDisposable {
 public:
  static constexpr const char* EventName = "ProgressEvent";

  EventStoryProgressTracker(contracts::IAnalyticsMediator& mediator, IEventStoryProgressStorage& storage,
                            IEventStoryProgressNewEventController& newEvent,
                            Meta::IEventStoryProgressController& controller, EventStoryProgressSharedKeys keys);
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Report(const std::string& action, const std::string* shownFrom);

  contracts::IAnalyticsMediator& _mediator;
  IEventStoryProgressStorage& _storage;
  Meta::IEventStoryProgressController& _controller;
  EventStoryProgressSharedKeys _keys;
  engine::SubscriptionBag _subscriptions;
  std::string _sceneName = "meta";
};

class EventStoryProgressRewardTracker : public engine::IDisposable {
 public:
  EventStoryProgressRewardTracker(contracts::IAnalyticsMediator& mediator, IEventStoryProgressStorage& storage,
                                  Core::IEventStoryProgressController& controller, economy::IRewardWindow& window,
                                  EventStoryProgressSharedKeys keys);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  contracts::IAnalyticsMediator& _mediator;
  IEventStoryProgressStorage& _storage;
  EventStoryProgressSharedKeys _keys;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
