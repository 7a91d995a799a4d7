#pragma once
// Buying a special offer for real money and what follows a purchase: the grant, the
// purchase record and the offer's cooldowns are written inside the store service's one
// change, so a kill leaves all of it or none and the purchase is delivered once. Also the
// home scene's launch step that shows or starts an offer, and the values the offer
// rules read of the player's spending and play time.

#include <optional>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "config/conditions/conditions_storage.h"
#include "economy/currencies/currency_granting.h"
#include "meta/collectibles/content_granting.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/special_offers/offer_condition_values.h"
#include "shop/special_offers/special_offers_scheduler.h"
#include "storage/purchase_history.h"

namespace meta {
class IBuildingsStateStorage;
}

namespace shop {

// Sells every configured special offer.
class SpecialOfferBuyingController : public IOfferBuyingController, public IPurchaseSeller, public engine::IDisposable {
 public:
  SpecialOfferBuyingController(IIAPController& iapController, economy::ICurrencyObtainHandler& obtainHandler,
                               ISpecialOffersDataProvider& dataProvider);
  void TryBuySpecialOffer(const OfferPurchaseModel& model) override;
  std::vector<std::string> GameIds() const override;
  std::optional<PurchaseGrant> Grant(const std::string& productId) override;
  // The bought offer is announced once its purchase is confirmed, recorded and shown.
  void OnGranted(const std::string& productId) override;
  void Dispose() override;

 private:
  IIAPController& _iapController;
  economy::ICurrencyObtainHandler& _obtainHandler;
  ISpecialOffersDataProvider& _dataProvider;
  // The offer granted, until its purchase is through.
  std::optional<SpecialOfferData> _granted;
  SellerRegistration _selling;
};

// Designer data (content/shop/special_offers_items.json): the home scene's object an
// offer brings with it.
struct SpecialOfferItemData {
  std::string OfferID;
  std::string OfferItemId;  // a clutter object of the building state
};
struct SpecialOffersItemsDatabase {
  std::vector<SpecialOfferItemData> _specialOffers;
  // Empty when the offer has none.
  std::string GetOfferItemId(const std::string& offerId) const;
};
SpecialOffersItemsDatabase LoadSpecialOffersItemsDatabase(const std::string& path);

// Shows the object a bought offer comes with.
class SpecialOffersBuyController : public engine::IDisposable {
 public:
  SpecialOffersBuyController(IOfferBuyingController& buying, SpecialOffersItemsDatabase& items,
                             meta::IBuildingsStateStorage& buildings);
  void Dispose() override { _bought.Reset(); }

 private:
  engine::Subscription _bought;
};

// Tells the collectibles' trackers of every special offer bought.
class SpecialOfferPurchasesForCollectibles : public meta::ISpecialOfferPurchases, public engine::IDisposable {
 public:
  explicit SpecialOfferPurchasesForCollectibles(IOfferBuyingController& buying);
  void Dispose() override;

 private:
  engine::Subscription _bought;
};

// After a special offer was bought: the running copy loses its block-close flag, the
// slot and the type cool down, and the copy goes.
class SpecialOfferPurchaseHandler : public engine::IDisposable {
 public:
  SpecialOfferPurchaseHandler(IOfferBuyingController& buying, ISpecialOffersStateStorage& stateStorage,
                              ISpecialOffersProvidersFacade& providers, IOfferTypeCooldownController& typeCooldown,
                              app::IDateTimeProvider& dateTimeProvider);
  void Dispose() override { _bought.Reset(); }

 private:
  engine::Subscription _bought;
};

// After any store purchase: when the trigger rules hold, slot 0 opens at once.
class ResetSlotCooldownAfterPurchaseHandler : public engine::IDisposable {
 public:
  ResetSlotCooldownAfterPurchaseHandler(IIAPController& iapController, ISpecialOffersStateStorage& stateStorage,
                                        ISpecialOffersTriggersDataProvider& triggers,
                                        config::IConditionsChecker& conditionsChecker);
  void Dispose() override { _succeed.Reset(); }

 private:
  engine::Subscription _succeed;
};

// Starting a lose-streak offer forgets the session's losses.
class LoseStreakOfferHandler : public engine::IDisposable {
 public:
  LoseStreakOfferHandler(ISpecialOffersController& controller, config::ILoseCounterStorage& loseCounter);
  void Dispose() override { _started.Reset(); }

 private:
  engine::Subscription _started;
};

// The offer window closed into one of these while its offer is still being shown: the
// preview, a cutscene, the closing alert, the store's dialog or the confirmation.
bool IsOfferStillShowing(ui::EWindowType current);

// The home scene's launch step: re-shows a finished block-close offer, else a running
// offer not yet shown in this run, else starts the best ready offer; done once the
// window it opened has closed for good.
class SpecialOffersLauncher : public app::IEventLauncher, public ui::IAfterWindowSwitchListener {
 public:
  SpecialOffersLauncher(ISpecialOffersController& controller, ISpecialOffersProvidersFacade& providers,
                        ui::IUiController& uiController, app::IContextSwitcherController& contextSwitcher,
                        app::IFiberManager& fiberManager);
  app::ELauncherType LauncherType() const override { return app::ELauncherType::SpecialOffers; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  bool TryShowFinishedBlockClose();

  ISpecialOffersController& _controller;
  ISpecialOffersProvidersFacade& _providers;
  ui::IUiController& _uiController;
  app::IContextSwitcherController& _contextSwitcher;
  app::IFiberManager& _fiberManager;
  bool _isWaitingWindow = false;
};

class SpecialOffersDebuggedDataProvider : public ISpecialOffersDebuggedDataProvider {
 public:
  SpecialOffersDebuggedDataProvider(ISpecialOffersStateStorage& stateStorage,
                                    storage::IPlayerPurchaseHistoryStorage& purchaseHistory)
      : _stateStorage(stateStorage), _purchaseHistory(purchaseHistory) {}
  float GetMaxCheck(std::int32_t countPurchases) const override;
  float GetAvgCheck(std::int32_t countPurchases) const override;
  std::int32_t GetActivityInMinutes() const override;

 private:
  ISpecialOffersStateStorage& _stateStorage;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistory;
};

// Foreground play time since the last offer ended, kept in the saved state: zero while
// an offer runs, counted between a resume (or an offer's end) and the next pause or quit.
class IActivitySinceLastOfferCounter {
 public:
  virtual ~IActivitySinceLastOfferCounter() = default;
  virtual engine::TimeSpan GetActivityTime() const = 0;
};

class ActivitySinceLastOfferCounter : public IActivitySinceLastOfferCounter,
                                      public config::IAfterConfigDatabaseInitializable,
                                      public app::IApplicationPauseListener,
                                      public app::IApplicationQuitListener,
                                      public engine::IDisposable {
 public:
  ActivitySinceLastOfferCounter(ISpecialOffersStateStorage& stateStorage, app::IDateTimeProvider& dateTimeProvider);
  engine::TimeSpan GetActivityTime() const override;
  void Initialize() override { Restart(); }
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override { Store(); }
  void Dispose() override { _offerChange.Reset(); }

 private:
  void Restart();
  void Store();

  ISpecialOffersStateStorage& _stateStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::DateTime _start = engine::DateTime::MinValue;
  engine::Subscription _offerChange;
};

}  // namespace shop
