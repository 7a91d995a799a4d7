// The chain event's reports: its keys in the game's other reports, the level scene's
// keys fixed at the level's load, and the events the chain sends itself, read from a
// recording back end.
#include "events/chain/analytics/event_chain_analytics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "board/fakes/goal_fakes.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/level_reward.h"
#include "board/loading/level_abx.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/sequences/level_finish.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "events/battle_pass_test_support.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "fakes/analytics_fakes.h"
#include "fakes/hud_doubles.h"
#include "services/analytics/resource_analytics.h"
#include "services/analytics/tracker_fakes.h"
#include "storage/player_records.h"

namespace event_chain_analytics_test {

using namespace events;
using contracts::AnalyticsParameters;
using services::testing::Int;
using services::testing::RecordedEvents;
using services::testing::RunningEventKeys;
using services::testing::Text;

// Answers every query with no variant, so the level names in these tests are the ones written in
// the record. It also counts the queries made with fistOpen set, which lets a test check how often
// a fresh look was asked for.
class NoVariants : public board::ILevelABXController {
 public:
  std::optional<std::string> GetABXLevelName(const std::string&, bool fistOpen) override {
    if (fistOpen) ++freshAsked;
    return std::nullopt;
  }
  int freshAsked = 0;
};

// Passes the number and name through to the name provider on every call and keeps no copy, so it
// follows the stored progress as it changes. It holds the provider by reference, so the provider
// has to outlive it; ChainReports declares names ahead of context for that.
class ChainLevelContext : public board::ILevelContextProvider {
 public:
  explicit ChainLevelContext(IEventChainLevelNameProvider& names) : _names(names) {}
  board::ECoreType CoreType() const override { return board::ECoreType::Chain; }
  std::int32_t GetLevelNumber() override { return _names.GetLevelNumber(); }
  std::string GetLevelName() override { return _names.GetLevelName(); }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }

 private:
  IEventChainLevelNameProvider& _names;
};

// A finish controller driven by hand: it decides nothing itself, and End stands in for the level
// ending.
class Finish : public board::ILevelFinishController {
 public:
  bool WillFailOnQuitNow() const override { return false; }
  void AskQuit() override {}
  // Raises the before event and then the after event with the same condition, so a listener on
  // either one hears a single end per call.
  void End(board::ELevelFinishCondition condition) {
    OnBeforeLevelFinish.Raise(condition);
    OnAfterLevelFinish.Raise(condition);
  }
};

// The fixed count of 4 is what the finish test expects back under LifeChain.
class Lives : public board::ICoreHealthController {
 public:
  bool IsInfiniteLives() const override { return false; }
  std::int32_t CurrentLifes() const override { return 4; }
  bool CanPlayCore() const override { return true; }
  bool CheckLifeLostRecently() const override { return false; }
  void ResetLifeLost() override {}
};

// Always offers 35 coins, whatever the level's outcome. A report showing 0 therefore comes from
// the tracker's own choice, not from this provider.
class Coins : public board::ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 1; }
  std::int32_t GetCoins() const override { return 35; }
};

// Writes a fixed Level_id of 19, a value that marks the story level as having come through this
// helper. The tests also raise the inherited OnLevelContinue event on it.
class LevelKeys : public contracts::ILevelAnalyticsHelper {
 public:
  void WriteStoryLevelProgress(AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{19}; }
  void UpdateReshuffleCounter() override {}
};

// One chain of three levels, one reward at progress 2 and one launch that ties them together
// through the names "Duck" and "Boxes". Progress counts from 0 and indexes _levels: 0 is QZ_60, 1
// is QZ_61, 2 is QZ_62, while the reported level number is one higher. The two reward items come
// back in the reward test as Coin 100 and Hard 3. Changing a name, an order or an amount here
// changes expectations throughout the file.
const char* kRecord = R"({"_metaWindowCooldown": 12, "_metaWindowExpire": 1, "_maxHealth": 5, "_timeConverter": 3600,
    "_levelChains": [{"_name": "Duck", "_levels": ["QZ_60", "QZ_61", "QZ_62"]}],
    "_rewards": [{"_name": "Boxes", "_rewards": [
      {"_progress": 2, "_chestDataId": "small", "_items": [{"_type": 5, "_intField": 100}, {"_type": 0, "_intField": 3}]}]}],
    "_conditionDatas": [],
    "_launchParams": [{"_eventTimeH": 72, "_triggerDate": 1, "_chainName": "Duck", "_rewardName": "Boxes",
      "_healthRestorationDelay": 1, "_healthRestorationPrice": 300,
      "_conditionDatas": [[{"Condition": 8, "Comparer": 1, "String": "12/01/2026 10:00"},
                           {"Condition": 8, "Comparer": 0, "String": "01/01/2027 10:00"}]]}]})";

// Wires the real storage, config, name provider and helpers to fakes at the edges. Members are
// built in the order they are declared, not in the order of the initializer list, so whatever a
// later member is constructed from must stay declared above it.
struct ChainReports {
  ChainReports()
      : config(database, parser, clock),
        names(storage, config, variants),
        helper(names, clock, storage),
        context(names),
        levelHelper(storage, context, clock, config) {
    // The record has to be in the database before Initialize runs; config was already constructed
    // by then, but without this text to read.
    database.texts[config::EConfigType::EventChain] = kRecord;
    config.Initialize();
  }
  // A run of the configured launch, ending a day after the test clock's noon.
  void StartRun(std::int32_t progress = 0) {
    // front() needs at least one launch, so StartRun depends on the constructor having loaded the
    // record.
    const auto& launch = config.GetAllLaunchParams().front();
    // Only the date id and the reward name are stored. The chain's name is not, so the "Duck" in
    // the reports can come only from the config.
    storage.SetEventDateId(config.GetEventDateId(launch));
    storage.SetRewardName("Boxes");
    // Set directly from the clock, so a run here lasts 24 hours and the launch's 72 hours play no
    // part in its length.
    storage.SetEventFinishTime(clock.now + engine::TimeSpan::FromHours(24));
    // Shows up in the reports as a RestartCount of 1.
    storage.SetChainPassAttempt(1);
    // Progress is the zero-based level index, so StartRun(2) puts the run on QZ_62, level number
    // 3.
    storage.SetProgress(progress);
  }

  bp_testing::Clock clock;
  bp_testing::TextConfigDatabase database;
  app::TimeParser parser;
  EventChainStorage storage;
  EventChainConfigProvider config;
  NoVariants variants;
  EventChainLevelNameProvider names;
  EventChainAnalyticsHelper helper;
  ChainLevelContext context;
  EventChainLevelAnalyticsHelper levelHelper;
  RecordedEvents sent;
  RunningEventKeys battlePass;
  LevelKeys level;
};

TEST(EventChainAnalyticsHelper, TheChainNamesItsLevelInOtherReportsOnlyWhileTheRunLastsAndRecordsItsLook) {
  ChainReports chain;
  AnalyticsParameters before;
  chain.helper.WriteEventProgress(before);
  EXPECT_EQ(before.count("DuckChainName"), 0u) << "a fresh record's finish is the earliest time";

  chain.StartRun(1);
  // Starts with a stale value under the same key to show that the helper overwrites it instead of
  // keeping what is already there.
  AnalyticsParameters running{{"DuckChainName", Text("stale")}};
  chain.helper.TryWriteEventsChainNames(running);
  EXPECT_EQ(running.at("DuckChainName"), Text("QZ_61"));

  // The finish time is exclusive: one tick before it the key is still written, and at the exact
  // finish it is not.
  chain.clock.now = chain.storage.EventFinishTime() - engine::TimeSpan::FromTicks(1);
  AnalyticsParameters lastTick;
  chain.helper.TryWriteEventsChainNames(lastTick);
  EXPECT_EQ(lastTick.count("DuckChainName"), 1u);
  chain.clock.now = chain.storage.EventFinishTime();
  AnalyticsParameters atFinish;
  chain.helper.TryWriteEventsChainNames(atFinish);
  EXPECT_EQ(atFinish.count("DuckChainName"), 0u);

  // A report names the level as the level start does: the first look after a win asks
  // for a fresh variant once and records the progress it looked at.
  EXPECT_EQ(chain.variants.freshAsked, 1);
  // The later look at the last tick saw the same progress of 1, so it did not add to the count of
  // fresh looks.
  EXPECT_EQ(chain.storage.LastRunProgress(), 1);

  // The clock still stands at the finish here. The chain name and level number are written all the
  // same, so unlike DuckChainName these two do not depend on the run still lasting. The number is
  // 2 because progress is 1.
  AnalyticsParameters keys;
  chain.helper.TryWriteChainAttemp(keys);
  EXPECT_TRUE(keys.empty());
  chain.helper.TryWriteChainName(keys);
  chain.helper.TryWriteChainLevelNumber(keys);
  EXPECT_EQ(keys.at("ChainName"), Text("Duck"));
  EXPECT_EQ(keys.at("ChainLevelNumber"), Int(2));
}

// The share of the file's moves used, rounded up in single precision: above 100 never,
// below 0 when bought moves leave more than the file gave, 0 without a level.
TEST(EventLevelMovesPercent, TheShareUsedIsRoundedUpInSinglePrecisionAndNotClamped) {
  struct Case {
    int moves, left;
    std::int64_t percent;
  };
  // Worked through: 20 moves with 5 left is 15/20, or 75. With 25 left it is -5/20, or -25. For 3
  // moves with 2 left, 1/3 is 33.3 and rounds up to 34. All 7 used gives 100, and none of 20 used
  // gives 0.
  for (const Case& c : {Case{20, 5, 75}, Case{20, 25, -25}, Case{3, 2, 34}, Case{7, 0, 100}, Case{20, 20, 0}}) {
    // A new model for each case, so no case sees the moves of the one before.
    board::LevelModel levelModel;
    board::LevelData data;
    data.Moves = c.moves;
    data.Frame.push_back({0, 0});
    levelModel.InitializeLevel(data);
    EXPECT_EQ(MovesPercentUsed(levelModel, c.left), c.percent) << c.moves << " " << c.left;
  }
  // Never initialised, so there is no move count to divide by; the answer is 0 even though 4 moves
  // are said to be left.
  board::LevelModel none;
  EXPECT_EQ(MovesPercentUsed(none, 4), 0);
}

TEST(EventChainLevelAnalyticsHelper, TheLevelPlayedStaysTheReportedOneAfterTheWinAndTheTimerRoundsUp) {
  ChainReports chain;
  chain.StartRun(0);
  // Fixes the level's keys from the progress of the moment, 0 here. It has to run before the
  // progress changes, otherwise the reports would name the next level.
  chain.levelHelper.OnLevelLoaded();
  // What a win does to the record: the name provider would now answer QZ_61 and number 2, while
  // the keys below must still say QZ_60 and 1.
  chain.storage.SetProgress(1);
  AnalyticsParameters data;
  chain.levelHelper.WriteChainName(data);
  chain.levelHelper.WriteChainLevelName(data);
  chain.levelHelper.WriteChainLevelNumber(data);
  chain.levelHelper.WriteChainPassAttempt(data);
  EXPECT_EQ(data.at("ChainLevelNumber"), Int(1));
  EXPECT_EQ(data.at("ChainLevelName"), Text("QZ_60"));
  EXPECT_EQ(data.at("ChainName"), Text("Duck"));
  EXPECT_EQ(data.at("RestartCount"), Int(1));

  // Part of a second counts as a whole one, so 0.2 gives 1 and 90.5 gives 91. A time past the
  // finish is held at 0 instead of going negative.
  struct Case {
    double secondsLeft;
    std::int64_t timer;
  } cases[] = {{0.2, 1}, {0.0, 0}, {-30.0, 0}, {90.5, 91}};
  for (const auto& c : cases) {
    // Places the clock the given number of seconds before the finish, at ten million ticks to the
    // second: 0.2 becomes 2,000,000 ticks. The -30 case puts the clock half a minute after the
    // finish.
    chain.clock.now =
        chain.storage.EventFinishTime() - engine::TimeSpan::FromTicks(static_cast<std::int64_t>(c.secondsLeft * 1e7));
    AnalyticsParameters timer;
    chain.levelHelper.WriteChainTimer(timer);
    EXPECT_EQ(timer.at("ChainTimer"), Int(c.timer)) << c.secondsLeft;
  }
}

TEST(EventChainAvailableTracker, TheWindowIsReportedOncePerRun) {
  ChainReports chain;
  chain.StartRun();
  services::testing::FixedCommonKeys common;
  // The chain's own helper is handed in among the running events on purpose: the tracker has to
  // leave it out, as the check for DuckChainName shows.
  EventChainAvailableTracker tracker(common, chain.storage, chain.sent, chain.config,
                                     {&chain.battlePass, &chain.helper});
  // The first argument decides: a switch with Shop there sends nothing, and of the two identical
  // ChainEvent switches after it only the first sends a report.
  tracker.OnBeforeWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::MainWindow);
  tracker.OnBeforeWindowSwitch(ui::EWindowType::ChainEvent, ui::EWindowType::MainWindow);
  tracker.OnBeforeWindowSwitch(ui::EWindowType::ChainEvent, ui::EWindowType::MainWindow);
  auto sent = chain.sent.Named("ChainAvailable");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("ChainName"), Text("Duck"));
  // Not the 19 that LevelKeys writes, since this tracker is not given that helper.
  EXPECT_EQ(sent[0].at("Level_id"), Int(7));
  EXPECT_EQ(sent[0].at("BattlePassPoints"), Text("40"));
  EXPECT_EQ(sent[0].count("DuckChainName"), 0u) << "the chain's own reports carry its keys once";

  // The shown mark lives in the storage, not in the tracker, so clearing it makes the same tracker
  // report again.
  chain.storage.SetEventWindowShown(false);  // a new run
  tracker.OnBeforeWindowSwitch(ui::EWindowType::ChainEvent, ui::EWindowType::MainWindow);
  EXPECT_EQ(chain.sent.Named("ChainAvailable").size(), 2u);
}

TEST(EventChainLevelFinishAnalyticsTracker, EndsAndPausesSendBothReportsJoinedByAFreshMergeId) {
  ChainReports chain;
  chain.StartRun();
  chain.levelHelper.OnLevelLoaded();
  services::testing::FixedCommonKeys common;
  Finish finish;
  board::testing::FakeLevelGoalModel goals;
  board::LevelModel levelModel;
  board::LevelData data;
  data.Moves = 20;
  data.Frame.push_back({0, 0});
  levelModel.InitializeLevel(data);
  Lives lives;
  Coins coins;
  EventLevelFinishAnalyticsTracker tracker(finish, chain.sent, chain.level, goals, levelModel, common,
                                           chain.levelHelper, lives, &coins, {&chain.battlePass});

  // The moves left are read when a report is sent, so the fake's count has to be set before each
  // trigger: 5 for the pause, 25 for the end.
  goals.moves = 5;
  // Going to the background sends a report; coming back does not. With the finish below that makes
  // two of each report, although End raises both a before and an after event.
  tracker.OnApplicationPause(true);
  tracker.OnApplicationPause(false);
  goals.moves = 25;  // bought moves leave more than the file gave
  finish.End(board::ELevelFinishCondition::Success);

  const auto ends = chain.sent.Named("FinishLvlChain");
  const auto params = chain.sent.Named("FinishLvlChainParams");
  ASSERT_EQ(ends.size(), 2u);
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(ends[0].at("Condition"), Text("Minimize"));
  // The provider offers 35 coins throughout, but a pause has earned nothing yet, so only the
  // successful end carries them.
  EXPECT_EQ(ends[0].at("RewardCoins"), Int(0));
  EXPECT_EQ(ends[1].at("Condition"), Text("Success"));
  EXPECT_EQ(ends[1].at("RewardCoins"), Int(35));
  EXPECT_EQ(ends[0].at("Attempt"), Int(0));
  EXPECT_EQ(ends[0].at("ChainLevelName"), Text("QZ_60"));
  EXPECT_EQ(ends[0].at("Level_id"), Int(19));
  EXPECT_EQ(params[0].at("MovesLeft"), Int(5));
  // Of the level's 20 moves 5 are left, so 15/20 gives 75. The second report has 25 left and gives
  // -25, with no clamping on the way.
  EXPECT_EQ(params[0].at("MovesPercent"), Int(75));
  EXPECT_EQ(params[1].at("MovesPercent"), Int(-25));
  EXPECT_EQ(params[0].at("LifeChain"), Int(4));
  EXPECT_EQ(params[0].at("BattlePassPoints"), Text("40"));
  EXPECT_EQ(ends[0].count("BattlePassPoints"), 0u) << "the finish carries the story progress alone";
  for (int i = 0; i < 2; ++i) {
    // MergeId must hold a string, as std::get throws for any other alternative. The two reports of
    // one moment share the id, which is what lets them be joined, and the next moment gets a
    // different one.
    const auto& id = std::get<std::string>(ends[i].at("MergeId"));
    EXPECT_EQ(params[i].at("MergeId"), ends[i].at("MergeId"));
    ASSERT_EQ(id.size(), 10u);
    for (char c : id) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(c)) << id;
  }
  EXPECT_NE(ends[0].at("MergeId"), ends[1].at("MergeId"));
}

TEST(EventChainLevelStartAnalyticsTracker, OnlyTheFirstMoveStartsTheLevel) {
  ChainReports chain;
  chain.StartRun();
  chain.levelHelper.OnLevelLoaded();
  services::testing::FixedCommonKeys common;
  board::testing::FakeLevelGoalModel goals;
  // As with the window tracker, the chain's helper is passed in and its DuckChainName must still
  // not appear in the report.
  EventLevelStartAnalyticsTracker tracker(chain.sent, chain.level, common, chain.levelHelper, goals, {&chain.helper});
  // The moves event also fires when no move has been made, so the tracker cannot take the first
  // notification as the start of play.
  goals.OnMovesChange.Raise(goals);  // the level's moves set before any move
  for (int move = 0; move < 3; ++move) {
    // The move is counted before the event is raised, so the listener sees it. The first round
    // sends the report and the other two must stay silent.
    goals.MakeMove();
    goals.OnMovesChange.Raise(goals);
  }
  const auto sent = chain.sent.Named("StartChainLvl");
  ASSERT_EQ(sent.size(), 1u);
  // The clock has not moved since StartRun, so the full 24 hours are left, 86400 seconds.
  EXPECT_EQ(sent[0].at("ChainTimer"), Int(24 * 3600));
  EXPECT_EQ(sent[0].at("ChainLevelNumber"), Int(1));
  EXPECT_EQ(sent[0].at("Cohort"), Text("Null"));
  EXPECT_EQ(sent[0].count("DuckChainName"), 0u);
}

// Bought moves: the level's number before its name, the story progress right after the
// cohort, the other events after the level's counts with the streak first.
TEST(EventChainLevelContinueAnalyticsTracker, TheKeysComeInTheReportsOrder) {
  using Running = fakes::RunningEventKeys;
  using K = contracts::ELiveEventKeys;
  // Handed to the tracker as season, competition, story, streak, yet expected as story, streak,
  // competition, season. The order in the report is thus the tracker's own, picked by each
  // source's key kind and not by its place in the list.
  Running season(K::BattlePass, "BattlePassPoints"), competition(K::Competition, "BoostStage"),
      story(K::StoryProgress, "ProgressStage"), streak(K::WinStreak, "WinStreak");
  ChainReports chain;
  chain.StartRun();
  chain.levelHelper.OnLevelLoaded();
  services::testing::FixedCommonKeys common;
  EventLevelContinueAnalyticsTracker tracker(chain.level, chain.sent, chain.levelHelper, common,
                                             {&season, &competition, &story, &streak});
  chain.level.OnLevelContinue.Raise();
  const auto sent = chain.sent.Named("ContinueLvlChain");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> keys;
  // Walking the parameters gives the keys in the order they were written, not sorted, which is
  // what makes the order testable.
  for (const auto& [key, value] : sent[0]) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"ChainName", "ChainLevelNumber", "ChainLevelName", "RestartCount", "Level_id",
                                      "Cohort", "ProgressStage", "WinStreak", "BoostStage", "BattlePassPoints"}));
}

// A resource spent: the chain's level, then the resource, the story level, the restart
// count and the other events with the streak first.
TEST(EventChainLevelSpendResourcesAnalyticsTracker, TheKeysComeInTheReportsOrder) {
  using Running = fakes::RunningEventKeys;
  using K = contracts::ELiveEventKeys;
  // The streak is passed last but has to come first of the three in the report.
  Running season(K::BattlePass, "BattlePassPoints"), competition(K::Competition, "BoostStage"),
      streak(K::WinStreak, "WinStreak");
  ChainReports chain;
  chain.StartRun();
  chain.levelHelper.OnLevelLoaded();
  services::testing::FixedCommonKeys common;
  // The interface needs no overrides for this; the tracker is driven only through the inherited
  // OnResourceUsed event.
  struct : services::ISpendResourcesAnalyticsHelper {
  } resources;
  EventLevelSpendResourcesAnalyticsTracker tracker(resources, chain.level, chain.sent, chain.levelHelper, common,
                                                   {&season, &competition, &streak});
  resources.OnResourceUsed.Raise(economy::ECurrencyType::Tool3, 150.0f);
  const auto sent = chain.sent.Named("SpendResourcesChain");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : sent[0]) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"ChainLevelName", "ChainLevelNumber", "ChainName", "Resource",
                                            "SpendAmount", "Level_id", "RestartCount", "Cohort", "WinStreak",
                                            "BoostStage", "BattlePassPoints"}));
  // Called while the resources and level helpers it was built on are still alive.
  tracker.Dispose();
}

TEST(EventChainCoinSpendTracker, ASpendThatSaysWhatItBoughtIsReportedWithTheRun) {
  ChainReports chain;
  chain.StartRun(2);
  services::testing::FixedCommonKeys common;
  fakes::FakeCurrencyStorage currency;
  EventChainCoinSpendTracker tracker(chain.sent, currency, common, chain.storage, chain.helper, {});
  // Fills the balance first, so that both spends below, 100 and then 300, are covered.
  currency.AddCurrency(economy::ECurrencyType::Coin, 1000);
  // A spend with no analytics data changes the balance but sends no report; only the one that
  // names its target does.
  currency.SpendCurrency(economy::ECurrencyType::Coin, 100, nullptr);
  EXPECT_TRUE(chain.sent.Named("CoinSpendChain").empty());
  // Handed over by pointer, so it must stay alive for the duration of the SpendCurrency call.
  economy::AnalyticsSpendCoinsData spend{"LifeChain", 300};
  currency.SpendCurrency(economy::ECurrencyType::Coin, 300, &spend);
  const auto sent = chain.sent.Named("CoinSpendChain");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("Target"), Text("LifeChain"));
  EXPECT_EQ(sent[0].at("SpendAmount"), Int(300));
  // Progress 2 is the chain's last level, the third, while RestartCount is the attempt stored by
  // StartRun.
  EXPECT_EQ(sent[0].at("ChainLevelName"), Text("QZ_62"));
  EXPECT_EQ(sent[0].at("ChainLevelNumber"), Int(3));
  EXPECT_EQ(sent[0].at("RestartCount"), Int(1));
}

// A purchase's report names the chain, its level's number and then its name; a product the
// store failed by id and reason text is reported as a failed purchase with both.
TEST(EventChainIAPTracker, PurchasesNameTheChainBeforeItsLevelAndAFailedProductIsAFailedPurchase) {
  ChainReports chain;
  chain.StartRun(2);
  services::testing::SilentStore store;
  services::testing::ProductKeys products;
  EventChainIAPTracker tracker(chain.sent, store, chain.storage, chain.names, products, nullptr, nullptr, {});
  // A validated purchase and a failed product arrive through separate store events and end up as
  // separate reports, one of each here.
  store.OnPurchaseAnalyticValidate.Raise(shop::PurchasedProduct{"coins_1", "USD", ""}, false);
  store.OnProductFailed.Raise("coins_2", "ProductUnavailable");
  const auto bought = chain.sent.Named("IAPChain");
  ASSERT_EQ(bought.size(), 1u);
  // Keys() lists the names in the order they were written, so this pins the order as well as the
  // exact set: an added key would fail it too.
  EXPECT_EQ(bought[0].Keys(), (std::vector<std::string>{"ItemId", "ChainName", "ChainLevelNumber", "ChainLevelName",
                                                        "RestartCount", "isTest"}));
  const auto failed = chain.sent.Named("IAPChainFail");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].at("ItemId"), Text("coins_2"));
  EXPECT_EQ(failed[0].at("FailReason"), Text("ProductUnavailable"));
  // The failure report names the chain's level as well, so a failed purchase can be placed in the
  // run like a completed one.
  EXPECT_EQ(failed[0].at("ChainLevelName"), Text("QZ_62"));
  tracker.Dispose();
}

TEST(EventChainCoinSpendTracker, TheOtherEventsNamedAreTheStreakTheCompetitionTheChestAndTheSeason) {
  using Running = fakes::RunningEventKeys;
  using K = contracts::ELiveEventKeys;
  // Six sources of different kinds are offered and the report takes four. The choice goes by kind,
  // so the story progress and milestone sources are dropped even though they are running like the
  // rest.
  Running streak(K::WinStreak, "WinStreak"), competition(K::Competition, "BoostStage"),
      chest(K::SandboxChainName, "SandboxChainName"), season(K::BattlePass, "BattlePassPoints"),
      story(K::StoryProgress, "ProgressStage"), savings(K::Milestone, "Milestone");
  ChainReports chain;
  chain.StartRun(2);
  services::testing::FixedCommonKeys common;
  fakes::FakeCurrencyStorage currency;
  EventChainCoinSpendTracker tracker(chain.sent, currency, common, chain.storage, chain.helper,
                                     {&streak, &competition, &chest, &season, &story, &savings});
  currency.AddCurrency(economy::ECurrencyType::Coin, 1000);
  economy::AnalyticsSpendCoinsData spend{"LifeChain", 300};
  currency.SpendCurrency(economy::ECurrencyType::Coin, 300, &spend);
  const auto sent = chain.sent.Named("CoinSpendChain");
  ASSERT_EQ(sent.size(), 1u);
  for (const char* key : {"WinStreak", "BoostStage", "SandboxChainName", "BattlePassPoints"})
    EXPECT_TRUE(sent[0].count(key)) << key;
  // Checks the absent keys too, since a tracker that simply wrote every source it was given would
  // pass the loop above.
  for (const char* key : {"ProgressStage", "Milestone"}) EXPECT_FALSE(sent[0].count(key)) << key;
}

// Collecting does nothing here; the test raises OnCollectReward itself with the reward it wants
// reported.
class Collect : public ICollectRewardController {
 public:
  void TryCollectReward() override {}
};

TEST(EventChainRewardTracker, AMilestoneBoxReportsEachCurrencyAndTheProgressItWasCollectedAt) {
  ChainReports chain;
  chain.StartRun(2);
  // The milestone box belongs to progress 2, the only _progress in the record's "Boxes".
  chain.storage.SetLastRewardedProgress(2);
  services::testing::FixedCommonKeys common;
  storage::PlayerProgressStorage progress;
  // The tracker takes Level_id from the player's own progress, so 31 is expected in the report.
  progress.SetLevel(31);
  Collect collect;
  EventChainRewardTracker tracker(chain.sent, chain.storage, chain.names, progress, collect, common, {});
  // The result of GetRewards is dereferenced at once, so the name and progress must match an entry
  // in the record; "Boxes" at 2 is the only one.
  collect.OnCollectReward.Raise(std::make_shared<const economy::RewardInfo>(
      "EventChain", economy::EVisualDataTypeId::EventChain, *chain.config.GetRewards("Boxes", 2)));
  const auto sent = chain.sent.Named("RewardChain");
  ASSERT_EQ(sent.size(), 1u);
  // Each item of the box becomes a key of its own, named after its currency and holding the
  // amount.
  EXPECT_EQ(sent[0].at("Coin"), Int(100));
  EXPECT_EQ(sent[0].at("Hard"), Int(3));
  // The reason joins the chain's name with the progress, 2, while ChainLevelNumber counts from one
  // and so reads 3 for the same state.
  EXPECT_EQ(sent[0].at("Reason"), Text("Duck / 2"));
  EXPECT_EQ(sent[0].at("Level_id"), Int(31));
  EXPECT_EQ(sent[0].at("ChainLevelNumber"), Int(3));
}

}  // namespace event_chain_analytics_test
