#pragma once
// Starting special offers, keeping the running ones ticking, ending them when their time
// runs out and opening the offer window for them; the doors of the window, the side
// panel and the buying that the scheduler talks to.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "shop/special_offers/offer_selection.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace shop {

// The special offer being bought: its id (the game-side product id) and its store product.
struct OfferPurchaseModel {
  std::string OfferID;
  std::string PriceID;
};

// The one door for buying a special offer.
class IOfferBuyingController {
 public:
  virtual ~IOfferBuyingController() = default;
  // Bought and granted; the catalogue's record.
  engine::Event<const SpecialOfferData&> OnSpecialOfferBought;
  // A purchase is about to start.
  engine::Event<const OfferPurchaseModel&> OnSpecialOfferTryBought;
  virtual void TryBuySpecialOffer(const OfferPurchaseModel& model) = 0;
};

class ISpecialOfferWindow {
 public:
  virtual ~ISpecialOfferWindow() = default;
  engine::Event<const SpecialOfferData&> OnTryBuyOffer;
  engine::Event<const SpecialOfferData&, const std::string&> OnShowOffer;
  engine::Event<const SpecialOfferData&> OnShowWindowAlert;
  engine::Event<const SpecialOfferData&> OnAlertButtonNo;
  engine::Event<const SpecialOfferData&> OnAlertButtonYes;
  // The offer to show at the next opening.
  virtual void SetOffer(const SpecialOfferData& offer) = 0;
  // "auto" or "manually", reported with OnShowOffer.
  virtual void SetShowWindowOpen(const std::string& placement) = 0;
  virtual void CloseWindow(const SpecialOfferData& offer) = 0;
};

class ISpecialOffersPanel {
 public:
  virtual ~ISpecialOffersPanel() = default;
  engine::Event<const SpecialOfferData&> OnOfferClicked;
};

class ISpecialOfferTimeController {
 public:
  virtual ~ISpecialOfferTimeController() = default;
  // Every tick, for every tracked offer: finish - now (negative once past).
  engine::Event<const SpecialOfferData&, engine::TimeSpan> OnOfferTimeLeft;
  engine::Event<const SpecialOfferData&> OnOfferRemoved;
  virtual void AddSpecialOffer(const SpecialOfferData& offer, engine::DateTime finishTime) = 0;
  // The first pair of the same OfferID goes; nothing when none.
  virtual void RemoveSpecialOffer(const SpecialOfferData& offer) = 0;
};

// Ticks twice a second of frame time; a long frame gives one tick.
class SpecialOfferTimeController : public ISpecialOfferTimeController,
                                   public app::IUpdatable,
                                   public engine::IDisposable {
 public:
  static constexpr float UpdateRate = 0.5f;
  explicit SpecialOfferTimeController(app::IDateTimeProvider& dateTimeProvider) : _dateTimeProvider(dateTimeProvider) {}
  void AddSpecialOffer(const SpecialOfferData& offer, engine::DateTime finishTime) override;
  void RemoveSpecialOffer(const SpecialOfferData& offer) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;
  std::size_t TrackedCount() const { return _tracked.size(); }

 private:
  struct Tracked {
    // Shared, so a handler may remove the pair it is told about while it runs.
    std::shared_ptr<const SpecialOfferData> offer;
    engine::DateTime finishTime;
  };
  app::IDateTimeProvider& _dateTimeProvider;
  std::vector<Tracked> _tracked;
  float _elapsed = 0.0f;
};

class ISpecialOffersController {
 public:
  virtual ~ISpecialOffersController() = default;
  engine::Event<const SpecialOfferData&> OnOfferStart;
  // A non-block-close offer ran out, before it is finished.
  engine::Event<const SpecialOfferData&> OnOfferExpired;
  virtual void RunSpecialOffer(const SpecialOfferData& offer, std::int32_t slotNumber, bool showWindow) = 0;
  // Starts the best ready offer in slot 0; true when one started.
  virtual bool TryRunSpecialOffers(bool showWindow) = 0;
  // Opens the offer window for `offer` once the main window is in front; an expired
  // offer is finished as its window shows.
  virtual void ShowOfferWindowWhenUiIsReady(const SpecialOfferData& offer, bool expired) = 0;
};

class SpecialOffersController : public ISpecialOffersController,
                                public app::ICommonInitializable,
                                public engine::IDisposable {
 public:
  SpecialOffersController(ISpecialOffersProvidersFacade& providers, ISpecialOffersStateStorage& stateStorage,
                          ISpecialOffersSlotController& slots, ISpecialOfferTimeController& timeController,
                          ISpecialOfferSessionShowStateModel& showState, app::IDateTimeProvider& dateTimeProvider,
                          ui::IUiController& uiController, app::IFiberManager& fiberManager,
                          IOfferBuyingController& buyingController, ISpecialOfferWindow& window,
                          ISpecialOffersPanel& panel, storage::IStorageTransactions& transactions);
  // Re-registers the running offers; the last one found expired is finished.
  void Initialize() override;
  void RunSpecialOffer(const SpecialOfferData& offer, std::int32_t slotNumber, bool showWindow) override;
  bool TryRunSpecialOffers(bool showWindow) override;
  void ShowOfferWindowWhenUiIsReady(const SpecialOfferData& offer, bool expired) override;
  void Dispose() override;

 private:
  void FinishOffer(const SpecialOfferData& offer);
  void OnTimeLeft(const SpecialOfferData& offer, engine::TimeSpan timeLeft);
  void OnIconClicked(const SpecialOfferData& offer);
  void ShowWhenMainWindow(std::shared_ptr<SpecialOfferData> offer, bool expired);
  void Show(const SpecialOfferData& offer, bool expired);

  ISpecialOffersProvidersFacade& _providers;
  ISpecialOffersStateStorage& _stateStorage;
  ISpecialOffersSlotController& _slots;
  ISpecialOfferTimeController& _timeController;
  ISpecialOfferSessionShowStateModel& _showState;
  app::IDateTimeProvider& _dateTimeProvider;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  ISpecialOfferWindow& _window;
  storage::IStorageTransactions& _transactions;
  engine::SubscriptionBag _subscriptions;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The level scenes' scheduler: starts nothing, so the analytics that need one work there.
class SpecialOffersControllerAnalyticStub : public ISpecialOffersController {
 public:
  void RunSpecialOffer(const SpecialOfferData&, std::int32_t, bool) override {}
  bool TryRunSpecialOffers(bool) override { return false; }
  void ShowOfferWindowWhenUiIsReady(const SpecialOfferData&, bool) override {}
};

}  // namespace shop
