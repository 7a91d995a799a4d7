#include "shop/extend_offers/extend_offer_buying.h"

#include <memory>
#include <vector>

#include "economy/reward_ui/confirm_purchase_window.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "shop/catalogue/iap_controller.h"
#include "storage/change_scope.h"

namespace shop {

ExtendOfferBuyingController::ExtendOfferBuyingController(IIAPController& iapController,
                                                         IExtendOffersDataProvider& dataProvider,
                                                         economy::IConfirmPurchaseController& confirmPurchase,
                                                         storage::IStorageTransactions& transactions)
    : _iapController(iapController),
      _dataProvider(dataProvider),
      _confirmPurchase(confirmPurchase),
      _transactions(transactions) {
  _purchaseSucceed = _iapController.OnPurchaseSucceed.Subscribe(
      [this](const std::string& productId, const PurchaseConfirm& confirm) { OnPurchaseSucceed(productId, confirm); });
}

void ExtendOfferBuyingController::TryBuySpecialOffer(const ExtendOfferData& offer) {
  // The record may live in the saved state, which the purchase clears: keep a copy.
  const ExtendOfferData bought = offer;
  OnSpecialOfferTryBought.Raise(bought);
  _iapController.TryProductPurchase(bought.OfferID, bought.PriceID);
}

void ExtendOfferBuyingController::OnPurchaseSucceed(const std::string& productId, const PurchaseConfirm& confirm) {
  const ExtendOfferData* configured = _dataProvider.GetOffer(productId);
  if (!configured) return;  // another seller's product
  const ExtendOfferData offer = *configured;
  // The season's extension, the offer's end, the purchase record and the store's
  // finished transaction are one change; a paid purchase joins the store's own change.
  auto change = _transactions.Begin();
  OnSpecialOfferBought.Raise(offer);
  std::vector<economy::CurrencyItemData> shown;
  for (const auto& item : offer.Items)
    if (item.IntField() > 0) shown.push_back(item.Clone());
  if (!shown.empty())
    _confirmPurchase.ShowRewardSingle(std::make_shared<economy::RewardInfo>(
        std::string("ConfirmPurchase"), economy::EVisualDataTypeId::ConfirmPurchase, std::move(shown)));
  if (confirm) confirm(storage::EOfferType::Extend);
  engine::Log::Info("ExtendOfferBuyingController: extend offer '" + offer.OfferID + "' bought");
}

void ExtendOfferBuyingController::Dispose() {
  _purchaseSucceed.Reset();
  OnSpecialOfferTryBought.Clear();
  OnSpecialOfferBought.Clear();
}

}  // namespace shop
