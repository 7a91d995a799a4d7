/*
 * Adds the story-progress event's state to analytics data and sends the event's own reports. Both
 * trackers subscribe in their constructors and, on a signal, fill a fresh parameter set with their
 * own keys, let EventStoryProgressSharedKeys::Write add the shared ones, then pass it to the
 * mediator. Storage is read while the report is built, so the numbers are those at the moment of
 * the signal. OnAfterWindowSwitch sends nothing: it only remembers a scene name for a later window
 * report.
 */
#include "events/story_progress/analytics/story_progress_analytics.h"

#include "economy/currencies/currency.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/level/story_progress_level.h"
#include "events/story_progress/model/story_progress_storage.h"

namespace events {

// Outside a run neither key is written, so a report lacks them instead of showing zeros. The
// stored stage counts from 0 and the reported one from 1: stage 0 with 3 wins gives ProgressStage
// 1 and ProgressLevel 3.
void EventStoryProgressAnalyticsHelper::TryWriteCurrentProgress(contracts::AnalyticsParameters& data) {
  if (!_storage.EventRunning()) return;
  data["ProgressStage"] = static_cast<std::int64_t>(_storage.Stage() + 1);
  data["ProgressLevel"] = static_cast<std::int64_t>(_storage.ProgressInStage());
}

void EventStoryProgressSharedKeys::Write(contracts::AnalyticsParameters& data, contracts::ELiveEventKeys keys) {
  // The attempt comes first in this event's reports.
  using K = contracts::ELiveEventKeys;
  // The shared block is written in two calls so that this event's progress lands between them.
  // This one passes the common helper and no events; the last passes the events and a null helper.
  contracts::WriteLiveEventKeys(&_common, {}, data, {K::Attempt, K::StoryLevel, K::LevelName, K::Cohort}, keys);
  // Not governed by `keys`. The default mask leaves StoryProgress out because this call already
  // writes the same values.
  _own.TryWriteCurrentProgress(data);
  contracts::WriteLiveEventKeys(nullptr, _events, data,
                                {K::Competition, K::WinStreak, K::SandboxChainName, K::DuckChainName, K::BattlePass},
                                keys);
}

namespace {

// Other, like a value outside the enum, falls through to the plain "FinishStage".
const char* FinishText(EEventFinishReason reason) {
  switch (reason) {
    case EEventFinishReason::NotEnoughTime: return "TimeoutFinishStage";
    case EEventFinishReason::NotEnoughLevels: return "LvlNotEnough";
    case EEventFinishReason::Timeout: return "TimeoutInStage";
    case EEventFinishReason::Other: break;
  }
  return "FinishStage";
}

}  // namespace

EventStoryProgressTracker::EventStoryProgressTracker(contracts::IAnalyticsMediator& mediator,
                                                     IEventStoryProgressStorage& storage,
                                                     IEventStoryProgressNewEventController& newEvent,
                                                     Meta::IEventStoryProgressController& controller,
                                                     EventStoryProgressSharedKeys keys)
    : _mediator(mediator), _storage(storage), _controller(controller), _keys(std::move(keys)) {
  // The handlers hold a bare `this`, so they must not outlive the tracker. The bag keeps them
  // until Dispose clears it.
  _subscriptions += newEvent.OnEventStart.Subscribe([this] { Report("Start", nullptr); });
  _subscriptions +=
      controller.OnEventFinish.Subscribe([this](EEventFinishReason reason) { Report(FinishText(reason), nullptr); });
  _subscriptions +=
      controller.OnEventShowWindows.Subscribe([this](const std::string& action) { Report("ShowWindow", &action); });
}

// Only the window being left decides the name. Going from MainWindow to a second window gives
// "briefing"; going on from that one to a third gives "finishcore".
void EventStoryProgressTracker::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  _sceneName = oldWindow == ui::EWindowType::MainWindow ? "briefing"
               : oldWindow == ui::EWindowType::None     ? "meta"
                                                        : "finishcore";
}

// A null `shownFrom` marks a start or finish report, which carries neither of the two window keys.
void EventStoryProgressTracker::Report(const std::string& action, const std::string* shownFrom) {
  contracts::AnalyticsParameters data;
  data["Action"] = action;
  data["Timer"] = _controller.GetPureTimeLeft();
  data["RestartCount"] = static_cast<std::int64_t>(_storage.EventNumber());
  if (shownFrom) {
    data["ShowWindowOpen"] = *shownFrom;
    data["PreviousWindow"] = _sceneName;
  }
  _keys.Write(data);
  _mediator.ReportEvent(EventName, data);
}

EventStoryProgressRewardTracker::EventStoryProgressRewardTracker(contracts::IAnalyticsMediator& mediator,
                                                                 IEventStoryProgressStorage& storage,
                                                                 Core::IEventStoryProgressController& controller,
                                                                 economy::IRewardWindow& window,
                                                                 EventStoryProgressSharedKeys keys)
    : _mediator(mediator), _storage(storage), _keys(std::move(keys)) {
  // Shares the event name and action with the home tracker's window report, but carries no Timer
  // or PreviousWindow.
  _subscriptions += controller.OnEventShowWindows.Subscribe([this](const std::string& action) {
    contracts::AnalyticsParameters data;
    data["Action"] = std::string("ShowWindow");
    data["RestartCount"] = static_cast<std::int64_t>(_storage.EventNumber());
    data["ShowWindowOpen"] = action;
    _keys.Write(data);
    _mediator.ReportEvent(EventStoryProgressTracker::EventName, data);
  });
  _subscriptions += window.OnObtainReward.Subscribe([this](const economy::RewardInfoPtr& reward) {
    // Only this event's milestones: the level's window shows no other reward.
    if (!reward || reward->VisualDataTypeId() != economy::EVisualDataTypeId::EventStoryProgress) return;
    contracts::AnalyticsParameters data;
    // A reward without a reason still sends the key, with an empty text.
    data["Reason"] = reward->Reason().value_or("");
    // Each item becomes a parameter named after its currency, with the amount as its value. A
    // reward with no item list adds none.
    if (const auto* items = reward->Items())
      for (const auto& item : *items)
        data[std::string(economy::CurrencyName(item.Type()))] = static_cast<std::int64_t>(item.IntField());
    // Every event's keys but the competition's.
    _keys.Write(data, contracts::ELiveEventKeys::All - contracts::ELiveEventKeys::StoryProgress -
                          contracts::ELiveEventKeys::Competition);
    _mediator.ReportEvent("Reward", data);
  });
}

}  // namespace events
