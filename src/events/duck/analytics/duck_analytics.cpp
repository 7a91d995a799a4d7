#include "events/duck/analytics/duck_analytics.h"

#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_storage.h"

namespace events {

void EventDuckAnalyticsHelper::TryWriteWinStreakProgress(contracts::AnalyticsParameters& data) {
  if (_controller.GetTimeToFinish() > 0) data["WinStreak"] = static_cast<std::int64_t>(_storage.StreakProgress());
}

void EventDuckAnalyticsHelper::TryWritePrevWinStreakProgress(contracts::AnalyticsParameters& data) {
  if (_controller.GetTimeToFinish() > 0) data["WinStreak"] = static_cast<std::int64_t>(_winStreakBeforStartLevel);
}

void EventDuckAnalyticsHelper::SavePrevWinStreakProgress() { _winStreakBeforStartLevel = _storage.StreakProgress(); }

void EventDuckAnalyticsHelper::ReportWindowOpen(const std::string& previousWindow, bool autoOpen) {
  Report("ShowWindow",
         {{"ShowWindowOpen", std::string(autoOpen ? "auto" : "manually")}, {"PreviousWindow", previousWindow}});
}

void EventDuckAnalyticsHelper::Report(const std::string& action, contracts::AnalyticsParameters own) {
  contracts::AnalyticsParameters data = std::move(own);
  data["Action"] = action;
  _common.WriteStoryLevelFailAttempt(data);
  _common.WriteCurrentStoryLevel(data);
  _common.WriteCurrentStoryLevelName(data);
  _common.WritePlayerCohort(data);
  if (_others)
    for (auto* other : _others())
      if (other && other != static_cast<contracts::IEventProgressAnalyticsHelper*>(this))
        other->WriteEventProgress(data);
  data["Timer"] = _controller.GetTimeToFinish();
  TryWriteWinStreakProgress(data);
  _mediator.ReportEvent(EventName, data);
}

}  // namespace events
