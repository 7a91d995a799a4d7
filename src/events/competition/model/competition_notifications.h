#pragma once
// The competition's five local notifications: the next run's start, a possible change
// of place, two and one day before the end, and the end of the score calculation.
// Asked when the game pauses or quits; everything comes from the saved record, the
// configuration and the clock at that moment.

#include <string>
#include <vector>

#include "contracts/notifications/notifications.h"

namespace app {
class IDateTimeProvider;
}
namespace contracts {
class ILocalization;
}

namespace events {

class IEventCompetitionConfigProvider;
class IEventCompetitionStorage;

class EventCompetitionNotificationCollector : public contracts::INotificationCollector,
                                              public contracts::INotificationInitialazable {
 public:
  // Places from the twentieth on get no place-change notification.
  static constexpr int PlaceChangeLimit = 19;

  EventCompetitionNotificationCollector(app::IDateTimeProvider& clock, IEventCompetitionConfigProvider& config,
                                        IEventCompetitionStorage& storage,
                                        contracts::INotificationDataProvider& notificationData,
                                        contracts::ILocalization& localization)
      : _clock(clock),
        _config(config),
        _storage(storage),
        _notificationData(notificationData),
        _localization(localization) {}

  void Initialize() override { _canCollect = true; }
  bool CanCollect() const override { return _canCollect; }
  // A notification not wanted comes with the largest date as its fire time, which the
  // service drops.
  std::vector<contracts::NotificationInfo> Collect(const contracts::NotificationAvailability& available) override;

 private:
  contracts::NotificationInfo Make(contracts::ENotificationType type, engine::DateTime fireTime) const;

  app::IDateTimeProvider& _clock;
  IEventCompetitionConfigProvider& _config;
  IEventCompetitionStorage& _storage;
  contracts::INotificationDataProvider& _notificationData;
  contracts::ILocalization& _localization;
  bool _canCollect = false;
};

}  // namespace events
