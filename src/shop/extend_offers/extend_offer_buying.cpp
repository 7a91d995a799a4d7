#include "shop/extend_offers/extend_offer_buying.h"

#include <memory>
#include <vector>

#include "app/game_time.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/shop_catalogue.h"
#include "storage/change_scope.h"
#include "storage/offer_type.h"
#include "storage/purchase_history.h"

namespace shop {

ExtendOfferBuyingController::ExtendOfferBuyingController(
    IIAPController& iapController, IExtendOffersDataProvider& dataProvider,
    storage::IPlayerPurchaseHistoryStorage& purchaseHistory, app::IDateTimeProvider& dateTimeProvider,
    economy::IConfirmPurchaseController& confirmPurchase, ISKUDataProvider& skuDataProvider,
    storage::IStorageTransactions& transactions)
    : _iapController(iapController),
      _dataProvider(dataProvider),
      _purchaseHistory(purchaseHistory),
      _dateTimeProvider(dateTimeProvider),
      _confirmPurchase(confirmPurchase),
      _skuDataProvider(skuDataProvider),
      _transactions(transactions) {
  _purchaseSucceed = _iapController.OnPurchaseSucceed.Subscribe(
      [this](const std::string& productId, const std::function<void()>& confirm) {
        OnPurchaseSucceed(productId, confirm);
      });
}

void ExtendOfferBuyingController::TryBuySpecialOffer(const ExtendOfferData& offer) {
  // The record may live in the saved state, which the purchase clears: keep a copy.
  const ExtendOfferData bought = offer;
  OnSpecialOfferTryBought.Raise(bought);
  _iapController.TryProductPurchase(bought.OfferID, bought.PriceID);
}

void ExtendOfferBuyingController::OnPurchaseSucceed(const std::string& productId,
                                                    const std::function<void()>& confirm) {
  const ExtendOfferData* configured = _dataProvider.GetOffer(productId);
  if (!configured) return;  // another seller's product
  const ExtendOfferData offer = *configured;
  // The season's extension, the offer's end, the purchase record and the store's
  // finished transaction are one change; a paid purchase joins the store's own change.
  auto change = _transactions.Begin();
  OnSpecialOfferBought.Raise(offer);
  float price = 0.0f;
  if (const ShopPurchaseData* product = _skuDataProvider.GetSKUData(offer.PriceID))
    price = product->AnalyticPrice;
  else
    engine::Log::Warning("ExtendOfferBuyingController: '" + offer.PriceID +
                         "' has no catalogue record; the purchase is recorded without a price");
  _purchaseHistory.RecordPurchase(_dateTimeProvider.GetCurrentTime(), offer.OfferID, price,
                                  storage::EOfferType::Extend);
  std::vector<economy::CurrencyItemData> shown;
  for (const auto& item : offer.Items)
    if (item.IntField() > 0) shown.push_back(item.Clone());
  if (!shown.empty())
    _confirmPurchase.ShowRewardSingle(std::make_shared<economy::RewardInfo>(
        std::string("ConfirmPurchase"), economy::EVisualDataTypeId::ConfirmPurchase, std::move(shown)));
  if (confirm) confirm();
  engine::Log::Info("ExtendOfferBuyingController: extend offer '" + offer.OfferID + "' bought");
}

void ExtendOfferBuyingController::Dispose() {
  _purchaseSucceed.Reset();
  OnSpecialOfferTryBought.Clear();
  OnSpecialOfferBought.Clear();
}

}  // namespace shop
