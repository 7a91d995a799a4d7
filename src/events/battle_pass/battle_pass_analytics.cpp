/*
 * Writes the season's keys into analytics records; each writer returns before touching the record
 * while no season runs, so such records gain none of these keys.
 */
#include "events/battle_pass/battle_pass_analytics.h"

#include <algorithm>
#include <cstdio>

#include "app/game_time.h"

namespace events {

namespace {
contracts::AnalyticsValue TextOrNone(const std::optional<std::string>& value) {
  if (!value) return std::monostate{};
  return *value;
}
}  // namespace

void EventBattlePassAnalyticsHelper::WriteWindowData(contracts::AnalyticsParameters& data) {
  if (!_storage.IsRunning()) return;
  data["CurrentWindow"] = TextOrNone(_currentWindow);
  data["PreviousWindow"] = TextOrNone(_previousWindow);
}

void EventBattlePassAnalyticsHelper::WriteEventProgress(contracts::AnalyticsParameters& data) {
  if (!_storage.IsRunning()) return;
  data["BattlePassPoints"] = std::to_string(_storage.ReceivedScores());
  // A complete pass counts one stage past its step: step 4 is written as "4", or "5" once
  // complete.
  data["BattlePassStage"] = std::to_string(_storage.CurrentStep() + (_storage.IsComplete() ? 1 : 0));
}

void EventBattlePassAnalyticsHelper::WriteEventInfo(contracts::AnalyticsParameters& data) {
  if (!_storage.IsRunning()) return;
  data["TypeBattlePassPoints"] = static_cast<std::int64_t>(EBattlePassPointsType::WinCoreGame);
  data["TicketBought"] = std::string(_storage.IsPremiumActive() ? "True" : "False");
  const engine::DateTime now = _clock.GetCurrentTime();
  // Before the start date the two keys above are already written and Timer alone is left out.
  if (now < _storage.StartDate()) return;
  char text[40];
  // Past the finish this gives "0", not a negative time.
  std::snprintf(text, sizeof text, "%.15g", std::max(0.0, (_storage.FinishDate() - now).TotalSeconds()));
  data["Timer"] = std::string(text);
}

}  // namespace events
