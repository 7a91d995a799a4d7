/*
 * Carries the console's requests to the controller, the configuration and the storage, and turns
 * their present values into text. No value is cached here, so a text asked for after a change
 * shows the new state. The setters pass their number through one shared check before they touch
 * anything.
 */
#include "events/duck/debug/duck_debug.h"

#include "engine/core/date_time.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_storage.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace events {

namespace {

// The optional is tested first, so an empty one is not dereferenced. Zero passes: 0 is accepted,
// -1 is not.
bool Accepted(std::optional<std::int32_t> value) { return value && *value >= 0; }

}  // namespace

void EventDuckDebugModel::ForceStartEvent() { _controller.ForceStartDebug(); }

void EventDuckDebugModel::ForceEndEvent() { _controller.ForceStop(); }

std::string EventDuckDebugModel::SwitchIgnoreLevelConditions() {
  _debugStorage.SetIsIgnoreEventDuckLevelCondition(!_debugStorage.IsIgnoreEventDuckLevelCondition());
  // Read back from the storage after the write, so the text shows the flag as stored.
  return IgnoreLevelConditionsText();
}

std::string EventDuckDebugModel::IgnoreLevelConditionsText() const {
  return _debugStorage.IsIgnoreEventDuckLevelCondition() ? "True" : "False";
}

std::string EventDuckDebugModel::UnlockLevelText() const { return std::to_string(_config.GetRequiredPlayerLevel()); }

std::string EventDuckDebugModel::EventTimeText() const {
  // Ticks become fractional minutes and the cast drops the fraction: 90 seconds left are 1.5
  // minutes and show as "1".
  const auto minutes =
      static_cast<std::int64_t>(engine::TimeSpan::FromTicks(_controller.GetTimeToFinish()).TotalMinutes());
  return std::to_string(minutes);
}

std::string EventDuckDebugModel::LevelStreakText() const { return std::to_string(_storage.StreakProgress()); }

std::string EventDuckDebugModel::WinsForProgressText() const {
  return std::to_string(_config.RequiredWinsForStreakProgress());
}

std::string EventDuckDebugModel::StreakRegressText() const { return std::to_string(_config.StreakRegressPerFail()); }

void EventDuckDebugModel::SetEventTime(std::optional<std::int32_t> minutes) {
  if (Accepted(minutes)) _controller.SetEventFinishTimeDebug(*minutes);
}

void EventDuckDebugModel::SetLevelStreak(std::optional<std::int32_t> streak) {
  // Goes straight to the saved record, past the controller, so no win or loss rule is applied on
  // the way.
  if (Accepted(streak)) _storage.SetStreakProgress(*streak);
}

void EventDuckDebugModel::SetWinsForProgress(std::optional<std::int32_t> wins) {
  if (Accepted(wins)) _config.SetRequiredWinsForStreakProgressDebug(*wins);
}

void EventDuckDebugModel::SetStreakRegress(std::optional<std::int32_t> regress) {
  if (Accepted(regress)) _config.SetStreakRegressPerFailDebug(*regress);
}

}  // namespace events
