#pragma once
// The double-coins event's analytics: "CoinsBonus" on the report of a purchase whose
// coins were multiplied, and "CoinsBonusEvent" when a run starts, its timer runs out,
// its window opens and its button leads to the shop.

#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "contracts/analytics/coins_bonus.h"
#include "engine/core/event.h"

namespace app {
class IDateTimeProvider;
}
namespace shop {
class IShopBuyingController;
}

namespace events {

class IEventDoubleCoinsConfigProvider;
class IEventDoubleCoinsController;
class IEventDoubleCoinsStorage;

// "CoinsBonus" = the multiplier, once, on the report of the purchase the shop last
// announced as multiplied.
class IEventDoubleCoinsAnalyticsHelper : public contracts::IPurchaseCoinsBonusAnalyticsHelper {};

class EventDoubleCoinsAnalyticsHelper : public IEventDoubleCoinsAnalyticsHelper, public engine::IDisposable {
 public:
  EventDoubleCoinsAnalyticsHelper(IEventDoubleCoinsConfigProvider& config, shop::IShopBuyingController& buying);
  void WriteCoinsBonus(const std::string& purchaseId, contracts::AnalyticsParameters& data) override;
  void Dispose() override { _changedItems.Reset(); }

 private:
  IEventDoubleCoinsConfigProvider& _config;
  engine::Subscription _changedItems;
  std::string _purchaseId;
};

class IEventDoubleCoinsAnalyticsTracker {
 public:
  virtual ~IEventDoubleCoinsAnalyticsTracker() = default;
};

class EventDoubleCoinsAnalyticsTracker : public IEventDoubleCoinsAnalyticsTracker, public engine::IDisposable {
 public:
  static constexpr const char* EventName = "CoinsBonusEvent";
  EventDoubleCoinsAnalyticsTracker(contracts::IAnalyticsMediator& mediator, IEventDoubleCoinsStorage& storage,
                                   contracts::ICommonAnalyticsHelper& common, app::IDateTimeProvider& dateTimeProvider,
                                   IEventDoubleCoinsController& controller,
                                   std::vector<contracts::IEventProgressAnalyticsHelper*> events);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Report(contracts::AnalyticsParameters data);
  void WriteIdenticalData(contracts::AnalyticsParameters& data);

  contracts::IAnalyticsMediator& _mediator;
  IEventDoubleCoinsStorage& _storage;
  contracts::ICommonAnalyticsHelper& _common;
  app::IDateTimeProvider& _dateTimeProvider;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
