#pragma once
// The train event's local notifications: the next launch's start, a few days before the
// stored run's end, and about half-way through it.

#include "contracts/notifications/notifications.h"

namespace app {
class IDateTimeProvider;
}
namespace contracts {
class ILocalization;
}

namespace events {

class IEventTrainDataProvider;
class IEventTrainStorage;

class EventTrainNotificationCollector : public contracts::INotificationCollector,
                                        public contracts::INotificationInitialazable {
 public:
  EventTrainNotificationCollector(IEventTrainDataProvider& data, IEventTrainStorage& storage,
                                  app::IDateTimeProvider& dateTimeProvider,
                                  contracts::INotificationDataProvider& notificationData,
                                  contracts::ILocalization& localization)
      : _data(data),
        _storage(storage),
        _dateTimeProvider(dateTimeProvider),
        _notificationData(notificationData),
        _localization(localization) {}

  bool CanCollect() const override { return _canCollect; }
  void Initialize() override { _canCollect = true; }
  // The proposals are made for the last stored run, whether it still goes on or not: the
  // scheduler drops those whose times have passed.
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;

 private:
  std::string Text(contracts::ENotificationType type) const;
  void AddStart(std::vector<contracts::NotificationInfo>& out) const;

  IEventTrainDataProvider& _data;
  IEventTrainStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  contracts::INotificationDataProvider& _notificationData;
  contracts::ILocalization& _localization;
  bool _canCollect = false;
};

}  // namespace events
