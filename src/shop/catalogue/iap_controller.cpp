/*
 * Carries a purchase from the store's events to the seller of its game id. Approved transactions
 * come in by event or through DeliverUnfinished, and both ways meet in Deliver, which checks the
 * transaction against the catalogue and passes it to Grant. Grant does the saved work inside one
 * change and also serves GrantFree, which has no transaction to close. A purchase that is neither
 * granted nor refunded is left open in the store, so it can be delivered again.
 */
#include "shop/catalogue/iap_controller.h"

#include "app/game_time.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "storage/change_scope.h"
#include "storage/purchase_history.h"

namespace shop {

IAPController::IAPController(IStoreService& store, ISKUDataProvider& skuDataProvider,
                             contracts::ILocalization& localization, storage::IStorageTransactions& transactions,
                             storage::IPlayerPurchaseHistoryStorage& purchaseHistory,
                             app::IDateTimeProvider& dateTimeProvider)
    : _store(store),
      _skuDataProvider(skuDataProvider),
      _localization(localization),
      _transactions(transactions),
      _purchaseHistory(purchaseHistory),
      _dateTimeProvider(dateTimeProvider) {
  // Subscribed here rather than in Initialize because a store may raise OnInitialized from inside
  // its own Initialize, as the sandbox store does. The handlers capture this controller, so the
  // bag must be cleared before it goes away.
  _storeEvents += _store.OnInitialized.Subscribe([this](bool success) { OnInitializedComplete.Raise(success); });
  _storeEvents +=
      _store.OnConnectionStateChanged.Subscribe([this](bool connected) { OnConnectionStateChanged.Raise(connected); });
  _storeEvents += _store.OnTransactionApproved.Subscribe([this](const StoreTransaction& t) { Deliver(t); });
  _storeEvents += _store.OnPurchaseEnded.Subscribe(
      [this](const std::string& productId, EStorePurchaseEnd end) { OnEnded(productId, end); });
}

void IAPController::Initialize() {
  std::vector<StoreProduct> products;
  for (const auto& product : _skuDataProvider.All())
    products.push_back({product.SKU, product.ProductType, product.AnalyticPrice});
  if (!_skuDataProvider.IsDataLoaded()) engine::Log::Warning("IAPController: no SkuList record; nothing is on sale");
  // Called even with an empty list, so the store still starts and reports back.
  _store.Initialize(products);
}

void IAPController::TryProductPurchase(const std::string& gameId, const std::string& storeId) {
  engine::Log::Info("IAPController: buying '" + storeId + "' for '" + gameId + "'");
  // The two ids swap places here: this method takes the game id first, the store takes the product
  // id first. Both are strings, so the compiler would not catch a mix-up.
  _store.Purchase(storeId, gameId);
}

// The text tells two failures apart: a store that has not started, and a started store without a
// price for the product. Both give false, a value of 0 and no currency code.
PriceModel IAPController::GetPrice(const std::string& productId) const {
  if (!_store.IsInitialized()) return {false, _localization.Get("UI/NOT_AVAILABLE"), 0.0, {}};
  const auto price = _store.GetPrice(productId);
  if (!price) return {false, _localization.Get("UI/MONEY_BOX_OFFLINE"), 0.0, {}};
  return {true, price->Text, price->Value, price->IsoCode};
}

void IAPController::DeliverUnfinished() {
  // Walks a list returned by value, since Deliver may finish a transaction and so remove it from
  // the store's own records.
  for (const auto& transaction : _store.ApprovedTransactions()) Deliver(transaction);
}

void IAPController::Deliver(const StoreTransaction& transaction) {
  // Delivered already in this run (the approval and the start-up walk may both see it).
  if (!_store.IsApproved(transaction.Id)) return;
  const ShopPurchaseData* product = _skuDataProvider.GetSKUData(transaction.ProductId);
  if (transaction.GameId.empty() || !product) {
    engine::Log::Error("IAPController: the store reported purchase " + transaction.Id + " of product '" +
                       transaction.ProductId + "', which the catalogue does not hold; it stays open in the store");
    OnPurchaseNonValid.Raise(transaction.ProductId);
    return;
  }
  const std::string transactionId = transaction.Id;
  const std::string gameId = transaction.GameId;
  // Taken now: finishing the transaction may drop the record `transaction` refers to.
  const std::string productId = transaction.ProductId;
  // Read before Grant for the same reason, while the transaction is still open.
  const std::string receipt = _store.Receipt(transaction);
  // Capturing the id by reference is enough because Grant runs the callback before it returns and
  // does not keep it.
  const EGrant granted =
      Grant(gameId, product->AnalyticPrice, [this, &transactionId] { _store.FinishTransaction(transactionId); });
  if (granted == EGrant::NoSeller) {
    engine::Log::Warning("IAPController: no seller in this scene sells '" + gameId + "' of purchase " + transactionId +
                         "; it stays open for the next start");
    return;
  }
  // HasEnded is asked before the change opens, so there is nothing to undo here, only the payment
  // to give back.
  if (granted == EGrant::Ended) {
    const bool refunded = _store.RefundTransaction(transactionId);
    engine::Log::Warning("IAPController: purchase " + transactionId + " of '" + gameId +
                         "' completed after what it buys had ended; nothing is granted and it " +
                         (refunded ? "is refunded" : "stays open in the store"));
    OnPurchaseRefused.Raise(gameId, refunded);
    return;
  }
  engine::Log::Info("IAPController: purchase " + transactionId + " of '" + gameId + "' granted");
  const auto price = _store.GetPrice(productId);
  // Comes last: a store purchase raises OnPurchaseGranting, OnPurchaseGranted, OnPurchaseSucceed
  // and then this.
  OnPurchaseAnalyticValidate.Raise(PurchasedProduct{productId, price ? price->IsoCode : std::string(), receipt},
                                   _store.IsTestStore());
}

bool IAPController::GrantFree(const std::string& gameId) {
  // Both NoSeller and Ended count as not given; with no payment behind a gift there is nothing to
  // refund or keep open.
  if (Grant(gameId, 0.0f, {}, /*fromStore=*/false) != EGrant::Granted) {
    engine::Log::Warning("IAPController: no seller in this scene gives '" + gameId + "' away now");
    return false;
  }
  engine::Log::Info("IAPController: '" + gameId + "' given for free");
  return true;
}

IAPController::EGrant IAPController::Grant(const std::string& gameId, float priceUSD,
                                           const std::function<void()>& close, bool fromStore) {
  IPurchaseSeller* seller = _sellers.SellerOf(gameId);
  if (!seller) return EGrant::NoSeller;
  // Asked here, once for every seller: an ended season or run takes no more goods.
  if (seller->HasEnded(gameId)) return EGrant::Ended;
  {
    auto change = _transactions.Begin();
    if (fromStore) OnPurchaseGranting.Raise(gameId);
    const std::optional<PurchaseGrant> grant = seller->Grant(gameId);
    // A seller that declines looks the same to the caller as no seller at all. The store's
    // transaction has not been closed yet, so the purchase can be tried again.
    if (!grant) return EGrant::NoSeller;
    // Only after the seller has granted, so a declined purchase is never closed. A gift passes an
    // empty function, which is skipped.
    if (close) close();
    seller->OnConfirmed(gameId);
    // The time is that of the delivery: a purchase left open yesterday and granted today is
    // recorded today.
    if (grant->Recorded)
      _purchaseHistory.RecordPurchase(_dateTimeProvider.GetCurrentTime(), gameId, priceUSD, grant->OfferType);
    OnPurchaseGranted.Raise(gameId, *grant);
    seller->OnGranted(gameId);
  }
  // Raised outside the block above, after the change object has been destroyed.
  if (fromStore) OnPurchaseSucceed.Raise(gameId);
  return EGrant::Granted;
}

// A cancelled purchase raises two events, a failed one only OnPurchaseFailure. A pending one
// raises neither, because it may still be approved and then arrives as a transaction.
void IAPController::OnEnded(const std::string& productId, EStorePurchaseEnd end) {
  switch (end) {
    case EStorePurchaseEnd::Cancelled:
      engine::Log::Info("IAPController: the purchase of '" + productId + "' was cancelled");
      OnPurchaseCanceled.Raise(productId);
      OnPurchaseFailure.Raise(productId, "Cancelled");
      return;
    case EStorePurchaseEnd::Failed:
      engine::Log::Warning("IAPController: the purchase of '" + productId + "' failed");
      OnPurchaseFailure.Raise(productId, "Failed");
      return;
    case EStorePurchaseEnd::Pending:
      engine::Log::Info("IAPController: the purchase of '" + productId + "' waits for the store's approval");
      return;
  }
}

void IAPController::Dispose() {
  // The store's events are cut first, so none can come in while the controller's own lists are
  // emptied.
  _storeEvents.Clear();
  OnPurchaseGranted.Clear();
  OnPurchaseGranting.Clear();
  OnPurchaseSucceed.Clear();
  OnInitializedComplete.Clear();
  OnConnectionStateChanged.Clear();
  OnPurchaseCanceled.Clear();
  OnPurchaseAnalyticValidate.Clear();
  OnPurchaseFailure.Clear();
  OnProductFailed.Clear();
  OnPurchaseNonValid.Clear();
  OnPurchaseRefused.Clear();
}

}  // namespace shop
