#pragma once
// The golden (premium) pass: bought through the store as one product; the purchase
// activates the season's golden track and grants its bundle once, in the change that
// confirms the purchase to the store, so a kill leaves it either unbought and still
// open in the store, or bought, granted and closed.

#include <optional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "engine/core/event.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "shop/catalogue/purchase_route.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class ICurrencyObtainHandler;
class IHealthModifierBehaviour;
}  // namespace economy
namespace shop {
class IIAPController;
}  // namespace shop

namespace events {

class IBattlePassBuyingController {
 public:
  virtual ~IBattlePassBuyingController() = default;
  engine::Event<> OnPremiumBought;
  // Right after OnPremiumBought: whether this purchase granted the season's bundle (its
  // first), and the bundle's items of an amount above 0.
  engine::Event<bool, const std::vector<economy::CurrencyItemData>&> OnPremiumGranted;
  // The season's time ran out while it was on sale: buy buttons on screen go inert.
  engine::Event<> OnSaleEnded;
  // A season runs and its time is not up, its golden pass is not active, and the
  // product is configured.
  virtual bool CanBuy() const = 0;
  virtual void TryBuyPremium() = 0;
  // The store's price text, or the store's own text when it has no price.
  virtual std::string PriceText() const = 0;
};

// Sells the configured golden pass. A season stays running past its finish until its
// end has been played, but from its finish on nothing of it is sold: the pass would
// pay for a track that can no longer be climbed.
class BattlePassBuyingController : public IBattlePassBuyingController,
                                   public shop::IPurchaseSeller,
                                   public app::IUpdatable,
                                   public engine::IDisposable {
 public:
  BattlePassBuyingController(shop::IIAPController& iap, IBattlePassPremiumConfigProvider& premiumConfig,
                             IBattlePassStorage& storage, IBattlePassVirtualStorage& virtualStorage,
                             economy::ICurrencyObtainHandler& obtainHandler, app::IDateTimeProvider& clock);
  bool CanBuy() const override;
  void TryBuyPremium() override;
  std::string PriceText() const override;
  std::vector<std::string> GameIds() const override;
  std::optional<shop::PurchaseGrant> Grant(const std::string& gameId) override;
  // No season, or its time is up: there is no track left to climb. A pass had already is
  // no more to sell either: a second purchase would pay for nothing, and is refunded.
  bool HasEnded(const std::string& gameId) const override;
  // Watches the clock for the moment the season's time runs out.
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  bool IsSeasonOver() const;

  shop::IIAPController& _iap;
  IBattlePassPremiumConfigProvider& _premiumConfig;
  IBattlePassStorage& _storage;
  IBattlePassVirtualStorage& _virtualStorage;
  economy::ICurrencyObtainHandler& _obtainHandler;
  app::IDateTimeProvider& _clock;
  bool _wasOnSale = false;
  shop::SellerRegistration _selling;
};

// The golden pass's lives limits from its configuration, the lives filled up to the new
// maximum with `fill`; nothing without a configuration.
void ApplyPremiumLives(IBattlePassPremiumConfigProvider& premiumConfig,
                       economy::IHealthModifierBehaviour& healthModifier, bool fill);

// The golden pass's lives limits while its season runs: set again at each start of the
// home scene (they live in memory), the lives filled up to the new maximum when the pass
// is bought, and the defaults back (the pass cleared) once the season is over.
class IBattlePassPremiumController {
 public:
  virtual ~IBattlePassPremiumController() = default;
  // The golden pass's bundle was granted (once a season), after its purchase's
  // OnPremiumBought: its items of an amount above 0.
  engine::Event<const std::vector<economy::CurrencyItemData>&> OnPremiumTaken;
  virtual void CheckState() = 0;
};

class BattlePassPremiumController : public IBattlePassPremiumController, public engine::IDisposable {
 public:
  BattlePassPremiumController(IBattlePassStorage& storage, IBattlePassBuyingController& buying,
                              IBattlePassPremiumConfigProvider& premiumConfig,
                              economy::IHealthModifierBehaviour& healthModifier);
  // The season started, continued or finished (the home launcher tells).
  void CheckState() override;
  void Dispose() override;

 private:
  // The purchase's bundle was credited (`first`: this season's first purchase).
  void HandleTakeReward(bool first, const std::vector<economy::CurrencyItemData>& taken);

  IBattlePassStorage& _storage;
  IBattlePassPremiumConfigProvider& _premiumConfig;
  economy::IHealthModifierBehaviour& _healthModifier;
  engine::Subscription _bought;
};

}  // namespace events
