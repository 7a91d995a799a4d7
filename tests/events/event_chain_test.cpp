// The chain event's model and its start at home: the configuration's date windows and
// lookups, the saved run, starting and timing a run, the level naming with its variants,
// and the launch step that opens the event window.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "app/fibers.h"
#include "app/time_texts.h"
#include "board/fakes/goal_fakes.h"
#include "board/loading/level_abx.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "events/battle_pass_test_support.h"
#include "events/chain/home/event_chain_home.h"
#include "events/chain/level/event_chain_level.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_lives.h"
#include "events/chain/scene/event_chain_scene.h"
#include "fakes/hud_doubles.h"
#include "fakes/log_capture.h"
#include "fakes/storage_transactions.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace event_chain_test {

using namespace events;
using bp_testing::Clock;
using bp_testing::DateConditions;

class ChainWindows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { OpenSingle(type); }
  void OpenSingle(ui::EWindowType type) override {
    opened.push_back(type);
    current = type;
  }
  void OpenReplace(ui::EWindowType type) override { OpenSingle(type); }
  // There is no window stack, so going back lands on MainWindow whatever was opened before.
  void BackOnce() override { current = ui::EWindowType::MainWindow; }
  void BackFull() override { BackOnce(); }
  engine::Event<ui::IPanel&>& OnPanelClick() override { return _click; }
  engine::Event<ui::EWindowType>& OnAfterSetActualState() override { return _state; }
  void SetAllHidedPermanently(bool) override {}
  void SetState(ui::EPanelType type, bool state) override { panels[type] = state; }

  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
  std::map<ui::EPanelType, bool> panels;

 private:
  engine::Event<ui::IPanel&> _click;
  engine::Event<ui::EWindowType> _state;
};

// Knows a variant for QZ_61 alone and logs the flag of every question. The order and number of
// entries in asked therefore show when the name provider consults it and whether it treats the
// look as a first one.
class Variants : public board::ILevelABXController {
 public:
  std::optional<std::string> GetABXLevelName(const std::string& level, bool fistOpen) override {
    asked.push_back(fistOpen);
    return level == "QZ_61" ? std::optional<std::string>("QZ_61_b") : std::nullopt;
  }
  std::vector<bool> asked;
};

// Holds next-frame callbacks until the test calls Step, which makes "one frame later" observable.
// Routines and timeouts passed to it are dropped, so nothing that relies on them will run here.
class NextFrame : public app::IFiberManager {
 public:
  app::RoutineHandle StartFiber(app::Routine) override { return {}; }
  void StopAllFibers() override {}
  void StopFiber(const app::RoutineHandle&) override {}
  app::RoutineHandle StartAfterTimeout(float, std::function<void()>) override { return {}; }
  void StartOnNextFrame(std::function<void()> callback) override { pending.push_back(std::move(callback)); }
  void Step() {
    // The batch is moved out before it runs, so a callback that queues another one neither
    // disturbs this loop nor runs in the same step; the new one waits for the next Step. The clear
    // puts the moved-from vector back into a known empty state.
    auto now = std::move(pending);
    pending.clear();
    for (auto& c : now) c();
  }
  std::vector<std::function<void()>> pending;
};

// Builds one launch entry as JSON. The windows text is pasted between the brackets of
// _conditionDatas, so it has to be one or more condition groups, each an array as Window returns
// it, joined by commas.
std::string Launch(const std::string& windows, const std::string& chain = "Duck", int triggerDate = 1) {
  return R"({"_eventTimeH": 72, "_triggerDate": )" + std::to_string(triggerDate) + R"(, "_chainName": ")" + chain +
         R"(", "_rewardName": "Boxes", "_healthRestorationDelay": 1, "_healthRestorationPrice": 300,
    "_conditionDatas": [)" +
         windows + "]}";
}

// One date window as a condition group: the entry with Comparer 1 carries the start, the one with
// Comparer 0 the end. The texts matter beyond their dates, because a run's id is the start text
// followed directly by the end text.
std::string Window(const std::string& start, const std::string& end) {
  return R"([{"Condition": 8, "Comparer": 1, "String": ")" + start +
         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("}])";
}

// Builds the whole configuration around the given launches. The reward lines are chosen for the
// edge cases: two lines share progress 2, and the line for progress 3 has a box id but no items.
// Duck has three levels, so progress 3 means the chain is finished.
std::string Record(const std::string& launches, int cooldown = 12, int expire = 1) {
  return R"({"_metaWindowCooldown": )" + std::to_string(cooldown) + R"(, "_metaWindowExpire": )" +
         std::to_string(expire) + R"(, "_maxHealth": 5, "_timeConverter": 3600,
    "_levelChains": [{"_name": "Duck", "_levels": ["QZ_60", "QZ_61", "QZ_62"]}],
    "_rewards": [{"_name": "Boxes", "_rewards": [
      {"_progress": 2, "_chestDataId": "small", "_items": [{"_type": 5, "_intField": 100}]},
      {"_progress": 2, "_chestDataId": "second", "_items": [{"_type": 5, "_intField": 900}]},
      {"_progress": 3, "_chestDataId": "empty", "_items": []}]}],
    "_conditionDatas": [{"Condition": 2, "Comparer": 1, "Value0": 19}],
    "_launchParams": [)" +
         launches + "]}";
}

// The test clock stands at 29 December 2026, noon.
const std::string kDecember = Launch(Window("12/01/2026 10:00", "01/01/2027 10:00"));

// Wires the real storage, configuration, controller and launcher to the fakes above. Several parts
// are built from references to others and two subscriptions capture this, so an instance must stay
// where it was created.
struct Chain {
  explicit Chain(const std::string& record)
      : conditions(clock),
        config(database, parser, clock),
        names(storage, config, variants),
        controller(storage, config, clock, conditions, &transactions),
        launcher(storage, conditions, clock, config, controller, fibers, ui) {
    // The text has to be in the database before Initialize, which loads the configuration from it.
    database.texts[config::EConfigType::EventChain] = record;
    config.Initialize();
    // Subscribed after the setup, so writes counts the saved changes a test causes itself.
    storage.OnDataChanged.Subscribe([this] { ++writes; }).Detach();
    launcher.OnDone.Subscribe([this] { ++handedOn; }).Detach();
  }
  ~Chain() {
    // The launcher was built on the controller, so it is disposed first.
    launcher.Dispose();
    controller.Dispose();
  }

  // Members are constructed in the order declared here, whatever the initializer list says. Each
  // one must stay below those its constructor receives, which is why the launcher follows the
  // controller, the windows and the fibers.
  Clock clock;
  DateConditions conditions;
  bp_testing::TextConfigDatabase database;
  app::TimeParser parser;
  EventChainStorage storage;
  EventChainConfigProvider config;
  Variants variants;
  EventChainLevelNameProvider names;
  fakes::CountingTransactions transactions;
  EventChainController controller;
  ChainWindows ui;
  NextFrame fibers;
  EventChainLauncher launcher;
  int writes = 0;
  int handedOn = 0;
};

// Only the start of a window decides the choice. On 20 October the first window has ended and the
// second has not begun, yet the first still gives the id and the finish. With no begun window, or
// no date in the group, the answer is FirstStart with the lowest date as finish.
TEST(EventChainConfig, TheRunIdIsTheLatestBegunDateWindow) {
  struct Case {
    const char* name;
    std::string groups;
    engine::DateTime now;
    std::string id;
    engine::DateTime finish;
  };
  const std::string twoWindows =
      Window("10/01/2026 10:00", "10/08/2026 10:00") + "," + Window("11/01/2026 10:00", "11/08/2026 10:00");
  const std::vector<Case> cases = {
      {"between the windows: the first, already over",
       twoWindows,
       {2026, 10, 20, 0, 0},
       "10/01/2026 10:0010/08/2026 10:00",
       {2026, 10, 8, 10, 0}},
      {"in the second window",
       twoWindows,
       {2026, 11, 3, 0, 0},
       "11/01/2026 10:0011/08/2026 10:00",
       {2026, 11, 8, 10, 0}},
      {"before every window", twoWindows, {2026, 9, 1, 0, 0}, "FirstStart", engine::DateTime::MinValue},
      {"a group with no start",
       R"([{"Condition": 2, "Comparer": 1, "Value0": 3}])",
       {2026, 11, 3, 0, 0},
       "FirstStart",
       engine::DateTime::MinValue},
  };
  for (const auto& c : cases) {
    Chain chain(Record(Launch(c.groups)));
    // The clock is moved after the configuration was initialized, so this also requires the id and
    // the finish to be worked out from the time of the call, not from the time of loading.
    chain.clock.now = c.now;
    const auto& launch = chain.config.GetAllLaunchParams().at(0);
    EXPECT_EQ(chain.config.GetEventDateId(launch), c.id) << c.name;
    EXPECT_EQ(chain.config.GetFinishDate(launch), c.finish) << c.name;
  }
}

TEST(EventChainConfig, LookupsByRunAndMilestone) {
  Chain chain(Record(kDecember));
  // The id is the two date texts of the window with no separator between them.
  const std::string id = "12/01/2026 10:0001/01/2027 10:00";
  ASSERT_NE(chain.config.TryGetLaunchData(id), nullptr);
  EXPECT_EQ(chain.config.GetLevelCount(id), 3);
  // An unknown run has zero levels, and a level index outside 0 to 2 gives an empty name, so
  // callers get a plain value to test instead of a failure.
  EXPECT_EQ(chain.config.GetLevelCount("elsewhere"), 0);
  EXPECT_EQ(chain.config.GetLevelName(id, 0), "QZ_60");
  EXPECT_EQ(chain.config.GetLevelName(id, -1), "");
  EXPECT_EQ(chain.config.GetLevelName(id, 3), "");
  // Of two lines for one progress only the first counts; an empty line pays nothing but
  // keeps its box look.
  ASSERT_NE(chain.config.GetRewards("Boxes", 2), nullptr);
  EXPECT_EQ(chain.config.GetRewards("Boxes", 2)->at(0).IntField(), 100);
  EXPECT_EQ(*chain.config.GetBoxDataId("Boxes", 2), "small");
  // For progress 3 the reward lookups answer as if there were no line, while the box lookup still
  // finds it. Code that needs the box must not use HasReward to decide whether one exists.
  EXPECT_FALSE(chain.config.HasReward("Boxes", 3));
  EXPECT_EQ(chain.config.GetRewards("Boxes", 3), nullptr);
  EXPECT_EQ(*chain.config.GetBoxDataId("Boxes", 3), "empty");
  // Equal numbers count as taken, 2 against 1 does not, and a reward name that is not configured
  // is not taken even with a number as high as 9.
  EXPECT_TRUE(chain.config.RewardTaken("Boxes", 2, 2));
  EXPECT_FALSE(chain.config.RewardTaken("Boxes", 2, 1));
  EXPECT_FALSE(chain.config.RewardTaken("Nothing", 2, 9));
  // The record's condition holds 19 with Comparer 1, which is a strict "greater than", so the
  // first level that passes is 20.
  EXPECT_EQ(chain.config.GetRequiredPlayerLevel(), 20);
}

// The record is read as written: odd numbers are kept, and a launch of a chain that is
// not configured answers as an unconfigured run, with nothing logged.
TEST(EventChainConfig, TheRecordIsReadAsWrittenAndUnconfiguredNamesAreNotLogged) {
  // Created before the Chain so that lines written while the record is loaded are caught as well.
  fakes::LogCapture log;
  std::string record = Record(Launch(Window("12/01/2026 10:00", "01/01/2027 10:00"), "Goose"));
  // Puts a minus sign in front of each number, turning 5 into -5 and 3600 into -3600. The position
  // is searched anew for each key because the earlier insertion shifts the text behind it.
  for (const char* key : {"\"_maxHealth\": ", "\"_timeConverter\": "}) {
    const auto at = record.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    record.insert(at + std::string(key).size(), "-");
  }
  Chain chain(record);
  EXPECT_LT(chain.config.MaxHealth(), 0);
  EXPECT_LT(chain.config.TimeConverter(), 0);
  // The launch itself is found by its dates, but its chain name Goose has no entry in
  // _levelChains, so the run has no levels.
  EXPECT_EQ(chain.config.GetLevelCount("12/01/2026 10:0001/01/2027 10:00"), 0);
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

// The path's level points are the asset's whole-number ids in its order, a repeated id
// moving its level in place; a box or duck point the asset lacks is the path's origin.
TEST(EventChainPathPoints, LevelPointsAreTheWholeNumberIdsInOrderAndAMissingPointIsTheOrigin) {
  meta::LocationPointsDatabaseAsset asset;
  asset.SetPoints({{"1", {10, 20, 0}},
                   {"1duck", {5, 6, 0}},
                   {"Start", {9, 9, 9}},
                   {" 2 ", {30, 40, 0}},
                   {"2reward", {7, 8, 0}},
                   {"3.5", {1, 1, 0}},
                   {"99999999999", {1, 1, 0}},
                   {"+3", {50, 60, 0}},
                   {"1", {11, 21, 0}}});
  // Surrounding spaces and a plus sign are accepted in a whole-number id, while a fraction, a
  // number too large for 32 bits and an id with letters are left out. The second "1" gives its
  // position to the first one's place in the list.
  const SceneLevelPointDataProvider points(asset);
  const std::vector<std::pair<std::string, engine::Vec3>> levels{
      {"1", {11, 21, 0}}, {" 2 ", {30, 40, 0}}, {"+3", {50, 60, 0}}};
  EXPECT_EQ(points.ButtonPoints(), levels);
  // The reward point is looked up by the level's id exactly as written plus "reward", so the
  // spaces in " 2 " stay in the key and the lookup misses.
  EXPECT_EQ(points.GetRewardPosition(" 2 "), engine::Vec3{}) << "\" 2 reward\" is not \"2reward\"";
  EXPECT_EQ(points.GetRewardPosition("1"), engine::Vec3{});
  // The duck lookup counts from zero: 0 finds "1duck", while nothing in the asset matches 2.
  EXPECT_EQ(points.GetDuckPosition(0), (engine::Vec3{5, 6, 0})) << "level 1's duck point below level 1";
  EXPECT_EQ(points.GetDuckPosition(2), engine::Vec3{});
  // A point that is no level can still be fetched by its name. GetPointData answers null for an
  // unknown id, unlike the position lookups, so it can tell a missing point from one at the
  // origin.
  EXPECT_EQ(points.GetPoint("Start"), (engine::Vec3{9, 9, 9}));
  EXPECT_EQ(points.GetPointData("2duck"), nullptr);
  EXPECT_EQ(points.GetPointIdForProgress(1), std::optional<std::string>("1"));
  // The id is put together without checking the asset, which has no "1reward" point.
  EXPECT_EQ(points.GetRewardPointIdForProgress(1), std::optional<std::string>("1reward"));
  // Progress 2 becomes the text "2", and the asset's id is " 2 " with spaces, so they do not match
  // although ButtonPoints lists that level.
  EXPECT_EQ(points.GetPointIdForProgress(2), std::nullopt) << "progress is looked up as its plain decimal text";
}

// A milestone whose level has no box on the path (the layout lacks that level's button)
// is not collected: nothing shown, nothing saved, and it stays to be collected later.
TEST(EventChainCollect, AMilestoneWithoutItsBoxPaysNothingAndStaysDue) {
  struct NoPath : ISceneLevelController {
    ISceneLevelPointDataProvider* PointData() const override { return nullptr; }
  } path;
  // Left empty on purpose: together with the null PointData above, there is neither a box nor a
  // position for the milestone.
  SceneRewardStorage boxes;
  struct Shown : economy::IRewardsController {
    void ShowRewardEnqueue(economy::RewardInfoPtr) override { ++shown; }
    void ShowRewardSingle(economy::RewardInfoPtr) override { ++shown; }
    int shown = 0;
  } rewards;
  Chain chain(Record(kDecember));
  chain.storage.SetRewardName("Boxes");
  // The Boxes line for progress 2 has an item and the last rewarded progress is 0, so the reward
  // is due. The missing box is then the one thing that holds it back.
  chain.storage.SetProgress(2);
  chain.storage.SetLastRewardedProgress(0);
  // Taken after the setup, so the comparison at the end covers what collecting alone would save.
  const int writes = chain.writes;
  CollectRewardController collect(chain.storage, chain.config, rewards, path, boxes, nullptr, &chain.transactions);
  collect.TryCollectReward();
  EXPECT_EQ(rewards.shown, 0);
  // This number is what keeps the milestone due. Raising it without showing the reward would lose
  // the reward for the player.
  EXPECT_EQ(chain.storage.LastRewardedProgress(), 0);
  EXPECT_EQ(chain.writes, writes);
}

// Each setter compares before it writes. The second SetProgress(2) and the finish time equal to
// the initial one save nothing, which leaves one write out of three calls.
TEST(EventChainStorage, SettersSaveOnlyChangesAndTheFirstStartFollowsTheRuns) {
  EventChainStorage storage;
  int writes = 0;
  storage.OnDataChanged.Subscribe([&] { ++writes; }).Detach();
  storage.SetProgress(2);
  storage.SetProgress(2);
  storage.SetEventFinishTime(engine::DateTime::FromTicks(0));
  EXPECT_EQ(writes, 1);
  // The flag belongs to the session and not to the saved record, so setting it announces no
  // change.
  storage.SetMetaWindowShowedDuringCurrentSession(true);
  EXPECT_EQ(writes, 1);
  // Traces the rule of IsFirstStarted: no run gives false, a first run with a finish date gives
  // false, the same run with its finish reset to MinValue gives true, and a second run gives true
  // even while it has a finish date.
  EXPECT_FALSE(storage.IsFirstStarted());
  storage.SetFirstStartCount(1);
  storage.SetEventFinishTime(engine::DateTime(2027, 1, 1, 0, 0));
  EXPECT_FALSE(storage.IsFirstStarted());
  storage.SetEventFinishTime(engine::DateTime::MinValue);
  EXPECT_TRUE(storage.IsFirstStarted());
  storage.SetFirstStartCount(2);
  storage.SetEventFinishTime(engine::DateTime(2027, 1, 1, 0, 0));
  EXPECT_TRUE(storage.IsFirstStarted());

  EventChaintStorageData read;
  // Writing and reading back must give an equal record, so a field added to the data has to be
  // added to both directions.
  ASSERT_TRUE(ReadRecord(WriteRecord(storage.Data()), read));
  EXPECT_EQ(read, storage.Data());
}

// A record saved before any run holds its texts as null: it reads, the rest kept.
TEST(EventChainStorage, NullTextsOfARecordNeverRunReadAsEmpty) {
  EventChaintStorageData read;
  ASSERT_TRUE(ReadRecord(R"({"RewardName":null,"Progress":3,"EventDateId":null,"ChainPassAttempt":2})", read));
  EXPECT_EQ(read.RewardName, "");
  EXPECT_EQ(read.EventDateId, "");
  EXPECT_EQ(read.Progress, 3);
  EXPECT_EQ(read.ChainPassAttempt, 2);
}

TEST(EventChainRun, TheFirstVisitStartsARunAndOpensTheWindowOncePerSession) {
  Chain chain(Record(kDecember));
  // One call does both jobs: it starts the run, filling the saved fields checked below, and then
  // opens the window. The launcher does not hand on yet, because the launch step lasts until that
  // window is closed.
  chain.launcher.Launch();
  EXPECT_EQ(chain.storage.FirstStartCount(), 1);
  EXPECT_EQ(chain.storage.ChainPassAttempt(), 1);
  EXPECT_EQ(chain.storage.EventDateId(), "12/01/2026 10:0001/01/2027 10:00");
  EXPECT_EQ(chain.storage.EventFinishTime(), engine::DateTime(2027, 1, 1, 10, 0));
  EXPECT_EQ(chain.storage.RewardName(), "Boxes");
  EXPECT_EQ(chain.ui.opened, std::vector<ui::EWindowType>{ui::EWindowType::ChainEvent});
  EXPECT_EQ(chain.handedOn, 0);
  // Closing the window hands on one frame later.
  chain.launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::ChainEvent);
  EXPECT_EQ(chain.handedOn, 0);
  chain.fibers.Step();
  EXPECT_EQ(chain.handedOn, 1);
  // A second visit in the same session: no window, no new run.
  chain.launcher.Launch();
  EXPECT_EQ(chain.ui.opened.size(), 1u);
  EXPECT_EQ(chain.storage.FirstStartCount(), 1);
}

// The run's id tells whether a launch is new. Once December is over, January's launch has another
// id and starts a run; when December is the only launch, its window is still the latest begun one,
// its id is the saved one, and no run starts.
TEST(EventChainRun, AVisitAfterARunIsOverStartsTheNextLaunchOfAnotherWindowInOneChange) {
  struct Case {
    const char* name;
    std::string launches;
    std::string id;  // the run's after the visit
    bool opens;
  };
  const std::string january = Launch(Window("01/01/2027 10:00", "02/01/2027 10:00"));
  const std::vector<Case> cases = {
      {"the next month's launch", kDecember + "," + january, "01/01/2027 10:0002/01/2027 10:00", true},
      {"no other launch", kDecember, "12/01/2026 10:0001/01/2027 10:00", false},
  };
  for (const auto& c : cases) {
    Chain chain(Record(c.launches));
    // The first session is played through to its hand-on, and progress 2 is left behind so that a
    // reset by the next run can be seen.
    chain.launcher.Launch();
    chain.launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::ChainEvent);
    chain.fibers.Step();
    chain.storage.SetProgress(2);
    // A later session, once the December run is over.
    chain.clock.now = engine::DateTime(2027, 1, 5, 12, 0);
    // Imitates a restart: the configuration is loaded again and the session flag and window log
    // are cleared, while the saved run is kept.
    chain.config.Initialize();
    chain.storage.SetMetaWindowShowedDuringCurrentSession(false);
    chain.ui.opened.clear();
    const int scopes = chain.transactions.opened;
    // Every field of the run lands in one change, before the run is announced.
    bool inScope = true;
    bool announced = false;
    chain.controller.OnEventStarted.Subscribe([&] { announced = true; }).Detach();
    chain.storage.OnDataChanged
        .Subscribe([&] {
          // Changes are checked up to the moment OnEventStarted is raised, and each must fall
          // inside a transaction scope. Later writes are exempt, as they are no longer part of
          // filling in the run.
          if (!announced) inScope = inScope && chain.transactions.InScope();
        })
        .Detach();
    chain.launcher.Launch();
    EXPECT_EQ(chain.storage.EventDateId(), c.id) << c.name;
    EXPECT_EQ(chain.ui.opened.size(), c.opens ? 1u : 0u) << c.name;
    EXPECT_EQ(chain.storage.FirstStartCount(), c.opens ? 2 : 1) << c.name;
    // A new run begins at level 0; without one, the old progress of 2 must survive the visit.
    EXPECT_EQ(chain.storage.Progress(), c.opens ? 0 : 2) << c.name;
    EXPECT_EQ(chain.transactions.opened, scopes + (c.opens ? 1 : 0)) << c.name;
    if (c.opens) {
      EXPECT_EQ(chain.storage.EventFinishTime(), engine::DateTime(2027, 2, 1, 10, 0)) << c.name;
      EXPECT_TRUE(chain.controller.IsEventRunning()) << c.name;
    } else {
      // One hand-on came from closing the window in the first session. The second came from this
      // Launch itself: no window opened, so there was nothing to wait for and no Step was needed.
      EXPECT_EQ(chain.handedOn, 2) << c.name;
    }
    EXPECT_TRUE(inScope) << c.name;
  }
}

TEST(EventChainRun, TimeLeftEndsWithTheFinishTheLastWinAndTheClosingPeriod) {
  Chain chain(Record(kDecember));
  chain.controller.TryStartChain();
  // From 29 December noon to 1 January 10:00 is 70 hours, that is 252000 seconds.
  const double left = (engine::DateTime(2027, 1, 1, 10, 0) - chain.clock.now).TotalSeconds();
  EXPECT_DOUBLE_EQ(chain.controller.GetRemainingTime(), left);
  EXPECT_TRUE(chain.controller.IsEventRunning());
  // Inside the last hour the run no longer counts as running.
  chain.clock.now = engine::DateTime(2027, 1, 1, 9, 0, 1);
  EXPECT_GT(chain.controller.GetRemainingTime(), 0.0);
  EXPECT_FALSE(chain.controller.IsEventRunning());
  chain.clock.now = engine::DateTime(2026, 12, 29, 12, 0);
  // The chain has three levels, so progress 3 means the last one is won, and the time left drops
  // to zero although the finish date is days away.
  chain.storage.SetProgress(3);
  EXPECT_EQ(chain.controller.GetRemainingTime(), 0.0);
  chain.storage.SetProgress(0);
  // The reporter gets the storage and the clock but not the controller, so it has to see the
  // forced end through the saved run alone.
  EventChainConditionReporter reporter(chain.storage, chain.clock);
  EXPECT_TRUE(reporter.IsActive());
  chain.controller.ForceEndCurrentChain();
  EXPECT_FALSE(reporter.IsActive());
  EXPECT_LT(reporter.GetTimeLeft(), engine::TimeSpan::Zero);
  // The debug start runs its hours from now whatever the launch's date window says.
  chain.controller.ForceStartDebugChain(0);
  // 72 is the launch's _eventTimeH. The finish becomes 1 January noon instead of the window's
  // 10:00, and the debug start counts as a further run.
  EXPECT_EQ(chain.storage.EventFinishTime(), chain.clock.now + engine::TimeSpan::FromHours(72));
  EXPECT_EQ(chain.storage.FirstStartCount(), 2);
}

// Progress 1 points at QZ_61, the level with a variant. The first look passes true and records the
// progress in LastRunProgress; the second finds the same progress there and passes false.
// GetLevelNumber and GetName ask for no variant, so two questions are logged in all.
TEST(EventChainLevelNames, AFreshVariantIsAskedOnlyForTheFirstLookAfterAWin) {
  Chain chain(Record(kDecember));
  chain.controller.TryStartChain();
  EXPECT_EQ(chain.names.GetLevelNumber(), 1);
  EXPECT_EQ(chain.names.GetName(), "Duck");
  chain.storage.SetProgress(1);
  EXPECT_EQ(chain.names.GetLevelName(), "QZ_61_b");
  EXPECT_EQ(chain.names.GetLevelName(), "QZ_61_b");
  EXPECT_EQ(chain.variants.asked, (std::vector<bool>{true, false}));
  EXPECT_EQ(chain.storage.LastRunProgress(), 1);
}

// Answers with an empty level for any name that is not listed in missing, and with null for a
// listed one, which is how a level file that does not exist is imitated.
class ChainLevels : public board::ILevelDataProvider {
 public:
  std::shared_ptr<board::LevelData> LoadData(const std::string& name) override {
    return missing.count(name) ? nullptr : std::make_shared<board::LevelData>();
  }
  board::ELevelDifficulty GetDifficulty(const std::string&) override { return board::ELevelDifficulty::HARD; }
  std::vector<board::GoalData> GetGoals(const std::string&) override { return {}; }
  std::set<std::string> missing;
};

// A saved run that cannot name a playable level opens no pre-level window and writes no
// log line; the home scene shows such a run as over. Nothing of the run is changed.
TEST(EventChainLevelStart, ARunThatNamesNoPlayableLevelOpensNoWindowAndChangesNothing) {
  const std::string id = "12/01/2026 10:0001/01/2027 10:00";
  struct Case {
    const char* name;
    std::string run;
    int progress;
    std::set<std::string> missing;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"the first level", id, 0, {}, true},
      {"saved past its chain", id, 4, {}, false},
      {"a run no launch carries", "11/01/2026 10:0012/01/2026 10:00", 0, {}, false},
      {"its level file missing", id, 1, {"QZ_61"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Chain chain(Record(kDecember));
    // The debug start gives a complete run with 72 hours left. The id and progress are then
    // overwritten, so a refusal comes from those values or the missing level and not from an
    // expired run.
    chain.controller.ForceStartDebugChain(0);
    chain.storage.SetEventDateId(c.run);
    chain.storage.SetProgress(c.progress);
    // The snapshot is taken before the builder and the scene controller exist, so a change made by
    // constructing them would also be noticed.
    const EventChaintStorageData before = chain.storage.Data();
    ChainLevels levels;
    levels.missing = c.missing;
    PlayLevelChainContextBuilder builder(chain.storage, chain.config, levels);
    EventChainEventSceneController clock(chain.storage, chain.config, chain.clock);
    fakes::LogCapture log;
    clock.Initialize();
    const auto context = builder.CreateWindowContext();
    if (!c.opens) {
      EXPECT_EQ(context, nullptr);
    } else {
      ASSERT_NE(context, nullptr);
      EXPECT_EQ(context->CoreScene, app::ESceneType::CoreChain);
      // Progress counts won levels from zero while the window shows a number from one.
      EXPECT_EQ(context->LevelNumber, c.progress + 1);
      EXPECT_EQ(context->LevelDifficulty, board::ELevelDifficulty::HARD);
    }
    // The message is evaluated only when the check fails, so front() is not reached while the list
    // is empty.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(chain.storage.Data(), before) << "the run is kept as saved";
    clock.Dispose();
  }
}

// A token spent at the first move comes back with the win; with none to spend, the win
// gives none back.
TEST(EventChainLevelLives, TheWinGivesBackOnlyTheTokenTheFirstMoveSpent) {
  // With 2 tokens the move leaves 1 and the win restores 2; with 1 it goes to 0 and back to 1.
  // With 0 the balance cannot drop, and the win must not turn it into 1.
  struct Case {
    int tokens;
    int afterMove;
    int afterWin;
  };
  for (const Case c : {Case{2, 1, 2}, Case{1, 0, 1}, Case{0, 0, 0}}) {
    Chain chain(Record(kDecember));
    fakes::FakeCurrencyStorage currencies;
    currencies.balances[economy::ECurrencyType::ChainEventToken] = c.tokens;
    EventChainLivesRecord record(currencies, chain.config);
    EventHealthController health(record, chain.clock, chain.transactions);
    board::testing::FakeLevelGoalModel goals;
    board::testing::FakeVictoryController victory;
    CoreEventHealthController core(health, goals, victory);
    // The fake counts the move, and the event is raised by hand so that the controller under test
    // reacts to it.
    goals.MakeMove();
    goals.OnMovesChange.Raise(goals);
    EXPECT_EQ(currencies.balances[economy::ECurrencyType::ChainEventToken], c.afterMove) << c.tokens;
    // Checked before the win, while the spent token has not been given back. With no token to
    // spend, no life counts as lost.
    EXPECT_EQ(core.CheckLifeLostRecently(), c.tokens > 0) << c.tokens;
    victory.ForceWin();
    EXPECT_EQ(currencies.balances[economy::ECurrencyType::ChainEventToken], c.afterWin) << c.tokens;
    core.Dispose();
  }
}

// ---- the lives panel ----

class ChainLives : public IEventChainHealthController {
 public:
  double HealthTimer() const override { return timer; }
  std::int32_t HealthAmount() const override { return amount; }
  void RestoreHealth() override {}
  double timer = 0.0;
  std::int32_t amount = 0;
};

// Reports a fixed hour left, so the end of the event does not interfere with what the panel shows,
// and supplies no launch data.
class ChainSceneClock : public IEventChainEventSceneController {
 public:
  double TimeLeft() const override { return 3600.0; }
  const EventChainLaunchData* GetCurrentChainLaunchData() const override { return nullptr; }
  void ForceEndCurrentChain() override {}
};

// Only the colon format gives a text, whole seconds followed by "s". The other formats return
// nothing, so a panel that used one of them would fail the text check.
class SecondsFormatter : public app::ITimeFormatter {
 public:
  std::string GetColonFormattedTime(double seconds, app::ETimeFormat, bool) override {
    return std::to_string(static_cast<int>(seconds)) + "s";
  }
  std::string GetColonFormattedTime(engine::TimeSpan time, app::ETimeFormat f, bool z) override {
    return GetColonFormattedTime(time.TotalSeconds(), f, z);
  }
  std::string GetHMSFormattedTime(double, bool) override { return {}; }
  std::string GetHMSFormattedTime(engine::TimeSpan, bool) override { return {}; }
  std::string GetDHMFormattedTime(engine::TimeSpan) override { return {}; }
};

// The base Chain is complete before these members, so the panel can take its windows,
// configuration and storage. Among the members the order matters too: the panel comes last because
// it holds references to the view and the fakes, and it is therefore destroyed first.
struct ChainLivesPanel : Chain {
  ChainLivesPanel() : Chain(kDecember) {}
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The flag exists to run the registrations at this point of construction: after the template
  // library is ready and before the view below is instantiated from a template that uses those
  // components.
  bool registered = (engine::RegisterUiComponents(templates), engine::RegisterRenderComponents(templates),
                     ui::RegisterWindowComponents(templates), RegisterEventChainLivesComponents(templates), true);
  EventChainHealthPanelView& view =
      ui::InstantiateTemplateView<EventChainHealthPanelView>(templates, "ui/event_chain/lives_panel", root);
  ChainLives lives;
  ChainSceneClock sceneClock;
  SecondsFormatter formatter;
  fakes::PanelAttach attach;
  EventChainHealthPanel panel{view, attach, ui, sceneClock, lives, formatter, config, storage};
};

TEST(EventChainHealthPanel, ShowsTheLivesAloneOrTheCrossAndCountdownAndHidesThePlusForTheLivesWindow) {
  ChainLivesPanel t;
  struct Case {
    std::int32_t amount;
    double timer;
    const char* text;
    bool cross;
  };
  // The same panel goes through all cases, so the last one also shows that the cross and the
  // countdown disappear again once a life is back. With 0 lives the text is the timer, 95.0
  // formatted as "95s", and not "0".
  for (const Case& c : {Case{3, 0.0, "3", false}, Case{0, 95.0, "95s", true}, Case{1, 0.0, "1", false}}) {
    SCOPED_TRACE(c.amount);
    t.lives.amount = c.amount;
    t.lives.timer = c.timer;
    // The panel picks up the changed amount and timer in its update, so each case needs this call
    // before the view is checked.
    t.panel.CustomUpdate(0.02f);
    EXPECT_EQ(t.view.Text(), c.text);
    EXPECT_EQ(t.view.IsCrossIconShown(), c.cross);
  }
  // The first argument is the window about to open. The plus goes as the lives window comes up and
  // returns when the main window does.
  t.panel.OnBeforeWindowSwitch(ui::EWindowType::Health, ui::EWindowType::MainWindow);
  EXPECT_FALSE(t.view.IsPlusIconShown());
  t.panel.OnBeforeWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Health);
  EXPECT_TRUE(t.view.IsPlusIconShown());
}

}  // namespace event_chain_test
