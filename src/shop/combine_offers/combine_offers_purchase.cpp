#include "shop/combine_offers/combine_offers_purchase.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/game_time.h"
#include "economy/currencies/currency_granting.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/special_offers/offer_selection.h"
#include "storage/change_scope.h"
#include "storage/purchase_history.h"

namespace shop {

CombineOfferPurchaseController::CombineOfferPurchaseController(
    IIAPController& iapController, economy::ICurrencyObtainHandler& obtainHandler,
    economy::IConfirmPurchaseController& confirmPurchase, ICombineOffersStorage& storage,
    storage::IPlayerPurchaseHistoryStorage& purchaseHistory, app::IDateTimeProvider& dateTimeProvider,
    IOfferTypeCooldownController& typeCooldown, ui::IUiController& uiController,
    storage::IStorageTransactions& transactions)
    : _iapController(iapController),
      _obtainHandler(obtainHandler),
      _confirmPurchase(confirmPurchase),
      _storage(storage),
      _purchaseHistory(purchaseHistory),
      _dateTimeProvider(dateTimeProvider),
      _typeCooldown(typeCooldown),
      _uiController(uiController),
      _transactions(transactions) {
  _purchaseSucceed = _iapController.OnPurchaseSucceed.Subscribe(
      [this](const std::string& productId, const PurchaseConfirm& confirm) { OnPurchaseSucceed(productId, confirm); });
}

void CombineOfferPurchaseController::PurchaseOffer(const PartOfferData& part) {
  const auto& slots = _storage.PurchasedSlots();
  if (_storage.IsCurrentOfferExist() && std::find(slots.begin(), slots.end(), part._offerCombineSlot) != slots.end()) {
    // Charging again for goods already handed over would take money for nothing.
    engine::Log::Warning("CombineOfferPurchaseController: part '" + part._offerID +
                         "' is bought already; the purchase is refused");
    return;
  }
  _purchasedOffer = part;
  if (part.IsFree()) {
    Complete(part, {});
    return;
  }
  _isPurchaseProcess = true;
  OnPurchaseStart.Raise(part);
  _iapController.TryProductPurchase(part._offerID, part._priceID);
}

const PartOfferData* CombineOfferPurchaseController::FindRunningPart(const std::string& offerId) const {
  if (!_storage.IsCurrentOfferExist()) return nullptr;
  for (const auto& part : _storage.CurrentOffer()->_partOfferDatas)
    if (part._offerID == offerId) return &part;
  return nullptr;
}

void CombineOfferPurchaseController::OnPurchaseSucceed(const std::string& productId, const PurchaseConfirm& confirm) {
  _isPurchaseProcess = false;
  if (_purchasedOffer && _purchasedOffer->_offerID == productId) {
    const PartOfferData part = *_purchasedOffer;
    Complete(part, confirm);
    return;
  }
  // A purchase the store approved after a restart (it was pending, or the game was
  // killed before granting it) is still the running offer's: grant it rather than
  // leave it open in the store for ever.
  if (const PartOfferData* running = FindRunningPart(productId)) {
    const PartOfferData part = *running;
    Complete(part, confirm);
  }
}

void CombineOfferPurchaseController::Complete(const PartOfferData& part, const PurchaseConfirm& confirm) {
  // Goods, purchase record, type cooldown and the offer's state are one change; a paid
  // purchase joins the store's own change, which also ends its transaction.
  auto change = _transactions.Begin();
  for (const auto& item : part._items) _obtainHandler.OnCurrencyObtained(item);
  if (confirm)
    confirm(part._offerType);
  else
    _purchaseHistory.RecordPurchase(_dateTimeProvider.GetCurrentTime(), part._offerID, 0.0f, part._offerType);
  _typeCooldown.SetNextOfferTypeShowTime(part._offerType);
  if (FindRunningPart(part._offerID))
    _storage.SetSlotPurchased(part._offerCombineSlot);
  else
    // Marking it would carry the slot into the next offer, which starts with this list.
    engine::Log::Info("CombineOfferPurchaseController: part '" + part._offerID +
                      "' was bought after its offer ended; the goods are granted, no slot is marked");
  std::vector<economy::CurrencyItemData> shown;
  for (const auto& item : part._items)
    if (item.IntField() > 0) shown.push_back(item.Clone());
  _confirmPurchase.ShowRewardSingle(std::make_shared<economy::RewardInfo>(
      std::string("ConfirmPurchase"), economy::EVisualDataTypeId::ConfirmPurchase, std::move(shown)));
  OnPurchaseFinish.Raise();
}

void CombineOfferPurchaseController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::PurchaseCanceled || newWindow != ui::EWindowType::MainWindow || !_isPurchaseProcess)
    return;
  _isPurchaseProcess = false;
  _uiController.OpenSingle(ui::EWindowType::CombineOffers);
}

void CombineOfferPurchaseController::Dispose() {
  _purchaseSucceed.Reset();
  OnPurchaseFinish.Clear();
  OnPurchaseStart.Clear();
}

}  // namespace shop
