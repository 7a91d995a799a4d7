// The chest event's analytics over the real game: its start from the console, a chain
// level won from the chest window (start at the first move, the finish pair joined by one
// merge id with the level's coins), the chest that win reached opened at home, and a coin
// spend at home reported as the event's only while it counts as the event's.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics_log.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "chest_play.h"
#include "economy/currencies/currency.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using nlohmann::json;
using testing::LoggedEvents;
using testing::Named;

void Spend(testing::Player& player, int coins) {
  auto& currencies = player.Project().Resolve<economy::ICurrencyStorage>();
  const economy::AnalyticsSpendCoinsData spend{"ChestTest", coins};
  ASSERT_TRUE(currencies.SpendCurrency(economy::ECurrencyType::Coin, coins, &spend));
}

TEST(ChestAnalyticsPlay, AChainLevelWonToItsChestReportsItsCourseTheChestAndItsSpends) {
  testing::Player player(testing::FreshDataDir("chest_analytics"));
  testing::FlowBot bot(player, 2, 7);
  std::string error;
  ASSERT_TRUE(bot.Run(error)) << error;
  player.Scene().Resolve<events::IEventChestController>().ForceStartEvent();
  auto& chest = player.Project().Resolve<events::IEventChestStorage>();
  const std::string chain = chest.ChainName();
  chest.SetProgress(2);
  chest.SetSkipTutorialArrow(true);
  player.Project().Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Coin, 1000);

  // At home after the main window: the common report, not the event's.
  Spend(player, 10);
  ASSERT_TRUE(testing::WinAChestLevelToItsChest(player, bot, error)) << error;
  // Home entered from the chest level: the visit's spends are the event's.
  Spend(player, 20);

  const auto events = LoggedEvents(player.game());
  const auto available = Named(events, "ChainAvailable");
  ASSERT_EQ(available.size(), 1u);
  EXPECT_EQ(available[0]["ChainName"], chain);

  const auto starts = Named(events, "StartChainLvl");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["ChainName"], chain);
  EXPECT_EQ(starts[0]["ChainLevelNumber"], 3);
  EXPECT_EQ(starts[0]["Attempt"], "1");
  EXPECT_FALSE(starts[0].contains("ChainTimer")) << "a run started in this visit has no end timer yet";
  EXPECT_FALSE(starts[0].contains("SandboxChainName")) << "the event's own reports carry the chain's keys";

  const auto finishes = Named(events, "FinishLvlChain");
  const auto params = Named(events, "FinishLvlChainParams");
  ASSERT_EQ(finishes.size(), 1u);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(finishes[0]["Condition"], "Success");
  const auto difficulty = player.Project().Resolve<board::ILevelDataProvider>().GetDifficulty(
      starts[0]["ChainLevelName"].get<std::string>());
  const int coins = difficulty == board::ELevelDifficulty::EXPERT ? 150
                    : difficulty == board::ELevelDifficulty::HARD ? 100
                                                                  : 50;
  EXPECT_EQ(finishes[0]["RewardCoins"], coins) << "the chest level's coins by its difficulty";
  EXPECT_EQ(finishes[0]["ChainLevelNumber"], 4) << "read after the win moved the chain on";
  EXPECT_EQ(finishes[0]["MergeId"], params[0]["MergeId"]);
  EXPECT_EQ(finishes[0]["MergeId"].get<std::string>().size(), 10u);
  EXPECT_TRUE(params[0].contains("MovesPercent"));

  const auto rewards = Named(events, "RewardChain");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["Coin"], 100) << "the small chest's coins";
  EXPECT_EQ(rewards[0]["Reason"], chain + " / 3");

  const auto commonSpends = Named(events, "CoinSpend");
  const auto chestSpends = Named(events, "CoinSpendChain");
  ASSERT_EQ(commonSpends.size(), 1u);
  EXPECT_EQ(commonSpends[0]["SpendAmount"], 10);
  EXPECT_EQ(commonSpends[0]["SandboxChainName"], chain) << "other reports name the running chain";
  ASSERT_EQ(chestSpends.size(), 1u);
  EXPECT_EQ(chestSpends[0]["SpendAmount"], 20);
  EXPECT_EQ(chestSpends[0]["ChainName"], chain);
}

}  // namespace
}  // namespace composition
