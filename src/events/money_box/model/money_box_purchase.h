#pragma once
// Selling the box: the started cohort's product bought through the store; the store's
// completed purchase reaches this seller inside the purchase's one change, so the coins
// credited, the box marked bought, the history entry and the store's consumed transaction
// are all written together or not at all. A purchase a kill left open is delivered at the
// next start of a scene that sells the box.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "shop/catalogue/purchase_route.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyStorage;
}
namespace shop {
class IIAPController;
}

namespace events {

class IAccumulatedEventMoneyBoxStorage;
class IEventMoneyBoxDataProvider;
class IEventMoneyBoxStorage;

class IEventMoneyBoxPurchaseController {
 public:
  virtual ~IEventMoneyBoxPurchaseController() = default;
  // The box was bought with `coins` in it; raised before the payout, so listeners still
  // see the bought cycle.
  engine::Event<std::int32_t> OnBought;
  // The store purchase of the started cohort's product.
  virtual void Buy() = 0;
};

class EventMoneyBoxPurchaseController : public IEventMoneyBoxPurchaseController,
                                        public shop::IPurchaseSeller,
                                        public engine::IDisposable {
 public:
  EventMoneyBoxPurchaseController(economy::ICurrencyStorage& currency, app::IDateTimeProvider& dateTimeProvider,
                                  shop::IIAPController& iap, IEventMoneyBoxStorage& storage,
                                  IEventMoneyBoxDataProvider& dataProvider,
                                  IAccumulatedEventMoneyBoxStorage& accumulated);
  void Buy() override;
  std::vector<std::string> GameIds() const override;
  std::optional<shop::PurchaseGrant> Grant(const std::string& gameId) override;
  void Dispose() override;

 private:
  economy::ICurrencyStorage& _currency;
  app::IDateTimeProvider& _dateTimeProvider;
  shop::IIAPController& _iap;
  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
  IAccumulatedEventMoneyBoxStorage& _accumulated;
  shop::SellerRegistration _selling;
};

}  // namespace events
