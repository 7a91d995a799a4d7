#pragma once
// Buying an extend offer through the store purchase service. A completed purchase of a
// configured offer is announced (the window closes, the controller ends the offer and
// extends the season), recorded in the purchase history, its goods listed in the
// confirm-purchase window and the store's transaction finished: all one change of the
// saved records, so a kill leaves all of it or none, and an open purchase is applied once
// at the next start.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "storage/offer_type.h"

namespace economy {
class IConfirmPurchaseController;
}
namespace storage {
class IStorageTransactions;
}

namespace shop {

class IIAPController;

class IExtendOfferBuyingController {
 public:
  virtual ~IExtendOfferBuyingController() = default;
  engine::Event<const ExtendOfferData&> OnSpecialOfferTryBought;
  // The configured record of the bought product (not the running offer's saved copy).
  engine::Event<const ExtendOfferData&> OnSpecialOfferBought;
  virtual void TryBuySpecialOffer(const ExtendOfferData& offer) = 0;
};

class ExtendOfferBuyingController : public IExtendOfferBuyingController, public engine::IDisposable {
 public:
  ExtendOfferBuyingController(IIAPController& iapController, IExtendOffersDataProvider& dataProvider,
                              economy::IConfirmPurchaseController& confirmPurchase,
                              storage::IStorageTransactions& transactions);
  void TryBuySpecialOffer(const ExtendOfferData& offer) override;
  void Dispose() override;

 private:
  void OnPurchaseSucceed(const std::string& productId, const std::function<void(storage::EOfferType)>& confirm);

  IIAPController& _iapController;
  IExtendOffersDataProvider& _dataProvider;
  economy::IConfirmPurchaseController& _confirmPurchase;
  storage::IStorageTransactions& _transactions;
  engine::Subscription _purchaseSucceed;
};

}  // namespace shop
