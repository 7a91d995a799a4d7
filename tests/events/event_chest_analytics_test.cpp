// The chest event's analytics: the chain's keys by the event's state and the attempt
// record, the report condition that decides whose report a home spend or purchase is,
// and the home reports read as they are sent.
#include "events/chest/analytics/event_chest_analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/scene_switching.h"
#include "board/model/level_loading.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "economy/rewards/rewards.h"
#include "events/battle_pass_test_support.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "services/analytics/coin_spend_analytics.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/resource_analytics.h"
#include "shop/catalogue/iap_controller.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace event_chest_analytics_test {

using contracts::AnalyticsParameters;
using contracts::AnalyticsValue;
using events::EEventChestState;

// Names chain levels straight from the storage it refers to. Nothing is cached, so a test that
// changes the progress or the chain name sees the new value at the next call.
class Names : public events::IEventChestLevelNameProvider {
 public:
  explicit Names(events::IEventChestStorage& storage) : _storage(storage) {}
  storage::ECoreType CoreType() const override { return storage::ECoreType::Sandbox; }
  std::string GetName() const override { return _storage.ChainName(); }
  // The progress counts finished levels, so the level to play is one further: progress 4 gives
  // level 5, named "A5".
  std::int32_t GetLevelNumber() override { return _storage.Progress() + 1; }
  std::string GetLevelName() override { return GetLevelNameByLevel(GetLevelNumber()); }
  // The number is part of the name, so an expected "A4" or "A5" also proves which level number the
  // caller asked for.
  std::string GetLevelNameByLevel(std::int32_t level) override { return "A" + std::to_string(level); }

 private:
  events::IEventChestStorage& _storage;
};

// The chest level scene's context: the level after the chain's progress.
struct ChestLevelContext : board::ILevelContextProvider {
  // Keeps a reference to the names, which must outlive the context. Number and name are both read
  // through it, so this context and the home helper can't disagree about the current level.
  explicit ChestLevelContext(Names& names) : names(names) {}
  board::ECoreType CoreType() const override { return board::ECoreType::Sandbox; }
  std::int32_t GetLevelNumber() override { return names.GetLevelNumber(); }
  std::string GetLevelName() override { return names.GetLevelName(); }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
  Names& names;
};

// An event controller with one switch, `active`. The remaining answers are fixed at "no timer, no
// reward", and the start event is raised by the test itself, not by ForceStartEvent.
class Controller : public events::IEventChestController {
 public:
  bool IsEventActive() const override { return active; }
  bool IsEventTimerActive() const override { return false; }
  double EventTimerValue() const override { return 0.0; }
  bool CheckRewardAvailable() const override { return false; }
  std::optional<std::vector<economy::CurrencyItemData>> ConsumeAvailableReward() override { return std::nullopt; }
  void CompleteOrRestartEvent() override {}
  std::int32_t GetNextRewardIndex() const override { return -1; }
  std::vector<economy::CurrencyItemData> PreviewNextReward() const override { return {}; }
  void ForceStartEvent() override {}
  void ForceStopEvent() override {}
  bool active = true;
};

// Reports the home scene as current; a test changes `previous` to choose where the home visit came
// from.
class Scenes : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return previous; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  void Activate(app::ESceneType) override {}
  // The default is a story level, so a fresh world does not meet the report condition by its
  // previous scene. Setting CoreChest turns the visit into one from a chest level.
  app::ESceneType previous = app::ESceneType::CoreStory;
};

// Does nothing on its own: the test raises its inherited OnBeforeRewardGiven to play the moment
// before a reward is handed out.
class Window : public events::IEventChestWindow {
 public:
  void SetData(bool) override {}
  void DebugCheckReward() override {}
};

// Everything the helpers read, joined together: one storage, one progress record and one clock
// serve both the home helper and the level helper, so a change made by a test reaches both.
struct World {
  // Starts with a named chain in the state without an end timer. The progress is left alone, and
  // tests that don't set it expect level 1.
  World() {
    storage.SetChainName("alpha");
    storage.SetState(EEventChestState::Active);
  }
  // Saves a new attempt record for the chest's level type. Until this is called there is no record
  // at all, which is a case of its own: the attempt then counts as 1 but no "Attempt" text is
  // written.
  void Attempt(std::int32_t attempt) {
    auto record = std::make_shared<storage::LevelAttemptData>();
    record->LevelType = storage::ECoreType::Sandbox;
    record->LevelAttempt = attempt;
    progress.SetAttemptData(storage::ECoreType::Sandbox, record);
  }
  // Runs one writer, chosen by member pointer, on an empty map. The result therefore holds that
  // writer's keys alone, and an empty result means it wrote nothing.
  AnalyticsParameters Written(void (events::IEventChestAnalyticsHelper::*write)(AnalyticsParameters&)) {
    AnalyticsParameters data;
    (helper.*write)(data);
    return data;
  }

  // Members are built in the order they are declared, and the later ones keep hold of the earlier:
  // storage, progress and clock come before the names and helpers, and the controller and scenes
  // before the condition. Keep this order when adding a member.
  events::EventChestStorage storage;
  storage::PlayerProgressStorage progress;
  bp_testing::Clock clock;
  Names names{storage};
  events::EventChestAnalyticsHelper helper{names, clock, storage, progress};
  ChestLevelContext context{names};
  events::EventChestLevelAnalyticsHelper levelHelper{storage, context, clock};
  Controller controller;
  Scenes scenes;
  events::EventChestAnalyticsReportCondition condition{controller, scenes};
  bp_testing::EventLog log;
};

// Gives nothing for an absent key, so a timer that was not written can be told from a timer
// written as 0; the case with a passed end relies on that difference.
std::optional<AnalyticsValue> Value(const AnalyticsParameters& data, const std::string& key) {
  const auto it = data.find(key);
  if (it == data.end()) return std::nullopt;
  return it->second;
}

TEST(EventChestAnalyticsHelper, ChainKeysFollowTheStateAndTheTimer) {
  struct Case {
    const char* name;
    EEventChestState state;
    double secondsLeft;
    std::optional<std::int64_t> timer;
    bool sandboxChainName;
  };
  // The timer is in whole seconds, rounded up and never below zero: 2.3 seconds left gives 3, and
  // 5 seconds past the end gives 0, still written. Without a run neither the timer nor
  // SandboxChainName appears; a run without an end timer has the name alone.
  const Case cases[] = {
      {"no run", EEventChestState::None, 100.0, std::nullopt, false},
      {"a run without end timer", EEventChestState::Active, 100.0, std::nullopt, true},
      {"2.3 seconds left", EEventChestState::ActiveWithTimer, 2.3, 3, true},
      {"the end passed", EEventChestState::ActiveWithTimer, -5.0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.storage.SetProgress(4);
    w.storage.SetState(c.state);
    // A finish time is saved for the states without a timer too, so a missing ChainTimer there
    // proves that the state decides, not an empty finish time.
    w.storage.SetEventFinishTime(w.clock.now.AddSeconds(c.secondsLeft));
    auto timer = Value(w.Written(&events::IEventChestAnalyticsHelper::WriteChainTimer), "ChainTimer");
    EXPECT_EQ(timer.has_value(), c.timer.has_value());
    // The check above does not stop the test on failure, so both values are tested again before
    // either is read.
    if (timer && c.timer) {
      EXPECT_EQ(std::get<std::int64_t>(*timer), *c.timer);
    }
    const auto other = w.Written(&events::IEventChestAnalyticsHelper::TryWriteChainName);
    EXPECT_EQ(other.count("SandboxChainName"), c.sandboxChainName ? 1u : 0u);
    // The level scene's writer follows the same rules.
    AnalyticsParameters level;
    w.levelHelper.WriteChainTimer(level);
    w.levelHelper.TryWriteChainName(level);
    // Compares the optionals whole: both writers must leave the key out, or both must write the
    // same number.
    EXPECT_EQ(Value(level, "ChainTimer"), timer);
    EXPECT_EQ(level.count("SandboxChainName"), c.sandboxChainName ? 1u : 0u);
    // The chain's own keys are written whatever the state.
    EXPECT_EQ(std::get<std::string>(w.Written(&events::IEventChestAnalyticsHelper::WriteChainName).at("ChainName")),
              "alpha");
    EXPECT_EQ(std::get<std::int64_t>(
                  w.Written(&events::IEventChestAnalyticsHelper::WriteChainLevelNumber).at("ChainLevelNumber")),
              5);
    EXPECT_EQ(
        std::get<std::string>(w.Written(&events::IEventChestAnalyticsHelper::WriteChainLevelName).at("ChainLevelName")),
        "A5");
  }
}

// The level scene's writer names the level that was loaded, though a win has moved the
// chain on since; the chain's name is the saved one at each write.
TEST(EventChestLevelAnalyticsHelper, KeepsTheLevelAsItFinishedLoading) {
  World w;
  w.storage.SetProgress(4);
  // Loading fixes the number and name at this moment: progress 4 makes level 5, "A5". The progress
  // of 5 set next would give 6 if the writer asked again.
  w.levelHelper.OnLevelLoaded();
  w.storage.SetProgress(5);
  w.storage.SetChainName("beta");
  AnalyticsParameters data;
  w.levelHelper.WriteChainName(data);
  w.levelHelper.WriteChainLevelNumber(data);
  w.levelHelper.WriteChainLevelName(data);
  // Comparing with a whole AnalyticsValue checks the stored type along with the value, so the
  // number must be a 64-bit integer and the name a string.
  EXPECT_EQ(data.at("ChainName"), AnalyticsValue(std::string("beta")));
  EXPECT_EQ(data.at("ChainLevelNumber"), AnalyticsValue(std::int64_t{5}));
  EXPECT_EQ(data.at("ChainLevelName"), AnalyticsValue(std::string("A5")));
  w.levelHelper.OnLevelLoaded();
  // Writes into the map that already holds 5, so the expected 6 also shows that a second write
  // replaces the first.
  w.levelHelper.WriteChainLevelNumber(data);
  EXPECT_EQ(data.at("ChainLevelNumber"), AnalyticsValue(std::int64_t{6})) << "the next level loaded";
}

TEST(EventChestAnalyticsHelper, AttemptIsAtLeastOneAndTextOnlyWithARecord) {
  World w;
  EXPECT_EQ(w.helper.LevelAttempt(), 1);
  EXPECT_TRUE(w.Written(&events::IEventChestAnalyticsHelper::TryWriteLevelAttempt).empty());
  AnalyticsParameters earlier;
  // The earlier attempts are the current attempt less one. With no record the attempt counts as 1,
  // which leaves "0", and this key is written even though the attempt text above was not.
  events::WriteEarlierAttempts(w.helper, earlier);
  EXPECT_EQ(std::get<std::string>(earlier.at("Attempt")), "0") << "no record: no earlier attempt";
  // Each case is the saved attempt, the attempt text and the earlier attempts. A saved 0 is raised
  // to 1 before either is formed, hence "1" and "0"; a saved 5 gives "5" and "4".
  for (const auto& [saved, text, before] : {std::tuple{0, "1", "0"}, {1, "1", "0"}, {5, "5", "4"}}) {
    w.Attempt(saved);
    EXPECT_EQ(std::get<std::string>(w.Written(&events::IEventChestAnalyticsHelper::TryWriteLevelAttempt).at("Attempt")),
              text);
    events::WriteEarlierAttempts(w.helper, earlier);
    EXPECT_EQ(std::get<std::string>(earlier.at("Attempt")), before);
  }
}

TEST(EventChestAnalyticsReportCondition, HoldsAfterTheChestWindowUntilTheMainWindowOrForAVisitFromAChestLevel) {
  World w;
  EXPECT_FALSE(w.condition.CheckCondition());
  // The first argument is the window now shown, the second the one it replaced. Opening the chest
  // window turns the condition on.
  w.condition.OnAfterWindowSwitch(ui::EWindowType::SandboxEvent, ui::EWindowType::MainWindow);
  EXPECT_TRUE(w.condition.CheckCondition());
  w.condition.OnAfterWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::SandboxEvent);
  w.condition.OnAfterWindowSwitch(ui::EWindowType::ConfirmPurchase, ui::EWindowType::Shop);
  EXPECT_TRUE(w.condition.CheckCondition()) << "windows after the chest window keep it";
  w.controller.active = false;
  EXPECT_FALSE(w.condition.CheckCondition()) << "never while the event does not run";
  w.controller.active = true;
  // Returning to the main window ends what the chest window started; the event is active again
  // here, so the window alone makes the condition false.
  w.condition.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::ConfirmPurchase);
  EXPECT_FALSE(w.condition.CheckCondition());

  w.scenes.previous = app::ESceneType::CoreChest;
  EXPECT_TRUE(w.condition.CheckCondition()) << "home entered from a chest level";
  w.condition.OnAfterWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::MainWindow);
  // The same switch to the main window that ended the condition above does not end it now, because
  // the previous scene stays a chest level until home is left.
  w.condition.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Shop);
  EXPECT_TRUE(w.condition.CheckCondition()) << "for the whole visit";
}

TEST(EventChestHomeAnalytics, ASpendIsReportedOnceByTheCommonReportOrTheEvents) {
  World w;
  economy::CurrencyStorage currencies;
  currencies.AddCurrency(economy::ECurrencyType::Coin, 500);
  services::CoinSpendTracker common(w.log, w.log, {});
  // The router and the chest tracker listen to the same currencies and share one condition, which
  // splits the spends between them: while it is false the common report is sent, while it is true
  // the chest's. Giving them different conditions could report a spend twice or not at all.
  services::MetaCoinSpendTracker router(currencies, common, &w.condition);
  events::Meta::EventChestCoinSpendTracker chest(w.log, currencies, w.log, w.names, w.condition, w.helper, {});
  const economy::AnalyticsSpendCoinsData spend{"Moves", 40};

  ASSERT_TRUE(currencies.SpendCurrency(economy::ECurrencyType::Coin, 40, &spend));
  // Between two equal spends the chest window opens, so the condition is what moves the second one
  // to the chest's report.
  w.condition.OnAfterWindowSwitch(ui::EWindowType::SandboxEvent, ui::EWindowType::MainWindow);
  w.Attempt(2);
  ASSERT_TRUE(currencies.SpendCurrency(economy::ECurrencyType::Coin, 40, &spend));

  // Two spends must give exactly two events: a third would mean that both trackers reported the
  // same spend. The test stops here on failure because the lines below index the log.
  ASSERT_EQ(w.log.events.size(), 2u);
  EXPECT_EQ(w.log.events[0].first, "CoinSpend");
  EXPECT_EQ(w.log.events[1].first, "CoinSpendChain");
  const auto& data = w.log.events[1].second;
  EXPECT_EQ(std::get<std::int64_t>(data.at("SpendAmount")), 40);
  EXPECT_EQ(std::get<std::string>(data.at("Target")), "Moves");
  EXPECT_EQ(std::get<std::string>(data.at("ChainName")), "alpha");
  EXPECT_EQ(std::get<std::int64_t>(data.at("ChainLevelNumber")), 1);
  // The home report sends the current attempt, "2" for a saved 2, unlike the coin spend inside a
  // chest level, which sends the earlier attempts.
  EXPECT_EQ(std::get<std::string>(data.at("Attempt")), "2");
  EXPECT_EQ(std::get<std::int64_t>(data.at("Level_id")), 7);
  router.Dispose();
  chest.Dispose();
}

// Another event running, writing one key.
struct RunningEvent : contracts::IEventProgressAnalyticsHelper {
  // Takes the event's kind and the key it writes separately, so a test can see from the key alone
  // whether a tracker let that kind through. The key text is not copied and must outlive the
  // object.
  RunningEvent(contracts::ELiveEventKeys keys, const char* key) : keys(keys), key(key) {}
  contracts::ELiveEventKeys Keys() const override { return keys; }
  void WriteEventProgress(AnalyticsParameters& data) override { data[key] = std::int64_t{1}; }
  contracts::ELiveEventKeys keys;
  const char* key;
};

TEST(EventChestHomeAnalytics, TheStartAndEachChestRewardAreReported) {
  World w;
  Window window;
  w.storage.SetProgress(3);
  using K = contracts::ELiveEventKeys;
  // Two kinds that the chest's home reports include, followed by three that they must leave out
  // although they are running.
  RunningEvent streak(K::WinStreak, "WinStreak"), duckChain(K::DuckChainName, "DuckChainName"),
      story(K::StoryProgress, "ProgressStage"), savings(K::Milestone, "Milestone"),
      boostTime(K::CompetitionTime, "TimerBoost");
  const events::EventProgressHelpers running{&streak, &duckChain, &story, &savings, &boostTime};
  events::EventChestStartTracker start(w.controller, w.log, w.storage, w.log, running);
  events::EventChestRewardTracker reward(window, w.storage, w.log, w.log, w.names, w.helper, running);
  w.controller.OnEventStart.Raise();
  // Coin comes twice, 50 and then 30, with another currency between. The report keeps the last
  // line, 30, and does not add them up to 80.
  const auto info = std::make_shared<const economy::RewardInfo>(
      "SandboxEvent", economy::EVisualDataTypeId::SandboxEvent,
      std::vector<economy::CurrencyItemData>{{economy::ECurrencyType::Coin, 50},
                                             {economy::ECurrencyType::PreBoost2, 1},
                                             {economy::ECurrencyType::Coin, 30}});
  window.OnBeforeRewardGiven.Raise(info);

  ASSERT_EQ(w.log.events.size(), 2u);
  EXPECT_EQ(w.log.events[0].first, "ChainAvailable");
  EXPECT_EQ(std::get<std::string>(w.log.events[0].second.at("ChainName")), "alpha");
  EXPECT_EQ(w.log.events[1].first, "RewardChain");
  const auto& data = w.log.events[1].second;
  EXPECT_EQ(std::get<std::int64_t>(data.at("Coin")), 30) << "a later line of a currency replaces the earlier";
  EXPECT_EQ(std::get<std::int64_t>(data.at("PreBoost2")), 1);
  // The reason carries the bare progress, 3, while the level name is that of the next level, 3 +
  // 1, so "A4". The two differ by one on purpose of the check.
  EXPECT_EQ(std::get<std::string>(data.at("Reason")), "alpha / 3");
  EXPECT_EQ(std::get<std::string>(data.at("ChainLevelName")), "A4");
  EXPECT_EQ(data.count("Attempt"), 0u) << "no chest level played yet";
  for (const auto& [name, sent] : w.log.events) {
    // Both reports, the start and the reward, must pass the same choice of running events.
    for (const char* key : {"WinStreak", "DuckChainName"}) EXPECT_TRUE(sent.count(key)) << name << " " << key;
    for (const char* key : {"ProgressStage", "Milestone", "TimerBoost"})
      EXPECT_FALSE(sent.count(key)) << name << " " << key;
  }
  start.Dispose();
  reward.Dispose();
}

class LevelKeys : public contracts::ILevelAnalyticsHelper {
 public:
  void WriteStoryLevelProgress(AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void UpdateReshuffleCounter() override {}
};

class NoAdvice : public services::IBoosterAnalyticsHelper {
 public:
  void WriteAdvisedBooster(AnalyticsParameters&) override {}
};

// A store that never completes a purchase by itself: the purchase call does nothing, and the test
// raises the inherited purchase events to play each outcome. Sellers are still registered in a
// working list.
class Store : public shop::IIAPController {
 public:
  shop::SellerRegistration RegisterSeller(shop::IPurchaseSeller& seller) override { return sellers.Register(seller); }
  void TryProductPurchase(const std::string&, const std::string&) override {}
  bool GrantFree(const std::string&) override { return false; }
  shop::PriceModel GetPrice(const std::string&) const override { return {false, "", 0.0, "USD"}; }
  void DeliverUnfinished() override {}
  shop::PurchaseSellers sellers;
};

// Writes the product and the failure reason and nothing about the chain, so ChainName and Attempt
// in a purchase report must come from the event's own tracker.
class PurchaseKeys : public services::ICommonIAPAnalyticsHelper {
 public:
  void WritePurchaseFail(const std::string& productId, const std::string& reason, AnalyticsParameters& data) override {
    data["ItemId"] = productId;
    data["FailReason"] = reason;
  }
  void WritePurchaseSuccess(const shop::PurchasedProduct& product, AnalyticsParameters& data) override {
    data["ItemId"] = product.ProductId;
  }
};

TEST(EventChestLevelAnalytics,
     SpendsOffersAndPurchasesNameOfTheOtherEventsTheStreakTheCompetitionTheChainAndTheSeason) {
  World w;
  w.Attempt(2);
  using K = contracts::ELiveEventKeys;
  // Seven running events, of which the level reports must name the first four and leave out the
  // last three. Competition and CompetitionTime are separate kinds, and just the former is let
  // through.
  RunningEvent streak(K::WinStreak, "WinStreak"), competition(K::Competition, "BoostStage"),
      duckChain(K::DuckChainName, "DuckChainName"), season(K::BattlePass, "BattlePassPoints"),
      story(K::StoryProgress, "ProgressStage"), savings(K::Milestone, "Milestone"),
      boostTime(K::CompetitionTime, "TimerBoost");
  const events::EventProgressHelpers running{&streak, &competition, &duckChain, &season, &story, &savings, &boostTime};
  LevelKeys level;
  NoAdvice advice;
  Store store;
  PurchaseKeys purchases;
  services::ISpendResourcesAnalyticsHelper resources;
  economy::CurrencyStorage currencies;
  currencies.AddCurrency(economy::ECurrencyType::Coin, 500);
  events::EventChestSpendResourcesAnalyticsTracker spend(resources, level, w.log, w.helper, w.log, running);
  events::EventChestTakePreboostAnalyticsTracker offer(level, w.log, w.helper, advice, running);
  events::Core::EventChestCoinSpendTracker coins(w.log, currencies, w.log, w.helper, running);
  events::Core::EventChestIAPTracker iap(w.log, store, w.helper, purchases, nullptr, nullptr, running);

  // The reports land in the log in the order of these calls, and the expected table below follows
  // it line by line; a call moved or added here needs the same change there.
  resources.OnResourceUsed.Raise(economy::ECurrencyType::PreBoost1, 10.0f);
  offer.OnAfterWindowSwitch(ui::EWindowType::TakePreboost, ui::EWindowType::None);
  const economy::AnalyticsSpendCoinsData moves{"Moves", 40};
  ASSERT_TRUE(currencies.SpendCurrency(economy::ECurrencyType::Coin, 40, &moves));
  store.OnPurchaseAnalyticValidate.Raise(shop::PurchasedProduct{"coins_1", "USD", ""}, false);
  store.OnPurchaseFailure.Raise("coins_1", "UserCancelled");
  // This event carries no reason, so the tracker supplies its own, "Unvalidated"; the failures
  // before and after it pass theirs along.
  store.OnPurchaseNonValid.Raise("coins_1");
  store.OnProductFailed.Raise("coins_2", "ProductUnavailable");

  struct Sent {
    const char* event;
    const char* attempt;
  };
  // With a saved attempt of 2, the coin spend and the successful purchase carry the earlier
  // attempts, "1". Spent resources, the preboost offer and failed purchases carry the current
  // attempt, "2".
  const Sent expected[] = {
      {"SpendResourcesChain", "2"}, {"TakePreboostChain", "2"}, {"CoinSpendChain", "1"}, {"IAPChain", "1"},
      {"IAPChainFail", "2"},        {"IAPChainFail", "2"},      {"IAPChainFail", "2"}};
  // Stops the test on a wrong count, since the loop and the checks after it read the log by index,
  // up to 6.
  ASSERT_EQ(w.log.events.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& [name, data] = w.log.events[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(name, expected[i].event);
    EXPECT_EQ(std::get<std::string>(data.at("ChainName")), "alpha");
    EXPECT_EQ(std::get<std::string>(data.at("Attempt")), expected[i].attempt);
    for (const char* key : {"WinStreak", "BoostStage", "DuckChainName", "BattlePassPoints"})
      EXPECT_TRUE(data.count(key)) << key;
    for (const char* key : {"ProgressStage", "Milestone", "TimerBoost"}) EXPECT_FALSE(data.count(key)) << key;
  }
  EXPECT_EQ(std::get<std::string>(w.log.events[5].second.at("FailReason")), "Unvalidated")
      << "a purchase the game does not accept";
  EXPECT_EQ(std::get<std::string>(w.log.events[6].second.at("ItemId")), "coins_2") << "a product the store failed";
  EXPECT_EQ(std::get<std::string>(w.log.events[6].second.at("FailReason")), "ProductUnavailable");
  // The three trackers that listen to events are disposed while the objects they listen to still
  // exist. The offer tracker is not among them: its window callback is called directly by the
  // test.
  spend.Dispose();
  coins.Dispose();
  iap.Dispose();
}

}  // namespace event_chest_analytics_test
