#pragma once
// The one door to real-money purchases and store prices, for the whole run. A completed
// purchase is handed to every seller inside one change of the saved records: the
// seller's grant, the purchase-history entry and the end of the store's transaction are
// written together, so a kill leaves all of them or none, and a purchase left open is
// delivered again (once) at the next start. The history entry is written here, once for
// every seller, priced from the catalogue.

#include <functional>
#include <string>

#include "config/config_database.h"
#include "engine/core/event.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/catalogue/store.h"
#include "storage/offer_type.h"

namespace app {
class IDateTimeProvider;
}
namespace contracts {
class ILocalization;
}
namespace storage {
class IPlayerPurchaseHistoryStorage;
class IStorageTransactions;
}  // namespace storage

namespace shop {

// A granted purchase as its analytics see it.
struct PurchasedProduct {
  // The store product id, as the catalogue lists it.
  std::string ProductId;
  // The store's currency code of the product's local price ("USD").
  std::string CurrencyCode;
  std::string Receipt;
};

// What the seller calls once it granted a purchase, with the kind of offer the purchase's
// history entry records (None for a plain product).
using PurchaseConfirm = std::function<void(storage::EOfferType)>;

class IIAPController {
 public:
  virtual ~IIAPController() = default;
  // The game id of the purchase and the confirmation the seller calls once it granted it.
  // The game id is what the purchase history records the purchase as.
  engine::Event<const std::string&, const PurchaseConfirm&> OnPurchaseSucceed;
  engine::Event<bool> OnInitializedComplete;
  engine::Event<bool> OnConnectionStateChanged;
  // The player cancelled in the store's dialog (the scene opens PurchaseCanceled).
  engine::Event<const std::string&> OnPurchaseCanceled;
  // Once a seller granted a purchase: the product and whether it was a test purchase.
  engine::Event<const PurchasedProduct&, bool> OnPurchaseCompleted;
  // A purchase that ended without a grant: the store product id and the name of how it
  // ended ("Cancelled", "Failed").
  engine::Event<const std::string&, const std::string&> OnPurchaseFailed;

  virtual void TryProductPurchase(const std::string& gameId, const std::string& storeId) = 0;
  virtual PriceModel GetPrice(const std::string& productId) const = 0;
  // Hands every approved purchase the store still holds open to the sellers of the scene.
  virtual void DeliverUnfinished() = 0;
};

class IAPController : public IIAPController,
                      public config::IAfterConfigDatabaseInitializable,
                      public engine::IDisposable {
 public:
  IAPController(IStoreService& store, ISKUDataProvider& skuDataProvider, contracts::ILocalization& localization,
                storage::IStorageTransactions& transactions, storage::IPlayerPurchaseHistoryStorage& purchaseHistory,
                app::IDateTimeProvider& dateTimeProvider);

  // Registers the catalogue's products with the store.
  void Initialize() override;
  void TryProductPurchase(const std::string& gameId, const std::string& storeId) override;
  PriceModel GetPrice(const std::string& productId) const override;
  void DeliverUnfinished() override;
  void Dispose() override;

 private:
  void Deliver(const StoreTransaction& transaction);
  void OnEnded(const std::string& productId, EStorePurchaseEnd end);

  IStoreService& _store;
  ISKUDataProvider& _skuDataProvider;
  contracts::ILocalization& _localization;
  storage::IStorageTransactions& _transactions;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistory;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::SubscriptionBag _storeEvents;
};

}  // namespace shop
