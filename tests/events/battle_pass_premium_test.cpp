// The golden pass bought through the store: once active, its bundle granted once.
#include "events/battle_pass/model/battle_pass_premium.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/currencies/currency_granting.h"
#include "economy/lives/health_modifier.h"
#include "events/battle_pass_test_support.h"
#include "fakes/log_capture.h"
#include "shop/catalogue/iap_controller.h"

namespace battle_pass_premium_test {

using namespace bp_testing;

class StoreStandIn : public shop::IIAPController {
 public:
  void TryProductPurchase(const std::string& gameId, const std::string&) override { asked.push_back(gameId); }
  // The store's price of the one product it knows, its own text for any other.
  shop::PriceModel GetPrice(const std::string& gameId) const override {
    if (gameId == priced) return {true, "$4.99", 4.99, "USD"};
    return {false, "Not available", 0.0, {}};
  }
  void DeliverUnfinished() override {}
  shop::SellerRegistration RegisterSeller(shop::IPurchaseSeller& seller) override { return sellers.Register(seller); }
  bool GrantFree(const std::string& gameId) override { return Approve(gameId); }
  // The store approves a purchase; answers whether its seller granted it. What has ended
  // is refunded without a grant.
  bool Approve(const std::string& gameId) {
    shop::IPurchaseSeller* seller = sellers.SellerOf(gameId);
    if (!seller || seller->HasEnded(gameId)) return false;
    return seller->Grant(gameId).has_value();
  }
  std::string priced = "golden";
  shop::PurchaseSellers sellers;
  std::vector<std::string> asked;
};

class Granted : public economy::ICurrencyObtainHandler {
 public:
  void OnCurrencyObtained(const economy::CurrencyItemData& item) override { items.push_back(item); }
  std::vector<economy::CurrencyItemData> items;
};

struct Premium {
  Premium() {
    database.texts[config::EConfigType::BattlePassPremium] =
        R"({"purchaseId": "golden", "currencyItems": [{"_type": 5, "_intField": 500}, {"_type": 0, "_intField": 20}]})";
    premiumConfig.Initialize();
    storage.SetIsRunning(true);
    storage.SetFinishDate(engine::DateTime(2027, 1, 15, 0, 0));
  }
  TextConfigDatabase database;
  BattlePassPremiumConfigProvider premiumConfig{database};
  BattlePassStorage storage;
  BattlePassVirtualStorage virtualStorage;
  StoreStandIn store;
  Granted granted;
  Clock clock;
  BattlePassBuyingController buying{store, premiumConfig, storage, virtualStorage, granted, clock};
};

class LivesLimits : public economy::IHealthModifierBehaviour {
 public:
  ui::Modifiers::EModifierType ModifierType() const override { return ui::Modifiers::EModifierType::Health; }
  void ObtainData(const ui::IModifierInfoData& data, bool revert) override {
    values = static_cast<const economy::HealthModifierInfoData&>(data).Values;
    filled = filled || revert;
  }
  void ResetData(const std::vector<economy::EModifierHealthType>&) override { values.clear(); }
  std::map<economy::EModifierHealthType, std::int32_t> values;
  bool filled = false;
};

TEST(BattlePassPremium, ABoughtPassIsActiveWithItsBundleOnceAndEachPurchaseConfirmed) {
  Premium p;
  int bought = 0;
  auto sub = p.buying.OnPremiumBought.Subscribe([&] { ++bought; });
  ASSERT_TRUE(p.buying.CanBuy());
  EXPECT_EQ(p.buying.PriceText(), "$4.99");
  p.buying.TryBuyPremium();
  EXPECT_EQ(p.store.asked, std::vector<std::string>{"golden"});

  EXPECT_FALSE(p.store.Approve("coins_pack_1"));  // another seller's product
  EXPECT_FALSE(p.storage.IsPremiumActive());
  {
    fakes::LogCapture log(engine::LogLevel::Info);
    EXPECT_TRUE(p.store.Approve("golden"));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();  // the purchase is no log line
  }
  EXPECT_TRUE(p.storage.IsPremiumActive());
  EXPECT_TRUE(p.storage.IsPremiumTaken());
  EXPECT_EQ(p.granted.items.size(), 2u);
  EXPECT_EQ(bought, 1);
  EXPECT_FALSE(p.buying.CanBuy());

  // A second purchase of the same season's pass would pay for nothing: refunded, as one
  // after the season's end, with nothing granted or celebrated.
  p.virtualStorage.SetIsInSessionShowed(true);
  EXPECT_TRUE(p.buying.HasEnded("golden"));
  EXPECT_FALSE(p.store.Approve("golden"));
  EXPECT_EQ(p.granted.items.size(), 2u);
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(p.virtualStorage.IsInSessionShowed());
}

// Without a price from the store the offer shows the store's own text for it.
TEST(BattlePassPremium, WithoutAStorePriceThePriceIsTheStoresOwnText) {
  Premium p;
  p.store.priced = "";
  EXPECT_EQ(p.buying.PriceText(), "Not available");
}

TEST(BattlePassPremium, TheBundleIsGrantedWholeAndReportedWithoutItsEmptyItems) {
  struct Case {
    const char* name;
    const char* items;
    std::size_t granted;
    std::vector<std::vector<economy::CurrencyItemData>> reported;
  };
  const std::vector<Case> cases = {
      {"coins and nothing",
       R"([{"_type": 5, "_intField": 500}, {"_type": 5, "_intField": 0}])",
       2,
       {{{economy::ECurrencyType::Coin, 500}}}},
      {"no items", "[]", 0, {}},
  };
  for (const auto& c : cases) {
    Premium p;
    p.database.texts[config::EConfigType::BattlePassPremium] =
        std::string(R"({"purchaseId": "golden", "currencyItems": )") + c.items + "}";
    p.premiumConfig.Initialize();
    LivesLimits lives;
    BattlePassPremiumController premium(p.storage, p.buying, p.premiumConfig, lives);
    std::vector<std::string> order;
    std::vector<std::vector<economy::CurrencyItemData>> reported;
    auto sub = premium.OnPremiumTaken.Subscribe([&](const std::vector<economy::CurrencyItemData>& items) {
      reported.push_back(items);
      order.push_back("taken");
    });
    // Subscribed after the premium controller, as the analytics tracker is.
    auto bought = p.buying.OnPremiumBought.Subscribe([&] { order.push_back("bought"); });
    ASSERT_TRUE(p.store.Approve("golden")) << c.name;
    EXPECT_TRUE(p.storage.IsPremiumTaken()) << c.name;
    EXPECT_EQ(p.granted.items.size(), c.granted) << c.name;
    EXPECT_EQ(reported, c.reported) << c.name;
    if (!reported.empty()) {
      EXPECT_EQ(order, (std::vector<std::string>{"bought", "taken"})) << c.name;
    }
    // A second purchase is refunded: no second bundle.
    ASSERT_FALSE(p.store.Approve("golden")) << c.name;
    EXPECT_EQ(reported.size(), c.reported.size()) << c.name;
  }
}

TEST(BattlePassPremium, NothingToBuyWithoutASeasonOrAProduct) {
  Premium p;
  p.storage.SetIsRunning(false);
  EXPECT_FALSE(p.buying.CanBuy());
  p.buying.TryBuyPremium();
  EXPECT_TRUE(p.store.asked.empty());

  Premium noProduct;
  noProduct.database.texts[config::EConfigType::BattlePassPremium] = R"({"purchaseId": ""})";
  BattlePassPremiumConfigProvider empty{noProduct.database};
  empty.Initialize();
  BattlePassBuyingController buying{noProduct.store,   empty,          noProduct.storage, noProduct.virtualStorage,
                                    noProduct.granted, noProduct.clock};
  EXPECT_FALSE(buying.CanBuy());
  EXPECT_EQ(buying.PriceText(), "Not available");
}

// A season stays running until its end has been played, but from its finish on its pass
// is not sold, and a purchase the store completes after it is refunded.
TEST(BattlePassPremium, NothingIsSoldOnceTheSeasonsTimeIsUp) {
  const engine::DateTime finish(2027, 1, 15, 0, 0);
  struct Case {
    const char* name;
    std::int64_t secondsToFinish;  // from the clock to the season's finish
    bool onSale;
  };
  const std::vector<Case> cases = {
      {"an hour before", 3600, true}, {"ten seconds before", 10, true}, {"a second before", 1, true},
      {"at the finish", 0, false},    {"a second after", -1, false},    {"a day after", -86400, false},
  };
  for (const auto& c : cases) {
    Premium p;
    p.clock.now = finish.AddSeconds(static_cast<double>(-c.secondsToFinish));
    EXPECT_EQ(p.buying.CanBuy(), c.onSale) << c.name;
    p.buying.TryBuyPremium();
    EXPECT_EQ(p.store.asked.size(), c.onSale ? 1u : 0u) << c.name;
    EXPECT_EQ(p.store.Approve("golden"), c.onSale) << c.name;
    EXPECT_EQ(p.storage.IsPremiumActive(), c.onSale) << c.name;
  }
}

TEST(BattlePassPremium, LivesLimitsHoldWhileThePassRunsAndReturnWhenTheSeasonCloses) {
  Clock clock;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  fakes::CountingTransactions transactions;
  Premium p;
  p.storage.SetIsRunning(false);
  p.storage.SetFinishDate(engine::DateTime::MinValue);  // no season before this one
  HomeRules home(p.storage, currencies, memory, transactions, clock, kWinterSeason);
  p.database.texts[config::EConfigType::BattlePassPremium] =
      R"({"purchaseId": "golden", "maxLifeAmount": 8, "lifeRestoreDelay": 600})";
  p.premiumConfig.Initialize();
  LivesLimits lives;
  BattlePassPremiumController premium(p.storage, p.buying, p.premiumConfig, lives);
  // The home launcher's checks as the season starts and finishes.
  auto started = home.controller.OnStarted.Subscribe([&](bool) { premium.CheckState(); });
  auto finished = home.controller.OnFinished.Subscribe([&] { premium.CheckState(); });

  ASSERT_TRUE(home.controller.TryStartEvent());
  EXPECT_TRUE(lives.values.empty());  // not bought: configured limits stay
  ASSERT_TRUE(p.store.Approve("golden"));
  EXPECT_EQ(lives.values[economy::EModifierHealthType::MaxLifeAmount], 8);
  EXPECT_EQ(lives.values[economy::EModifierHealthType::RestoreTimeDelay], 600);
  EXPECT_TRUE(lives.filled);
  // A restart during the pass: the limits again, the lives not filled.
  lives.values.clear();
  lives.filled = false;
  premium.CheckState();
  EXPECT_EQ(lives.values[economy::EModifierHealthType::MaxLifeAmount], 8);
  EXPECT_FALSE(lives.filled);

  home.controller.TryFinishEvent();
  EXPECT_TRUE(lives.values.empty());
  EXPECT_FALSE(p.storage.IsPremiumActive());
  EXPECT_TRUE(p.storage.IsPremiumTaken());
}

TEST(BattlePassPremium, APassBoughtInALevelTakesItsLivesLimitsAtOnce) {
  Premium p;
  p.database.texts[config::EConfigType::BattlePassPremium] =
      R"({"purchaseId": "golden", "maxLifeAmount": 8, "lifeRestoreDelay": 600})";
  p.premiumConfig.Initialize();
  LivesLimits lives;
  BattlePassPremiumController level(p.storage, p.buying, p.premiumConfig, lives);
  ASSERT_TRUE(p.store.Approve("golden"));
  EXPECT_EQ(lives.values[economy::EModifierHealthType::MaxLifeAmount], 8);
  EXPECT_EQ(lives.values[economy::EModifierHealthType::RestoreTimeDelay], 600);
  EXPECT_TRUE(lives.filled) << "the lives filled up to the new maximum";

  // A second purchase in the season is refunded and fills nothing.
  lives.values.clear();
  lives.filled = false;
  ASSERT_FALSE(p.store.Approve("golden"));
  EXPECT_TRUE(lives.values.empty());
  EXPECT_FALSE(lives.filled);
}

}  // namespace battle_pass_premium_test
