#pragma once
// The room event in time: the clock of a scene that reports the time left twice a
// second, and the local notifications of the event (the next room's start, a reminder
// some days before the end, one at half time). Both read game time only.

#include <vector>

#include "app/main_loop.h"
#include "contracts/notifications/notifications.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "events/common/ports/room_event.h"

namespace app {
class IDateTimeProvider;
}
namespace contracts {
class ILocalization;
}

namespace events {

class IEventRoomConfigProvider;
class IEventRoomStorage;

// One per scene that shows the event's time (home scene, room scene).
class EventRoomTimerController : public IEventRoomTimerController, public app::IUpdatable, public engine::IDisposable {
 public:
  static constexpr float UpdateRate = 0.5f;

  EventRoomTimerController(app::IDateTimeProvider& dateTimeProvider, IEventRoomStorage& storage)
      : _dateTimeProvider(dateTimeProvider), _storage(storage) {}

  void Start(engine::DateTime finishTime) override;
  void Stop() override;
  bool ShowsRunningRoom() const override;
  bool TimeIsOver() const override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { OnTimeLeft.Clear(); }

  bool IsStarted() const { return _isStarted; }

 private:
  app::IDateTimeProvider& _dateTimeProvider;
  IEventRoomStorage& _storage;
  float _timeGathered = 0.0f;
  engine::DateTime _finishTime = engine::DateTime::MinValue;
  bool _isStarted = false;
};

// EventRoomStart (next room's start date, when the configuration ends events at their
// window's end and the entry's rules are met), EventRoomNDaysLeft (PushNotificationMinTimeD
// days before the saved finish) and EventRoomHalfDaysLeft (EventTimeH / 2 hours before
// it). The reminders are built from the saved times alone; the scheduler drops those
// in the past.
class EventRoomNotificationCollector : public contracts::INotificationCollector,
                                       public contracts::INotificationInitialazable {
 public:
  static constexpr int HoursInDay = 24;

  EventRoomNotificationCollector(IEventRoomStorage& eventRoomStorage,
                                 contracts::INotificationDataProvider& notificationDataProvider,
                                 IEventRoomConfigProvider& configProvider, contracts::ILocalization& localization)
      : _eventRoomStorage(eventRoomStorage),
        _notificationDataProvider(notificationDataProvider),
        _configProvider(configProvider),
        _localization(localization) {}

  void Initialize() override { _canCollect = true; }
  bool CanCollect() const override { return _canCollect; }
  // In this order: start (only when due), N days left, half time.
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;

 private:
  std::string Text(contracts::ENotificationType type) const;

  IEventRoomStorage& _eventRoomStorage;
  contracts::INotificationDataProvider& _notificationDataProvider;
  IEventRoomConfigProvider& _configProvider;
  contracts::ILocalization& _localization;
  bool _canCollect = false;
};

}  // namespace events
