/*
 * Sells the golden pass and applies its lives limits. The buying controller registers as a seller,
 * answers whether the product can still be sold, and on a confirmed purchase writes the pass and
 * its bundle to storage before raising its events. The premium controller listens to the grant
 * event to set the lives limits, and its state check sets them again while the season runs or
 * takes them back afterwards.
 */
#include "events/battle_pass/model/battle_pass_premium.h"

#include "app/game_time.h"
#include "economy/currencies/currency_granting.h"
#include "economy/lives/health_modifier.h"
#include "shop/catalogue/iap_controller.h"

namespace events {

// The store receives this object while it is still being built. The registration is the last
// member declared, so the references that the seller methods read are already bound by then.
BattlePassBuyingController::BattlePassBuyingController(shop::IIAPController& iap,
                                                       IBattlePassPremiumConfigProvider& premiumConfig,
                                                       IBattlePassStorage& storage,
                                                       IBattlePassVirtualStorage& virtualStorage,
                                                       economy::ICurrencyObtainHandler& obtainHandler,
                                                       app::IDateTimeProvider& clock)
    : _iap(iap),
      _premiumConfig(premiumConfig),
      _storage(storage),
      _virtualStorage(virtualStorage),
      _obtainHandler(obtainHandler),
      _clock(clock),
      _selling(_iap.RegisterSeller(*this)) {}

std::vector<std::string> BattlePassBuyingController::GameIds() const {
  const auto* premium = _premiumConfig.GetData();
  if (!premium || premium->RewardPurchaseId.empty()) return {};
  return {premium->RewardPurchaseId};
}

bool BattlePassBuyingController::CanBuy() const {
  const auto* premium = _premiumConfig.GetData();
  return premium && !premium->RewardPurchaseId.empty() && !HasEnded(premium->RewardPurchaseId);
}

// The finish moment itself already counts as over, and a season that is not running is over
// whatever its date says.
bool BattlePassBuyingController::IsSeasonOver() const {
  return !(_storage.IsRunning() && _clock.GetCurrentTime() < _storage.FinishDate());
}

// The id is ignored because there is one product to sell; CanBuy relies on this too, so an active
// pass cannot be bought again.
bool BattlePassBuyingController::HasEnded(const std::string&) const {
  return IsSeasonOver() || _storage.IsPremiumActive();
}

void BattlePassBuyingController::CustomUpdate(float) {
  const auto* premium = _premiumConfig.GetData();
  const bool onSale = premium && !premium->RewardPurchaseId.empty() && !IsSeasonOver();
  // Raised once, on the change from on sale to not. The test uses IsSeasonOver rather than
  // HasEnded, so buying the pass does not count as the sale ending, and a season already over at
  // the first update raises nothing.
  if (_wasOnSale && !onSale) OnSaleEnded.Raise();
  _wasOnSale = onSale;
}

void BattlePassBuyingController::TryBuyPremium() {
  if (!CanBuy()) return;
  // CanBuy has just checked that the configuration exists, which makes this dereference valid.
  const std::string& product = _premiumConfig.GetData()->RewardPurchaseId;
  _iap.TryProductPurchase(product, product);
}

std::string BattlePassBuyingController::PriceText() const {
  const auto* premium = _premiumConfig.GetData();
  return _iap.GetPrice(premium ? premium->RewardPurchaseId : std::string()).PriceText();
}

// Runs inside the purchase's change: the pass and its bundle are written with it.
std::optional<shop::PurchaseGrant> BattlePassBuyingController::Grant(const std::string& gameId) {
  const auto* premium = _premiumConfig.GetData();
  if (!premium || gameId != premium->RewardPurchaseId) return std::nullopt;
  // The pass shows its own purchase: no confirm window.
  const shop::PurchaseGrant granted{storage::EOfferType::None, {}, shop::EPurchaseConfirmWindow::None};
  // The season's bundle goes with its first purchase only. A second purchase of an active
  // pass never gets here: it is refunded as one after the season's end.
  const bool first = !_storage.IsPremiumTaken();
  // Whether this is the first purchase was read above, before the flag is set below; read later,
  // it would skip the bundle.
  std::vector<economy::CurrencyItemData> taken;
  _storage.SetIsPremiumActive(true);
  if (first) {
    // Each item goes to the obtain handler, but only positive amounts are reported: amounts of 100
    // and 0 give a list holding just the 100.
    for (const auto& item : premium->CurrencyItems) {
      _obtainHandler.OnCurrencyObtained(item);
      if (item.IntField() > 0) taken.push_back(item);
    }
    _storage.SetIsPremiumTaken(true);
  }
  _virtualStorage.SetIsInSessionShowed(false);
  OnPremiumBought.Raise();
  OnPremiumGranted.Raise(first, taken);
  return granted;
}

void BattlePassBuyingController::Dispose() {
  _selling.Reset();
  OnPremiumBought.Clear();
  OnPremiumGranted.Clear();
  OnSaleEnded.Clear();
}

BattlePassPremiumController::BattlePassPremiumController(IBattlePassStorage& storage,
                                                         IBattlePassBuyingController& buying,
                                                         IBattlePassPremiumConfigProvider& premiumConfig,
                                                         economy::IHealthModifierBehaviour& healthModifier)
    : _storage(storage), _premiumConfig(premiumConfig), _healthModifier(healthModifier) {
  // The lives filled up to the new maximum on the season's first purchase, only the
  // limits set again on a repeat one.
  _bought = buying.OnPremiumGranted.Subscribe(
      [this](bool first, const std::vector<economy::CurrencyItemData>& taken) { HandleTakeReward(first, taken); });
}

// The configured bundle decides whether to tell, not the list of taken items, so a bundle of zero
// amounts still raises the event with an empty list.
void BattlePassPremiumController::HandleTakeReward(bool first, const std::vector<economy::CurrencyItemData>& taken) {
  ApplyPremiumLives(_premiumConfig, _healthModifier, first);
  const auto* config = _premiumConfig.GetData();
  // An empty bundle gives nothing to tell.
  if (first && config && !config->CurrencyItems.empty()) OnPremiumTaken.Raise(taken);
}

void BattlePassPremiumController::CheckState() {
  // Without an active pass the limits are left alone. This also makes the reset below happen once,
  // since it clears the flag first.
  if (!_storage.IsPremiumActive()) return;
  // The running flag counts here, not the finish date: the limits stay past the finish until the
  // season stops running.
  if (_storage.IsRunning()) {
    ApplyPremiumLives(_premiumConfig, _healthModifier, false);
    return;
  }
  _storage.SetIsPremiumActive(false);
  _healthModifier.ResetData(
      {economy::EModifierHealthType::MaxLifeAmount, economy::EModifierHealthType::RestoreTimeDelay});
}

void ApplyPremiumLives(IBattlePassPremiumConfigProvider& premiumConfig,
                       economy::IHealthModifierBehaviour& healthModifier, bool fill) {
  const auto* premium = premiumConfig.GetData();
  if (!premium) return;
  healthModifier.ObtainData(
      economy::HealthModifierInfoData({{economy::EModifierHealthType::MaxLifeAmount, premium->MaxLifeCount},
                                       {economy::EModifierHealthType::RestoreTimeDelay, premium->RestoreLifeDelay}}),
      fill);
}

void BattlePassPremiumController::Dispose() {
  _bought.Reset();
  OnPremiumTaken.Clear();
}

}  // namespace events
