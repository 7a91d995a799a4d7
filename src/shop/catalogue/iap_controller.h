#pragma once
// The one door to real-money purchases and store prices, for the whole run. A completed
// purchase goes to the one seller registered for its game id inside one change of the
// saved records: the seller's grant, the purchase-history entry and the end of the
// store's transaction are written together, so a kill leaves all of them or none, and a
// purchase left open is delivered again (once) at the next start. The history entry is
// written here, once for every seller, priced from the catalogue.

#include <functional>
#include <string>

#include "config/config_database.h"
#include "engine/core/event.h"
#include "shop/catalogue/purchase_route.h"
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

class IIAPController {
 public:
  virtual ~IIAPController() = default;
  // A seller granted a purchase of this game id, inside the purchase's change (the
  // scene's confirm window opens on it; what a listener writes joins the change).
  engine::Event<const std::string&, const PurchaseGrant&> OnPurchaseGranted;
  // A store purchase of this game id goes to its seller now, inside its change, before
  // the seller grants it.
  engine::Event<const std::string&> OnPurchaseGranting;
  // A store purchase of this game id was granted and its change has closed (saved,
  // unless it joined a wider change still open): for those who react to any success. It
  // grants nothing; the seller has granted already.
  engine::Event<const std::string&> OnPurchaseSucceed;
  engine::Event<bool> OnInitializedComplete;
  engine::Event<bool> OnConnectionStateChanged;
  // The player cancelled in the store's dialog (the scene opens PurchaseCanceled).
  engine::Event<const std::string&> OnPurchaseCanceled;
  // Once a seller granted a purchase: the product and whether it was a test purchase.
  engine::Event<const PurchasedProduct&, bool> OnPurchaseAnalyticValidate;
  // A purchase that ended without a grant: the store product id and the name of how it
  // ended ("Cancelled", "Failed").
  engine::Event<const std::string&, const std::string&> OnPurchaseFailure;
  // A store product that failed, by its store id and the store's reason text. The sandbox
  // store fails purchases only, so it raises none.
  engine::Event<const std::string&, const std::string&> OnProductFailed;
  // A purchase the store approved that the game does not accept (its product is not in
  // the catalogue): the store product id. It stays open in the store.
  engine::Event<const std::string&> OnPurchaseNonValid;
  // A purchase of this game id completed after what it buys had ended: nothing was
  // granted, and the store refunded it (true) or holds it open (false).
  engine::Event<const std::string&, bool> OnPurchaseRefused;

  // A seller of the game ids it names, while the registration lasts.
  [[nodiscard]] virtual SellerRegistration RegisterSeller(IPurchaseSeller& seller) = 0;
  virtual void TryProductPurchase(const std::string& gameId, const std::string& storeId) = 0;
  // Grants goods that cost nothing through the seller of `gameId`, as a purchase at
  // price 0 with no store transaction and none of the store purchase's events (a gift
  // is no purchase for those who react to one); false when no seller took it.
  virtual bool GrantFree(const std::string& gameId) = 0;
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
  SellerRegistration RegisterSeller(IPurchaseSeller& seller) override { return _sellers.Register(seller); }
  void TryProductPurchase(const std::string& gameId, const std::string& storeId) override;
  bool GrantFree(const std::string& gameId) override;
  PriceModel GetPrice(const std::string& productId) const override;
  void DeliverUnfinished() override;
  void Dispose() override;

 private:
  void Deliver(const StoreTransaction& transaction);
  enum class EGrant { Granted, NoSeller, Ended };
  // The seller's grant, the history entry and `close` in one change; nothing is written
  // when no seller took the purchase or what it buys has ended.
  // `fromStore` false: a gift, which raises OnPurchaseGranting and OnPurchaseSucceed not.
  EGrant Grant(const std::string& gameId, float priceUSD, const std::function<void()>& close, bool fromStore = true);
  void OnEnded(const std::string& productId, EStorePurchaseEnd end);

  IStoreService& _store;
  ISKUDataProvider& _skuDataProvider;
  contracts::ILocalization& _localization;
  storage::IStorageTransactions& _transactions;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistory;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::SubscriptionBag _storeEvents;
  PurchaseSellers _sellers;
};

}  // namespace shop
