/*
 * Keeps at most one extend offer running in the storage's slot. TryRunExtendOffers fills the slot
 * and sets its time to the season's finish. Failed rules, the season's end and a purchase each set
 * a cooldown, report, and then remove the offer, in that order, because the tracker reads the
 * saved offer. ExtendOffersLauncher runs the ending and starting steps in Launch, then opens the
 * window or updates the panel, and raises OnDone when its turn is over.
 */
#include "shop/extend_offers/extend_offer_controller.h"

#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "engine/core/log.h"
#include "shop/extend_offers/extend_offer_analytics.h"
#include "shop/extend_offers/extend_offer_buying.h"
#include "shop/extend_offers/extend_offer_window.h"

namespace shop {

ExtendOfferController::ExtendOfferController(IExtendOfferPanel& panel, IExtendOfferWindowViewBuilder& viewBuilder,
                                             IExtendOfferBuyingController& buying,
                                             IExtendOffersDataProvider& dataProvider,
                                             IExtendOffersStateStorage& storage, ui::IUiController& uiController,
                                             config::IConditionsChecker& conditions, IExtendableSeason& season,
                                             app::IDateTimeProvider& dateTimeProvider,
                                             IExtendOfferAnalyticsTracker& tracker)
    : _panel(panel),
      _viewBuilder(viewBuilder),
      _buying(buying),
      _dataProvider(dataProvider),
      _storage(storage),
      _uiController(uiController),
      _conditions(conditions),
      _season(season),
      _dateTimeProvider(dateTimeProvider),
      _tracker(tracker) {}

void ExtendOfferController::Initialize() {
  _subscriptions += _season.OnEventFinish.Subscribe([this] { OnEventFinish(); });
  _subscriptions += _panel.OnPanelClick.Subscribe([this] { OnPanelClick(); });
  _subscriptions += _buying.OnSpecialOfferBought.Subscribe([this](const ExtendOfferData& offer) { OnBought(offer); });
}

bool ExtendOfferController::TryRunExtendOffers() {
  if (_storage.HasActiveOffer()) return false;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // The comparison is strict: at the very moment the cooldown runs out the slot is still closed,
  // and it opens just after.
  if (!(_storage.GetSlotCooldown() < now) || _storage.IsOfferBought()) return false;
  // A season whose time is over has nothing left to extend, though its end has not
  // been played yet: the offer would run past it.
  if (!(now < _season.FinishDate())) return false;
  // The first one whose rules hold; the priority plays no part.
  for (const auto& offer : _dataProvider.AllOffers()) {
    if (!_conditions.CheckConditions(offer.ConditionDatas)) continue;
    _storage.SetOffer(offer, now);
    // It times out with the season.
    _storage.SetSlotCooldown(_season.FinishDate());
    _tracker.ReportStartEvent();
    return true;
  }
  return false;
}

void ExtendOfferController::TryFinishOffers() {
  const ExtendOfferData* running = _storage.GetActiveOffer();
  if (!running) {
    // An id without its saved copy would hold the slot for ever.
    if (_storage.HasActiveOffer()) {
      engine::Log::Error("ExtendOfferController: the running offer has no saved record; it is ended");
      // No cooldown is set here, as its hours were in the lost record.
      _storage.RemoveActiveOffer();
    }
    return;
  }
  // running points into the storage, which EndUnbought changes and empties; the copy stays valid
  // throughout.
  const ExtendOfferData offer = *running;
  // An offer started in debug ignores its conditions and ends by time, once the slot time has
  // passed. The mark is cleared first, so the next offer is judged by its rules again.
  if (_storage.IsStartDebug()) {
    if (!(_dateTimeProvider.GetCurrentTime() > _storage.GetSlotCooldown())) return;
    _storage.SetIsStartDebug(false);
    EndUnbought(offer);
    return;
  }
  // The slot time is not looked at here: while its rules hold the offer goes on, and the season's
  // end reaches it through OnEventFinish.
  if (_conditions.CheckConditions(offer.ConditionDatas)) return;
  EndUnbought(offer);
}

void ExtendOfferController::EndUnbought(const ExtendOfferData& offer) {
  // Counted from now, not from the offer's start: with a CooldownNonBuy of 24, the slot opens just
  // after this time tomorrow.
  _storage.SetSlotCooldown(_dateTimeProvider.GetCurrentTime().AddHours(offer.CooldownNonBuy));
  // Reported before the removal, so the event still describes the offer.
  _tracker.ReportTimeOutEvent();
  _storage.RemoveActiveOffer();
}

void ExtendOfferController::OnEventFinish() {
  const ExtendOfferData* running = _storage.GetActiveOffer();
  // With no offer running nothing is touched, so a cooldown set by an earlier purchase stays as it
  // is.
  if (!running) return;
  const ExtendOfferData offer = *running;
  _storage.SetSlotCooldown(_dateTimeProvider.GetCurrentTime().AddHours(offer.CooldownNonBuy));
  _storage.SetIsOfferBought(false);
  _panel.HidePanel();
  _tracker.ReportTimeOutEvent();
  _storage.RemoveActiveOffer();
}

// Runs inside Grant's raise, with the configured record that Grant copied, so removing the saved
// offer does not invalidate the parameter.
void ExtendOfferController::OnBought(const ExtendOfferData& offer) {
  _storage.SetSlotCooldown(_dateTimeProvider.GetCurrentTime().AddHours(offer.CooldownBuy));
  _tracker.ReportBuyEvent();
  _storage.RemoveActiveOffer();
  _panel.HidePanel();
  // The value is in hours: 72 moves the season's finish three days later.
  _season.AddFinishDate(offer.EventDurationExtend);
  // A multiplier below 1 would take the points of every level won for the rest of the
  // season; such a record keeps the season's multiplier.
  if (offer.BattleBassBonusCurrencyMultiplayer >= 1)
    _season.SetPointsModifier(offer.BattleBassBonusCurrencyMultiplayer);
  else
    engine::Log::Error("ExtendOfferController: offer '" + offer.OfferID + "' has the points multiplier " +
                       std::to_string(offer.BattleBassBonusCurrencyMultiplayer) + "; the season's is kept");
}

void ExtendOfferController::OnPanelClick() {
  // A tap during a window switch is dropped, not kept for later.
  if (_uiController.IsWindowSwitching()) return;
  const ExtendOfferData* running = _storage.GetActiveOffer();
  if (!running) return;
  // The view must be built before the window opens. Without a template nothing opens and no
  // showing is reported.
  if (!_viewBuilder.Create(*running)) return;
  _uiController.OpenSingle(ui::EWindowType::ExtendOffer);
  _tracker.ReportShowWindowEvent(false);
}

void ExtendOfferController::Dispose() { _subscriptions.Clear(); }

// ---- launcher ----

void ExtendOffersLauncher::Launch() {
  // Ending comes first, so an offer whose rules no longer hold cannot block the slot or open its
  // window; the cooldown just set then decides whether a new one may start.
  _controller.TryFinishOffers();
  _controller.TryRunExtendOffers();
  const ExtendOfferData* running = _storage.GetActiveOffer();
  // When the view cannot be built, the launcher falls through to the panel and raises OnDone at
  // once, so the launch queue does not wait for a window that never opened.
  if (running && !_storage.IsOfferBought() && !_storage.IsOfferShowed() && _viewBuilder.Create(*running)) {
    // Set before opening, so that OnAfterWindowSwitch knows the next return to the main window
    // must raise OnDone.
    _isLaunchOpen = true;
    _uiController.OpenSingle(ui::EWindowType::ExtendOffer);
    _storage.SetIsOfferShowed(true);
    _panel.HidePanel();
    _tracker.ReportShowWindowEvent(true);
    return;
  }
  if (running)
    _uiController.SetState(ui::EPanelType::ExtendOffer, _panel.IsCanShow());
  else
    _panel.HidePanel();
  OnDone.Raise();
}

void ExtendOffersLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::MainWindow) return;
  // Refreshed on each return to the main window, whoever opened the window before it.
  _uiController.SetState(ui::EPanelType::ExtendOffer, _panel.IsCanShow());
  if (!_isLaunchOpen) return;
  // Cleared before the raise, so that a handler which launches again can set it anew without it
  // being wiped here.
  _isLaunchOpen = false;
  OnDone.Raise();
}

void ExtendOffersLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace shop
