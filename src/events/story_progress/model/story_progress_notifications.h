#pragma once
// The story-progress event's notifications: the next dated run's start (when runs end
// with their date window), and halfway through and shortly before the end of that run and
// of the current or last one. The scheduler drops those whose time has passed.

#include <vector>

#include "contracts/notifications/notifications.h"

namespace contracts {
class ILocalization;
}

namespace events {

class IEventStoryProgressConfigProvider;
class IEventStoryProgressStorage;

class EventStoryProgressNotificationCollector : public contracts::INotificationCollector,
                                                public contracts::INotificationInitialazable {
 public:
  EventStoryProgressNotificationCollector(IEventStoryProgressConfigProvider& config,
                                          IEventStoryProgressStorage& storage,
                                          contracts::INotificationDataProvider& notificationData,
                                          contracts::ILocalization& localization)
      : _config(config), _storage(storage), _notificationData(notificationData), _localization(localization) {}

  void Initialize() override { _canCollect = true; }
  bool CanCollect() const override { return _canCollect; }
  std::vector<contracts::NotificationInfo> Collect(const contracts::NotificationAvailability& available) override;

 private:
  contracts::NotificationInfo Make(contracts::ENotificationType type, engine::DateTime fireTime, bool ignoreLimit);
  void AddRunEnd(std::vector<contracts::NotificationInfo>& out, const contracts::NotificationAvailability& available,
                 engine::DateTime end);

  IEventStoryProgressConfigProvider& _config;
  IEventStoryProgressStorage& _storage;
  contracts::INotificationDataProvider& _notificationData;
  contracts::ILocalization& _localization;
  bool _canCollect = false;
};

}  // namespace events
