#include "shop/combine_offers/combine_offers_purchase.h"

#include <vector>

#include "economy/currencies/currency_granting.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/special_offers/offer_selection.h"

namespace shop {

CombineOfferPurchaseController::CombineOfferPurchaseController(IIAPController& iapController,
                                                               economy::ICurrencyObtainHandler& obtainHandler,
                                                               ICombineOffersStorage& storage,
                                                               ICombineOffersDataProvider& dataProvider,
                                                               IOfferTypeCooldownController& typeCooldown,
                                                               ui::IUiController& uiController)
    : _iapController(iapController),
      _obtainHandler(obtainHandler),
      _storage(storage),
      _dataProvider(dataProvider),
      _typeCooldown(typeCooldown),
      _uiController(uiController),
      _selling(_iapController.RegisterSeller(*this)) {
  // Any purchase that goes through ends the wait for this one's answer.
  _anyGranted = _iapController.OnPurchaseSucceed.Subscribe([this](const std::string&) { _isPurchaseProcess = false; });
}

std::vector<std::string> CombineOfferPurchaseController::GameIds() const {
  std::vector<std::string> ids;
  for (const auto& offer : _dataProvider.GetData().CombineOffers())
    for (const auto& part : offer.PartOfferDatas()) ids.push_back(part._offerID);
  if (_storage.IsCurrentOfferExist())
    for (const auto& part : _storage.CurrentOffer()->_partOfferDatas) ids.push_back(part._offerID);
  return ids;
}

void CombineOfferPurchaseController::PurchaseOffer(const PartOfferData& part) {
  _purchasedOffer = part;
  if (part.IsFree()) {
    _iapController.GrantFree(part._offerID);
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

std::optional<PurchaseGrant> CombineOfferPurchaseController::Grant(const std::string& productId) {
  _isPurchaseProcess = false;
  if (_purchasedOffer && _purchasedOffer->_offerID == productId) {
    const PartOfferData part = *_purchasedOffer;
    return Complete(part);
  }
  // A purchase the store approved after a restart (it was pending, or the game was
  // killed before granting it) is still the running offer's: grant it rather than
  // leave it open in the store for ever.
  if (const PartOfferData* running = FindRunningPart(productId)) {
    const PartOfferData part = *running;
    return Complete(part);
  }
  return std::nullopt;
}

PurchaseGrant CombineOfferPurchaseController::Complete(const PartOfferData& part) {
  // Goods, type cooldown and the offer's state join the purchase's change.
  for (const auto& item : part._items) _obtainHandler.OnCurrencyObtained(item);
  _typeCooldown.SetNextOfferTypeShowTime(part._offerType);
  // A part bought after its offer ended marks no slot: marking it would carry the slot
  // into the next offer, which starts with this list.
  if (FindRunningPart(part._offerID)) _storage.SetSlotPurchased(part._offerCombineSlot);
  _finishing = part._offerID;
  return PurchaseGrant{part._offerType, part._items, EPurchaseConfirmWindow::Replace};
}

void CombineOfferPurchaseController::OnGranted(const std::string& productId) {
  if (_finishing != productId) return;
  _finishing.clear();
  OnPurchaseFinish.Raise();
}

void CombineOfferPurchaseController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::PurchaseCanceled || newWindow != ui::EWindowType::MainWindow || !_isPurchaseProcess)
    return;
  _isPurchaseProcess = false;
  _uiController.OpenSingle(ui::EWindowType::CombineOffers);
}

void CombineOfferPurchaseController::Dispose() {
  _selling.Reset();
  _anyGranted.Reset();
  OnPurchaseFinish.Clear();
  OnPurchaseStart.Clear();
}

}  // namespace shop
