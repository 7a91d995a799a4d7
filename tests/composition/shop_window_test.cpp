// The shop in the running home scene: opened from the coins counter on its compact
// panel, the more-offers tile to the extended panel with each showing reported, a second
// opening building the same tiles, a purchase cancelled in the sandbox store's dialog
// (its notice) and then a coin pack bought, with the coins and the purchase saved once;
// the golden pass's tile leaving an open shop at its season's end, the place it took filled.

#include "shop/window/shop_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/curtains.h"
#include "app/game_time.h"
#include "app/internet_check.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "composition/scene_content.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "events/battle_pass/home/presentation/battle_pass_shop.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "shop/catalogue/store_windows.h"
#include "shop/window/shop_views.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using composition::testing::FreshDataDir;
using composition::testing::HomeFromTheFirstLevel;
using composition::testing::StepUntil;
using composition::testing::StepUntilScene;

// Collects the views of one kind under an object and drops those on inactive objects, which the
// search returns too. It also matches derived views: a bundle's tile is a ShopBankOfferView as
// well, so asking for bank tiles gives packs and bundles together, and a caller that wants packs
// alone has to take the bundles out.
template <typename View>
std::vector<View*> TilesIn(engine::GameObject& object) {
  std::vector<View*> tiles;
  object.GetComponentsInChildren(tiles);
  std::erase_if(tiles, [](View* tile) { return !tile->Owner().ActiveInHierarchy(); });
  return tiles;
}

// The "CurrentWindow" and "PreviousWindow" of every "ShopWindow" event written so far.
std::vector<std::pair<std::string, std::string>> ShopEvents(const std::string& dataDir) {
  // The file is read from its start on each call, so a test compares either the whole list or its
  // growth since an earlier call.
  std::vector<std::pair<std::string, std::string>> events;
  std::ifstream file(dataDir + "/analytics_events.jsonl");
  for (std::string line; std::getline(file, line);) {
    // Parsed with exceptions off: a line that is not valid JSON comes back as a discarded value
    // and is skipped on the next line instead of ending the test.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || event.value("event", "") != "ShopWindow") continue;
    const auto& p = event["parameters"];
    // A parameter the event lacks becomes an empty string, so it shows up in the comparison.
    events.emplace_back(p.value("CurrentWindow", ""), p.value("PreviousWindow", ""));
  }
  return events;
}

TEST(ShopWindowInHome, OpensCompactThenExtendedBuildsTheSameTilesAgainAndBuysACoinPack) {
  // Both installer lists are empty, so the home template keeps its installers as they are. The
  // folder is removed when this object is destroyed, so it is declared before the game that reads
  // from it.
  const composition::testing::SceneContent content("shop-window", {}, {}, "home.json");
  const std::string dataDir = FreshDataDir("shop_window");
  auto game =
      std::make_unique<Game>(content.Dir(), dataDir, fakes::GameWindow(), engine::SqliteKeyValueStore::InMemory(),
                             std::make_unique<fakes::FakeWebRequests>());
  auto& project = game->Project().Scope();
  auto* home = HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& scene = *home;
  auto& windows = scene.Resolve<ui::IUiController>();
  // Both conditions are needed: the window can already be the current one while the switch to it
  // is still running, and its tiles are read right after this wait.
  auto settledOn = [&](ui::EWindowType type) {
    return StepUntil(*game, [&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
  };

  // As the coins counter's "+" does.
  scene.Resolve<contracts::IShopAnalyticsHelper>().SetPreviousWindow("MainWindow");
  // Opening is queued, so the window is there only after some frames.
  windows.OpenEnqueue(ui::EWindowType::Shop);
  ASSERT_TRUE(settledOn(ui::EWindowType::Shop));
  auto& shopWindow = scene.Resolve<shop::ShopWindow>();
  // Checked before the next line dereferences it.
  ASSERT_NE(shopWindow.CompactPanel(), nullptr);
  auto& compact = shopWindow.CompactPanel()->Transform();
  // The compact list: the starter bundle and three coin packs, the more-offers tile last.
  auto banks = TilesIn<shop::ShopBankOfferView>(compact);
  // Leaves the coin packs alone; the starter bundle is counted separately below.
  std::erase_if(banks, [](auto* tile) { return dynamic_cast<shop::ShopBundleOfferView*>(tile) != nullptr; });
  ASSERT_EQ(banks.size(), 3u);
  EXPECT_EQ(banks[0]->CoinsText(), "500");
  // The thousands are set apart with a space in the tile's text.
  EXPECT_EQ(banks[1]->CoinsText(), "1 200");
  EXPECT_EQ(banks[0]->PriceText(), "$0.99");
  EXPECT_TRUE(banks[0]->IsBuyEnabled());
  const auto bundles = TilesIn<shop::ShopBundleOfferView>(compact);
  ASSERT_EQ(bundles.size(), 1u);
  EXPECT_EQ(bundles[0]->TitleText(), "Starter Basket");
  auto* smallOffers = compact.Find("Viewport/Container/SmallOffers");
  ASSERT_NE(smallOffers, nullptr);
  // The last child of the container, so any tile placed after the more-offers tile fails here.
  EXPECT_NE(smallOffers->Children().back()->GetComponent<shop::ShopMoreOffersButtonView>(), nullptr);

  shopWindow.OnMoreOffersClick();
  // The compact panel goes inactive over some frames, so the mode and the extended tiles are read
  // only after that.
  ASSERT_TRUE(StepUntil(*game, [&] { return !shopWindow.CompactPanel()->IsActive(); }));
  EXPECT_EQ(shopWindow.Mode(), shop::EShopMode::ShopLarge);
  auto& extended = shopWindow.ExtendedPanel()->Transform();
  EXPECT_EQ(TilesIn<shop::ShopBundleOfferView>(extended).size(), 2u);
  EXPECT_EQ(TilesIn<shop::ShopBankOfferView>(extended).size(), 7u) << "five packs and two bundles";
  // Switching panels is a showing of its own, but it keeps the previous window of the opening:
  // both events name MainWindow.
  EXPECT_EQ(ShopEvents(dataDir), (std::vector<std::pair<std::string, std::string>>{{"ShopCompact", "MainWindow"},
                                                                                   {"ShopLarge", "MainWindow"}}));

  // Closed with its button, opened again: compact, with the tiles of one opening only.
  scene.Resolve<ui::LazyView<shop::ShopWindowView>>().Get().OnClose.Raise();
  ASSERT_TRUE(StepUntil(*game, [&] {
    return windows.Current() != ui::EWindowType::Shop && !windows.IsWindowSwitching();
  })) << static_cast<int>(windows.Current());
  // The previous window is not set again here; this opening is checked for its mode and its tiles
  // only.
  windows.OpenEnqueue(ui::EWindowType::Shop);
  ASSERT_TRUE(settledOn(ui::EWindowType::Shop));
  EXPECT_EQ(shopWindow.Mode(), shop::EShopMode::ShopCompact);
  // Searched without TilesIn on purpose: inactive tiles have to count, since the extended panel is
  // not showing now.
  std::vector<shop::ShopBankOfferView*> everywhere;
  game->CurrentScene()->Owner().GetComponentsInChildren(everywhere);
  // Four tiles on the compact panel (the starter bundle and three packs) and seven on the extended
  // one (five packs and two bundles). A second opening that added its tiles to those of the first
  // would give more than eleven.
  EXPECT_EQ(everywhere.size(), 4u + 7u);

  // The first coin pack bought in the store's dialog.
  auto& currencies = project.Resolve<economy::ICurrencyStorage>();
  // Taken once, ahead of both attempts, so the cancelled purchase and the completed one are
  // measured against the same balance.
  const auto before = currencies.GetCurrency(economy::ECurrencyType::Coin);
  // Looked up anew for this opening; the pointers from the first one are not used again.
  banks = TilesIn<shop::ShopBankOfferView>(shopWindow.CompactPanel()->Transform());
  std::erase_if(banks, [](auto* tile) { return dynamic_cast<shop::ShopBundleOfferView*>(tile) != nullptr; });
  ASSERT_FALSE(banks.empty());
  auto& dialog = scene.Resolve<shop::StorePurchaseWindow>();
  // Cancelled first: the notice says so, and going back returns to the shop.
  banks[0]->Owner().Find("Button")->GetComponent<engine::Button>()->OnClick.Raise();
  ASSERT_TRUE(settledOn(ui::EWindowType::StorePurchase));
  // Answers the store's dialog directly, without a tap on its button.
  dialog.Choose(shop::ESandboxPurchaseChoice::Cancel);
  ASSERT_TRUE(settledOn(ui::EWindowType::PurchaseCanceled));
  // The notice lies over the shop, so one step back is enough to reach it.
  windows.BackOnce();
  ASSERT_TRUE(settledOn(ui::EWindowType::Shop));
  EXPECT_EQ(currencies.GetCurrency(economy::ECurrencyType::Coin), before);
  // The shop has been left and shown again since the last lookup, so its tiles are collected once
  // more before the next tap.
  banks = TilesIn<shop::ShopBankOfferView>(shopWindow.CompactPanel()->Transform());
  std::erase_if(banks, [](auto* tile) { return dynamic_cast<shop::ShopBundleOfferView*>(tile) != nullptr; });
  ASSERT_FALSE(banks.empty());
  banks[0]->Owner().Find("Button")->GetComponent<engine::Button>()->OnClick.Raise();
  ASSERT_TRUE(settledOn(ui::EWindowType::StorePurchase));
  dialog.Choose(shop::ESandboxPurchaseChoice::Buy);
  ASSERT_TRUE(settledOn(ui::EWindowType::ConfirmPurchase));
  // The first pack's tile reads 500, and that amount is added once.
  EXPECT_EQ(currencies.GetCurrency(economy::ECurrencyType::Coin), before + 500);
  // The dialog was opened twice for this pack, but only the completed purchase counts.
  EXPECT_EQ(project.Resolve<storage::IPlayerPurchaseHistoryStorage>().GetPurchaseCount("coins_pack_1"), 1);
  // The shop's showings and both purchase ends with what their lists give.
  const auto reported =
      composition::testing::ExpectEventsCarryTheirLists(composition::testing::LoggedEventsInOrder(*game), {});
  composition::testing::ExpectTheFlowWroteItsEvents(reported, composition::testing::AnalyticsLists());
}

// The shop open at home across the end of a season whose golden pass is on sale: the
// pass's tile goes and the compact panel is filled again as an opening now fills it (the
// starter bundle takes the freed place), within the same showing, reported once.
TEST(ShopWindowInHome, TheGoldenTileLeavingAtTheSeasonsEndLeavesItsPlaceFilled) {
  // The save is written straight into this folder, before any game runs on it.
  const std::string dataDir = FreshDataDir("shop_season_end");
  {
    // The store lives only in this block, so it is closed before the player opens the same folder.
    auto prefs = composition::OpenPrefs(dataDir);
    prefs->SetString(storage::PlayerProgressStorage::StorageKey, R"({"Level": 7, "IsPlayedCore": true})");
    // The season runs from 1 January to 1 February 2027, and the finish time is the moment the
    // rest of the test works towards.
    prefs->SetString("BattlePassStorageData",
                     R"({"State": 4, "SeasonId": "diner_winter", "IsRunning": true, "RunsCount": 1,)"
                     R"( "StartDateTime": "2027-01-01T00:00:00", "FinishDateTime": "2027-02-01T00:00:00",)"
                     R"( "PointsModifier": 1, "PassedTutorials": [1, 2]})");
    // No special or combine offer before 2100: the compact panel holds the pass's tile and
    // the bundles and packs.
    prefs->SetString("CombineOffersStorage", R"({"SlotAvailableTime": 662380416000000000})");
    // Each slot waits for the same moment as the combine offer above: 766,644 days of
    // 864,000,000,000 ticks, which is the start of 1 January 2100. With a slot free, a special
    // offer could take a place on the panel and change the lists compared below.
    prefs->SetString("SpeciaOffersStateData",
                     R"({"History": [], "CurrentFullOffers": [], "SpecialOfferSlotCooldownData": [)"
                     R"({"Slot": 0, "NextOfferShowTime": 662380416000000000},)"
                     R"( {"Slot": 1, "NextOfferShowTime": 662380416000000000},)"
                     R"( {"Slot": 2, "NextOfferShowTime": 662380416000000000}]})");
    // The visit begins in the season's last weeks, before its extension is offered.
    const auto offset = engine::DateTime(2027, 1, 20, 12, 0, 0) - fakes::GameClockStart();
    // Stored as whole seconds added to the game's clock. It is the distance from the clock's start
    // to noon of 20 January 2027, so the visit begins inside the season.
    prefs->SetString("DateTimeProviderStorageData",
                     R"({"TimeOffset": )" + std::to_string(static_cast<std::int64_t>(offset.TotalSeconds())) + "}");
  }
  composition::testing::Player player(dataDir);
  std::string error;
  composition::testing::FlowBot bot(player, 0);
  // The condition is true from the start, so the bot plays no further than the first point where
  // it is asked.
  ASSERT_TRUE(bot.RunUntil([] { return true; }, error)) << error;
  auto& scene = player.Scene();
  auto& windows = scene.Resolve<ui::IUiController>();
  auto settledOn = [&](ui::EWindowType type) {
    return player.StepUntil([&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
  };
  // Twenty seconds before the season's finish.
  auto& time = player.Project().Resolve<app::IDateTimeProvider>();
  auto& offset = player.Project().Resolve<app::IDateTimeProviderStorage>();
  const auto now = time.GetCurrentTime();
  // The jump below has to go forwards. Had the start-up already passed 23:59:40, the difference
  // would be negative and the clock would be set back.
  ASSERT_LT(now, engine::DateTime(2027, 1, 31, 23, 59, 40));
  // The difference is added to the offset already in force, because setting it replaces the whole
  // value. If it were 12:05:00 on 20 January now, 11 days, 11 hours, 54 minutes and 40 seconds
  // would be missing, so 993,280 seconds would be added.
  offset.SetTimeOffset(offset.TimeOffset() +
                       static_cast<std::int64_t>((engine::DateTime(2027, 1, 31, 23, 59, 40) - now).TotalSeconds()));
  // The bot's visit may have written showings of its own, so only the growth from here on is
  // checked.
  const auto shownBefore = ShopEvents(dataDir).size();
  scene.Resolve<contracts::IShopAnalyticsHelper>().SetPreviousWindow("MainWindow");
  windows.OpenEnqueue(ui::EWindowType::Shop);
  ASSERT_TRUE(settledOn(ui::EWindowType::Shop));
  auto& shopWindow = scene.Resolve<shop::ShopWindow>();
  ASSERT_NE(shopWindow.CompactPanel(), nullptr);
  auto& compact = shopWindow.CompactPanel()->Transform();
  // The rest of the test rests on this: without the golden pass on the panel at the start, its
  // leaving would prove nothing.
  ASSERT_EQ(TilesIn<events::BattlePassShopOfferView>(compact).size(), 1u) << "the golden pass on sale";
  // Name and price of each visible tile in the panel's order. Bundles are kept in, unlike in the
  // test above, because the tile that takes the freed place is one.
  const auto prices = [&] {
    std::vector<std::string> texts;
    for (auto* tile : TilesIn<shop::ShopBankOfferView>(compact))
      texts.push_back(tile->Owner().Name() + " " + tile->PriceText());
    return texts;
  };
  // Taken while the season still runs; the texts are copied, so they outlast the tiles they came
  // from.
  const auto before = prices();

  // The wait goes one second past the finish, about 21 seconds of game time from 23:59:40, so it
  // passes its own second argument instead of leaving the default.
  ASSERT_TRUE(player.StepUntil([&] { return time.GetCurrentTime() > engine::DateTime(2027, 2, 1, 0, 0, 1); }, 1800));
  // Two more frames for the panel to take the tile out and fill the place before it is read.
  player.Step(2);
  ASSERT_EQ(windows.Current(), ui::EWindowType::Shop) << "the season's end waits behind the shop";
  EXPECT_TRUE(TilesIn<events::BattlePassShopOfferView>(compact).empty());
  const auto after = prices();
  // Three packs and no bundle: the golden pass, which is not a ShopBankOfferView, holds the
  // bundle's place.
  EXPECT_EQ(before, (std::vector<std::string>{"ShopBankOffer $0.99", "ShopBankOffer $1.99", "ShopBankOffer $3.99"}));
  // The packs keep their prices and their order, and the bundle comes ahead of them.
  EXPECT_EQ(after, (std::vector<std::string>{"ShopBundleOffer $2.99", "ShopBankOffer $0.99", "ShopBankOffer $1.99",
                                             "ShopBankOffer $3.99"}))
      << "the place the golden tile took goes to the starter bundle, as an opening now fills it";
  auto* smallOffers = compact.Find("Viewport/Container/SmallOffers");
  ASSERT_NE(smallOffers, nullptr);
  std::vector<shop::ShopMoreOffersButtonView*> more;
  compact.GetComponentsInChildren(more);
  // Filling the panel again must not leave a second more-offers tile behind.
  ASSERT_EQ(more.size(), 1u);
  // Compares the objects themselves, so the last child has to be the one tile found above.
  EXPECT_EQ(smallOffers->Children().back().get(), &more[0]->Owner()) << "the more-offers tile still ends the panel";
  EXPECT_TRUE(shopWindow.CompactPanel()->IsActive());
  const auto shown = ShopEvents(dataDir);
  ASSERT_EQ(shown.size(), shownBefore + 1) << "one showing, reported once";
  // The previous window is still the one set before the opening.
  EXPECT_EQ(shown.back(), (std::pair<std::string, std::string>{"ShopCompact", "MainWindow"}));
}

// The level scene's windows (buy moves, the pre-level booster) open the same shop.
TEST(ShopWindowInLevel, OpensWithItsTilesAndPrices) {
  // With no scene named, the story level's template is the one written anew, its installers
  // unchanged.
  const composition::testing::SceneContent content("shop-level", {});
  auto game =
      std::make_unique<Game>(content.Dir(), FreshDataDir("shop_level"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
  auto& curtains = game->Project().Scope().Resolve<app::ICurtainsController>();
  // On a fresh save the game comes to a level first, so this scene is reached without playing.
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::CoreStory));
  auto& scene = *game->CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  // The level's own opening, curtains included, has to be over before the shop is queued, so the
  // wait below is for the shop alone.
  ASSERT_TRUE(StepUntil(*game, [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); }));
  windows.OpenEnqueue(ui::EWindowType::Shop);
  ASSERT_TRUE(
      StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::Shop && !windows.IsWindowSwitching(); }));
  auto& shopWindow = scene.Resolve<shop::ShopWindow>();
  ASSERT_NE(shopWindow.CompactPanel(), nullptr);
  const auto tiles = TilesIn<shop::ShopBankOfferView>(shopWindow.CompactPanel()->Transform());
  // The starter bundle counts here as well: one bundle and three packs, the dearest of those packs
  // last.
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles.back()->PriceText(), "$3.99");
}

// A purchase the store fails while the last probe found no internet is the lost
// connection: the player is told, and the notice's report names the purchase as its
// trigger. With the internet reachable a failure opens nothing.
TEST(ShopWindowInHome, AFailedPurchaseWithoutInternetOpensTheConnectionLostNoticeReportedAsIAP) {
  const composition::testing::SceneContent content("shop-offline", {}, {}, "home.json");
  const std::string dataDir = FreshDataDir("shop_offline");
  auto web = std::make_unique<fakes::FakeWebRequests>();
  // The game takes ownership of the fake below; the object itself does not move, so this pointer
  // stays valid as long as the game lives.
  auto* requests = web.get();
  auto game = std::make_unique<Game>(content.Dir(), dataDir, fakes::GameWindow(),
                                     engine::SqliteKeyValueStore::InMemory(), std::move(web));
  auto& curtains = game->Project().Scope().Resolve<app::ICurtainsController>();
  auto* home = HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& scene = *home;
  auto& windows = scene.Resolve<ui::IUiController>();
  // Adds the curtains to the window switch, so no step begins while the scene is still covered.
  auto settled = [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); };
  ASSERT_TRUE(StepUntil(*game, settled));
  auto& dialog = scene.Resolve<shop::StorePurchaseWindow>();
  // Opens the shop, taps its first tile and makes the store fail the purchase. An ASSERT in here
  // leaves only the lambda, and the test then goes on to its own waits. It returns right after the
  // choice, so the caller has to wait for whatever the failure opens.
  auto failAPurchase = [&] {
    windows.OpenEnqueue(ui::EWindowType::Shop);
    ASSERT_TRUE(StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::Shop && settled(); }));
    // Bundles are not filtered out: which product fails makes no difference to the notice.
    auto tiles = TilesIn<shop::ShopBankOfferView>(scene.Resolve<shop::ShopWindow>().CompactPanel()->Transform());
    ASSERT_FALSE(tiles.empty());
    tiles[0]->Owner().Find("Button")->GetComponent<engine::Button>()->OnClick.Raise();
    ASSERT_TRUE(StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::StorePurchase && settled(); }));
    dialog.Choose(shop::ESandboxPurchaseChoice::Fail);
  };
  // Pairs each report's action with its trigger, in the order written, so showing and closing the
  // notice can be told apart.
  auto noInternetReports = [&] {
    std::vector<std::pair<std::string, std::string>> reports;
    std::ifstream file(dataDir + "/analytics_events.jsonl");
    for (std::string line; std::getline(file, line);) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded() || event.value("event", "") != "WindowNoInternet") continue;
      reports.emplace_back(event["parameters"].value("Action", ""), event["parameters"].value("TriggerFunction", ""));
    }
    return reports;
  };

  // No probe has been answered yet, which is what makes the first failure count as a lost
  // connection.
  ASSERT_FALSE(game->Project().Scope().Resolve<app::ICheckInternetConnection>().IsInternetConnection());
  failAPurchase();
  ASSERT_TRUE(StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::ConnectionLost && settled(); }))
      << static_cast<int>(windows.Current());
  EXPECT_EQ(noInternetReports(), (std::vector<std::pair<std::string, std::string>>{{"ShowWindow", "IAP"}}));
  // Closed through the view's own event, as its button does, so that the closing is reported too.
  scene.Resolve<ui::LazyView<ui::ConnectionLostWindowView>>().Get().OnClose.Raise();
  ASSERT_TRUE(StepUntil(*game, [&] { return windows.Current() != ui::EWindowType::ConnectionLost && settled(); }));
  // The closing carries the trigger of the showing, so the purchase is still remembered when the
  // notice goes.
  EXPECT_EQ(noInternetReports(),
            (std::vector<std::pair<std::string, std::string>>{{"ShowWindow", "IAP"}, {"Close", "IAP"}}));

  // The probe answers: the internet is back, and a failure is only a failure.
  for (auto& sent : requests->sent)
    if (!sent.request->IsDone() && sent.options.timeoutSeconds == app::CheckInternetConnection::kProbeTimeoutSeconds)
      sent.request->Complete(fakes::FakeWebRequests::Status(200));
  // Only open requests with the probe's timeout were answered above; other requests stay as they
  // were. The check takes up the answer in a later frame, hence the wait.
  ASSERT_TRUE(StepUntil(
      *game, [&] { return game->Project().Scope().Resolve<app::ICheckInternetConnection>().IsInternetConnection(); }));
  failAPurchase();
  // The failed purchase leads back to the shop it was started from.
  ASSERT_TRUE(StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::Shop && settled(); }));
  // Half a second more, looked at frame by frame: a notice that opened late or only for a moment
  // would be missed by a single check.
  for (int frame = 0; frame < 30; ++frame) {
    game->App().Step(1, 1.0f / 60.0f);
    ASSERT_NE(windows.Current(), ui::EWindowType::ConnectionLost) << frame;
  }
  // Still the showing and the closing from the first failure, nothing from the second.
  EXPECT_EQ(noInternetReports().size(), 2u);
  composition::testing::ExpectTheFlowWroteItsEvents(
      composition::testing::ExpectEventsCarryTheirLists(composition::testing::LoggedEventsInOrder(*game), {}),
      composition::testing::AnalyticsLists());
}

}  // namespace
