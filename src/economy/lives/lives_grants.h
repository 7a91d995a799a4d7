#pragma once
// Granting infinite lives as a reward, and the notification that the lives are full.

#include <functional>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "contracts/notifications/notifications.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/health_config.h"
#include "economy/lives/health_state_storage.h"

namespace contracts {
class ILocalization;
}

namespace economy {

// Currency InfiniteLife: the amount is minutes, added after any infinite lives that
// still run; the lives are filled. The InfiniteLife balance is not touched.
class InfiniteLifeObtainBehaviour : public ICurrencyBehaviourModel {
 public:
  InfiniteLifeObtainBehaviour(IHealthStateStorage& stateStorage, IHealthConfigProvider& configProvider,
                              ICurrencyStorage& currencyStorage, app::IDateTimeProvider& dateTimeProvider,
                              ICurrencyToViewFormatter& currencyToViewFormatter)
      : _stateStorage(stateStorage),
        _configProvider(configProvider),
        _currencyStorage(currencyStorage),
        _dateTimeProvider(dateTimeProvider),
        _currencyToViewFormatter(currencyToViewFormatter) {}

  ECurrencyType CurrencyType() const override { return ECurrencyType::InfiniteLife; }
  ECurrencyTimeType CurrencyTimeType() const override { return ECurrencyTimeType::Unlimited; }
  void ExecuteObtain(const CurrencyItemData& itemData, std::function<void()> onCallback) override;
  std::string GetFormattedData(const CurrencyItemData& itemData) override;

 private:
  IHealthStateStorage& _stateStorage;
  IHealthConfigProvider& _configProvider;
  ICurrencyStorage& _currencyStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  ICurrencyToViewFormatter& _currencyToViewFormatter;
};

// Announces when the lives will be full again.
class LivesFullNotificationCollector : public contracts::INotificationCollector,
                                       public contracts::INotificationInitialazable {
 public:
  LivesFullNotificationCollector(IHealthStateStorage& stateStorage, IHealthConfigProvider& configProvider,
                                 ICurrencyStorage& currencyStorage, contracts::ILocalization& localization,
                                 contracts::INotificationDataProvider& notificationDataProvider)
      : _stateStorage(stateStorage),
        _configProvider(configProvider),
        _currencyStorage(currencyStorage),
        _localization(localization),
        _notificationDataProvider(notificationDataProvider) {}

  bool CanCollect() const override { return _canCollect; }
  void Initialize() override { _canCollect = true; }
  // At most one: nothing at the maximum or when the player does not allow it.
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;

 private:
  IHealthStateStorage& _stateStorage;
  IHealthConfigProvider& _configProvider;
  ICurrencyStorage& _currencyStorage;
  contracts::ILocalization& _localization;
  contracts::INotificationDataProvider& _notificationDataProvider;
  bool _canCollect = false;
};

}  // namespace economy
