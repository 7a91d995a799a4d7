/*
 * Raises the time left of the event for a scene and builds the event's local notifications. Start
 * arms the clock with a finish time, CustomUpdate then reports the difference to now, and Stop
 * ends the reports. The collector shares no state with the clock: each Collect reads the saved
 * times and the configuration anew.
 */
#include "events/room/model/event_room_clock.h"

#include <string>

#include "app/game_time.h"
#include "contracts/localization/localization.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"

namespace events {

using contracts::ENotificationType;
using contracts::NotificationInfo;

// ---- clock ----

void EventRoomTimerController::Start(engine::DateTime finishTime) {
  _finishTime = finishTime;
  _isStarted = true;
}

void EventRoomTimerController::Stop() {
  // Listeners get a last zero from here, since CustomUpdate raises nothing once the flag is down.
  OnTimeLeft.Raise(engine::TimeSpan::Zero);
  _isStarted = false;
}

// Also true when no shown room is stored, because CurrentEventRoomId then falls back to the
// running one.
bool EventRoomTimerController::ShowsRunningRoom() const {
  return _storage.EventRoomId() == _storage.CurrentEventRoomId();
}

bool EventRoomTimerController::TimeIsOver() const {
  // A finish equal to now already counts as over; without a started event the answer is false.
  return _storage.IsStarted() && _storage.EventFinishTime() <= _dateTimeProvider.GetCurrentTime();
}

void EventRoomTimerController::CustomUpdate(float deltaTime) {
  if (!_isStarted) return;
  _timeGathered += deltaTime;
  if (_timeGathered < UpdateRate) return;
  // The surplus is dropped, not carried over: with frames of 0.2 s the report comes at 0.6 s, and
  // one long frame gives one report.
  _timeGathered = 0.0f;
  OnTimeLeft.Raise(_finishTime - _dateTimeProvider.GetCurrentTime());
}

// ---- notifications ----

std::string EventRoomNotificationCollector::Text(ENotificationType type) const {
  return _localization.Get(_notificationDataProvider.GetLocalizationKey(type));
}

std::vector<NotificationInfo> EventRoomNotificationCollector::Collect(
    const contracts::NotificationAvailability& getNotificationAvailability) {
  std::vector<NotificationInfo> result;
  if (!getNotificationAvailability) return result;

  if (getNotificationAvailability(ENotificationType::EventRoomStart) && _configProvider.TriggerDate() == 1) {
    const engine::DateTime start = _configProvider.GetNextLaunchData();
    if (_configProvider.CheckSendStartEventNotification(start))
      result.push_back({ENotificationType::EventRoomStart, start, engine::DateTime::MaxValue, false,
                        Text(ENotificationType::EventRoomStart)});
  }

  const engine::DateTime begin = _eventRoomStorage.EventStartTime();
  const engine::DateTime finish = _eventRoomStorage.EventFinishTime();
  // MinValue stands for a time that is not set. A start notification collected above is still
  // returned.
  if (begin == engine::DateTime::MinValue || finish == engine::DateTime::MinValue) return result;

  if (getNotificationAvailability(ENotificationType::EventRoomNDaysLeft)) {
    const std::int32_t hours = _configProvider.PushNotificationMinTimeD() * HoursInDay;
    const engine::DateTime fire = finish.Add(-engine::TimeSpan::FromHours(hours));
    const std::string days = std::to_string(static_cast<std::int64_t>((finish - fire).TotalDays()));
    std::string text = Text(ENotificationType::EventRoomNDaysLeft);
    static constexpr std::string_view kDays = "{Days}";
    // The search resumes behind the inserted number. With 2 days, fire lies 48 hours before finish
    // and each {Days} becomes 2.
    for (auto at = text.find(kDays); at != std::string::npos; at = text.find(kDays, at + days.size()))
      text.replace(at, kDays.size(), days);
    result.push_back({ENotificationType::EventRoomNDaysLeft, fire, finish, false, std::move(text)});
  }

  if (getNotificationAvailability(ENotificationType::EventRoomHalfDaysLeft)) {
    // Integer division: 49 hours give 24.
    const std::int32_t halfHours = _configProvider.EventTimeH() / 2;
    result.push_back({ENotificationType::EventRoomHalfDaysLeft, finish.Add(-engine::TimeSpan::FromHours(halfHours)),
                      engine::DateTime::MaxValue, false, Text(ENotificationType::EventRoomHalfDaysLeft)});
  }
  return result;
}

}  // namespace events
