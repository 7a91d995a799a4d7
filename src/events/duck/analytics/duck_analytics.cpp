/*
 * Builds the parameters of the duck event's reports and sums up the held streak's bonuses for the
 * level reports. A report begins with its action and the caller's own keys, takes on the live
 * event keys, the time left and the streak, and then goes to the mediator. The remembered streak
 * takes a separate path: it is copied from the storage when a level starts, so the copy has to be
 * made before the level's outcome changes the saved value.
 */
#include "events/duck/analytics/duck_analytics.h"

#include "events/duck/model/duck_config.h"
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

void EventDuckAnalyticsHelper::Report(const std::string& action, const contracts::AnalyticsParameters& own) {
  contracts::AnalyticsParameters data;
  data["Action"] = action;
  // The caller's keys are written after "Action", so an own key of that name would replace it.
  for (const auto& [key, value] : own) data[key] = value;
  // The attempt first; of the other events, the chain's name and the season's keys; the
  // streak goes last.
  using K = contracts::ELiveEventKeys;
  // An empty _others is replaced by an empty list, as calling an empty std::function would throw.
  contracts::WriteLiveEventKeys(_common, _others ? _others() : contracts::EventProgressHelpers{}, data,
                                {K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::DuckChainName, K::BattlePass});
  // Written even at zero, whereas the streak below is left out once no time remains.
  data["Timer"] = _controller.GetTimeToFinish();
  TryWriteWinStreakProgress(data);
  _mediator.ReportEvent(EventName, data);
}

services::WinStreakStartBonusKinds EventDuckStartBonuses::GetStartBonusKinds() {
  services::WinStreakStartBonusKinds kinds;
  // The amounts are not looked at; moves bonuses stand for no booster.
  for (const IEventDuckBonus* bonus : _config.GetBonuses(_controller.StreakProgress())) {
    if (!bonus) continue;
    // Rainbows are counted, bombs and rockets are flags: two rainbows and two bombs give rainbows
    // 2 and bomb true.
    switch (bonus->GetBonusType()) {
      case EEventDuckBonusType::Rainbow: ++kinds.rainbows; break;
      case EEventDuckBonusType::Bomb: kinds.bomb = true; break;
      case EEventDuckBonusType::Rocket: kinds.rocket = true; break;
      default: break;
    }
  }
  return kinds;
}

}  // namespace events
