/*
 * Picks the launch a run can use, names the run's current level and reports when its time is up.
 * The timer raises the time left at intervals, the over notifier takes that as a cue to check the
 * stored finish, and the mediator merges the notifiers' state changes into one event.
 */
#include "events/train/model/event_train_state.h"

#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_storage.h"

namespace events {

const LaunchParamsData* EventTrainInfoProvider::GetConditionsAvailableEvent() {
  // The first launch whose conditions hold wins, so list order is priority. The pointer refers
  // into the provider's data and must not be kept past a reload of it.
  for (const auto& launch : _data.GetData().LaunchParamDatas()) {
    const config::ConditionDataList* held = nullptr;
    if (_conditions.CheckConditions(launch.ConditionDatas(), held)) return &launch;
  }
  return nullptr;
}

const LaunchParamsData* EventTrainInfoProvider::GetAnyEvent() {
  const auto& launches = _data.GetData().LaunchParamDatas();
  return launches.empty() ? nullptr : &launches.front();
}

// Numbers start at 1 while names are indexed from 0: progress 2 is level number 3 and name
// levels[2].
std::int32_t EventTrainLevelNameProvider::GetLevelNumber() { return _storage.Progress() + 1; }

std::string EventTrainLevelNameProvider::GetLevelName() {
  const auto* levels = _storage.Levels();
  const std::int32_t progress = _storage.Progress();
  // Once all levels are won, progress equals the list size and the name is empty.
  if (!levels || progress < 0 || progress >= static_cast<std::int32_t>(levels->size())) return {};
  return (*levels)[static_cast<std::size_t>(progress)];
}

const char* TrainEventStateName(ETrainEventState state) {
  switch (state) {
    case ETrainEventState::Undefined: return "Undefined";
    case ETrainEventState::Start: return "Start";
    case ETrainEventState::Timeout: return "Timeout";
    case ETrainEventState::Finish: return "Finish";
  }
  return "";
}

void EventTrainTimerController::Start(engine::DateTime finishTime) {
  _finishTime = finishTime;
  _isStarted = true;
}

void EventTrainTimerController::Stop() {
  // Listeners get a last zero even though the run's time may not be up.
  OnTimeLeft.Raise(engine::TimeSpan::Zero);
  _isStarted = false;
}

void EventTrainTimerController::CustomUpdate(float deltaTime) {
  if (!_isStarted) return;
  _timeToUpdate += deltaTime;
  if (_timeToUpdate < UpdateRate) return;
  _timeToUpdate = 0.0f;
  // Goes negative after the finish and keeps being raised until Stop.
  OnTimeLeft.Raise(_finishTime - _dateTimeProvider.GetCurrentTime());
}

void EventTrainTimerController::Dispose() {
  OnTimeLeft.Clear();
  OnTimerRemoved.Clear();
}

EventTrainStateMediator::EventTrainStateMediator(std::vector<IEventTrainStateNotifier*> notifiers) {
  for (auto* notifier : notifiers)
    _subscriptions += notifier->OnEventStateChanged.Subscribe([this](ETrainEventState state) {
      // Undefined is never passed on, so subscribers see only real states.
      if (state != ETrainEventState::Undefined) OnEventStateChanged.Raise(state);
    });
}

EventTrainOverNotifier::EventTrainOverNotifier(IEventTrainTimerController& timer, IEventTrainStorage& storage,
                                               app::IDateTimeProvider& dateTimeProvider)
    : _storage(storage), _dateTimeProvider(dateTimeProvider) {
  _timeLeft = timer.OnTimeLeft.Subscribe([this](engine::TimeSpan) {
    // The time is worked out from storage because the zero sent by Stop does not prove the run
    // ended. Exactly zero left is not over yet.
    if (!_storage.IsStarted() || _storage.FinishTime() - _dateTimeProvider.GetCurrentTime() >= engine::TimeSpan::Zero)
      return;
    // Unsubscribing before the raise makes Timeout a single report per notifier.
    _timeLeft.Reset();
    OnEventStateChanged.Raise(ETrainEventState::Timeout);
  });
}

}  // namespace events
