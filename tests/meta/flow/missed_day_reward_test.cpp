/*
 * Drives the reward for days spent away from a home-scene start to the end of its cutscene, with
 * fakes standing in for the clock, config, cohort, rules and scene. MissDayHome binds the fakes,
 * runs the installers and initializers, and hands back the controller; a test therefore sets
 * config, cohort, rules and time away before calling Start. The start measures the time away, the
 * controller picks an entry of the reward record, records its items and then plays its cutscene.
 * The fakes keep what they were asked, so the tests read results from them. The last tests cover
 * the notifications planned from the same record and the reading of the record and the cutscene
 * database, shipped content included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/characters/characters.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/localization/localization.h"
#include "economy/reward_state/reward_memory.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "fakes/storage_transactions.h"
#include "fakes/texts.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/flow_fakes.h"
#include "meta/flow/missed_day_reward_controller.h"
#include "meta/flow/missed_day_reward_installer.h"
#include "meta/flow/presentation/flow_installer.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using meta_flow_fakes::FlowConfig;

// The time stands still unless a test changes it, so times stored during a start can be compared
// with now for exact equality.
struct Clock : app::IDateTimeProvider {
  DateTime now = *DateTime::TryCreate(2026, 3, 14, 12, 0);
  DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
};

// The tests set the field directly before the start; the debug and reset calls leave it as it is.
struct Cohort : config::ICohortController {
  storage::ECohort cohort = storage::ECohort::Nonpaying;
  storage::ECohort GetCurrentCohort() override { return cohort; }
  void SetDebugCohort(storage::ECohort) override {}
  void ResetToCurrentCohort() override {}
};

// The answer is one flag and the conditions passed in are not looked at, so the _conditionDatas of
// a reward text never decide a case here; only hold does.
struct MissedDayRules : config::IConditionsChecker {
  bool hold = true;
  bool CheckConditions(const config::ConditionDataList&) override { return hold; }
  bool CheckConditions(const config::ConditionDataGroups&, const config::ConditionDataList*& chain) override {
    // The out parameter is set on both outcomes, so a caller that reads it never meets an
    // uninitialized pointer.
    chain = nullptr;
    return hold;
  }
  bool CheckCondition(const config::ConditionData&) override { return hold; }
};

// A cutscene with a name and nothing else. Two objects made with the same name remain different
// cutscenes, which the test of the finish event depends on.
struct Cutscene : contracts::CutsceneData {
  explicit Cutscene(std::string name) : CutsceneData(std::move(name), {}) {}
};

// Keeps each started cutscene with its close flag and never finishes one by itself. A test ends a
// cutscene by raising OnFinish with the stored pointer, so it can also look at the state while the
// cutscene is still running.
struct Cutscenes : contracts::ICutscenesController {
  std::vector<std::pair<contracts::CutsceneDataPtr, bool>> started;
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) override {
    started.emplace_back(std::move(cutscene), isCloseCutSceneWindow);
  }
};

// Hands a graph per reference at once; an unknown reference loads a graph without
// cutscene.
struct GraphLoader : contracts::IAssetReferenceLoadController<contracts::CutsceneGraph> {
  // References in the order they were requested, including those whose graph turns out to have no
  // cutscene.
  std::vector<std::string> asked;
  void Load(const std::string& reference, Callback callback) override {
    asked.push_back(reference);
    auto graph = std::make_shared<contracts::CutsceneGraph>();
    graph->Name = reference;
    // rfind with position 0 is a test for a prefix: "cutscenes/day1" gets a cutscene, while
    // "graphs/empty" keeps Data null.
    if (reference.rfind("cutscenes/", 0) == 0) graph->Data = std::make_shared<Cutscene>(reference);
    // The callback runs inside Load, so by the time the controller's Start returns the cutscene
    // has either started or been given up, and the tests need not wait.
    callback(graph);
  }
};

// Serves only for its inherited OnCreatedCharacter event, which the tests raise by hand.
// GetOrCreateCharacter never calls back, so nothing may wait on it here.
struct Characters : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  void GetOrCreateCharacter(contracts::ECharacterId, std::function<void(contracts::ICharacter&)>, bool) override {}
};

// Entries for 1, 3 and 7 days: 10, 30 and 70 coins; the 3-day entry also has a line of
// 0 lives, and the 7-day entry's key has no graph.
const char* const kRewardText = R"({
  "_missDayRewardItems": {
    "Nonpaying": [
      {"MissDayCount": 1, "CutsceneKey": "Day1", "VisualDataTypeId": 9, "NotificationText": "one",
       "Items": [{"_type": 5, "_intField": 10}]},
      {"MissDayCount": 3, "CutsceneKey": "Day3", "VisualDataTypeId": 9, "NotificationText": "three",
       "Items": [{"_type": 5, "_intField": 30}, {"_type": 6, "_intField": 0}]},
      {"MissDayCount": 7, "CutsceneKey": "Day7", "VisualDataTypeId": 9, "NotificationText": "seven",
       "Items": [{"_type": 5, "_intField": 70}]}
    ],
    "2": []
  },
  "_conditionDatas": [{"Condition": 2, "Comparer": 1, "Value0": 0}]
})";

// The entry with LauncherType 5 is the one the reward needs: leaving it out or disabling it turns
// the reward off in the cases further down.
const char* const kLaunchText =
    R"({"LaunchData": [{"LauncherType": 18, "Enable": true}, {"LauncherType": 5, "Enable": true}]})";

// Day7 is a known key, but its reference lacks the prefix GraphLoader looks for. It therefore
// tests a graph that loads without a cutscene, which is another failure than a key the database
// does not know.
contracts::CutsceneGraphDatabaseAsset Database() {
  return {{{"Day1", "cutscenes/day1"}, {"Day3", "cutscenes/day3"}, {"Day7", "graphs/empty"}}};
}

// One home-scene start through the installer, with the collaborators a test binds.
struct MissDayHome {
  FlowConfig config;
  Clock clock;
  Cohort cohort;
  MissedDayRules rules;
  storage::GameInfoStorage gameInfo;
  economy::RewardMemoryStorage rewardMemory;
  Cutscenes cutscenes;
  GraphLoader loader;
  Characters characters;
  fakes::CountingTransactions transactions;
  storage::DebugConsoleStorage debugConsole;
  // Declared after the collaborators, because it is given references to them and members are
  // destroyed in reverse order; they have to outlive it.
  engine::di::Scope scope{"home"};

  // These are defaults only. A test replaces or erases a text in the map afterwards, which works
  // as long as it happens before Start.
  MissDayHome() {
    config.texts[config::EConfigType::MissDayReward] = kRewardText;
    config.texts[config::EConfigType::EventsLaunchSettings] = kLaunchText;
  }
  ~MissDayHome() { scope.Dispose(); }

  // Away for `away` since the previous start of the home scene.
  void Away(TimeSpan away) { gameInfo.SetLastPlayedGameTime(clock.now - away); }

  // Binds, installs, builds and initializes, in that order, and may be called once per MissDayHome
  // since it fills the one scope; the tests with several cases therefore make a new home for each.
  // A collaborator switched off is left unbound, not bound as null, so the installer's handling of
  // optional parts is tested too. The returned controller belongs to the scope and lives no longer
  // than this home.
  meta::MissDayRewardController& Start(bool withCutscenes = true, bool withLoader = true, bool withCharacters = false,
                                       contracts::CutsceneGraphDatabaseAsset database = Database()) {
    scope.BindInstance(config).As<config::IConfigDatabase>();
    scope.BindInstance(clock).As<app::IDateTimeProvider>();
    scope.BindInstance(cohort).As<config::ICohortController>();
    scope.BindInstance(rules).As<config::IConditionsChecker>();
    scope.BindInstance(gameInfo).As<storage::IGameInfoStorage>();
    scope.BindInstance(transactions).As<storage::IStorageTransactions>();
    scope.BindInstance(rewardMemory).As<economy::IRewardMemoryStorage>();
    scope.BindInstance(debugConsole).As<storage::IDebugConsoleStorage>();
    if (withCutscenes) scope.BindInstance(cutscenes).As<contracts::ICutscenesController>();
    if (withLoader) scope.BindInstance(loader).As<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>();
    if (withCharacters) scope.BindInstance(characters).As<contracts::ICharactersManager>();
    meta::EventsLaunchInstaller(scope, {});
    meta::MetaMissDayRewardInstaller(scope, std::move(database));
    scope.Build();
    // The initializers do what a real start of the scene would. Once both loops are through, the
    // time away has been measured and the stored last-played time has moved to the clock's now,
    // without any further call from a test.
    for (auto* data : scope.ResolveOwn<app::IDataInitializable>()) data->Initialize();
    for (auto* ordered : scope.ResolveOwn<app::IOrderedInitializable>()) ordered->Initialize();
    return scope.Resolve<meta::MissDayRewardController>();
  }

  // The coins of the one recorded reward; -1 when none or several were recorded.
  int RecordedCoins() const {
    // With -1 for a wrong number of rewards, a missing reward cannot be mistaken for a recorded
    // one that holds no coins.
    if (rewardMemory.RecordedRewards().size() != 1) return -1;
    const auto* items = rewardMemory.RecordedRewards().front()->Items();
    int coins = 0;
    // Items may be null, in which case an empty list is walked. The conditional yields a temporary
    // copy, which the range-for keeps alive until the loop ends.
    for (const auto& item : items ? *items : std::vector<economy::CurrencyItemData>{})
      if (item.Type() == economy::ECurrencyType::Coin) coins += item.IntField();
    return coins;
  }
};

// The limit of 25 hours is inclusive: 25h away adds to the streak and makes 5h into 30h, while
// 25h01 drops it to zero. The whole days are cut toward zero, so 24h59 counts as 1 and minus one
// hour as 0. A first start has no earlier time to measure from and leaves the streak alone.
TEST(GameInfoController, MeasuresTheTimeSinceThePreviousStartAndKeepsTheDayStreakWithin25Hours) {
  // Not zero, so that a streak left untouched, one that grew and one that was reset give three
  // different results.
  const TimeSpan streak = TimeSpan::FromHours(5);
  const struct {
    const char* name;
    std::optional<TimeSpan> away;  // none: the first start ever
    TimeSpan since;
    std::int32_t days;
    TimeSpan streakAfter;
  } cases[] = {
      {"first start ever", std::nullopt, TimeSpan::Zero, 0, streak},
      {"24h59 away", TimeSpan::FromMinutes(24 * 60 + 59), TimeSpan::FromMinutes(24 * 60 + 59), 1,
       streak + TimeSpan::FromMinutes(24 * 60 + 59)},
      {"exactly 25h away", TimeSpan::FromHours(25), TimeSpan::FromHours(25), 1, streak + TimeSpan::FromHours(25)},
      {"25h01 away", TimeSpan::FromMinutes(25 * 60 + 1), TimeSpan::FromMinutes(25 * 60 + 1), 1, TimeSpan::Zero},
      // As it is: a clock set back lowers the streak.
      {"clock set back an hour", -TimeSpan::FromHours(1), -TimeSpan::FromHours(1), 0, streak - TimeSpan::FromHours(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MissDayHome home;
    home.gameInfo.SetDayStreakTime(streak);
    if (c.away) home.Away(*c.away);
    // Only the effects of the start matter here; the reward controller itself is not used.
    auto& controller = home.Start();
    (void)controller;
    auto& gameInfo = home.scope.Resolve<meta::IGameInfoController>();
    EXPECT_EQ(gameInfo.GetTimeSinceLastLaunch(), c.since);
    EXPECT_EQ(gameInfo.GetTimeSinceLastLaunch().Days(), c.days);
    EXPECT_EQ(home.gameInfo.DayStreakTime(), c.streakAfter);
    // Every start, the first included, stores its own time as the base for the next measurement.
    EXPECT_EQ(home.gameInfo.LastPlayedGameTime(), home.clock.now);
  }
}

TEST(MissDayReward, RewardsTheLastEntryDueForTheWholeDaysAway) {
  const struct {
    TimeSpan away;
    bool available;
    int coins;
  } cases[] = {
      {TimeSpan::FromHours(23), false, -1}, {TimeSpan::FromDays(1), true, 10}, {TimeSpan::FromDays(2.9), true, 10},
      {TimeSpan::FromDays(5), true, 30},    {TimeSpan::FromDays(7), true, 70}, {TimeSpan::FromDays(20), true, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away.TotalHours());
    MissDayHome home;
    home.Away(c.away);
    auto& controller = home.Start();
    EXPECT_EQ(controller.IsAvailable(), c.available);
    if (!c.available) continue;
    int done = 0;
    controller.Start([&] { ++done; });
    // The 7-day rows count here although their graph has no cutscene, since the reward does not
    // depend on one being played.
    EXPECT_EQ(home.RecordedCoins(), c.coins);
  }
}

// The host's greeting is chosen by the whole days since the previous start of the home
// scene, the shipped greetings standing for "this long or longer".
TEST(MissDayReward, TheShippedGreetingFollowsTheWholeDaysAway) {
  // The shipped files are read once and checked before use, since the cases below dereference both
  // results; each case then gets its own copy of the text and of the database.
  const auto shipped = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/config/defaults/MissDayReward.json");
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  const auto database = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/miss_day_cutscenes.json",
                                         contracts::ReadCutsceneGraphDatabaseAsset);
  ASSERT_TRUE(database) << database.Error().Text();
  const struct {
    TimeSpan away;
    const char* greeting;  // none: no greeting
  } cases[] = {
      {TimeSpan::FromHours(23), nullptr},
      {TimeSpan::FromDays(2.5), "cutscenes/miss_day/miss_day_1"},
      {TimeSpan::FromDays(3), "cutscenes/miss_day/miss_day_3"},
      {TimeSpan::FromDays(4), "cutscenes/miss_day/miss_day_3"},
      {TimeSpan::FromDays(6.9), "cutscenes/miss_day/miss_day_3"},
      {TimeSpan::FromDays(150), "cutscenes/miss_day/miss_day_7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away.TotalHours());
    MissDayHome home;
    home.config.texts[config::EConfigType::MissDayReward] = *shipped;
    home.Away(c.away);
    auto& controller = home.Start(true, true, false, *database);
    // An ASSERT, because starting a controller that is not available would make the check of the
    // requested greeting meaningless.
    ASSERT_EQ(controller.IsAvailable(), c.greeting != nullptr);
    if (!c.greeting) continue;
    controller.Start([] {});
    // Comparing the whole list also proves that no second greeting was loaded, for instance the
    // one for 1 day alongside the one for 3 days.
    EXPECT_EQ(home.loader.asked, std::vector<std::string>{c.greeting});
  }
}

// With five days away an entry would be due in every case, so a refusal comes from what the row
// changes. Of several launch entries of the same type the first decides, and one without an Enable
// field counts as disabled. The debug console can switch on an entry that is listed but disabled;
// it cannot make up for one that is not listed.
TEST(MissDayReward, IsOffWithoutTheLaunchEntryTheRulesOrEntriesForThePlayersCohort) {
  const struct {
    const char* name;
    const char* launch;  // nullptr: the test's list
    const char* reward;  // nullptr: the test's record; "": none
    bool rulesHold;
    storage::ECohort cohort;
    bool available;
    bool consoleEnables = false;  // the debug console switched DayMissedRewards on
  } cases[] = {
      {"all there", nullptr, nullptr, true, storage::ECohort::Nonpaying, true},
      {"no DayMissedRewards entry", R"({"LaunchData": [{"LauncherType": 18, "Enable": true}]})", nullptr, true,
       storage::ECohort::Nonpaying, false},
      {"its first entry disabled", R"({"LaunchData": [{"LauncherType": 5}, {"LauncherType": 5, "Enable": true}]})",
       nullptr, true, storage::ECohort::Nonpaying, false},
      {"its first entry disabled, enabled by the console",
       R"({"LaunchData": [{"LauncherType": 5}, {"LauncherType": 5, "Enable": true}]})", nullptr, true,
       storage::ECohort::Nonpaying, true, true},
      {"no DayMissedRewards entry, though the console enables it",
       R"({"LaunchData": [{"LauncherType": 18, "Enable": true}]})", nullptr, true, storage::ECohort::Nonpaying, false,
       true},
      {"rules do not hold", nullptr, nullptr, false, storage::ECohort::Nonpaying, false},
      {"no record", nullptr, "", true, storage::ECohort::Nonpaying, false},
      {"no cohort", nullptr, R"({"_missDayRewardItems": {}})", true, storage::ECohort::Nonpaying, false},
      {"the cohort has no list", nullptr, nullptr, true, storage::ECohort::Average, false},
      {"the cohort's list is empty", nullptr, nullptr, true, storage::ECohort::Paying, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MissDayHome home;
    if (c.launch) home.config.texts[config::EConfigType::EventsLaunchSettings] = c.launch;
    if (c.reward && *c.reward) home.config.texts[config::EConfigType::MissDayReward] = c.reward;
    // An empty string means there should be no record at all, so the default text set by the
    // constructor has to be removed instead of replaced.
    if (c.reward && !*c.reward) home.config.texts.erase(config::EConfigType::MissDayReward);
    home.rules.hold = c.rulesHold;
    // The test's record has no list for Average and an empty one for Paying under the key "2".
    // Both must end in no reward, by different paths.
    home.cohort.cohort = c.cohort;
    // Set before the start, like the config texts, so that the switch is in place when the launch
    // entries are evaluated.
    if (c.consoleEnables) home.debugConsole.ChangeEnableEventLaunch(app::ELauncherType::DayMissedRewards, true);
    home.Away(TimeSpan::FromDays(5));
    EXPECT_EQ(home.Start().IsAvailable(), c.available);
  }
}

TEST(MissDayReward, RecordsTheRewardWithItsNonZeroItemsAndIsDoneWhenItsCutsceneHasFinished) {
  MissDayHome home;
  home.Away(TimeSpan::FromDays(3));
  auto& controller = home.Start();
  int done = 0;
  controller.Start([&] { ++done; });

  // The reward is on record as soon as Start returns, while the cutscene is still running, so it
  // does not depend on the player watching to the end.
  ASSERT_EQ(home.rewardMemory.RecordedRewards().size(), 1u);
  const auto& reward = *home.rewardMemory.RecordedRewards().front();
  EXPECT_EQ(reward.Reason(), "MissDay");
  EXPECT_EQ(reward.VisualDataTypeId(), economy::EVisualDataTypeId::MissDay);
  EXPECT_EQ(reward.ChestId(), std::nullopt);
  ASSERT_NE(reward.Items(), nullptr);
  // The 3-day entry lists two items, 30 coins and 0 lives; the line with 0 is dropped and the
  // coins alone remain.
  EXPECT_EQ(*reward.Items(), (std::vector<economy::CurrencyItemData>{{economy::ECurrencyType::Coin, 30}}));

  EXPECT_EQ(home.loader.asked, (std::vector<std::string>{"cutscenes/day3"}));
  ASSERT_EQ(home.cutscenes.started.size(), 1u);
  EXPECT_TRUE(home.cutscenes.started[0].second) << "the cutscene window closes after it";
  // This object is new and shares only its name with the started cutscene. The controller compares
  // the pointers, so the reward step goes on waiting.
  home.cutscenes.OnFinish.Raise(std::make_shared<Cutscene>("cutscenes/day3"));
  EXPECT_EQ(done, 0) << "another cutscene of the same name is not ours";
  home.cutscenes.OnFinish.Raise(home.cutscenes.started[0].first);
  EXPECT_EQ(done, 1);
  // A repeated finish of the right cutscene must not call the callback again; whoever started the
  // step would otherwise move on twice.
  home.cutscenes.OnFinish.Raise(home.cutscenes.started[0].first);
  EXPECT_EQ(done, 1);
}

// The four rows break the way to the cutscene at different points: key, graph, loader and player.
// In each the reward is kept and the callback runs within Start, so whatever waits for this step
// is not held up by missing content.
TEST(MissDayReward, EndsAtOnceWithTheRewardRecordedWhenTheCutsceneCannotPlay) {
  const struct {
    const char* name;
    const char* key;
    bool withCutscenes;
    bool withLoader;
  } cases[] = {
      {"a key the database does not know", "Elsewhere", true, true},
      {"a graph without cutscene", "Day7", true, true},
      {"no loader of graphs", "Day1", true, false},
      {"no cutscenes controller", "Day1", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MissDayHome home;
    // The key is joined into the JSON text by hand. The leading std::string is needed, since two
    // plain literals around a char pointer cannot be added.
    home.config.texts[config::EConfigType::MissDayReward] =
        std::string(R"({"_missDayRewardItems": {"Nonpaying": [{"MissDayCount": 1, "CutsceneKey": ")") + c.key +
        R"(", "Items": [{"_type": 5, "_intField": 10}]}]}})";
    home.Away(TimeSpan::FromDays(2));
    auto& controller = home.Start(c.withCutscenes, c.withLoader);
    // The controller is available although the cutscene cannot play; that failure only shows once
    // Start looks for it.
    ASSERT_TRUE(controller.IsAvailable());
    int done = 0;
    controller.Start([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(home.RecordedCoins(), 10);
    EXPECT_TRUE(home.cutscenes.started.empty());
  }
}

// Dropping the zero items leaves a list that is empty but not null, and the reward is still
// recorded. The callback has not run at the end because the cutscene is playing and nobody has
// raised its finish.
TEST(MissDayReward, AnEntryWhoseItemsAreAllZeroRecordsAnEmptyRewardAndStillPlaysItsCutscene) {
  MissDayHome home;
  home.config.texts[config::EConfigType::MissDayReward] =
      R"({"_missDayRewardItems": {"Nonpaying": [{"MissDayCount": 1, "CutsceneKey": "Day1",
          "Items": [{"_type": 5, "_intField": 0}, {"_type": 6, "_intField": 0}]}]}})";
  home.Away(TimeSpan::FromDays(1));
  auto& controller = home.Start();
  int done = 0;
  controller.Start([&] { ++done; });
  ASSERT_EQ(home.rewardMemory.RecordedRewards().size(), 1u);
  ASSERT_NE(home.rewardMemory.RecordedRewards().front()->Items(), nullptr);
  EXPECT_TRUE(home.rewardMemory.RecordedRewards().front()->Items()->empty());
  ASSERT_EQ(home.cutscenes.started.size(), 1u);
  EXPECT_EQ(done, 0);
}

// With a characters manager bound, the cutscene is held back until a character exists, while the
// reward is recorded at once. Without the manager, as in the tests above, the cutscene starts
// straight away.
TEST(MissDayReward, RecordsAtItsStartAndWaitsForTheFirstCharacterOfTheSceneToPlayTheCutscene) {
  for (const bool createdBeforeStart : {false, true}) {
    SCOPED_TRACE(createdBeforeStart);
    MissDayHome home;
    home.Away(TimeSpan::FromDays(1));
    auto& controller = home.Start(true, true, /*withCharacters=*/true);
    // Raised after the installers have run but before the controller is started. The event must be
    // remembered, or the cutscene would wait for a character that is already there.
    if (createdBeforeStart) home.characters.OnCreatedCharacter.Raise(contracts::ECharacterId::Redorev);
    controller.Start([] {});
    EXPECT_EQ(home.rewardMemory.RecordedRewards().size(), 1u) << "with the start that measured the days away";
    EXPECT_EQ(home.cutscenes.started.size(), createdBeforeStart ? 1u : 0u);
    home.characters.OnCreatedCharacter.Raise(contracts::ECharacterId::Redorev);
    // Later characters change nothing: whether the cutscene began in Start or with the first
    // event, it is started once and the reward is not recorded again.
    home.characters.OnCreatedCharacter.Raise(contracts::ECharacterId::Redorev);
    EXPECT_EQ(home.rewardMemory.RecordedRewards().size(), 1u) << "once per scene";
    EXPECT_EQ(home.cutscenes.started.size(), 1u);
  }
}

// Knows one key; any other comes back as "#key#", as the text tables answer.
struct OneKeyTexts : fakes::Texts {
  // The 3-day entry's text "three" is thus a key with a translation. "one" and "seven" come back
  // as "#one#" and "#seven#", which the collector has to recognize as not found and replace with
  // the original text.
  OneKeyTexts() : Texts({{"three", "drei Tage"}}) {}
};

TEST(MissDayRewardNotificationCollector, PlansOnePerEntryOfTheStoredCohortThatManyDaysFromNow) {
  FlowConfig config;
  config.texts[config::EConfigType::MissDayReward] = kRewardText;
  Clock clock;
  storage::CohortStorage cohort;
  engine::di::Scope project{"project"};
  project.BindInstance(config).As<config::IConfigDatabase>();
  project.BindInstance(clock).As<app::IDateTimeProvider>();
  project.BindInstance(cohort).As<storage::ICohortStorage>();
  OneKeyTexts localization;
  project.BindInstance(localization).As<contracts::ILocalization>();
  meta::GlobalMissDayRewardInstaller(project);
  // The reward record is read in this pass, so it has to come before the first Collect.
  for (auto* reader : project.ResolveAll<config::IAfterConfigDatabaseInitializable>()) reader->Initialize();
  auto& collector = project.Resolve<meta::MissDayRewardNotificationCollector>();
  // The collector must be reachable through the interface as the very same object, and as the only
  // one this installer adds.
  EXPECT_EQ(project.ResolveAll<contracts::INotificationCollector>(),
            (std::vector<contracts::INotificationCollector*>{&collector}));
  // Collecting is refused until the notification initializer has run, even though the record has
  // already been read.
  EXPECT_FALSE(collector.CanCollect());
  project.Resolve<contracts::INotificationInitialazable>().Initialize();
  EXPECT_TRUE(collector.CanCollect());

  const auto all = [](contracts::ENotificationType) { return true; };
  const auto notifications = collector.Collect(all);
  ASSERT_EQ(notifications.size(), 3u) << "no cohort stored yet reads as Nonpaying";
  const int days[] = {1, 3, 7};
  // A text key is read in the player's language; a plain text stays as it stands.
  const char* const texts[] = {"one", "drei Tage", "seven"};
  for (std::size_t i = 0; i < notifications.size(); ++i) {
    EXPECT_EQ(notifications[i].NotificationType, contracts::ENotificationType::MissDayReward);
    // Counted from the clock's now with the time of day kept: from 14 March 12:00 the three fire
    // on the 15th, the 17th and the 21st, at 12:00.
    EXPECT_EQ(notifications[i].EstimatedFireTime, clock.now.AddDays(days[i]));
    EXPECT_EQ(notifications[i].ExpireTime, DateTime::MaxValue);
    EXPECT_EQ(notifications[i].Text, texts[i]);
  }
  // A filter without a function lets nothing through, and neither does one that refuses this type.
  EXPECT_TRUE(collector.Collect({}).empty());
  EXPECT_TRUE(collector
                  .Collect([](contracts::ENotificationType type) {
                    return type != contracts::ENotificationType::MissDayReward;
                  })
                  .empty());
  // The stored cohort is looked up on each Collect, so a change after the first call takes effect
  // without initializing again.
  cohort.SetCurrent(storage::ECohort::Average);
  EXPECT_TRUE(collector.Collect(all).empty()) << "a cohort without entries";
  project.Dispose();
}

// In the test's record "Nonpaying" is given by name and "2" by number, the latter read as Paying.
// An unknown name fails the whole read instead of being skipped, so a typing error in the config
// cannot silently leave a cohort without rewards.
TEST(MissDayRewardData, ReadsCohortsByNameOrNumberAndRefusesAKeyThatNamesNoCohort) {
  meta::MissDayRewardData data;
  ASSERT_TRUE(meta::ReadConfig(kRewardText, data));
  EXPECT_EQ(data._missDayRewardItems.at(storage::ECohort::Nonpaying).size(), 3u);
  EXPECT_TRUE(data._missDayRewardItems.at(storage::ECohort::Paying).empty());
  ASSERT_TRUE(data._conditionDatas);
  EXPECT_EQ(data._conditionDatas->size(), 1u);

  meta::MissDayRewardData bad;
  EXPECT_FALSE(meta::ReadConfig(R"({"_missDayRewardItems": {"Whales": []}})", bad));

  // The shipped record: 1, 3 and 7 days for every cohort, each entry with coins.
  auto shipped = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/config/defaults/MissDayReward.json");
  ASSERT_TRUE(shipped);
  meta::MissDayRewardData defaults;
  ASSERT_TRUE(meta::ReadConfig(*shipped, defaults));
  const auto cutscenes = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/miss_day_cutscenes.json",
                                          contracts::ReadCutsceneGraphDatabaseAsset);
  ASSERT_TRUE(cutscenes);
  const meta::MissDayCutsceneDatabase database(*cutscenes);
  for (const auto cohort : {storage::ECohort::Nonpaying, storage::ECohort::Average, storage::ECohort::Paying}) {
    // at throws for a cohort that is absent, so a shipped record lacking one of the three fails
    // here.
    const auto& entries = defaults._missDayRewardItems.at(cohort);
    ASSERT_EQ(entries.size(), 3u);
    const int counts[] = {1, 3, 7};
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].MissDayCount, counts[i]);
      EXPECT_EQ(entries[i].VisualDataTypeId, economy::EVisualDataTypeId::MissDay);
      EXPECT_FALSE(entries[i].Items.empty());
      // Ties the two shipped files together: an entry whose key is not in the cutscene database
      // would still pay out, but end without a greeting.
      EXPECT_EQ(database.AllReferences().count(entries[i].CutsceneKey), 1u) << entries[i].CutsceneKey;
    }
  }
}

// The error names the exact place: for a duplicate the second occurrence, index 1, and for a
// missing reference the entry that lacks it, index 0.
TEST(CutsceneGraphDatabaseAsset, RefusesANameListedTwiceAndTheShippedDatabasesRead) {
  const auto twice = contracts::ReadCutsceneGraphDatabaseAsset(
      R"({"_cutsceneReferences": [{"_name": "A", "_cutsceneReference": "a"}, {"_name": "A", "_cutsceneReference": "b"}]})");
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.Error().field, "_cutsceneReferences[1]._name");
  const auto noReference = contracts::ReadCutsceneGraphDatabaseAsset(R"({"_cutsceneReferences": [{"_name": "A"}]})");
  ASSERT_FALSE(noReference);
  EXPECT_EQ(noReference.Error().field, "_cutsceneReferences[0]._cutsceneReference");

  for (const char* file : {"/meta/miss_day_cutscenes.json", "/meta/single_trigger_cutscenes.json"}) {
    SCOPED_TRACE(file);
    const auto asset =
        engine::LoadFile(std::string(DINER_CONTENT_DIR) + file, contracts::ReadCutsceneGraphDatabaseAsset);
    ASSERT_TRUE(asset) << asset.Error().Text();
    EXPECT_FALSE(contracts::CutsceneReferences(*asset).empty());
  }
}

}  // namespace
