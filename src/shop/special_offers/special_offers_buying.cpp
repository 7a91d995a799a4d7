/*
 * Carries a special offer from the buy request to its effects, and decides when the home scene
 * shows one. TryBuySpecialOffer hands the purchase to the store controller, which calls back into
 * Grant and then OnGranted; OnGranted raises OnSpecialOfferBought, and the small handlers below
 * react to it by showing a building object, telling the collectibles and setting cooldowns. The
 * launcher keeps its launch step open through _isWaitingWindow until the offer window has closed.
 * The remaining classes supply spending and activity values, with the activity kept as ticks in
 * the offers' state storage.
 */
#include "shop/special_offers/special_offers_buying.h"

#include <algorithm>
#include <memory>

#include "engine/core/load_result.h"
#include "engine/core/record_codec.h"
#include "meta/buildings/buildings_state_storage.h"

namespace shop {

// _selling is declared last and so initialised last: the registration passes out *this, and by
// then the references and _granted that the seller's methods use are ready.
SpecialOfferBuyingController::SpecialOfferBuyingController(IIAPController& iapController,
                                                           economy::ICurrencyObtainHandler& obtainHandler,
                                                           ISpecialOffersDataProvider& dataProvider)
    : _iapController(iapController),
      _obtainHandler(obtainHandler),
      _dataProvider(dataProvider),
      _selling(_iapController.RegisterSeller(*this)) {}

std::vector<std::string> SpecialOfferBuyingController::GameIds() const {
  std::vector<std::string> ids;
  for (const auto& offer : _dataProvider.AllOffers()) ids.push_back(offer.OfferID);
  return ids;
}

// Announced before the store is asked, so listeners hear of the attempt whatever becomes of the
// purchase.
void SpecialOfferBuyingController::TryBuySpecialOffer(const OfferPurchaseModel& model) {
  OnSpecialOfferTryBought.Raise(model);
  _iapController.TryProductPurchase(model.OfferID, model.PriceID);
}

// An id that is not a configured offer gives nullopt before anything is handed out or remembered.
std::optional<PurchaseGrant> SpecialOfferBuyingController::Grant(const std::string& productId) {
  const SpecialOfferData* found = _dataProvider.GetOffer(productId);
  if (!found) return std::nullopt;
  // A copy: the offer's handlers below change the saved offers the catalogue may share.
  const SpecialOfferData offer = *found;
  for (const auto& item : offer.Items) _obtainHandler.OnCurrencyObtained(item);
  // Kept for OnGranted, which gets just the product id and must announce the offer as it was
  // granted, even if the catalogue's entry has changed since. There is room for one offer, so a
  // later Grant replaces it.
  _granted = offer;
  return PurchaseGrant{offer.OfferType, offer.Items, EPurchaseConfirmWindow::Replace};
}

// Ignores products other than the one remembered. The offer is moved out and _granted emptied
// before the event is raised, so a second call for the same purchase announces nothing and a
// handler that leads to a new Grant does not have its offer wiped afterwards.
void SpecialOfferBuyingController::OnGranted(const std::string& productId) {
  if (!_granted || _granted->OfferID != productId) return;
  const SpecialOfferData offer = std::move(*_granted);
  _granted.reset();
  OnSpecialOfferBought.Raise(offer);
}

// Leaves the store first, then drops the listeners.
void SpecialOfferBuyingController::Dispose() {
  _selling.Reset();
  OnSpecialOfferBought.Clear();
  OnSpecialOfferTryBought.Clear();
}

// The first matching entry wins when an OfferID is listed twice.
std::string SpecialOffersItemsDatabase::GetOfferItemId(const std::string& offerId) const {
  for (const auto& entry : _specialOffers)
    if (entry.OfferID == offerId) return entry.OfferItemId;
  return {};
}

// Both codecs are built on the first call and kept for the life of the process, the entry's before
// the list that uses it. Being static, the codec is reachable from the lambda without a capture.
SpecialOffersItemsDatabase LoadSpecialOffersItemsDatabase(const std::string& path) {
  static const auto& entry = *new auto(codec::Record<SpecialOfferItemData>(codec::Rules::Content)
                                           .Field("OfferID", &SpecialOfferItemData::OfferID)
                                           .Field("OfferItemId", &SpecialOfferItemData::OfferItemId));
  static const auto& codec = *new auto(codec::Record<SpecialOffersItemsDatabase>(codec::Rules::Content)
                                           .Field("_specialOffers", &SpecialOffersItemsDatabase::_specialOffers,
                                                  codec::ListOf<SpecialOfferItemData>(entry)));
  return engine::LoadOrDefault("SpecialOffersItemsDatabase", path,
                               [](const std::string& text) { return codec.ReadText(text); });
}

SpecialOffersBuyController::SpecialOffersBuyController(IOfferBuyingController& buying,
                                                       SpecialOffersItemsDatabase& items,
                                                       meta::IBuildingsStateStorage& buildings) {
  // The database and the building state are captured by reference and read at purchase time, so
  // both must outlive this subscription.
  _bought = buying.OnSpecialOfferBought.Subscribe([&items, &buildings](const SpecialOfferData& offer) {
    const std::string id = items.GetOfferItemId(offer.OfferID);
    // An offer without an object of its own leaves the buildings untouched.
    if (!id.empty()) buildings.SetGarbageVisible(id, true);
  });
}

// Passes the purchase on as an id and its items, the form the collectibles' interface expects.
SpecialOfferPurchasesForCollectibles::SpecialOfferPurchasesForCollectibles(IOfferBuyingController& buying) {
  _bought = buying.OnSpecialOfferBought.Subscribe(
      [this](const SpecialOfferData& offer) { OnSpecialOfferBought.Raise(offer.OfferID, offer.Items); });
}

void SpecialOfferPurchasesForCollectibles::Dispose() {
  _bought.Reset();
  OnSpecialOfferBought.Clear();
}

SpecialOfferPurchaseHandler::SpecialOfferPurchaseHandler(IOfferBuyingController& buying,
                                                         ISpecialOffersStateStorage& stateStorage,
                                                         ISpecialOffersProvidersFacade& providers,
                                                         IOfferTypeCooldownController& typeCooldown,
                                                         app::IDateTimeProvider& dateTimeProvider) {
  // The captured services must outlive the subscription, which holds references to them.
  _bought = buying.OnSpecialOfferBought.Subscribe(
      [&stateStorage, &providers, &typeCooldown, &dateTimeProvider](const SpecialOfferData& offer) {
        // The stored copy is edited in place through the pointer, hence the explicit save. It is
        // null when the bought offer is not among the stored ones; the cooldowns below are set all
        // the same.
        if (SpecialOfferData* running = stateStorage.FindStoredOffer(offer.OfferID)) {
          running->IsBlockClose = false;
          stateStorage.SaveChanged();
        }
        // The slot's cooldown runs from the purchase, not from the offer's start: bought at 12:00
        // with a CooldownBuy worth two hours, the slot's next show time is 14:00.
        stateStorage.SetNextOfferShowTime(
            offer.Slot, dateTimeProvider.GetCurrentTime() + OfferTimeUnits(providers, offer.CooldownBuy));
        typeCooldown.SetNextOfferTypeShowTime(offer.OfferType);
        stateStorage.RemoveOffer(offer);
      });
}

ResetSlotCooldownAfterPurchaseHandler::ResetSlotCooldownAfterPurchaseHandler(
    IIAPController& iapController, ISpecialOffersStateStorage& stateStorage,
    ISpecialOffersTriggersDataProvider& triggers, config::IConditionsChecker& conditionsChecker) {
  // The product id is ignored, so any product being granted counts. The trigger conditions are
  // fetched and checked anew at each purchase; MinValue lies before any current time, which leaves
  // slot 0 with no wait.
  _succeed =
      iapController.OnPurchaseGranting.Subscribe([&stateStorage, &triggers, &conditionsChecker](const std::string&) {
        if (conditionsChecker.CheckConditions(triggers.TriggersData().ConditionDatas()))
          stateStorage.SetNextOfferShowTime(0, engine::DateTime::MinValue);
      });
}

LoseStreakOfferHandler::LoseStreakOfferHandler(ISpecialOffersController& controller,
                                               config::ILoseCounterStorage& loseCounter) {
  // Other offer types leave the lose count as it is.
  _started = controller.OnOfferStart.Subscribe([&loseCounter](const SpecialOfferData& offer) {
    if (offer.OfferType == EOfferType::TriggerLose) loseCounter.ResetSessionLoseCount();
  });
}

SpecialOffersLauncher::SpecialOffersLauncher(ISpecialOffersController& controller,
                                             ISpecialOffersProvidersFacade& providers, ui::IUiController& uiController,
                                             app::IContextSwitcherController& contextSwitcher,
                                             app::IFiberManager& fiberManager)
    : _controller(controller),
      _providers(providers),
      _uiController(uiController),
      _contextSwitcher(contextSwitcher),
      _fiberManager(fiberManager) {}

// Tells a detour from a real close: going from the offer window to ConfirmPurchase keeps the
// launcher waiting, going to MainWindow ends the wait.
bool IsOfferStillShowing(ui::EWindowType current) {
  using ui::EWindowType;
  return current == EWindowType::Preview || current == EWindowType::Cutscene ||
         current == EWindowType::SpecialOfferAlert || current == EWindowType::ConfirmPurchase ||
         current == EWindowType::StorePurchase;
}

// Returns true just when it has asked for a window. With no finished offer, or with the offer
// window already open, it changes nothing and the caller chooses the next step.
bool SpecialOffersLauncher::TryShowFinishedBlockClose() {
  const SpecialOfferData* finished = _providers.GetFinishedBlockClosedOffer();
  if (!finished || _uiController.Current() == ui::EWindowType::SpecialOffer) return false;
  _isWaitingWindow = true;
  _controller.ShowOfferWindowWhenUiIsReady(*finished, true);
  return true;
}

// Either leaves a window to wait for or raises OnDone at once, so the launch sequence is not held
// up when there is nothing to show.
void SpecialOffersLauncher::Launch() {
  _uiController.SetState(ui::EPanelType::SpecialOffer, true);
  std::vector<SpecialOfferData> actual;
  // Fills the list as well as answering; front() is read further down just when the answer is
  // true.
  const bool mustShow = _providers.IsMustShowActualOffer(actual);
  const bool available = _contextSwitcher.NextScene() == app::ESceneType::MetaStory &&
                         (mustShow || _providers.GetFinishedBlockClosedOffer() || _providers.IsAnySpecialOfferReady());
  if (available) {
    if (!TryShowFinishedBlockClose() && mustShow && _uiController.Current() != ui::EWindowType::SpecialOffer) {
      _isWaitingWindow = true;
      _controller.ShowOfferWindowWhenUiIsReady(actual.front(), false);
    }
    // OnAfterWindowSwitch raises OnDone later, once the window is closed.
    if (_isWaitingWindow) return;
    if (_controller.TryRunSpecialOffers(true)) {
      _isWaitingWindow = true;
      return;
    }
  }
  OnDone.Raise();
}

void SpecialOffersLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  using ui::EWindowType;
  // Asks for the current window instead of using newWindow, so the decision rests on what is open
  // now.
  if (oldWindow == EWindowType::SpecialOffer && _isWaitingWindow) {
    if (IsOfferStillShowing(_uiController.Current())) return;
    // Cleared before the next call because TryShowFinishedBlockClose sets it again when another
    // finished offer is waiting; clearing it afterwards would lose that wait and OnDone with it.
    _isWaitingWindow = false;
    if (!TryShowFinishedBlockClose()) _fiberManager.StartOnNextFrame([this] { OnDone.Raise(); });
  }
  // Settings hides the offer panel and the main window brings it back; other windows leave it as
  // it was.
  if (newWindow == EWindowType::Settings) _uiController.SetState(ui::EPanelType::SpecialOffer, false);
  if (newWindow == EWindowType::MainWindow) _uiController.SetState(ui::EPanelType::SpecialOffer, true);
}

// Each of the three values has its own debug flag, so one can be overridden while the others stay
// real.
float SpecialOffersDebuggedDataProvider::GetMaxCheck(std::int32_t countPurchases) const {
  if (_stateStorage.GetDebugState().IsMaxDebugged) return _stateStorage.GetDebugMaxCheck();
  return _purchaseHistory.GetMaxPrice(countPurchases);
}

float SpecialOffersDebuggedDataProvider::GetAvgCheck(std::int32_t countPurchases) const {
  if (_stateStorage.GetDebugState().IsAvgDebugged) return _stateStorage.GetDebugAvgCheck();
  return _purchaseHistory.GetAveragePrice(countPurchases);
}

std::int32_t SpecialOffersDebuggedDataProvider::GetActivityInMinutes() const {
  if (_stateStorage.GetDebugState().IsActivityDebugged) return _stateStorage.GetDebugActivityInMinutes();
  // Whole minutes, rounded down: 90 seconds of activity count as 1.
  return static_cast<std::int32_t>(_stateStorage.GetActivityTicksSinceLastOffer() / engine::TimeSpan::TicksPerMinute);
}

ActivitySinceLastOfferCounter::ActivitySinceLastOfferCounter(ISpecialOffersStateStorage& stateStorage,
                                                             app::IDateTimeProvider& dateTimeProvider)
    : _stateStorage(stateStorage), _dateTimeProvider(dateTimeProvider) {
  // Offer changes go through Restart, which looks at the stored offers to tell whether to stop or
  // begin counting.
  _offerChange = _stateStorage.OnOfferChange.Subscribe([this](const SpecialOfferData&) { Restart(); });
}

// The saved total; the stretch running since _start is added at the next Store.
engine::TimeSpan ActivitySinceLastOfferCounter::GetActivityTime() const {
  return engine::TimeSpan::FromTicks(_stateStorage.GetActivityTicksSinceLastOffer());
}

// MinValue in _start means nothing is being counted. A stored offer stops the count and zeroes the
// total; with none stored, counting begins from now, provided some offer has been shown before.
void ActivitySinceLastOfferCounter::Restart() {
  if (!_stateStorage.GetStoredOffers().empty()) {
    _start = engine::DateTime::MinValue;
    _stateStorage.SetActivitySinceLastOffer(0);
    return;
  }
  if (_stateStorage.GetLastOfferShown()) _start = _dateTimeProvider.GetCurrentTime();
}

// Adds the running stretch to the saved total: 10 minutes saved and a start at 12:00 make 15 when
// stored at 12:05. Without a running stretch it returns, as MinValue would otherwise add a span of
// centuries.
void ActivitySinceLastOfferCounter::Store() {
  if (_start == engine::DateTime::MinValue) return;
  const engine::TimeSpan counted = _dateTimeProvider.GetCurrentTime() - _start;
  _stateStorage.SetActivitySinceLastOffer(_stateStorage.GetActivityTicksSinceLastOffer() + counted.Ticks());
}

void ActivitySinceLastOfferCounter::OnApplicationPause(bool paused) {
  if (!paused) {
    Restart();
    return;
  }
  Store();
  // Reset after storing, so a quit that follows the pause does not add the same stretch twice.
  _start = engine::DateTime::MinValue;
}

}  // namespace shop
