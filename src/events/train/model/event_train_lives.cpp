/*
 * Connects the train's stored lives to the shared lives interface and runs the refill clock. A
 * change of lives or Initialize starts a check when no life is left; from then on CustomUpdate
 * repeats it until the delay has passed and the lives are set to the configured maximum. The delay
 * and maximum are read from the data provider at each use.
 */
#include "events/train/model/event_train_lives.h"

#include "app/game_time.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_storage.h"

namespace events {

std::int32_t EventTrainLivesRecord::Lives() const { return _storage.Lives(); }
void EventTrainLivesRecord::SetLives(std::int32_t value) { _storage.SetLives(value); }
void EventTrainLivesRecord::SetLastLoseLiveTime(engine::DateTime value) { _storage.SetLastLoseLiveTime(value); }
std::int32_t EventTrainLivesRecord::MaxLives() const { return _data.GetData().MaxHealth(); }

EventTrainHealthRestoreController::EventTrainHealthRestoreController(IEventTrainStorage& storage,
                                                                     app::IDateTimeProvider& dateTimeProvider,
                                                                     IEventTrainDataProvider& data)
    : _storage(storage), _dateTimeProvider(dateTimeProvider), _data(data) {
  _livesChanged = _storage.OnliveChanged.Subscribe([this] { OnLivesChanged(); });
}

void EventTrainHealthRestoreController::OnLivesChanged() {
  // A running count is not stopped by lives bought: it ends with its own refill.
  if (_storage.Lives() < 1) Check();
}

// With a 30 minute delay and the last life lost at 12:00, a check at 12:10 reports 20 minutes
// left. At exactly 12:30 it still reports zero; the first check after that refills.
void EventTrainHealthRestoreController::Check() {
  const engine::DateTime refill = _storage.LastLoseLiveTime().AddMinutes(_data.GetData().HealthRestorationDelayM());
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  if (refill < now) {
    _isTimerStarted = false;
    _storage.SetLives(_data.GetData().MaxHealth());
    return;
  }
  if (!_isTimerStarted) {
    _isTimerStarted = true;
    OnTimerStarted.Raise();
  }
  OnTimeLeft.Raise(refill - now);
}

void EventTrainHealthRestoreController::CustomUpdate(float deltaTime) {
  if (!_isTimerStarted) return;
  _timeToUpdate += deltaTime;
  if (_timeToUpdate < UpdateRate) return;
  // The excess is dropped, so checks are at least UpdateRate apart: frames of 0.2 s give one every
  // 0.6 s.
  _timeToUpdate = 0.0f;
  Check();
}

void EventTrainHealthRestoreController::Dispose() {
  _livesChanged.Reset();
  OnTimeLeft.Clear();
  OnTimerStarted.Clear();
}

}  // namespace events
