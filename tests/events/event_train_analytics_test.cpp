// The train's reports outside its levels: its run's states, a coin spend reported only in
// the train's scenes, the shop's showing there (each with the chest's chain alone of the
// other events, the shop the money box's savings too), and the purchase and shop reports'
// attempt, one less in the train's level scene.
#include "events/train/analytics/event_train_analytics.h"

#include <gtest/gtest.h>

#include "app/scene_switching.h"
#include "board/goals/core_health_controller.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "events/battle_pass_test_support.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "services/analytics/resource_analytics.h"
#include "services/analytics/tracker_fakes.h"
#include "shop/shop_analytics.h"
#include "storage/player_records.h"

namespace event_train_analytics_test {

using namespace events;
using contracts::AnalyticsParameters;
using services::testing::Text;

// The tests set the scene field directly to move the player about; the trackers read it back
// through CurrentScene.
struct Scenes : app::IContextSwitcherController {
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return scene; }
  app::ESceneType NextScene() const override { return scene; }
  void Activate(app::ESceneType sceneType) override { scene = sceneType; }
  app::ESceneType scene = app::ESceneType::MetaStory;
};

// Fixed answers, one key per method. The reports keep their keys in the order they were written,
// so the key lists in the tests show in which order a tracker called these methods.
struct TrainKeys : IEventTrainAnalyticsHelper {
  std::int32_t LevelAttempt() const override { return 3; }
  void TryWriteChainLevelName(AnalyticsParameters& data) override { data["ChainLevelName"] = std::string("QZ_54"); }
  // The number is written as an integer while both attempts are text, so a check on the values has
  // to use the matching type.
  void TryWriteChainLevelNumber(AnalyticsParameters& data) override { data["ChainLevelNumber"] = std::int64_t{2}; }
  void TryWriteChainName(AnalyticsParameters& data) override { data["ChainName"] = std::string("TrainChain"); }
  void TryWriteLevelAttempt(AnalyticsParameters& data) override { data["Attempt"] = std::string("3"); }
  void TryWriteChainAttempt(AnalyticsParameters& data) override { data["RestartCount"] = std::string("1"); }
  // Writes nothing, so a chain timer does not appear in the expected key lists even where a
  // tracker asks for it.
  void TryWriteChainTimer(AnalyticsParameters&) override {}
};

// The chest event's chain, running.
struct ChestChain : contracts::IEventProgressAnalyticsHelper {
  // Names the kind of event, which lets a tracker that is handed several helpers keep this one's
  // parameter and pass over the others.
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::SandboxChainName; }
  void WriteEventProgress(AnalyticsParameters& data) override { data["SandboxChainName"] = std::string("Sandbox2"); }
};

TEST(EventTrainCoinSpendTracker, ACoinSpendIsReportedOnlyInTheTrainsScenes) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  services::testing::RunningEventKeys battlePass;
  ChestChain chest;
  economy::CurrencyStorage coins;
  // The four spends below take 4 * 300 = 1200 of these 2000 coins, so the balance does not run out
  // before the last case.
  coins.SetCurrency(economy::ECurrencyType::Coin, 2000);
  Scenes scenes;
  TrainKeys train;
  // The battle pass is handed over together with the chest although it must not show in a report;
  // without it, the check for its missing key would prove nothing.
  EventTrainCoinSpendTracker tracker(sent, coins, common, train, scenes, {&battlePass, &chest});
  // The label travels with the spend by pointer and comes back as the report's Target.
  const economy::AnalyticsSpendCoinsData spend{"BuyMoves", 300};
  struct Case {
    app::ESceneType scene;
    bool reported;
  } cases[] = {{app::ESceneType::MetaStory, false},
               {app::ESceneType::CoreStory, false},
               {app::ESceneType::MetaTrain, true},
               {app::ESceneType::CoreTrain, true}};
  for (const auto& c : cases) {
    // Cleared on each pass, so the count below is that of a single spend.
    sent.events.clear();
    scenes.scene = c.scene;
    // The spend has to succeed in each scene. If it failed, the cases that expect no report would
    // pass for the wrong reason.
    ASSERT_TRUE(coins.SpendCurrency(economy::ECurrencyType::Coin, 300, &spend));
    const auto reports = sent.Named("CoinSpendChain");
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u) << static_cast<int>(c.scene);
    // Nothing was sent in these scenes, so there is no first report to look into.
    if (!c.reported) continue;
    EXPECT_EQ(reports[0].at("Target"), Text("BuyMoves"));
    EXPECT_EQ(reports[0].at("ChainName"), Text("TrainChain"));
    EXPECT_EQ(reports[0].at("SandboxChainName"), Text("Sandbox2")) << "the chest's chain";
    EXPECT_FALSE(reports[0].count("BattlePassPoints")) << "of the other events, the chest's chain alone";
  }
  tracker.Dispose();
}

TEST(EventTrainActivityTracker, EveryStateButUndefinedReportsTheRunWithTheChestsChainAlone) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  services::testing::RunningEventKeys battlePass;
  ChestChain chest;
  TrainKeys train;
  IEventTrainStateMediator states;
  EventTrainActivityTracker tracker(common, sent, train, states, {&battlePass, &chest});
  // Undefined is raised first, on an empty list, so any event found right after it could come only
  // from this state.
  states.OnEventStateChanged.Raise(ETrainEventState::Undefined);
  EXPECT_TRUE(sent.events.empty());
  for (const auto state : {ETrainEventState::Start, ETrainEventState::Timeout, ETrainEventState::Finish}) {
    sent.events.clear();
    states.OnEventStateChanged.Raise(state);
    const auto reports = sent.Named("ChainAvailable");
    ASSERT_EQ(reports.size(), 1u);
    const auto& p = reports[0];
    // The action is the state's own name as TrainEventStateName gives it, so one loop can serve
    // all three states.
    EXPECT_EQ(p.at("Action"), Text(TrainEventStateName(state)));
    EXPECT_EQ(p.at("ChainName"), Text("TrainChain"));
    EXPECT_EQ(p.at("SandboxChainName"), Text("Sandbox2"));
    // The cohort before the attempt.
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"Action", "Level_id", "LevelName", "Cohort", "Attempt", "ChainName",
                                                  "SandboxChainName"}));
  }
  tracker.Dispose();
}

TEST(EventTrainShopTracker, TheShopInTheTrainsScenesNamesTheChestsChainAndTheMoneyBoxAlone) {
  // A third helper of yet another kind. The shop report must take it along with the chest's, while
  // the coin and run reports are checked for the chest's chain alone.
  struct Savings : contracts::IEventProgressAnalyticsHelper {
    contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::Milestone; }
    void WriteEventProgress(AnalyticsParameters& data) override { data["Milestone"] = std::int64_t{260}; }
  } savings;
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  services::testing::RunningEventKeys battlePass;
  ChestChain chest;
  Scenes scenes;
  storage::PlayerProgressStorage progress;
  // The shop helper gets all three events, and the train's tracker works through it, so the choice
  // of which events to name has to be made on the way to the report.
  shop::ShopAnalyticsHelper shop(sent, common, scenes, progress, {&battlePass, &chest, &savings});
  TrainKeys train;
  EventTrainShopTracker tracker(sent, shop, train, common);
  shop.OnShopWindowShowed.Raise(app::ESceneType::MetaStory);
  EXPECT_TRUE(sent.events.empty());
  // The scenes object still says MetaStory at this point, so it is the scene passed with the event
  // that decides whether a report is sent.
  shop.OnShopWindowShowed.Raise(app::ESceneType::MetaTrain);
  const auto reports = sent.Named("ShopWindowChain");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].at("SandboxChainName"), Text("Sandbox2"));
  EXPECT_EQ(reports[0].at("Milestone"), services::testing::Int(260));
  EXPECT_FALSE(reports[0].count("BattlePassPoints"));
  // These keys are checked for presence alone, because the order of those in the middle of the
  // report is left open; the start and the end are checked below.
  for (const char* key : {"ChainName", "Attempt", "PreviousWindow", "CurrentWindow", "AvailableOffer", "Level_id"})
    EXPECT_TRUE(reports[0].count(key)) << key;
  // The level's name first, the story level last.
  const auto keys = reports[0].Keys();
  // The next check takes the first seven keys by iterator, which would run past the end of a
  // shorter list.
  ASSERT_GE(keys.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 7),
            (std::vector<std::string>{"ChainLevelName", "ChainLevelNumber", "ChainName", "RestartCount", "Attempt",
                                      "SandboxChainName", "Milestone"}));
  EXPECT_EQ(keys.back(), "Level_id");
  tracker.Dispose();
}

// A purchase's report names the chain first; a product the store failed by id and reason
// text is reported as a failed purchase with both, in the train's scenes only.
TEST(EventTrainIAPTracker, PurchasesNameTheChainFirstAndAFailedProductIsAFailedPurchase) {
  services::testing::RecordedEvents sent;
  services::testing::SilentStore store;
  services::testing::ProductKeys products;
  ChestChain chest;
  Scenes scenes;
  TrainKeys train;
  EventTrainIAPTracker tracker(sent, store, train, products, scenes, nullptr, nullptr, nullptr, {&chest});
  // Raised once in the wrong scene and again later with the same values, so the single failure
  // report expected at the end proves that this one was dropped and not merely delayed.
  store.OnProductFailed.Raise("coins_2", "ProductUnavailable");
  EXPECT_TRUE(sent.events.empty()) << "outside the train's scenes";
  scenes.scene = app::ESceneType::MetaTrain;
  // The completed purchase comes in through a different event from the failures and ends up under
  // a different report name, IAPChain instead of IAPChainFail.
  store.OnPurchaseAnalyticValidate.Raise(shop::PurchasedProduct{"coins_1", "USD", ""}, false);
  store.OnProductFailed.Raise("coins_2", "ProductUnavailable");
  const auto bought = sent.Named("IAPChain");
  ASSERT_EQ(bought.size(), 1u);
  // Here the level's number comes before its name, the reverse of the shop report, so the two
  // lists cannot share one expected order.
  EXPECT_EQ(bought[0].Keys(), (std::vector<std::string>{"ItemId", "ChainName", "ChainLevelNumber", "ChainLevelName",
                                                        "RestartCount", "Attempt", "SandboxChainName", "isTest"}));
  const auto failed = sent.Named("IAPChainFail");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].at("ItemId"), Text("coins_2"));
  EXPECT_EQ(failed[0].at("FailReason"), Text("ProductUnavailable"));
  tracker.Dispose();
}

// In the level scene the result is the attempt less one but not below 1: 3 gives "2", 2 gives "1",
// and 1 would give 0 but is held at "1". Elsewhere the attempt is only turned into text, so 3
// stays "3".
TEST(EventTrainAnalytics, ThePurchaseAttemptInTheLevelSceneIsTheOneBeforeAtLeastOne) {
  struct Case {
    std::int32_t attempt;
    bool levelScene;
    const char* written;
  } cases[] = {{3, true, "2"}, {2, true, "1"}, {1, true, "1"}, {3, false, "3"}, {1, false, "1"}};
  for (const auto& c : cases)
    EXPECT_EQ(AdjustedTrainAttempt(c.attempt, c.levelScene), c.written) << c.attempt << " " << c.levelScene;
}

// In the train's level the spend and booster-offer reports name the level's number
// before the chain, and both attempts before the resource.
TEST(EventTrainLevelAnalyticsKeys, TheSpendAndBoosterOfferReportsComeInTheirListsOrder) {
  // The key helper requires a lives controller, but nothing about lives appears in the two
  // reports, so fixed answers will do.
  struct Lives : board::ICoreHealthController {
    bool IsInfiniteLives() const override { return false; }
    std::int32_t CurrentLifes() const override { return 2; }
    bool CanPlayCore() const override { return true; }
    bool CheckLifeLostRecently() const override { return false; }
    void ResetLifeLost() override {}
  } lives;
  struct Level : contracts::ILevelAnalyticsHelper {
    void WriteStoryLevelProgress(AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{19}; }
    void UpdateReshuffleCounter() override {}
  } level;
  struct Advice : services::IBoosterAnalyticsHelper {
    void WriteAdvisedBooster(AnalyticsParameters& data) override { data["Resource"] = std::string("PreBoost1"); }
  } advice;
  // The interface needs no overrides here; the object exists so that the test can raise its
  // OnResourceUsed event.
  struct : services::ISpendResourcesAnalyticsHelper {
  } resources;
  TrainKeys train;
  ChestChain chest;
  economy::CurrencyStorage currencies;
  // One key helper serves both trackers, so the train's five keys come in the same order in each
  // report, and only the keys around them differ.
  EventTrainLevelAnalyticsKeys keys(train, currencies, lives);
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  EventLevelSpendResourcesAnalyticsTracker spend(resources, level, sent, keys, common, {&chest});
  EventLevelTakePreboostAnalyticsTracker offer(level, sent, keys, advice, {&chest});
  // The resource and the amount arrive with the event and become the Resource and SpendAmount
  // keys, after the train's keys.
  resources.OnResourceUsed.Raise(economy::ECurrencyType::Tool3, 150.0f);
  // The window handler is called by hand, since no window system runs in this test.
  offer.OnAfterWindowSwitch(ui::EWindowType::TakePreboost, ui::EWindowType::None);
  // Joins the keys of all reports with the given name. Two reports would give the list twice over,
  // so comparing it with a single list also checks that exactly one was sent.
  const auto keysOf = [&](const char* name) {
    std::vector<std::string> names;
    for (const auto& report : sent.Named(name))
      for (const auto& [key, value] : report) names.push_back(key);
    return names;
  };
  // The story level comes after the resource here but opens the booster offer's report, so the two
  // trackers call their helpers in different orders.
  EXPECT_EQ(keysOf("SpendResourcesChain"),
            (std::vector<std::string>{"ChainLevelName", "ChainLevelNumber", "ChainName", "RestartCount", "Attempt",
                                      "Resource", "SpendAmount", "Level_id", "Cohort", "SandboxChainName"}));
  EXPECT_EQ(keysOf("TakePreboostChain"),
            (std::vector<std::string>{"Level_id", "ChainLevelName", "ChainLevelNumber", "ChainName", "RestartCount",
                                      "Attempt", "Resource", "SandboxChainName"}));
  spend.Dispose();
}

// The plain helper answers from the saved run; the level scene's takes the level as it
// finished loading, its attempt at least 1 and its number as text.
TEST(EventTrainAnalyticsHelper, TheLevelScenesHelperNamesTheLevelAsItLoaded) {
  EventTrainStorage train;
  train.SetLevels({"QZ_2", "QZ_3"});
  // Progress counts finished levels from 0, so 1 points at the second entry, "QZ_3", and the
  // number reported for it is 1 + 1 = 2.
  train.SetProgress(1);
  storage::PlayerProgressStorage progress;
  bp_testing::Clock clock;
  EventTrainLevelNameProvider names(train);
  EventTrainAnalyticsHelper plain(names, train, clock, progress);
  EventTrainCoreAnalyticsHelper level(names, train, clock, progress);
  // This is the moment at which the level helper takes its name and number. It has to come before
  // the progress moves on below, or it would describe the wrong level.
  level.OnLevelLoadingEnd();
  // Starts from empty parameters on each call, so a key that the helper declines to write is
  // really absent and not left over from an earlier call.
  const auto written = [](IEventTrainAnalyticsHelper& helper) {
    AnalyticsParameters data;
    helper.TryWriteChainLevelName(data);
    helper.TryWriteChainLevelNumber(data);
    helper.TryWriteLevelAttempt(data);
    return data;
  };
  EXPECT_FALSE(written(level).count("Attempt")) << "no attempt record";
  // The two ways of asking differ without a record: the written parameter is left out, while the
  // plain number still answers with the lowest value, 1.
  EXPECT_EQ(level.LevelAttempt(), 1);
  auto record = std::make_shared<storage::LevelAttemptData>();
  // The record is left at its defaults and counts as attempt 0, which the two helpers then report
  // differently.
  progress.SetAttemptData(storage::ECoreType::Train, record);
  train.SetProgress(2);  // the level won: the run is through

  const auto before = written(plain);
  // Progress 2 lies past the end of the two-level list, so the plain helper finds no name and
  // writes an empty text, while the number is still counted on as 2 + 1 = 3.
  EXPECT_EQ(before.at("ChainLevelName"), Text(""));
  EXPECT_EQ(before.at("ChainLevelNumber"), services::testing::Int(3));
  EXPECT_EQ(before.at("Attempt"), Text("0"));
  EXPECT_EQ(plain.LevelAttempt(), 0);
  const auto played = written(level);
  // The level helper keeps what it took when loading ended, so it still names "QZ_3" with number 2
  // after the win moved the progress on.
  EXPECT_EQ(played.at("ChainLevelName"), Text("QZ_3"));
  EXPECT_EQ(played.at("ChainLevelNumber"), Text("2"));
  // The same record that gives "0" from the plain helper is raised to the lowest value of 1 here.
  EXPECT_EQ(played.at("Attempt"), Text("1"));
  EXPECT_EQ(level.LevelAttempt(), 1);
}

}  // namespace event_train_analytics_test
