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

void EventDuckAnalyticsHelper::Report(const std::string& action, contracts::AnalyticsParameters own) {
  contracts::AnalyticsParameters data = std::move(own);
  data["Action"] = action;
  // Of the other events, the chain's name and the season's keys; the streak goes last.
  contracts::WriteLiveEventKeys(_common, _others ? _others() : contracts::EventProgressHelpers{}, data,
                                contracts::ELiveEventKeys::Common | contracts::ELiveEventKeys::DuckChainName |
                                    contracts::ELiveEventKeys::BattlePass);
  data["Timer"] = _controller.GetTimeToFinish();
  TryWriteWinStreakProgress(data);
  _mediator.ReportEvent(EventName, data);
}

services::WinStreakStartBonusKinds EventDuckStartBonuses::GetStartBonusKinds() {
  services::WinStreakStartBonusKinds kinds;
  // The amounts are not looked at; moves bonuses stand for no booster.
  for (const IEventDuckBonus* bonus : _config.GetBonuses(_controller.StreakProgress())) {
    if (!bonus) continue;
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
