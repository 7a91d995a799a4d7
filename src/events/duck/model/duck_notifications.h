#pragma once
// The duck event's notifications: the next dated run's start, and two days and one day
// before the current or last run ends. The scheduler drops those whose time has passed.

#include <vector>

#include "contracts/notifications/notifications.h"

namespace contracts {
class ILocalization;
}

namespace events {

class IEventDuckConfigProvider;
class IEventDuckStateStorage;

class EventDuckNotificationCollector : public contracts::INotificationCollector,
                                       public contracts::INotificationInitialazable {
 public:
  EventDuckNotificationCollector(IEventDuckConfigProvider& config, IEventDuckStateStorage& storage,
                                 contracts::INotificationDataProvider& notificationData,
                                 contracts::ILocalization& localization)
      : _config(config), _storage(storage), _notificationData(notificationData), _localization(localization) {}

  void Initialize() override { _canCollect = true; }
  bool CanCollect() const override { return _canCollect; }
  std::vector<contracts::NotificationInfo> Collect(const contracts::NotificationAvailability& available) override;

 private:
  contracts::NotificationInfo Make(contracts::ENotificationType type, engine::DateTime fireTime, bool ignoreLimit);

  IEventDuckConfigProvider& _config;
  IEventDuckStateStorage& _storage;
  contracts::INotificationDataProvider& _notificationData;
  contracts::ILocalization& _localization;
  bool _canCollect = false;
};

}  // namespace events
