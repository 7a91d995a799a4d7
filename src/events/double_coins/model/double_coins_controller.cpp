/*
 * Runs the event's life cycle and multiplies the coins of purchases made in it. A run is nothing
 * more than a finish time in the saved record: starting one writes it, the time checks compare it
 * with the clock, and aborting moves it to now. A purchase passes through in two steps:
 * SavePurchase remembers the offer, GetModifiedPurchase later matches the completed one against
 * it. The controller's window-switch flags link the two, letting a purchase begun from a shop
 * opened during the run count after its end.
 */
#include "events/double_coins/model/double_coins_controller.h"

#include <algorithm>
#include <limits>

#include "app/game_time.h"
#include "engine/core/log.h"
#include "events/double_coins/model/double_coins_config.h"
#include "events/double_coins/model/double_coins_storage.h"

namespace events {

using economy::CurrencyItemData;
using economy::ECurrencyType;

void EventDoubleCoinsController::Initialize() {
  // The one timer of this scope: a run started later here is seen over by the time checks.
  if (!IsEventHaveTime()) return;
  _finishTimer = _fibers.StartAfterTimeout(GetRemainingTime(), [this] {
    // The handle is dropped before the event is raised, so Dispose called from then on does not
    // stop a fiber that has already fired.
    _finishTimer = {};
    OnFinishedEvent.Raise();
  });
}

bool EventDoubleCoinsController::IsEventHaveTime() const {
  // Without a configuration there is no run to speak of.
  return _config.IsUsable() && _storage.EventFinishTime() > _dateTimeProvider.GetCurrentTime();
}

bool EventDoubleCoinsController::TryStartNewEvent(bool forceTimeSpan, bool customFirstStart) {
  // A run in progress is never restarted: that would wipe its purchase marks, raise the start
  // count and move its end.
  if (IsEventHaveTime() || !_config.IsUsable()) return false;
  StartNewEvent(forceTimeSpan, customFirstStart);
  return true;
}

void EventDoubleCoinsController::StartNewEvent(bool forceTimeSpan, bool customFirstStart) {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  _storage.SetEventStartTime(now);
  _storage.SetStartCount(_storage.StartCount() + 1);
  // The marks belong to one run; clearing them lets offers multiplied in the last run qualify
  // again.
  _storage.ClearAllPurchased();
  // A custom first start takes the configured hours even when the date windows are in use: with 48
  // hours, a run started now ends 48 hours from now. The end is stored before the event is raised,
  // so listeners already see the new run.
  _storage.SetEventFinishTime(customFirstStart ? now.AddHours(_config.EventTimeH()) : GetFinishTime(forceTimeSpan));
  OnStartedEvent.Raise();
}

engine::DateTime EventDoubleCoinsController::GetFinishTime(bool forceTimeSpan) const {
  // The date window decides the end only when TriggerDate is 1 and the caller does not force the
  // time span; any other value falls through to the configured hours.
  if (_config.TriggerDate() == 1 && !forceTimeSpan) return _config.GetFinishDate();
  return _dateTimeProvider.GetCurrentTime().AddHours(_config.EventTimeH());
}

float EventDoubleCoinsController::GetRemainingTime() const {
  if (!_config.IsUsable()) return 0.0f;
  const double seconds = (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds();
  // A run that ended 90 seconds ago gives -90, which is raised to 0.
  return static_cast<float>(std::max(0.0, seconds));
}

void EventDoubleCoinsController::CheckAbortEven() {
  // The time checks need a finish time later than now, so one equal to now already counts as over.
  if (_config.AbortEventIsNonPayment() == 1) _storage.SetEventFinishTime(_dateTimeProvider.GetCurrentTime());
}

bool EventDoubleCoinsController::CheckRunEvent(const std::string& offerId) {
  if (GetRemainingTime() <= 0.0f) return false;
  // With 0 an offer is multiplied as often as it is bought during the run; otherwise only until it
  // is marked.
  if (_config.PositionSingleCoinsBonus() == 0) return true;
  return !_storage.IsPurchasedItem(offerId);
}

std::int32_t EventDoubleCoinsController::CoinMultiplier() const { return _config.CoinMultiplier(); }

void EventDoubleCoinsController::ShowEventWindow(const std::string& from) {
  _ui.OpenSingle(ui::EWindowType::EventDoubleCoins);
  OnShowWindow.Raise(from);
}

void EventDoubleCoinsController::TryShowBankWindow() { _openShop = _fibers.StartFiber(OpenShopAfterSwitch()); }

engine::Routine EventDoubleCoinsController::OpenShopAfterSwitch() {
  // The way to the shop is no return to the main window.
  _closeNotification = false;
  co_await engine::WaitWhile([this] { return _ui.IsWindowSwitching(); });
  _ui.OpenSingle(ui::EWindowType::Shop);
  OnShowBankWindow.Raise();
}

// The close flag starts true, so reaching the main window raises OnCloseEvent. TryShowBankWindow
// lowers it, so passing the main window on the way to the shop raises nothing; arriving at the
// shop sets it again, and the next return to the main window counts as a close.
void EventDoubleCoinsController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow == ui::EWindowType::MainWindow && _closeNotification) {
    OnCloseEvent.Raise();
    _isActiveEventWhenOpenShop = false;
    return;
  }
  if (newWindow == ui::EWindowType::Shop) {
    _closeNotification = true;
    // Taken once on entering the shop and kept until the next window switch, even if the run ends
    // meanwhile.
    _isActiveEventWhenOpenShop = IsEventHaveTime();
    return;
  }
  _isActiveEventWhenOpenShop = false;
}

void EventDoubleCoinsController::Dispose() {
  OnStartedEvent.Clear();
  OnFinishedEvent.Clear();
  OnShowBankWindow.Clear();
  OnShowWindow.Clear();
  OnCloseEvent.Clear();
  // Both fibers work through this controller, so they must not run on after it is disposed.
  if (_finishTimer) _fibers.StopFiber(_finishTimer);
  if (_openShop) _fibers.StopFiber(_openShop);
}

engine::TimeSpan EventDoubleCoinsConditionReporter::GetTimeLeft() const {
  // Not clamped, unlike GetRemainingTime: it turns negative after the end, and IsActive compares
  // it with zero.
  return _storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime();
}

void EventDoubleCoinsPurchaseModifierItem::SavePurchase(const std::string& purchaseId) {
  // Copied at the tap because the controller's flag changes with the next window switch, which may
  // come before the purchase completes.
  _isActiveEventWhenOpenShop = _controller.IsActiveEventWhenOpenShop();
  if (_isActiveEventWhenOpenShop && !purchaseId.empty()) _storage.SetPurchaseId(purchaseId);
}

std::vector<CurrencyItemData> EventDoubleCoinsPurchaseModifierItem::GetModifiedPurchase(
    const std::string& purchaseId, const std::vector<CurrencyItemData>& items, bool& isChanged) {
  isChanged = false;
  // The offer must be the remembered one. Then either the run still accepts it, or the shop was
  // opened during the run and the offer is unmarked. If the shop opens with 10 seconds left and
  // the store answers after 30, CheckRunEvent fails but the second test passes.
  const bool qualifies =
      _config.IsUsable() && !purchaseId.empty() && _storage.PurchaseId() == purchaseId &&
      (_controller.CheckRunEvent(purchaseId) || (_isActiveEventWhenOpenShop && !_storage.IsPurchasedItem(purchaseId)));
  if (!qualifies) return items;
  const std::int64_t multiplier = _config.CoinMultiplier();
  std::vector<CurrencyItemData> modified;
  modified.reserve(items.size());
  for (const auto& item : items) {
    if (item.Type() != ECurrencyType::Coin) {
      modified.push_back(item.Clone());
      continue;
    }
    // Multiplied in 64 bits so the range check sees the true product: 1,500,000,000 times 2 is
    // 3,000,000,000, above the 32-bit limit of 2,147,483,647.
    const std::int64_t product = static_cast<std::int64_t>(item.IntField()) * multiplier;
    // No balance holds more than 32 bits, and a multiplier below 1 would take back coins
    // the player paid for: such a pack is granted as configured.
    if (product > std::numeric_limits<std::int32_t>::max() || product < item.IntField()) {
      engine::Log::Error("EventDoubleCoinsPurchaseModifierItem: " + std::to_string(item.IntField()) + " coins of '" +
                         purchaseId + "' times " + std::to_string(multiplier) +
                         " is beyond a coin balance or below the pack; granted unmultiplied");
      // One unfit coin item returns the whole pack as it came: isChanged stays false, the offer is
      // not marked and the run is not ended.
      return items;
    }
    modified.emplace_back(ECurrencyType::Coin, static_cast<std::int32_t>(product));
  }
  isChanged = true;
  // Marked only once every item has been worked out, so a pack returned unmultiplied does not use
  // up the offer.
  _storage.AddToAllPurchased(purchaseId);
  _controller.CheckAbortEven();
  return modified;
}

void EventDoubleCoinsPurchaseModifierItem::ClearPurchase() { _storage.SetPurchaseId(""); }

}  // namespace events
