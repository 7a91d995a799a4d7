#pragma once
// Buying an extend offer through the store purchase service. A completed purchase of a
// configured offer is announced (the window closes, the controller ends the offer and
// extends the season) inside the purchase's one change, so a kill leaves all of it or
// none, and an open purchase is applied once at the next start.

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "shop/catalogue/purchase_route.h"
#include "shop/extend_offers/extend_offers_data.h"

namespace app {
class IDateTimeProvider;
}

namespace shop {

class IIAPController;
class IExtendableSeason;

class IExtendOfferBuyingController {
 public:
  virtual ~IExtendOfferBuyingController() = default;
  engine::Event<const ExtendOfferData&> OnSpecialOfferTryBought;
  // The configured record of the bought product (not the running offer's saved copy).
  engine::Event<const ExtendOfferData&> OnSpecialOfferBought;
  virtual void TryBuySpecialOffer(const ExtendOfferData& offer) = 0;
};

// Sells every configured extend offer while the season has time to extend.
class ExtendOfferBuyingController : public IExtendOfferBuyingController,
                                    public IPurchaseSeller,
                                    public engine::IDisposable {
 public:
  ExtendOfferBuyingController(IIAPController& iapController, IExtendOffersDataProvider& dataProvider,
                              IExtendableSeason& season, app::IDateTimeProvider& clock);
  void TryBuySpecialOffer(const ExtendOfferData& offer) override;
  std::vector<std::string> GameIds() const override;
  std::optional<PurchaseGrant> Grant(const std::string& productId) override;
  // From the season's finish on there is no time left to add to.
  bool HasEnded(const std::string& productId) const override;
  void Dispose() override;

 private:
  IIAPController& _iapController;
  IExtendOffersDataProvider& _dataProvider;
  IExtendableSeason& _season;
  app::IDateTimeProvider& _clock;
  SellerRegistration _selling;
};

}  // namespace shop
