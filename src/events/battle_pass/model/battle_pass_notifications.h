#pragma once
// The season's local notifications: the next season's start, the middle of the current
// one, a few days before its end and its end. The notification controller filters,
// shifts and schedules what this proposes.

#include <vector>

#include "contracts/notifications/notifications.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace app {
class IDateTimeProvider;
}
namespace contracts {
class ILocalization;
}

namespace events {

class BattlePassNotificationCollector : public contracts::INotificationCollector,
                                        public contracts::INotificationInitialazable {
 public:
  BattlePassNotificationCollector(IBattlePassConfigProvider& config, IBattlePassStorage& storage,
                                  app::IDateTimeProvider& clock,
                                  contracts::INotificationDataProvider& notificationDataProvider,
                                  contracts::ILocalization& localization)
      : _configProvider(config),
        _battlePassStorage(storage),
        _timeProvider(clock),
        _notificationDataProvider(notificationDataProvider),
        _localization(localization) {}

  bool CanCollect() const override { return _canCollect; }
  void Initialize() override { _canCollect = true; }
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;

 private:
  std::string GetText(contracts::ENotificationType type);
  bool CreateStartPush(contracts::NotificationInfo& out);
  // The pushes of a season's course, from its saved start and finish.
  contracts::NotificationInfo CreateHalfDaysLeftPush(engine::DateTime begin, engine::DateTime finish);
  contracts::NotificationInfo CreateNDaysLeftPush(engine::DateTime finish);
  contracts::NotificationInfo CreateFinishPush(engine::DateTime finish);

  IBattlePassConfigProvider& _configProvider;
  IBattlePassStorage& _battlePassStorage;
  app::IDateTimeProvider& _timeProvider;
  contracts::INotificationDataProvider& _notificationDataProvider;
  contracts::ILocalization& _localization;
  bool _canCollect = false;
};

}  // namespace events
