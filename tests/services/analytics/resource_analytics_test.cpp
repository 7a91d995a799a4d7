// Resources spent inside a level reported as "SpendResources", and the take-pre-boost
// offer's "TakePreboost".

#include "services/analytics/resource_analytics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/boosters/preboost.h"
#include "board/fakes/tool_fakes.h"
#include "board/tools/tool_behaviour.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/currencies/currency_storage.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "services/analytics/level_analytics_helper.h"

namespace {

using contracts::AnalyticsParameters;
using economy::ECurrencyType;

// Keeps a copy of each reported name with its parameters, in the order of the calls. The tests
// read the list by index, so they check the order and the number of reports as well as their
// content.
struct SentEvents : contracts::IAnalyticsMediator {
  void ReportEvent(const std::string& message, const AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  std::vector<std::pair<std::string, AnalyticsParameters>> events;
};

// Writes the level number as a 64-bit integer, the same type the expectation below is built from.
struct LevelKeys : contracts::ILevelAnalyticsHelper {
  void UpdateReshuffleCounter() override {}
  void WriteStoryLevelProgress(AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{9}; }
};

struct NoCommon : contracts::ICommonAnalyticsHelper {
  void WriteCurrentStoryLevel(AnalyticsParameters&) override {}
  void WriteCurrentStoryLevelName(AnalyticsParameters&) override {}
  void WritePlayerCohort(AnalyticsParameters& data) override { data["Cohort"] = std::string("Null"); }
};

struct FixedPrices : services::IResourcePriceAnalyticsHelper {
  float GetToolCost(board::EToolType) override { return 0.0f; }
  float GetPreboostCost(board::EPreboostType) override { return 0.0f; }
  // Only Tool3 has a price. A resource without one is still reported, with 0, which is what the
  // token's event shows.
  float GetCurrencyCost(ECurrencyType currency) override { return currency == ECurrencyType::Tool3 ? 150.0f : 0.0f; }
};

struct Tokens : economy::IExtraMovesTokenController {};

TEST(SpendResourcesAnalytics, ToolsFromTheBalanceAndTokensAreReportedAndFreeUsesAreNot) {
  board::testing::ToolControllerStub tools;
  economy::CurrencyStorage currencies;
  // Starting from 5, the two paid uses leave 3. The third use therefore happens with tools still
  // in the balance, so an empty balance cannot be what marks it as free.
  currencies.AddCurrency(ECurrencyType::Tool3, 5);
  board::ToolCurrencyConverter converter;
  FixedPrices prices;
  Tokens tokens;
  services::SpendResourcesAnalyticsHelper spend(nullptr, prices, tools, currencies, converter, nullptr, &tokens);
  SentEvents sent;
  LevelKeys level;
  NoCommon common;
  // The tracker gets no separate start call here, so it has to be listening once it is
  // constructed; the events raised below depend on that.
  services::StorySpendResourcesAnalyticsTracker tracker(spend, level, sent, common);

  // The hammer twice from the balance, then once as a free use.
  for (int use = 0; use < 3; ++use) {
    // The balance change must fall between the started and finished events, because that
    // difference tells a paid use from a free one. The balance goes 5 to 4, then 4 to 3, then
    // stays at 3, and the last use gives no report.
    tools.OnToolUseStarted.Raise(board::EToolType::HAMMER);
    if (use < 2) currencies.AddCurrency(ECurrencyType::Tool3, -1);
    tools.OnToolUseFinished.Raise(board::EToolType::HAMMER);
  }
  // A consumed token is reported from its own event, although the currency balance does not change
  // here.
  tokens.OnTokenConsumed.Raise(ECurrencyType::ExtraMovesToken);

  // Two paid uses and one token make three; a reported free use would make four and would push the
  // token away from index 2.
  ASSERT_EQ(sent.events.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(sent.events[i].first, "SpendResources");
    EXPECT_EQ(sent.events[i].second.at("Resource"), contracts::AnalyticsValue(std::string("Tool3")));
    EXPECT_EQ(sent.events[i].second.at("SpendAmount"), contracts::AnalyticsValue(150.0));
    EXPECT_EQ(sent.events[i].second.at("Level_id"), contracts::AnalyticsValue(std::int64_t{9}));
  }
  EXPECT_EQ(sent.events[2].second.at("Resource"), contracts::AnalyticsValue(std::string("ExtraMovesToken")));
  EXPECT_EQ(sent.events[2].second.at("SpendAmount"), contracts::AnalyticsValue(0.0)) << "no price record";

  services::ResourceAnalyticsHelper balance(currencies);
  // The token event above left the balance alone, so adding 2 gives exactly 2. The balance is
  // written as text, not as a number.
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 2);
  AnalyticsParameters data;
  balance.WriteBalanceData(data);
  EXPECT_EQ(data.at("TokenMovesBalance"), contracts::AnalyticsValue(std::string("2")));
}

TEST(TakePreboostAnalytics, OnlyTheOfferWindowReportsWithoutAnAdvisedBoosterWhenNoneIs) {
  SentEvents sent;
  LevelKeys level;
  NoCommon common;
  // Built on a null source, the helper has no booster to advise. The report still goes out, and
  // the key is left out instead of being written empty.
  services::BoosterAnalyticsHelper booster(nullptr);
  services::StoryTakePreboostAnalyticsTracker tracker(level, sent, booster, common);
  // Another window gives no report, while the offer window reports at each opening: three
  // switches, two events.
  tracker.OnAfterWindowSwitch(ui::EWindowType::BuyMoves, ui::EWindowType::None);
  tracker.OnAfterWindowSwitch(ui::EWindowType::TakePreboost, ui::EWindowType::None);
  tracker.OnAfterWindowSwitch(ui::EWindowType::TakePreboost, ui::EWindowType::None);
  ASSERT_EQ(sent.events.size(), 2u);
  EXPECT_EQ(sent.events[0].first, "TakePreboost");
  EXPECT_EQ(sent.events[0].second.count("Resource"), 0u);
}

// Null stands for a currency without an offer. The pointer handed out refers to the map's own
// element, which stays in place when other offers are added.
struct ExchangerOffers : economy::ICurrencyExchangerDataProvider {
  const economy::CurrencyExchangerData* GetData(ECurrencyType currency) override {
    const auto found = offers.find(currency);
    return found == offers.end() ? nullptr : &found->second;
  }
  std::map<ECurrencyType, economy::CurrencyExchangerData> offers;
};

// A tool and a pre-level booster cost their currency's coins per unit, an offer of no
// positive amount or none at all costs nothing.
TEST(ResourcePriceAnalytics, ToolsAndPreboostsCostTheirCurrencysPricePerUnit) {
  ExchangerOffers exchanger;
  // The amount does not divide the price: 3 units at 100 still cost 100. It only decides whether
  // the offer counts, as the next offer shows, where an amount of 0 turns a price of 200 into 0.
  exchanger.offers[ECurrencyType::Tool1] = {{ECurrencyType::Tool1, 3}, 100};
  exchanger.offers[ECurrencyType::Tool2] = {{ECurrencyType::Tool2, 0}, 200};
  exchanger.offers[ECurrencyType::PreBoost2] = {{ECurrencyType::PreBoost2, 1}, 300};
  board::ToolCurrencyConverter tools;
  board::PreboostCurrencyConverter preboosts;
  services::ResourcePriceAnalyticsHelper prices(&exchanger, tools, preboosts);
  // With no exchanger each cost falls back to 0, so the callers need no case of their own for such
  // a scene.
  services::ResourcePriceAnalyticsHelper unpriced(nullptr, tools, preboosts);
  EXPECT_EQ(prices.GetToolCost(board::EToolType::SHOVEL), 100.0f);
  EXPECT_EQ(prices.GetToolCost(board::EToolType::TONGS), 0.0f) << "an offer of no amount";
  EXPECT_EQ(prices.GetToolCost(board::EToolType::HAMMER), 0.0f) << "no offer";
  EXPECT_EQ(prices.GetPreboostCost(board::EPreboostType::Preboost2), 300.0f);
  EXPECT_EQ(prices.GetPreboostCost(board::EPreboostType::Preboost1), 0.0f);
  EXPECT_EQ(unpriced.GetPreboostCost(board::EPreboostType::Preboost2), 0.0f) << "a scene without an exchanger";
}

TEST(LevelStartBoosters, EachRainbowIsAPreBoost2AndABombOnePreBoost1OrWithARocketOnePreBoost3) {
  using economy::ECurrencyType;
  using Boosters = std::vector<std::pair<ECurrencyType, std::int32_t>>;
  struct Case {
    services::WinStreakStartBonusKinds kinds;
    Boosters boosters;
  };
  // Rainbows come first in the result, then at most one entry for the bomb. A rocket changes the
  // kind of the bomb's booster and gives nothing alone. With 2 rainbows, a bomb and a rocket the
  // list is PreBoost2 twice over and one PreBoost3, with no PreBoost1.
  const Case cases[] = {
      {{0, false, false}, {}},
      {{0, false, true}, {}},
      {{0, true, false}, {{ECurrencyType::PreBoost1, 1}}},
      {{0, true, true}, {{ECurrencyType::PreBoost3, 1}}},
      {{2, true, true}, {{ECurrencyType::PreBoost2, 2}, {ECurrencyType::PreBoost3, 1}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(services::WinStreakStartBoosters(c.kinds), c.boosters)
        << c.kinds.rainbows << " rainbows, bomb " << c.kinds.bomb << ", rocket " << c.kinds.rocket;
}

}  // namespace
