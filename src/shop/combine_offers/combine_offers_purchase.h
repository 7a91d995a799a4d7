#pragma once
// Buying one part of the running combine offer: a paid part through the store purchase
// service, a free part at once. A completed purchase grants the part's goods, records
// it, starts its offer type's cooldown and marks its slot, all in one change of the
// saved records, then shows the goods and lets the offer end once every part is bought.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyObtainHandler;
class IConfirmPurchaseController;
}  // namespace economy
namespace storage {
class IPlayerPurchaseHistoryStorage;
class IStorageTransactions;
}  // namespace storage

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

class CombineOfferPurchaseController : public ICombineOfferPurchaseController,
                                       public ui::IAfterWindowSwitchListener,
                                       public engine::IDisposable {
 public:
  CombineOfferPurchaseController(IIAPController& iapController, economy::ICurrencyObtainHandler& obtainHandler,
                                 economy::IConfirmPurchaseController& confirmPurchase, ICombineOffersStorage& storage,
                                 storage::IPlayerPurchaseHistoryStorage& purchaseHistory,
                                 app::IDateTimeProvider& dateTimeProvider, IOfferTypeCooldownController& typeCooldown,
                                 ui::IUiController& uiController, storage::IStorageTransactions& transactions);

  // A part already bought, or a part of no running offer, is refused (logged).
  void PurchaseOffer(const PartOfferData& part) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  bool IsPurchaseProcess() const { return _isPurchaseProcess; }

 private:
  void OnPurchaseSucceed(const std::string& productId, const std::function<void(storage::EOfferType)>& confirm);
  // A free part has no store purchase to confirm (empty `confirm`): it records its own
  // history entry.
  void Complete(const PartOfferData& part, const std::function<void(storage::EOfferType)>& confirm);
  // The running offer's part of that game product id, or null.
  const PartOfferData* FindRunningPart(const std::string& offerId) const;

  IIAPController& _iapController;
  economy::ICurrencyObtainHandler& _obtainHandler;
  economy::IConfirmPurchaseController& _confirmPurchase;
  ICombineOffersStorage& _storage;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistory;
  app::IDateTimeProvider& _dateTimeProvider;
  IOfferTypeCooldownController& _typeCooldown;
  ui::IUiController& _uiController;
  storage::IStorageTransactions& _transactions;
  std::optional<PartOfferData> _purchasedOffer;
  bool _isPurchaseProcess = false;
  engine::Subscription _purchaseSucceed;
};

}  // namespace shop
