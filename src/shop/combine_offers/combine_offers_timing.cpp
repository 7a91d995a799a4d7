/*
 * Carries a combine offer from choice to end. The launcher first tries the running offer, then
 * asks the info provider for ready ones and starts one through StartCombineOffer, which fills the
 * storage and starts the countdown. Each countdown report reaches the finish controller, which
 * closes the offer at zero; a purchase closes it once enough slots are bought. All of them share
 * the storage, whose slot time outlives the offer and gates the next start. Disposing drops the
 * subscriptions and clears the events.
 */
#include "shop/combine_offers/combine_offers_timing.h"

#include <algorithm>

#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "shop/special_offers/offer_selection.h"

namespace shop {

// ---- ready offers ----

std::vector<const CombineOfferData*> CombineOffersInfoProvider::GetReadyToStartOffers() {
  std::vector<const CombineOfferData*> ready;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  for (const auto& offer : _dataProvider.GetData().CombineOffers()) {
    if (!_conditionsChecker.CheckConditions(offer._conditionDatas)) continue;
    const bool typesOpen =
        std::all_of(offer._partOfferDatas.begin(), offer._partOfferDatas.end(), [this, now](const PartOfferData& part) {
          // The comparison is strict, so a type that reopens exactly at `now` still holds the
          // offer back. An offer without parts passes.
          return _typeCooldown.GetNextOfferTypeShowTime(part._offerType) < now;
        });
    if (typesOpen) ready.push_back(&offer);
  }
  return ready;
}

// ---- countdown ----

void CombineOfferTimeController::Start(engine::DateTime finishTime) {
  _isActive = true;
  _finishTime = finishTime;
  OnStart.Raise();
}

void CombineOfferTimeController::CustomUpdate(float deltaTime) {
  if (!_isActive) return;
  _timeToUpdate += deltaTime;
  if (_timeToUpdate < UpdateRate) return;
  // The surplus is dropped, not carried over: frames of 0.2 s report at 0.6 s, not 0.5 s. The time
  // left comes from the clock, so it does not drift.
  _timeToUpdate = 0.0f;
  OnTimeLeft.Raise(_finishTime - _dateTimeProvider.GetCurrentTime());
}

void CombineOfferTimeController::Dispose() {
  OnTimeLeft.Clear();
  OnStart.Clear();
}

// ---- resume and finish ----

CombineOfferStartFinishController::CombineOfferStartFinishController(
    ICombineOffersStorage& storage, ICombineOfferTimeController& timeController,
    ICombineOfferPurchaseController& purchaseController, app::IDateTimeProvider& dateTimeProvider,
    ui::IUiController& uiController)
    : _storage(storage),
      _timeController(timeController),
      _dateTimeProvider(dateTimeProvider),
      _uiController(uiController) {
  _subscriptions += purchaseController.OnPurchaseFinish.Subscribe([this] { OnPurchaseFinish(); });
  _subscriptions += _timeController.OnTimeLeft.Subscribe([this](engine::TimeSpan left) { OnTimeLeft(left); });
}

void CombineOfferStartFinishController::Initialize() {
  if (!_storage.IsCurrentOfferExist() || CheckFinish()) return;
  // The countdown's state lives in memory only, so an offer found in the storage needs it started
  // again from the saved finish time.
  if (!_timeController.IsTimerActive()) _timeController.Start(_storage.CurrentOfferFinishTime());
  if (_uiController.Current() == ui::EWindowType::MainWindow)
    _uiController.SetState(ui::EPanelType::CombineOffers, true);
}

bool CombineOfferStartFinishController::CheckFinish() {
  if (!(_storage.CurrentOfferFinishTime() < _dateTimeProvider.GetCurrentTime())) return false;
  // Raised before Finish clears the storage, so listeners can still read the offer that timed out.
  OnAction.Raise(EActionType::Timeout);
  Finish();
  return true;
}

void CombineOfferStartFinishController::OnTimeLeft(engine::TimeSpan timeLeft) {
  if (timeLeft > engine::TimeSpan::Zero) return;
  // Once finished, the stopped countdown reports nothing more.
  if (!_storage.IsCurrentOfferExist()) {
    _timeController.Stop();
    return;
  }
  OnAction.Raise(EActionType::Timeout);
  Finish();
}

void CombineOfferStartFinishController::OnPurchaseFinish() {
  // A purchase completing after the offer ended has nothing left to finish.
  if (!_storage.IsCurrentOfferExist()) return;
  const auto& offer = *_storage.CurrentOffer();
  if (_storage.PurchasedSlots().size() < offer._partOfferDatas.size()) return;
  // Replaces the later slot time written at the start, and must read the cooldown before Finish
  // clears the offer.
  _storage.SetSlotAvailableTime(_dateTimeProvider.GetCurrentTime().AddHours(offer._cooldownBuyH));
  OnAction.Raise(EActionType::Buy);
  Finish();
}

void CombineOfferStartFinishController::Finish() {
  _timeController.Stop();
  _storage.ClearCurrentOffer();
  _uiController.SetState(ui::EPanelType::CombineOffers, false);
}

void CombineOfferStartFinishController::Dispose() {
  _subscriptions.Clear();
  OnAction.Clear();
}

engine::DateTime StartCombineOffer(ICombineOffersStorage& storage, ICombineOfferTimeController& timeController,
                                   const CombineOfferData& offer, engine::DateTime now) {
  const engine::DateTime finish = now.AddHours(offer._durationH);
  storage.SetCurrentOffer(offer, finish);
  // Assumes the offer will not be bought out. Started on day 1 at 10:00 with a duration of 24 and
  // a cooldown of 48, it ends on day 2 and the slot opens after day 4 at 10:00.
  storage.SetSlotAvailableTime(finish.AddHours(offer._cooldownNonBuyH));
  storage.SetOfferShowCount(0);
  // Comes last because it raises OnStart, whose listeners then find the new offer already stored.
  timeController.Start(finish);
  return finish;
}

// ---- launcher ----

void CombineOffersLauncher::Launch() {
  if (TryShowRunningOffer()) return;
  if (TryStartNewOffer()) return;
  OnDone.Raise();
}

bool CombineOffersLauncher::TryShowRunningOffer() {
  // An expired offer is finished by this check, and the false answer lets Launch go on to look for
  // a new one.
  if (!_storage.IsCurrentOfferExist() || _finishController.CheckFinish()) return false;
  if (_virtualStorage.IsSessionOfferShowed()) {
    // No window opens here, so the launcher must report itself done at once.
    OnDone.Raise();
    return true;
  }
  _virtualStorage.SetSessionOfferShowed(true);
  _isLaunchOpen = true;
  _uiController.OpenSingle(ui::EWindowType::CombineOffers);
  OnAction.Raise(EActionType::ShowWindowAuto);
  return true;
}

bool CombineOffersLauncher::TryStartNewOffer() {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  if (!(_storage.SlotAvailableTime() < now)) return false;
  auto ready = _infoProvider.GetReadyToStartOffers();
  if (ready.empty()) return false;
  // Largest priority first; equal priorities keep configuration order.
  std::stable_sort(ready.begin(), ready.end(),
                   [](const CombineOfferData* a, const CombineOfferData* b) { return a->_priority > b->_priority; });
  const CombineOfferData offer = *ready.front();
  {
    // A kill between the offer, its slot time and its show count would leave the offer
    // running with the last one's slot time, and no cooldown after it.
    const storage::ChangeScope change = _transactions.Begin();
    StartCombineOffer(_storage, _timeController, offer, now);
  }
  _isLaunchOpen = true;
  _virtualStorage.SetSessionOfferShowed(true);
  _uiController.OpenSingle(ui::EWindowType::CombineOffers);
  OnAction.Raise(EActionType::Start);
  OnAction.Raise(EActionType::ShowWindowAuto);
  return true;
}

void CombineOffersLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Opening the offer window is itself a switch, but not to the main window, so OnDone waits for
  // the return there. Windows opened by hand leave the flag false.
  if (newWindow != ui::EWindowType::MainWindow || !_isLaunchOpen) return;
  _isLaunchOpen = false;
  OnDone.Raise();
}

void CombineOffersLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  OnAction.Clear();
}

}  // namespace shop
