// The chest event's analytics over the real game: its start from the console, a chain
// level won from the chest window (start at the first move, a purchase of moves, a
// pause's finish pair, the win's pair joined by one merge id with the level's coins), the chest that win reached opened
// at home, and a coin spend at home reported as the event's only while it counts as the event's.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/main_loop.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/outcome/buy_moves.h"
#include "chest_play.h"
#include "economy/currencies/currency.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/competition/model/competition_controller.h"
#include "events/duck/model/duck_controller.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "shop_purchase.h"
#include "ui/simple_windows/simple_windows.h"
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
  // The duck's streak and the competition run beside the chest, so its reports carry their keys.
  player.Project().Resolve<events::IEventDuckController>().ForceStartDebug();
  player.Scene().Resolve<events::IEventCompetitionController>().ForceStartDebugEvent(72);
  auto& chest = player.Project().Resolve<events::IEventChestStorage>();
  const std::string chain = chest.ChainName();
  chest.SetProgress(2);
  chest.SetSkipTutorialArrow(true);
  player.Project().Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Coin, 1000);

  // At home after the main window: the common report, not the event's.
  Spend(player, 10);
  // After the first move: moves bought once, and the game paused and resumed.
  bool boughtAndPaused = false;
  const auto inLevel = [&](testing::Player& p) {
    auto& scene = p.Scene();
    auto* goals = scene.TryResolve<board::ILevelGoalModel>();
    if (boughtAndPaused || !goals || goals->UsedMoves() < 1) return;
    boughtAndPaused = true;
    // Moves bought with a token, then with coins.
    p.Project().Resolve<economy::ICurrencyStorage>().SetCurrency(economy::ECurrencyType::ExtraMovesToken, 1);
    EXPECT_TRUE(scene.Resolve<board::IBuyMovesController>().TryAddMoves());
    EXPECT_TRUE(scene.Resolve<board::IBuyMovesController>().TryAddMoves());
    // A coin pack's purchase failed without internet, then made.
    auto& windows = scene.Resolve<ui::IUiController>();
    EXPECT_TRUE(testing::BuyACoinPack(p, shop::ESandboxPurchaseChoice::Fail));
    EXPECT_TRUE(p.StepUntil(
        [&] { return windows.Current() == ui::EWindowType::ConnectionLost && !windows.IsWindowSwitching(); }));
    scene.Resolve<ui::LazyView<ui::ConnectionLostWindowView>>().Get().OnClose.Raise();
    EXPECT_TRUE(testing::BuyACoinPack(p, shop::ESandboxPurchaseChoice::Buy));
    while (windows.Current() != ui::EWindowType::None && windows.Current() != ui::EWindowType::MainWindow &&
           p.SceneRuns(app::ESceneType::CoreChest)) {
      windows.BackOnce();
      if (!p.StepUntil([&] { return !windows.IsWindowSwitching(); })) break;
    }
    for (auto* listener : scene.ResolveOwn<app::IApplicationPauseListener>()) listener->OnApplicationPause(true);
    for (auto* listener : scene.ResolveOwn<app::IApplicationPauseListener>()) listener->OnApplicationPause(false);
    // The shop shown in the level, which the bot closes.
    scene.Resolve<ui::IUiController>().OpenEnqueue(ui::EWindowType::Shop);
  };
  ASSERT_TRUE(testing::WinAChestLevelToItsChest(player, bot, error, inLevel)) << error;
  ASSERT_TRUE(boughtAndPaused);
  // Home entered from the chest level: the visit's spends and purchases are the event's.
  Spend(player, 20);
  {
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    ASSERT_TRUE(testing::BuyACoinPack(player, shop::ESandboxPurchaseChoice::Fail));
    ASSERT_TRUE(player.StepUntil(
        [&] { return windows.Current() == ui::EWindowType::ConnectionLost && !windows.IsWindowSwitching(); }));
    player.Scene().Resolve<ui::LazyView<ui::ConnectionLostWindowView>>().Get().OnClose.Raise();
    ASSERT_TRUE(testing::BuyACoinPack(player, shop::ESandboxPurchaseChoice::Buy));
  }

  const auto events = LoggedEvents(player.game());
  const auto available = Named(events, "ChainAvailable");
  ASSERT_EQ(available.size(), 1u);
  EXPECT_EQ(available[0]["ChainName"], chain);

  const auto starts = Named(events, "StartChainLvl");
  ASSERT_EQ(starts.size(), 3u) << "moves bought after the single move report the start again";
  EXPECT_EQ(starts[0]["ChainName"], chain);
  EXPECT_EQ(starts[0]["ChainLevelNumber"], 3);
  EXPECT_EQ(starts[0]["Attempt"], "1");
  EXPECT_FALSE(starts[0].contains("ChainTimer")) << "a run started in this visit has no end timer yet";
  EXPECT_FALSE(starts[0].contains("SandboxChainName")) << "the event's own reports carry the chain's keys";

  const auto continues = Named(events, "ContinueLvlChain");
  ASSERT_EQ(continues.size(), 2u);
  EXPECT_EQ(continues[0]["Attempt"], "0") << "no earlier attempt at this level";
  EXPECT_EQ(continues[0]["ChainLevelNumber"], 3);
  // The attempt takes its place right after the chain's three keys.
  for (const auto& e : testing::LoggedEventsInOrder(player.game())) {
    if (e["event"] != "ContinueLvlChain") continue;
    std::vector<std::string> first;
    for (const auto& [key, value] : e["parameters"].items())
      if (first.size() < 4) first.push_back(key);
    EXPECT_EQ(first, (std::vector<std::string>{"ChainName", "ChainLevelNumber", "ChainLevelName", "Attempt"}));
  }

  // The pause's pair, then the win's, each with its own merge id.
  auto finishes = Named(events, "FinishLvlChain");
  auto params = Named(events, "FinishLvlChainParams");
  ASSERT_EQ(finishes.size(), 2u);
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(finishes[0]["Condition"], "Minimize");
  EXPECT_EQ(finishes[0]["RewardCoins"], 0);
  EXPECT_EQ(finishes[0]["MergeId"], params[0]["MergeId"]);
  EXPECT_NE(finishes[0]["MergeId"], finishes[1]["MergeId"]);
  finishes.erase(finishes.begin());
  params.erase(params.begin());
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
  // The share of the file's moves used, rounded up in single precision and not clamped:
  // the moves bought can leave more than the file gave.
  const auto played =
      player.Project().Resolve<board::ILevelDataProvider>().LoadData(starts[0]["ChainLevelName"].get<std::string>());
  ASSERT_TRUE(played);
  const int left = params[0]["MovesLeft"].get<int>();
  EXPECT_EQ(params[0]["MovesPercent"].get<int>(),
            static_cast<int>(
                std::ceil(static_cast<float>(played->Moves - left) / static_cast<float>(played->Moves) * 100.0f)));

  const auto rewards = Named(events, "RewardChain");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["Coin"], 100) << "the small chest's coins";
  EXPECT_EQ(rewards[0]["Reason"], chain + " / 3");

  const auto commonSpends = Named(events, "CoinSpend");
  const auto chestSpends = Named(events, "CoinSpendChain");
  ASSERT_EQ(commonSpends.size(), 1u);
  EXPECT_EQ(commonSpends[0]["SpendAmount"], 10);
  EXPECT_EQ(commonSpends[0]["SandboxChainName"], chain) << "other reports name the running chain";
  // The moves bought in the level, then the home spend: no common report of either.
  ASSERT_EQ(chestSpends.size(), 2u);
  EXPECT_EQ(chestSpends[0]["Attempt"], "0") << "in the level: the earlier attempts";
  EXPECT_EQ(chestSpends[0]["ChainLevelNumber"], 3);
  EXPECT_EQ(chestSpends[1]["SpendAmount"], 20);
  EXPECT_EQ(chestSpends[1]["ChainName"], chain);
  EXPECT_EQ(chestSpends[1]["ChainLevelNumber"], 4) << "at home: the chain's next level";
  EXPECT_EQ(chestSpends[1]["Attempt"], "1") << "at home: the last chest level's starts";

  // The story's reports while the chest's run is on carry its chain's name as their lists
  // place it; the chest's own, with the streak and the competition beside them, theirs.
  const auto logged = testing::LoggedEventsInOrder(player.game());
  const auto reported = testing::ExpectEventsCarryTheirLists(logged, {});
  testing::ExpectTheFlowWroteItsEvents(reported, testing::AnalyticsLists());
  // The home's spend is the one this test makes there after the level, its purchases
  // those after the level's win.
  std::vector<nlohmann::ordered_json> home, level;
  bool levelWon = false;
  for (const auto& e : logged) {
    const bool spend = e["event"] == "CoinSpendChain" || e["event"] == "IAPChain" || e["event"] == "IAPChainFail";
    const bool homeSpend = spend && (levelWon || e["parameters"].value("Target", "") == "ChestTest");
    if (!spend || homeSpend) home.push_back(e);
    if (!homeSpend) level.push_back(e);
    if (e["event"] == "FinishLvlChain" && e["parameters"].value("Condition", "") == "Success") levelWon = true;
  }
  testing::ExpectTheFlowWroteItsEvents(
      testing::ExpectEventsCarryTheirLists(level, {}, testing::ChestLevelAnalyticsLists()),
      testing::ChestLevelAnalyticsLists());
  testing::ExpectTheFlowWroteItsEvents(
      testing::ExpectEventsCarryTheirLists(home, {}, testing::ChestHomeAnalyticsLists()),
      testing::ChestHomeAnalyticsLists());
  for (const auto& e : logged)
    if (e["event"] == "StartChainLvl") {
      EXPECT_TRUE(e["parameters"].contains("WinStreak")) << "the duck runs";
      EXPECT_TRUE(e["parameters"].contains("BoostStage")) << "the competition runs";
    }
}

}  // namespace
}  // namespace composition
