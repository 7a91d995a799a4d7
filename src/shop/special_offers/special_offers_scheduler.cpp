/*
 * Starts ready offers in slot 0, saves them, and ends them when their time is up or they are
 * bought. A start writes the slot cooldown, the show entry and the running copy in one change
 * scope, then hands the offer to the time controller. Its ticks come back through OnOfferTimeLeft,
 * and each ending goes through FinishOffer, which clears the stored copy first and the tracked
 * pair second. The window opens only from the main window, so a request made elsewhere is retried
 * frame by frame.
 */
#include "shop/special_offers/special_offers_scheduler.h"

#include <algorithm>

namespace shop {

void SpecialOfferTimeController::AddSpecialOffer(const SpecialOfferData& offer, engine::DateTime finishTime) {
  _tracked.push_back({std::make_shared<const SpecialOfferData>(offer), finishTime});
}

void SpecialOfferTimeController::RemoveSpecialOffer(const SpecialOfferData& offer) {
  const auto it = std::find_if(_tracked.begin(), _tracked.end(),
                               [&offer](const Tracked& t) { return t.offer->OfferID == offer.OfferID; });
  if (it == _tracked.end()) return;
  // Holds a share of the offer past the erase, so the handlers below get live data.
  const auto removed = it->offer;
  _tracked.erase(it);
  OnOfferRemoved.Raise(*removed);
}

void SpecialOfferTimeController::CustomUpdate(float deltaTime) {
  _elapsed += deltaTime;
  if (_elapsed < UpdateRate) return;
  // The surplus is dropped, not carried over: frames of 0.3 and 0.3 give one tick at 0.6, and the
  // next count starts from 0.
  _elapsed = 0.0f;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // Last to first over a copy: a handler may remove the pair it is told about.
  const std::vector<Tracked> tracked = _tracked;
  // A pair removed by a handler during this pass is still reported from the copy.
  for (auto it = tracked.rbegin(); it != tracked.rend(); ++it) OnOfferTimeLeft.Raise(*it->offer, it->finishTime - now);
}

void SpecialOfferTimeController::Dispose() {
  OnOfferTimeLeft.Clear();
  OnOfferRemoved.Clear();
}

// The buying controller and the panel are only subscribed to, not kept. The lambdas capture this,
// so Dispose must clear the subscriptions before the object goes.
SpecialOffersController::SpecialOffersController(
    ISpecialOffersProvidersFacade& providers, ISpecialOffersStateStorage& stateStorage,
    ISpecialOffersSlotController& slots, ISpecialOfferTimeController& timeController,
    ISpecialOfferSessionShowStateModel& showState, app::IDateTimeProvider& dateTimeProvider,
    ui::IUiController& uiController, app::IFiberManager& fiberManager, IOfferBuyingController& buyingController,
    ISpecialOfferWindow& window, ISpecialOffersPanel& panel, storage::IStorageTransactions& transactions)
    : _providers(providers),
      _stateStorage(stateStorage),
      _slots(slots),
      _timeController(timeController),
      _showState(showState),
      _dateTimeProvider(dateTimeProvider),
      _uiController(uiController),
      _fiberManager(fiberManager),
      _window(window),
      _transactions(transactions) {
  _subscriptions += _timeController.OnOfferTimeLeft.Subscribe(
      [this](const SpecialOfferData& offer, engine::TimeSpan left) { OnTimeLeft(offer, left); });
  _subscriptions += buyingController.OnSpecialOfferBought.Subscribe([this](const SpecialOfferData& offer) {
    FinishOffer(offer);
    _window.CloseWindow(offer);
  });
  _subscriptions += panel.OnOfferClicked.Subscribe([this](const SpecialOfferData& offer) { OnIconClicked(offer); });
}

void SpecialOffersController::Initialize() {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // Copied because FinishOffer below changes the storage's own list.
  const std::vector<SpecialOfferData> stored = _stateStorage.GetStoredOffers();
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
    const engine::DateTime finish = _providers.GetFinishTime(*it);
    // Strictly later, so an offer exactly at its finish time is registered here and ended by the
    // first tick. With A, B, C stored and only B expired, C is registered, B is finished and A is
    // not reached.
    if (now > finish && !_providers.IsBlockCloseOffer(it->OfferType)) {
      OnOfferExpired.Raise(*it);
      FinishOffer(*it);
      // Earlier copies wait for the next start of a scene that runs offers.
      return;
    }
    _timeController.AddSpecialOffer(*it, finish);
  }
}

bool SpecialOffersController::TryRunSpecialOffers(bool showWindow) {
  const std::vector<SpecialOfferData> ready = _providers.GetReadyToStartOffers(_providers.AllOffers());
  if (_slots.IsSlotBusy(0)) return false;
  const bool slotCooldown = _slots.IsSlotCooldown(0);
  // Taken by value so the block-close flag can be set before the start stores it. During a slot
  // cooldown the search goes on to later offers that ignore it.
  for (SpecialOfferData offer : ready) {
    if (slotCooldown && !_providers.IsOfferIgnoreSlotCoolDown(offer)) continue;
    if (_providers.IsBlockCloseOffer(offer.OfferType)) offer.IsBlockClose = true;
    RunSpecialOffer(offer, 0, showWindow);
    OnOfferStart.Raise(offer);
    return true;
  }
  return false;
}

void SpecialOffersController::RunSpecialOffer(const SpecialOfferData& given, std::int32_t slotNumber, bool showWindow) {
  SpecialOfferData offer = given;
  offer.Slot = slotNumber;
  _providers.MarkStarted(offer.OfferID, offer.Slot, offer.IsBlockClose);
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  {
    // A kill between these writes would close the slot for the offer's run and cooldown
    // with no offer running in it.
    const storage::ChangeScope change = _transactions.Begin();
    // Counted from the start, not the end: Duration 60 and CooldownNonBuy 30 put the next start 90
    // units from now.
    _stateStorage.SetNextOfferShowTime(slotNumber,
                                       now + OfferTimeUnits(_providers, offer.Duration + offer.CooldownNonBuy));
    _stateStorage.RecordShowing(offer.OfferID, slotNumber, now);
    _stateStorage.AddOrChangeOffer(offer);
  }
  _timeController.AddSpecialOffer(offer, _providers.GetFinishTime(offer));
  // When an offer window is already in front, the new offer runs without opening its own.
  if (showWindow && _uiController.Current() != ui::EWindowType::SpecialOffer)
    ShowOfferWindowWhenUiIsReady(offer, false);
}

void SpecialOffersController::ShowOfferWindowWhenUiIsReady(const SpecialOfferData& offer, bool expired) {
  if (_uiController.Current() == ui::EWindowType::MainWindow) {
    Show(offer, expired);
    return;
  }
  // The fiber outlives this call, so it gets its own copy of the offer.
  ShowWhenMainWindow(std::make_shared<SpecialOfferData>(offer), expired);
}

void SpecialOffersController::ShowWhenMainWindow(std::shared_ptr<SpecialOfferData> offer, bool expired) {
  _fiberManager.StartOnNextFrame([this, offer, expired, alive = std::weak_ptr<bool>(_alive)] {
    // Checked before any member is touched: after Dispose or destruction the weak pointer is
    // expired and the retries stop.
    if (alive.expired()) return;
    if (_uiController.Current() != ui::EWindowType::MainWindow) {
      ShowWhenMainWindow(offer, expired);
      return;
    }
    Show(*offer, expired);
  });
}

void SpecialOffersController::Show(const SpecialOfferData& offer, bool expired) {
  // The window takes its offer and placement before it is opened.
  _window.SetOffer(offer);
  _window.SetShowWindowOpen("auto");
  if (expired)
    FinishOffer(offer);
  else
    _showState.SetIsShowed(true);
  _uiController.OpenSingle(ui::EWindowType::SpecialOffer);
}

void SpecialOffersController::OnTimeLeft(const SpecialOfferData& offer, engine::TimeSpan timeLeft) {
  if (_providers.IsBlockCloseOffer(offer.OfferType)) return;
  // Zero already counts as run out.
  if (timeLeft > engine::TimeSpan::Zero) return;
  OnOfferExpired.Raise(offer);
  FinishOffer(offer);
}

// Ticks and Initialize leave block-close offers running past their time; a click on the icon is
// what ends them here.
void SpecialOffersController::OnIconClicked(const SpecialOfferData& offer) {
  if (!_providers.IsBlockCloseOffer(offer.OfferType)) return;
  if (_dateTimeProvider.GetCurrentTime() > _providers.GetFinishTime(offer)) FinishOffer(offer);
}

void SpecialOffersController::FinishOffer(const SpecialOfferData& given) {
  // A copy: the argument may be the running copy that the removal destroys.
  const SpecialOfferData offer = given;
  _stateStorage.RemoveOffer(offer);
  _timeController.RemoveSpecialOffer(offer);
}

void SpecialOffersController::Dispose() {
  _subscriptions.Clear();
  // Makes a fiber still waiting for the main window return without showing anything.
  _alive.reset();
  OnOfferStart.Clear();
  OnOfferExpired.Clear();
}

}  // namespace shop
