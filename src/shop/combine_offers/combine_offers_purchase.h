#pragma once
// Buying one part of the running combine offer: a paid part through the store purchase
// service, a free part at once. A completed purchase grants the part's goods, records
// it, starts its offer type's cooldown and marks its slot, all in one change of the
// saved records, then shows the goods and lets the offer end once every part is bought.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "shop/catalogue/purchase_route.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "ui/windows/ui_controller.h"

namespace economy {
class ICurrencyObtainHandler;
}  // namespace economy

namespace shop {

class IIAPController;
class ISKUDataProvider;
class IOfferTypeCooldownController;

enum class EActionType : std::int32_t {
  Start = 0,
  Timeout = 1,
  Buy = 2,
  ShowWindowManually = 3,
  ShowWindowAuto = 4,
};

// Implemented by whatever acts on a combine offer in a way analytics report.
class ICombineOffersActionReporter {
 public:
  virtual ~ICombineOffersActionReporter() = default;
  engine::Event<EActionType> OnAction;
};

class ICombineOfferPurchaseController {
 public:
  virtual ~ICombineOfferPurchaseController() = default;
  // A part has been granted and recorded.
  engine::Event<> OnPurchaseFinish;
  // A paid part is about to be handed to the store.
  engine::Event<const PartOfferData&> OnPurchaseStart;
  virtual void PurchaseOffer(const PartOfferData& part) = 0;
};

// Level scenes sell no combine offer; this stands in so the analytics helper can be made.
class CombineOfferAnalyticCoreStub : public ICombineOfferPurchaseController {
 public:
  void PurchaseOffer(const PartOfferData&) override {}
};

// Sells the parts of every configured combine offer (and of the running one, which a
// later configuration may have dropped); a free part is given through the same route.
class CombineOfferPurchaseController : public ICombineOfferPurchaseController,
                                       public IPurchaseSeller,
                                       public ui::IAfterWindowSwitchListener,
                                       public engine::IDisposable {
 public:
  CombineOfferPurchaseController(IIAPController& iapController, economy::ICurrencyObtainHandler& obtainHandler,
                                 ICombineOffersStorage& storage, ICombineOffersDataProvider& dataProvider,
                                 IOfferTypeCooldownController& typeCooldown, ui::IUiController& uiController);

  // A free part is granted at once, without the store; the window disables a part bought
  // already, so nothing is refused here.
  void PurchaseOffer(const PartOfferData& part) override;
  std::vector<std::string> GameIds() const override;
  std::optional<PurchaseGrant> Grant(const std::string& productId) override;
  // The finish controller hears of the part once its purchase is confirmed, recorded and shown.
  void OnGranted(const std::string& productId) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  bool IsPurchaseProcess() const { return _isPurchaseProcess; }

 private:
  PurchaseGrant Complete(const PartOfferData& part);
  // The running offer's part of that game product id, or null.
  const PartOfferData* FindRunningPart(const std::string& offerId) const;

  IIAPController& _iapController;
  economy::ICurrencyObtainHandler& _obtainHandler;
  ICombineOffersStorage& _storage;
  ICombineOffersDataProvider& _dataProvider;
  IOfferTypeCooldownController& _typeCooldown;
  ui::IUiController& _uiController;
  std::optional<PartOfferData> _purchasedOffer;
  bool _isPurchaseProcess = false;
  // The part granted, until its purchase is through.
  std::string _finishing;
  SellerRegistration _selling;
  engine::Subscription _anyGranted;
};

}  // namespace shop
