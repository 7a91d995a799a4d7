/*
 * Sells the started cohort's product and pays out the box once the store completes the purchase.
 * Buy only starts the purchase; the payout comes back through Grant, which the store can reach
 * because the constructor registers this object as a seller. Coins are read through the filling,
 * while the purchase date and the cycle's end go to the storage record.
 */
#include "events/money_box/model/money_box_purchase.h"

#include "app/game_time.h"
#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_filling.h"
#include "events/money_box/model/money_box_storage.h"
#include "shop/catalogue/iap_controller.h"

namespace events {

EventMoneyBoxPurchaseController::EventMoneyBoxPurchaseController(economy::ICurrencyStorage& currency,
                                                                 app::IDateTimeProvider& dateTimeProvider,
                                                                 shop::IIAPController& iap,
                                                                 IEventMoneyBoxStorage& storage,
                                                                 IEventMoneyBoxDataProvider& dataProvider,
                                                                 IAccumulatedEventMoneyBoxStorage& accumulated)
    : _currency(currency),
      _dateTimeProvider(dateTimeProvider),
      _iap(iap),
      _storage(storage),
      _dataProvider(dataProvider),
      _accumulated(accumulated),
      _selling(_iap.RegisterSeller(*this)) {}

// A cohort's Price doubles as the product id: the same string is listed by GameIds and checked in
// Grant.
void EventMoneyBoxPurchaseController::Buy() {
  const CohortData* cohort = _dataProvider.GetCohortData();
  if (!cohort) {
    engine::Log::Warning("EventMoneyBoxPurchaseController: no CohortDatas entry serves cohort " +
                         std::to_string(_storage.GetStartedCohortId()) + "; nothing to buy");
    return;
  }
  _iap.TryProductPurchase(cohort->Price, cohort->Price);
}

// Lists the products of all configured cohorts, not just the started one, so a purchase made under
// another cohort still finds this seller.
std::vector<std::string> EventMoneyBoxPurchaseController::GameIds() const {
  std::vector<std::string> ids;
  for (const auto& cohort : _dataProvider.GetData().CohortDatas) ids.push_back(cohort.Price);
  return ids;
}

// Runs inside the purchase's change: the coins and the bought box are written with it.
std::optional<shop::PurchaseGrant> EventMoneyBoxPurchaseController::Grant(const std::string& gameId) {
  // Every completed purchase pays the box's coins, whenever it completes: nothing is
  // charged for nothing.
  if (!_dataProvider.IsOwnCohortId(gameId)) return std::nullopt;
  // Read once, so listeners, the credited currency and the returned grant all carry the same
  // amount.
  const std::int32_t coins = _accumulated.GetAccumulatedMoney();
  OnBought.Raise(coins);
  _currency.AddCurrency(economy::ECurrencyType::Coin, coins);
  _storage.SetPurchasedDate(_dateTimeProvider.GetCurrentTime());
  // This setter raises nothing by itself, unlike SetPurchasedDate above it.
  _storage.SetIsStarted(false);
  _storage.SetFirstStartCount(0);
  return shop::PurchaseGrant{storage::EOfferType::None,
                             {economy::CurrencyItemData(economy::ECurrencyType::Coin, coins)},
                             shop::EPurchaseConfirmWindow::Replace};
}

// Ends the seller registration before the listeners are dropped.
void EventMoneyBoxPurchaseController::Dispose() {
  _selling.Reset();
  OnBought.Clear();
}

}  // namespace events
