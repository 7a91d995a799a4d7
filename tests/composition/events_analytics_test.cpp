// Story levels played through the whole game by a player past the money box's and the
// duck's opening levels, so both run beside the story: their own reports, and the keys
// they add to the level's, the shop's and the purchases' reports, are held to the lists
// their trackers write.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "composition/game.h"
#include "economy/reward_ui/content_buy.h"
#include "events/double_coins/home/double_coins_home.h"
#include "events/double_coins/model/double_coins_controller.h"
#include "events/duck/model/duck_controller.h"
#include "events/money_box/model/money_box_storage.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::FlowBot;
using testing::Player;

TEST(EventsAnalyticsLists, TheDuckAndTheMoneyBoxReportAsTheirListsSayAndRideOnTheLevelsReports) {
  const fs::path dir = testing::FreshDataDir("events_analytics");
  std::string error;
  {
    Player player(dir);
    FlowBot bot(player, 2);
    ASSERT_TRUE(bot.Run(error)) << error;
  }
  // Home past the money box's opening level, twice (the first visit opens the season):
  // the money box's cycle and the duck's run start there.
  ASSERT_TRUE(testing::RaiseLevel(dir, 31));
  for (int visit = 0; visit < 2; ++visit) {
    Player player(dir);
    FlowBot bot(player, 31);
    ASSERT_TRUE(bot.Run(error)) << error;
    if (visit == 0) continue;
    EXPECT_TRUE(player.Project().Resolve<events::IEventMoneyBoxStorage>().IsStarted())
        << "the money box runs past its opening level";
    EXPECT_GT(player.Project().Resolve<events::IEventDuckController>().GetRemainingTime(), 0.0f)
        << "the duck's run is on";
  }
  // Levels the bot can win, played while both still run (the saved level set back, as a
  // tester's console would).
  ASSERT_TRUE(testing::ChangeSavedLevel(dir, [](int) { return 7; }));
  {
    Player player(dir);
    FlowBot bot(player, 9);
    ASSERT_TRUE(bot.Run(error)) << error;
    // A double-coins run started, its window opened from its panel and its button taken to
    // the shop, shown at home while the money box saves: the shop's report names the savings.
    auto& windows = player.Scene().Resolve<ui::IUiController>();
    auto& doubleCoins = player.Scene().Resolve<events::IEventDoubleCoinsController>();
    ASSERT_TRUE(doubleCoins.TryStartNewEvent(true, false));
    doubleCoins.ShowEventWindow("manually");
    ASSERT_TRUE(player.StepUntil(
        [&] { return windows.Current() == ui::EWindowType::EventDoubleCoins && !windows.IsWindowSwitching(); }));
    player.Scene().Resolve<ui::LazyView<events::EventDoubleCoinsWindowView>>().Get().OnClick.Raise();
    ASSERT_TRUE(
        player.StepUntil([&] { return windows.Current() == ui::EWindowType::Shop && !windows.IsWindowSwitching(); }));
    // A decor piece given, as a pass's reward gives it.
    player.Scene().Resolve<economy::IDecorBuyController>().Buy("decor_gramophone", {});
    player.Step(2);
    const auto events = testing::LoggedEventsInOrder(player.game());
    const auto reported = testing::ExpectEventsCarryTheirLists(events, {});
    testing::ExpectTheFlowWroteItsEvents(reported, testing::AnalyticsLists());
    bool savingsShown = false;
    for (const auto& e : events)
      if (e["event"] == "ShopWindow" && e["parameters"].contains("Milestone")) savingsShown = true;
    EXPECT_TRUE(savingsShown) << "the shop's report names the money box's savings";
    bool streakRides = false;
    for (const auto& e : events)
      if (e["event"] == "FinishLvlParams" && e["parameters"].contains("WinStreak")) streakRides = true;
    EXPECT_TRUE(streakRides) << "a level finished during the duck's run names its streak";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
