/*
 * Keeps the duck event's run and streak in the saved record and moves them with wins, losses and
 * time. Wins are counted and turned into streak steps by ConvertWins, while losses go through
 * CountDefeat, either at once or later from a reserve flag. Both count only while GetRemainingTime
 * is positive, so the stored finish time decides what still matters. Changes of several values
 * that belong together are made inside one change scope.
 */
#include "events/duck/model/duck_controller.h"

#include <algorithm>

#include "app/game_time.h"
#include "engine/core/date_time.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_storage.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"

namespace events {

EventDuckController::EventDuckController(IEventDuckConfigProvider& config, IEventDuckStateStorage& storage,
                                         storage::IPlayerProgressStorage& playerProgress,
                                         storage::IDebugConsoleStorage& debugStorage,
                                         app::IDateTimeProvider& dateTimeProvider,
                                         storage::IStorageTransactions& transactions)
    : _config(config),
      _storage(storage),
      _playerProgress(playerProgress),
      _debugStorage(debugStorage),
      _dateTimeProvider(dateTimeProvider),
      _transactions(transactions) {
  _configTaken = _config.OnInitialized.Subscribe([this] {
    // Dropping the subscription first makes this a one-time step: records taken later do not come
    // back here. The reserve waits for the configuration because the loss depends on its regress
    // and required level.
    _configTaken.Reset();
    ApplyReservedDefeat();
  });
}

bool EventDuckController::LevelGateClosed() const {
  if (_debugStorage.IsIgnoreEventDuckLevelCondition()) return false;
  return _playerProgress.Level() < _config.GetRequiredPlayerLevel();
}

std::int32_t EventDuckController::StreakProgress() const {
  if (!(_storage.EventFinishTime() > _dateTimeProvider.GetCurrentTime())) return 0;
  // The first run is exempt from the level gate here; from the second on, a closed gate hides the
  // streak without erasing the stored value.
  if (_storage.FirstStartCount() > 1 && LevelGateClosed()) return 0;
  return std::min(_storage.StreakProgress(), _config.MaxStreakProgress());
}

bool EventDuckController::IsShowPanelAfterCompleteEvent() const { return _storage.IsShowPanelAfterCompleteEvent(); }

float EventDuckController::GetRemainingTime() const {
  if (LevelGateClosed()) return 0.0f;
  return static_cast<float>(engine::TimeSpan::FromTicks(GetTimeToFinish()).TotalSeconds());
}

std::int64_t EventDuckController::GetTimeToFinish() const {
  return std::max<std::int64_t>(0, (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).Ticks());
}

void EventDuckController::InitCoreReservedStreakProgress() {
  // Time is measured in ticks without the level gate, so a closed gate alone does not clear the
  // reserved index.
  if (GetTimeToFinish() < 1) {
    _storage.SetIsShowPanelAfterCompleteEvent(false);
    _storage.SetCoreReservedStreakProgress(0);
    return;
  }
  _storage.SetIsShowPanelAfterCompleteEvent(true);
  _storage.SetCoreReservedStreakProgress(_storage.StreakProgress());
}

std::int32_t EventDuckController::GetCoreReservedStreakProgress() const {
  return _storage.CoreReservedStreakProgress();
}

std::int32_t EventDuckController::PredictStreakProgressOnFail() const {
  const std::int32_t regress = _config.StreakRegressPerFail();
  // A negative regress means losing the whole streak, not gaining steps. Otherwise the result
  // stops at 0: streak 2 with regress 3 gives 0.
  if (regress < 0) return 0;
  return std::max(0, _storage.StreakProgress() - regress);
}

void EventDuckController::ConvertWins() {
  // At least 1, since the value is used as a divisor. With 3 wins required, 7 counted, streak 2
  // and ceiling 5, two steps are made, one win stays counted and the streak becomes 4. With
  // ceiling 3 it becomes 3 and the surplus step is lost.
  const std::int32_t required = std::max(1, _config.RequiredWinsForStreakProgress());
  const std::int32_t steps = _storage.VictoryLevelCount() / required;
  _storage.SetVictoryLevelCount(_storage.VictoryLevelCount() % required);
  _previousStrikeProgress = _storage.StreakProgress();
  const std::int32_t next = std::min(_storage.StreakProgress() + steps, _config.MaxStreakProgress());
  _nextStrikeProgressReached = next != _storage.StreakProgress();
  _storage.SetStreakProgress(next);
}

void EventDuckController::HandleLevelVictory() {
  if (GetRemainingTime() <= 0.0f) return;
  // The count, the step it makes and the reserve it settles are one change.
  const storage::ChangeScope change = _transactions.Begin();
  // A win settles the level, so a loss reserved for it must not be applied later.
  _storage.SetIsPausedDefeat(false);
  _storage.SetVictoryLevelCount(_storage.VictoryLevelCount() + 1);
  ConvertWins();
}

// Opens no change scope of its own; the callers hold one. Without time left, or with the level
// gate closed, nothing changes.
void EventDuckController::CountDefeat() {
  if (GetRemainingTime() <= 0.0f) return;
  // Wins gathered towards the next step are lost too, even when the streak is already 0.
  _storage.SetVictoryLevelCount(0);
  const std::int32_t next = PredictStreakProgressOnFail();
  _storage.SetStreakProgress(next);
  _storage.SetCoreReservedStreakProgress(next);
  _previousStrikeProgress = next;
  _nextStrikeProgressReached = false;
}

void EventDuckController::HandleLevelDefeat() {
  const storage::ChangeScope change = _transactions.Begin();
  CountDefeat();
  // The loss is counted now: a reserve held for it must not count it a second time.
  _storage.SetIsPausedDefeat(false);
}

// Only the flag is saved here; the streak moves when the reserve is applied or a new run settles
// it.
void EventDuckController::ReserveLevelDefeat(bool value) { _storage.SetIsPausedDefeat(value); }

void EventDuckController::ApplyReservedDefeat() {
  if (!_storage.IsPausedDefeat()) return;
  const storage::ChangeScope change = _transactions.Begin();
  CountDefeat();
  _storage.SetIsPausedDefeat(false);
}

bool EventDuckController::TryStartNewEvent(bool forceTimeSpan, bool customFirstStart) {
  // An empty identifier means no run was stored, so one starts at once. Otherwise the configured
  // window must differ from the stored one, and the old run must end no later than the new window
  // starts.
  if (!_storage.EventDateId().empty()) {
    if (_storage.EventDateId() == _config.GetEventDateId()) return false;
    if (_storage.EventFinishTime() > _config.GetStartDate()) return false;
  }
  StartNewEvent(forceTimeSpan, customFirstStart);
  return true;
}

void EventDuckController::StartNewEvent(bool forceTimeSpan, bool customFirstStart) {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // A start is one change: a kill leaves the old run or the new one, never half of each.
  const storage::ChangeScope change = _transactions.Begin();
  _storage.SetStreakProgress(_config.StartDuckPosition());
  _previousStrikeProgress = 0;
  _storage.SetVictoryLevelCount(0);
  _nextStrikeProgressReached = false;
  _storage.SetEventStartTime(now);
  _storage.SetEventDateId(_config.GetEventDateId());
  _storage.SetIsRunning(true);
  _storage.SetFirstStartCount(_storage.FirstStartCount() + 1);
  // This path ends here: the start index is not capped, a reserved loss stays in place, and the
  // length comes from EventTimeH whatever TriggerDate says.
  if (customFirstStart) {
    _storage.SetEventFinishTime(now.AddHours(_config.EventTimeH()));
    return;
  }
  // The window's finish is used only when TriggerDate is 1 and no time span is forced; with
  // EventTimeH at 72 the other runs end 72 hours from now.
  const engine::DateTime end =
      _config.TriggerDate() != 1 || forceTimeSpan ? now.AddHours(_config.EventTimeH()) : _config.GetFinishDate();
  _storage.SetStreakProgress(std::min(_storage.StreakProgress(), _config.MaxStreakProgress()));
  // The last run's finish is still stored: its reserve counts only if it had time left.
  if (_storage.IsPausedDefeat()) {
    CountDefeat();
    _storage.SetIsPausedDefeat(false);
  }
  // The win count is 0 here, so no step is made; the call sets the previous index to the one the
  // run starts with.
  ConvertWins();
  // Written last because CountDefeat above still reads the old finish time.
  _storage.SetEventFinishTime(end);
}

void EventDuckController::ForceStop() {
  const storage::ChangeScope change = _transactions.Begin();
  // A finish equal to now already counts as over, so the streak reads 0 at once although its
  // stored value remains.
  _storage.SetEventFinishTime(_dateTimeProvider.GetCurrentTime());
  _storage.SetIsRunning(false);
}

// Skips the checks of TryStartNewEvent, so a run in progress is replaced.
void EventDuckController::ForceStartDebug() { StartNewEvent(true, true); }

void EventDuckController::SetEventFinishTimeDebug(std::int32_t eventTimeMinutes) {
  _storage.SetEventFinishTime(_dateTimeProvider.GetCurrentTime().AddMinutes(eventTimeMinutes));
}

}  // namespace events
