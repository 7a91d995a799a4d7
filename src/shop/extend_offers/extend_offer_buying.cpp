/*
 * Sells the configured extend offers through the purchase service, with the offer id serving as
 * the product id. TryBuySpecialOffer announces the attempt and passes the purchase on; Grant later
 * finds the offer by product id, raises OnSpecialOfferBought so that subscribers apply its
 * effects, and returns the goods.
 */
#include "shop/extend_offers/extend_offer_buying.h"

#include <vector>

#include "app/game_time.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/extend_offers/extend_offer_controller.h"

namespace shop {

// _selling is the last member, so the references that GameIds and HasEnded use are already set
// when this object is registered.
ExtendOfferBuyingController::ExtendOfferBuyingController(IIAPController& iapController,
                                                         IExtendOffersDataProvider& dataProvider,
                                                         IExtendableSeason& season, app::IDateTimeProvider& clock)
    : _iapController(iapController),
      _dataProvider(dataProvider),
      _season(season),
      _clock(clock),
      _selling(_iapController.RegisterSeller(*this)) {}

bool ExtendOfferBuyingController::HasEnded(const std::string&) const {
  // The finish moment itself already counts as ended.
  return !(_clock.GetCurrentTime() < _season.FinishDate());
}

std::vector<std::string> ExtendOfferBuyingController::GameIds() const {
  std::vector<std::string> ids;
  for (const auto& offer : _dataProvider.AllOffers()) ids.push_back(offer.OfferID);
  return ids;
}

void ExtendOfferBuyingController::TryBuySpecialOffer(const ExtendOfferData& offer) {
  // The record may live in the saved state, which the purchase clears: keep a copy.
  const ExtendOfferData bought = offer;
  OnSpecialOfferTryBought.Raise(bought);
  _iapController.TryProductPurchase(bought.OfferID, bought.PriceID);
}

std::optional<PurchaseGrant> ExtendOfferBuyingController::Grant(const std::string& productId) {
  const ExtendOfferData* configured = _dataProvider.GetOffer(productId);
  // An unknown product raises no event and gets no grant.
  if (!configured) return std::nullopt;
  // Copied, so the grant below does not depend on what the subscribers do to the provider's
  // records.
  const ExtendOfferData offer = *configured;
  // The season's extension and the offer's end.
  OnSpecialOfferBought.Raise(offer);
  const bool showsGoods = !ShownGoods(offer.Items).empty();
  return PurchaseGrant{storage::EOfferType::Extend, offer.Items,
                       showsGoods ? EPurchaseConfirmWindow::Replace : EPurchaseConfirmWindow::None};
}

void ExtendOfferBuyingController::Dispose() {
  _selling.Reset();
  OnSpecialOfferTryBought.Clear();
  OnSpecialOfferBought.Clear();
}

}  // namespace shop
