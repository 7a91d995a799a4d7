/*
 * Writes the competition's progress into analytics reports in two ways. The helper adds stage,
 * points, place and time left to a report that another feature is building, and stays silent
 * unless a run is in progress. The tracker subscribes to the controller, the briefings and the
 * window handler in Initialize, and turns their events and window switches into reports of its own
 * through Report. Two flags carry the cause of an opening from the event that raised it to the
 * window switch that reports and clears it.
 */
#include "events/competition/analytics/competition_analytics.h"

#include <algorithm>

#include "app/game_time.h"
#include "economy/currencies/currency.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"

namespace events {

using S = EEventCompetitionState;

void EventCompetitionAnalyticsHelper::TryWriteCurrentProgress(contracts::AnalyticsParameters& data) {
  if (!_storage.EventRunning()) return;
  // Stage and place count from zero in the storage and from one in reports: stage 0 goes out as 1,
  // place 0 as 1.
  data["BoostStage"] = static_cast<std::int64_t>(_storage.CurrentStage() + 1);
  // Scores received but not yet in the balance count too: a balance of 120 with 30 received gives
  // 150.
  data["BoostPoints"] = static_cast<std::int64_t>(_currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore) +
                                                  _storage.ReceivedScores());
  if (_storage.CurrentStage() > 0) data["BoostPosition"] = static_cast<std::int64_t>(_storage.CurrentPlace() + 1);
}

void EventCompetitionAnalyticsHelper::TryWriteEventTime(contracts::AnalyticsParameters& data) {
  if (!_storage.EventRunning()) return;
  data["TimerBoost"] = std::max(0.0, (_storage.EventFinishTime() - _clock.GetCurrentTime()).TotalSeconds());
}

EventCompetitionAnalyticsTracker::EventCompetitionAnalyticsTracker(
    contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
    economy::ICurrencyStorage& currency, IEventCompetitionStorage& storage, app::IDateTimeProvider& clock,
    IEventCompetitionBriefingController& briefings, IEventCompetitionController& controller,
    std::vector<contracts::IEventProgressAnalyticsHelper*> otherEvents,
    IEventCompetitionWindowOpenningHandler* windowOpenning)
    : _mediator(mediator),
      _common(common),
      _currency(currency),
      _storage(storage),
      _clock(clock),
      _briefings(briefings),
      _controller(controller),
      _otherEvents(std::move(otherEvents)),
      _windowOpenning(windowOpenning) {}

void EventCompetitionAnalyticsTracker::Initialize() {
  _subscriptions += _controller.OnEventStart.Subscribe([this] { Report("Start", nullptr); });
  _subscriptions += _controller.OnEventStateChange.Subscribe([this](S state) {
    if (state == S::SecondStageRewarding) Report("ResultsDone", nullptr);
    if (state == S::SecondStageCalculatingScores) Report("Finish", nullptr);
  });
  _subscriptions += _controller.OnEventFinish.Subscribe([this](S state) {
    if (state == S::FirstStageEventEnded) Report("TimeoutFinishStage", nullptr);
  });
  // The flag stays up until the competition window next opens, which is then reported as "auto";
  // later openings are "manually" until another stage start is briefed.
  _subscriptions += _briefings.OnBriefingInit.Subscribe([this](S state) {
    if (state == S::FirstStageStart || state == S::SecondStageStart) _cutsceneBriefingInit = true;
  });
  if (_windowOpenning)
    _subscriptions += _windowOpenning->OnHandleWindowOpen.Subscribe([this] { _userOpenedWindow = true; });
}

void EventCompetitionAnalyticsTracker::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  using ui::EWindowType;
  if (newWindow == EWindowType::EventCompetition) {
    const char* how = _cutsceneBriefingInit ? "auto" : "manually";
    _cutsceneBriefingInit = false;
    // The stage is part of the action's name: stage index 0 gives "ShowWindowStage1".
    Report("ShowWindowStage" + std::to_string(_storage.CurrentStage() + 1), how);
  } else if (newWindow == EWindowType::EventCompetitionLeaderboards ||
             newWindow == EWindowType::EventCompetitionNoInternet ||
             newWindow == EWindowType::EventCompetitionCalculatingScores) {
    const char* how = _userOpenedWindow ? "manually" : "auto";
    _userOpenedWindow = false;
    Report("ShowLeaderBoard", how);
  }
}

void EventCompetitionAnalyticsTracker::Report(const std::string& action, const char* showWindowOpen) {
  contracts::AnalyticsParameters data;
  data["Action"] = action;
  if (showWindowOpen) data["ShowWindowOpen"] = std::string(showWindowOpen);
  // Of the other events, the streak's, the chains' and the season's; its own come last.
  using K = contracts::ELiveEventKeys;
  // The shared keys go in first, so that the competition's values written below replace equal
  // keys.
  contracts::WriteLiveEventKeys(_common, _otherEvents, data,
                                {K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::WinStreak, K::DuckChainName,
                                 K::SandboxChainName, K::BattlePass});
  data["BoostStage"] = static_cast<std::int64_t>(_storage.CurrentStage() + 1);
  // Only the balance is sent here, without the received scores that the helper adds.
  data["BoostPoints"] = static_cast<std::int64_t>(_currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore));
  // In the first stage there is no place to report, so a position already written by the shared
  // keys is removed.
  if (_storage.CurrentStage() > 0)
    data["BoostPosition"] = static_cast<std::int64_t>(_storage.CurrentPlace() + 1);
  else
    data.erase("BoostPosition");
  data["TimerBoost"] = std::max(0.0, (_storage.EventFinishTime() - _clock.GetCurrentTime()).TotalSeconds());
  _mediator.ReportEvent(EventName, data);
}

}  // namespace events
