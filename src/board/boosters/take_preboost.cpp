/*
 * Decides when a pre-level booster is offered, which one, and which window follows. The provider
 * keeps the configuration record and filters its items by player level and running infinite time.
 * After a loss the controller counts the failure, checks the rules, draws a booster and opens the
 * offer; the window's events then lead it to the shop or the play-level window. The controller,
 * the window and the selector pass the advised type, the buy flag and the selected boosters to one
 * another through the virtual storage, so each must write its part before raising an event or
 * opening a window.
 */
#include "board/boosters/take_preboost.h"

#include <algorithm>
#include <random>

#include "config/conditions/condition_json.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "engine/core/random.h"
#include "storage/player_records.h"

namespace board {

using economy::ECurrencyType;

// ---- configuration ----

engine::Result<void> ReadConfig(const std::string& text, TakePreBoostData& out) {
  // Both records are built on the first call and deliberately never destroyed, so they stay valid
  // through program exit. The item record comes first because the list field below is made from
  // it.
  static const auto& item = *new auto(codec::Record<TakePreBoostItemData>(codec::Rules::Config)
                                          .NotAnObject("an item is not an object")
                                          .Field("Level", &TakePreBoostItemData::Level)
                                          .Field("Price", &TakePreBoostItemData::Price)
                                          .Field("Name", &TakePreBoostItemData::Name));
  static const auto& codec =
      *new auto(codec::Record<TakePreBoostData>(codec::Rules::Config)
                    .Field("Name", &TakePreBoostData::Name)
                    .Field("Enabled", &TakePreBoostData::Enabled)
                    .Field("LocalizationKey", &TakePreBoostData::LocalizationKey)
                    .Field("PreBoostItems", &TakePreBoostData::PreBoostItems, codec::ListOf<TakePreBoostItemData>(item))
                    .Field("_conditionDatas", &TakePreBoostData::_conditionDatas,
                           codec::ListOf<config::ConditionData>(config::ConditionDataRecord())));
  return codec.ReadTextInto(text, out);
}

// ---- data provider ----

void TakePreBoostDataProvider::Initialize() {
  // Replaces the whole record, so item pointers handed out earlier must not be kept across this
  // call.
  _data = _configDatabase.GetConfig<TakePreBoostData>(config::EConfigType::TakePreboost);
}

const TakePreBoostItemData* TakePreBoostDataProvider::GetPreBoostData(ECurrencyType currency) const {
  if (!_data) return nullptr;
  for (const TakePreBoostItemData& item : _data->PreBoostItems)
    if (item.Name == currency) return &item;
  return nullptr;
}

config::ConditionDataList TakePreBoostDataProvider::GetConditions() const {
  return _data ? _data->_conditionDatas : config::ConditionDataList{};
}

std::vector<ECurrencyType> TakePreBoostDataProvider::GetPreBoostTypes() const {
  std::vector<ECurrencyType> types;
  if (_data)
    for (const TakePreBoostItemData& item : _data->PreBoostItems) types.push_back(item.Name);
  return types;
}

bool TakePreBoostDataProvider::IsAvailable(const TakePreBoostItemData& item) const {
  std::string timeLeft;
  // The level bound is inclusive: an item with Level 10 is available at level 10 but not at 9. The
  // formatted time is discarded; just the answer whether infinite time is running counts, since a
  // booster that is free for now needs no offer.
  return item.Level <= _playerProgressStorage.Level() &&
         !_infiniteBoosterTimeProvider.TryGetInfinityFormattedTime(item.Name, timeLeft);
}

std::vector<ECurrencyType> TakePreBoostDataProvider::GetAvailablePreBoostTypes() const {
  std::vector<ECurrencyType> types;
  if (_data)
    for (const TakePreBoostItemData& item : _data->PreBoostItems)
      if (IsAvailable(item)) types.push_back(item.Name);
  return types;
}

const TakePreBoostItemData* TakePreBoostDataProvider::GetPreBoostWithCurrentLevel(
    config::IConditionsChecker& conditionsChecker) const {
  if (!_data) return nullptr;
  // Only the first Level rule is asked here, and the record's other rules are ignored, whereas
  // TryShowPreboost passes the complete list to the checker.
  const auto& rules = _data->_conditionDatas;
  const auto levelRule = std::find_if(rules.begin(), rules.end(), [](const config::ConditionData& rule) {
    return rule.Condition == config::EConditionType::Level;
  });
  if (levelRule == rules.end() || !conditionsChecker.CheckCondition(*levelRule)) return nullptr;
  std::int32_t highest = -1;
  for (const TakePreBoostItemData& item : _data->PreBoostItems)
    if (IsAvailable(item)) highest = std::max(highest, item.Level);
  for (const TakePreBoostItemData& item : _data->PreBoostItems)
    if (item.Level == highest) return &item;
  return nullptr;
}

// ---- controller ----

TakePreBoostController::TakePreBoostController(ITakePreBoostDataProvider& dataProvider,
                                               ITakePreboostVirtualStorage& virtualStorage,
                                               ui::IUiController& uiController,
                                               economy::ICurrencyStorage& currencyStorage,
                                               config::IConditionsChecker& conditionsChecker,
                                               ITakePreBoostWindow& window,
                                               contracts::IShopAnalyticsHelper& shopAnalyticsHelper)
    : _dataProvider(dataProvider),
      _virtualStorage(virtualStorage),
      _uiController(uiController),
      _currencyStorage(currencyStorage),
      _conditionsChecker(conditionsChecker),
      _shopAnalyticsHelper(shopAnalyticsHelper),
      _random(static_cast<std::int32_t>(engine::LooseSeed())) {
  // The handlers capture `this`, so the subscriptions are kept in the bag that Dispose clears.
  _windowEvents += window.OnClickBuy.Subscribe([this] { OnClickBuy(); });
  _windowEvents += window.OnClickClose.Subscribe([this] { OnClickClose(); });
}

bool TakePreBoostController::TryShowPreboost() {
  // The loss is counted before the rules are checked, so a rule reading the fail count already
  // includes it: with 2 stored before the call, it sees 3.
  _virtualStorage.AddFailCount(1);
  if (!_conditionsChecker.CheckConditions(_dataProvider.GetConditions())) return false;
  // Both counters restart as soon as the rules hold, even if no booster turns out to be available
  // and the offer stays closed.
  _virtualStorage.ResetFailCount();
  _virtualStorage.ResetClosingCount();
  if (!CheckAdvisedPreBooster()) return false;
  _uiController.OpenSingle(ui::EWindowType::TakePreboost);
  return true;
}

void TakePreBoostController::ResetAfterWin() {
  _virtualStorage.ResetClosingCount();
  _virtualStorage.ResetFailCount();
}

bool TakePreBoostController::CheckAdvisedPreBooster() {
  const std::vector<ECurrencyType> available = _dataProvider.GetAvailablePreBoostTypes();
  if (available.empty()) {
    // Drops the type left by an earlier offer, so that false always comes with nothing advised.
    _virtualStorage.ResetAdvised();
    return false;
  }
  std::int64_t total = 0;
  // Negative balances count as zero here and in the loop below, so both passes agree on the total.
  // The sum is 64-bit because several 32-bit balances could overflow it. A type listed twice adds
  // its balance twice and so gets double weight.
  for (ECurrencyType type : available) total += std::max(0, _currencyStorage.GetCurrency(type));
  if (total == 0) {
    _virtualStorage.SetAdvised(
        available[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(available.size())))]);
    return true;
  }
  // Beyond 32 bits of balances the draw is clamped; such balances do not occur in play.
  std::int64_t left = _random.Range(0, static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
  // Walks the list, subtracting balances until the draw falls below zero. With balances 2, 0 and 3
  // the draw is 0 to 4: a draw of 1 becomes -1 at the first type, while 3 becomes 1, skips the
  // empty second type and becomes -2 at the third. The chances are thus 2 in 5 and 3 in 5.
  for (ECurrencyType type : available) {
    const std::int32_t balance = std::max(0, _currencyStorage.GetCurrency(type));
    if (balance == 0) continue;
    left -= balance;
    if (left < 0) {
      _virtualStorage.SetAdvised(type);
      return true;
    }
  }
  // With unchanged balances the loop has already returned, because the draw is below their sum.
  // Should they shrink between the passes, the last type is advised, so true still comes with a
  // type.
  _virtualStorage.SetAdvised(available.back());
  return true;
}

void TakePreBoostController::OnClickBuy() {
  const std::optional<ECurrencyType> advised = _virtualStorage.GetAdvised();
  if (!advised) return;
  // The window sets this flag before raising the event when the coins did not suffice. The shop
  // then opens, with the analytics source named after the advised booster.
  if (_virtualStorage.BuySelected()) {
    _shopAnalyticsHelper.SetPreviousWindow("Buy" + std::string(economy::CurrencyName(*advised)));
    _uiController.OpenEnqueue(ui::EWindowType::Shop);
    return;
  }
  // Reached after a paid purchase. The booster is preselected only if it is really in the balance;
  // the play-level window opens in either case.
  if (const TakePreBoostItemData* item = _dataProvider.GetPreBoostData(*advised))
    if (_currencyStorage.HaveCurrency(item->Name, 1)) _virtualStorage.AddSelected(item->Name);
  _uiController.OpenSingle(ui::EWindowType::PlayLevel);
}

void TakePreBoostController::OnClickClose() { _uiController.OpenSingle(ui::EWindowType::PlayLevel); }

void TakePreBoostController::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Acts just on leaving the purchase confirmation while a Buy is pending. A new draw and a new
  // offer happen only if no type is advised any more; the flag is cleared either way, so later
  // switches are ignored until another Buy fails.
  if (oldWindow != ui::EWindowType::ConfirmPurchase || !_virtualStorage.BuySelected()) return;
  if (!_virtualStorage.GetAdvised() && CheckAdvisedPreBooster())
    _uiController.OpenSingle(ui::EWindowType::TakePreboost);
  _virtualStorage.SetBuySelected(false);
}

// ---- play-level window ----

bool TakePreboostPlayWindowPreboostSelector::CheckSelectionRequired(ECurrencyType preboostType) {
  // Asking does not consume the selection, so several booster types can be checked against the
  // same list before ResetRequiredSelection empties it.
  const auto& selected = _virtualStorage.GetSelected();
  return std::find(selected.begin(), selected.end(), preboostType) != selected.end();
}

}  // namespace board
