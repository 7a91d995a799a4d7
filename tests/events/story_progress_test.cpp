// The story-progress event: its configuration and its checks, the saved record, the run's
// start, stage change and end at home, the work a level leaves for the next home start,
// the level's count and payment, the analytics parameters and the debug page's progress.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/time_texts.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "events/battle_pass_test_support.h"
#include "events/story_progress/analytics/story_progress_analytics.h"
#include "events/story_progress/debug/story_progress_debug.h"
#include "events/story_progress/home/story_progress_home.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/level/story_progress_level.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_notifications.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "events/story_progress/presentation/story_progress_views.h"
#include "fakes/game_view.h"
#include "fakes/log_capture.h"
#include "fakes/storage_transactions.h"
#include "fakes/texts.h"
#include "meta/audio/meta_audio.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "ui/animations/animation_components.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace story_progress_test {

using events::EventStoryProgressConfigData;
using ui::EWindowType;

// Builds one condition group: a start line with Comparer 1 and an end line with Comparer 0. The
// result is a single inner array, so a caller has to wrap one or more of them, joined by commas,
// in its own brackets, as kRunning does with one.
std::string Window(const std::string& start, const std::string& end) {
  return R"([{"Condition": 8, "Comparer": 1, "String": ")" + start +
         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("}])";
}

// The test clock stands at 12/29/2026 12:00: this window runs.
const std::string kRunning = "[" + Window("12/28/2026 10:00", "01/04/2027 10:00") + "]";

// One milestone with a single item line. The progress is the count over the whole run, not within
// the stage, which is why the second stage below goes on at 8 after the first one's 6. The chest
// and the coin amount differ between milestones so a test can tell which one was paid.
std::string Milestone(int progress, const std::string& chest = "story_chest_wood", int coins = 100) {
  return R"({"_progress": )" + std::to_string(progress) + R"(, "_chestDataId": ")" + chest +
         R"(", "_items": [{"_type": 5, "_intField": )" + std::to_string(coins) + "}]}";
}

// Stage 0 at 1, 3 and 6; stage 1 at 8 and 10.
const std::string kStages = R"([{"_stage": 1, "_rewards": [)" + Milestone(1) + "," + Milestone(3) + "," +
                            Milestone(6, "story_chest_gold", 300) + R"(]}, {"_stage": 2, "_rewards": [)" +
                            Milestone(8) + "," + Milestone(10, "story_chest_gold", 500) + "]}]";

// The whole event record as text, with defaults that give a run of 72 hours in the current window.
// Tests override arguments from the left, so changing only the window means passing the stages
// too. The 24, 12 and 6 hour minimums are fixed here; the notification test relies on the 6.
std::string Record(const std::string& stages = kStages, const std::string& groups = kRunning, int hours = 72,
                   int triggerDate = 1, bool secondStage = true) {
  // The stages and groups are pasted in as raw JSON, so both must already be complete arrays. An
  // empty schedule is passed as "[]", not as an empty string, which would leave the record
  // unreadable.
  return R"({"_eventTimeH": )" + std::to_string(hours) +
         R"(, "_eventMinTimeH": 24, "_secondStageMinTimeH": 12, "_pushNotificationMinTimeH": 6, "_triggerDate": )" +
         std::to_string(triggerDate) + R"(, "_secondStage": )" + (secondStage ? "true" : "false") +
         R"(, "_rewards": )" + stages + R"(, "_conditionDatas": )" + groups + "}";
}

// A failed read is reported without stopping the test, and the data comes back as far as it was
// filled. Log lines about refused parts don't fail the read, so tests that care about them capture
// the log themselves.
EventStoryProgressConfigData Read(const std::string& text) {
  EventStoryProgressConfigData data;
  const auto read = events::ReadConfig(text, data);
  EXPECT_TRUE(read) << (read ? "" : read.Error().Text());
  return data;
}

// A window controller without queue or animation: each open and each back is a switch that
// completes, listeners included, before the call returns. IsWindowSwitching can therefore stay
// false, and code under test sees an enqueued window open at once.
class Windows : public ui::IUiController {
 public:
  EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(EWindowType w) override { OpenSingle(w); }
  void OpenSingle(EWindowType w) override { SwitchTo(w); }
  void OpenReplace(EWindowType w) override { OpenSingle(w); }
  void BackOnce() override { SwitchTo(EWindowType::MainWindow); }
  void BackFull() override { SwitchTo(EWindowType::MainWindow); }
  void SetState(ui::EPanelType, bool) override {}
  // The old window is taken and the new one set before the listeners run, so a listener that asks
  // Current() gets the window just opened. A listener may itself open a window from here; the
  // inner switch then reaches all listeners before the outer loop goes on. The list must not
  // change during the loop.
  void SwitchTo(EWindowType to) {
    opened.push_back(to);
    const EWindowType from = current;
    current = to;
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(to, from);
  }
  // Plain pointers that are not owned, called in the order listed. Whoever registers here has to
  // live as long as windows are still being switched.
  std::vector<ui::IAfterWindowSwitchListener*> listeners;
  // Holds each switch, returns to the main window included, so the front is the first window a
  // test opened and the back is often just the main window again.
  std::vector<EWindowType> opened;
  EWindowType current = EWindowType::MainWindow;
};

// The reward window: remembers what it shows, opens as the universal reward window.
class Rewards : public economy::IRewardsController {
 public:
  Rewards(economy::IRewardMemoryStorage& memory, Windows& windows) : _memory(memory), _windows(windows) {}
  void ShowRewardEnqueue(economy::RewardInfoPtr reward) override { ShowRewardSingle(std::move(reward)); }
  // The reward is put in memory and in the list before the window opens. Opening notifies the
  // listeners synchronously, so one that reacts to the reward window already finds its reward
  // recorded.
  void ShowRewardSingle(economy::RewardInfoPtr reward) override {
    _memory.AddReward(reward);
    shown.push_back(reward);
    _windows.OpenSingle(EWindowType::RewardUniversal);
  }
  std::vector<economy::RewardInfoPtr> shown;

 private:
  economy::IRewardMemoryStorage& _memory;
  Windows& _windows;
};

// With the player at level 10, the default last level of 100 leaves 90 levels, far more than the
// 10 wins of the default stages. Tests lower lastLevel to make a run or its next stage infeasible.
class Limit : public config::IContentLimitDataProvider {
 public:
  std::int32_t LastQuestId() const override { return 0; }
  std::int32_t LastLevelNumber() const override { return lastLevel; }
  std::int32_t lastLevel = 100;
};

// The saved side and the home scene over it.
struct Home {
  // Members are built in the order they are declared, not in the order of this list. The config
  // provider takes references to the database, parser, clock, storage and progress, and the
  // controllers take the provider and the checker, so a member moved above something it is given
  // would receive an object that is not built yet.
  explicit Home(const std::string& record = Record())
      : config(database, parser, clock, storage, progress, nullptr),
        checker(limit, progress),
        controller(storage, config, clock, checker, transactions),
        newEvent(storage, config, clock, conditions, checker, windows, transactions),
        previous(storage, config, rewards, transactions),
        launcher(storage, controller, newEvent, previous, windows, fibers) {
    // The record goes to the provider directly instead of through the database. Level 10 is the
    // base for the levels-left cases: a last level of 12 leaves two levels, 14 leaves four and 15
    // leaves five.
    config.SetRecord(Read(record));
    progress.SetLevel(10);
    // The launcher comes last, so on each switch the two controllers it coordinates have already
    // reacted when it hears of the window. A test that adds its own listener appends it after
    // these.
    windows.listeners = {&newEvent, &previous, &launcher};
    // The callbacks capture this and their subscriptions are detached, so a Home has to stay where
    // it was built and must not be copied or moved.
    launcher.OnDone.Subscribe([this] { ++done; }).Detach();
    controller.OnEventFinish.Subscribe([this](events::EEventFinishReason r) { finished.push_back(r); }).Detach();
  }

  // The launch step, with the windows it opened closed again.
  void Launch() {
    // Launching may open the event window, the reward window or none. Each turn goes back to the
    // main window, as a player would by closing it, and gives the fibers a frame in which the next
    // window may open. The limit of four keeps a step that reopens windows from hanging the test.
    launcher.Launch();
    for (int i = 0; i < 4 && windows.current != EWindowType::MainWindow; ++i) {
      windows.BackOnce();
      fibers.Frame();
    }
    // One more frame even if no window opened, since the step may report itself done only from a
    // fiber.
    fibers.Frame();
  }

  // Declared first because the date conditions and the config provider refer to it. Tests move
  // time by assigning clock.now.
  bp_testing::Clock clock;
  bp_testing::DateConditions conditions{clock};
  bp_testing::TextConfigDatabase database;
  app::TimeParser parser;
  fakes::CountingTransactions transactions;
  storage::PlayerProgressStorage progress;
  events::EventStoryProgressStorage storage;
  economy::RewardMemoryStorage memory;
  events::EventStoryProgressConfigProvider config;
  Limit limit;
  events::EventStoryProgressEnoughLevelsChecker checker;
  app::testing::FiberTestDouble fibers;
  Windows windows;
  // Its initialiser uses memory and windows, which therefore have to stay declared above it.
  Rewards rewards{memory, windows};
  events::Meta::EventStoryProgressController controller;
  events::EventStoryProgressNewEventController newEvent;
  events::EventStoryProgressPreviousRewardController previous;
  events::EventStoryProgressLauncher launcher;
  // Counts finished launch steps. A step that starts nothing and pays nothing still has to raise
  // it, or the home start would hang there.
  int done = 0;
  // The reasons in the order they were raised. The count matters as well as the values, since one
  // timeout can be reported twice.
  std::vector<events::EEventFinishReason> finished;
};

// Checks the record that ships with the game rather than a made-up one. Both stages need rewards,
// and from the last day of 2026 to the end of 2029 each sampled day needs a window that finishes
// later.
TEST(StoryProgressConfig, TheShippedRecordHoldsTogetherAndRunsEveryWeekThroughTheEndOf2029) {
  const auto text = engine::ReadTextFile(DINER_CONTENT_DIR "/config/defaults/EventStoryProgress.json");
  ASSERT_TRUE(text) << text.Error().Text();
  const auto shipped = Read(*text);
  // Every stage has milestones and every dated window its end.
  for (const auto& stage : shipped._rewards) EXPECT_FALSE(stage._rewards.empty()) << stage._stage;
  // A group without a start line passes as it is. One that has a start must also have an end, so
  // that a run has something to run up to.
  for (const auto& group : shipped._conditionDatas)
    EXPECT_TRUE(!config::FirstDateLine(group, config::ECompareType::MoreThan) ||
                config::FirstDateLine(group, config::ECompareType::LessThan));
  Home home(*text);
  EXPECT_TRUE(home.config.HasRewards(0));
  EXPECT_TRUE(home.config.HasRewards(1));
  // Steps of three days land at least twice in any seven-day window, so a weekly schedule is
  // sampled well without asking about each day.
  for (engine::DateTime day(2026, 12, 31, 0, 0); day < engine::DateTime(2030, 1, 1); day = day.AddDays(3)) {
    home.clock.now = day;
    EXPECT_GT(home.config.GetFinishDate(), day) << day.Ticks();
  }
}

// Anything else reads as written: milestones in any order, a second stage that overlaps
// the first or stands alone, a run of no hours, a window that ends before it starts.
TEST(StoryProgressConfig, OddRecordsAreTakenAsTheyRead) {
  // The expected number of runs doubles as the expected event number: a fresh storage stands at 0
  // and a started run raises it by one.
  struct Case {
    const char* what;
    std::string record;
    int runs;  // runs the launch step starts
  };
  // The progress values stand as 3, 6, 4, so the last entry is not the highest one.
  const std::string unordered =
      R"([{"_stage": 1, "_rewards": [)" + Milestone(3) + "," + Milestone(6) + "," + Milestone(4) + "]}]";
  // The second stage's milestone at 2 lies below the first stage's at 3, so the count does not
  // rise from stage to stage.
  const std::string overlapping =
      R"([{"_stage": 1, "_rewards": [)" + Milestone(3) + R"(]}, {"_stage": 2, "_rewards": [)" + Milestone(2) + "]}]";
  const std::string onlySecond = R"([{"_stage": 2, "_rewards": [)" + Milestone(3) + "]}]";
  // Stage numbers 1 and 3 with no 2 between them leave a hole in the stage table.
  const std::string third =
      R"([{"_stage": 1, "_rewards": [)" + Milestone(3) + R"(]}, {"_stage": 3, "_rewards": [)" + Milestone(5) + "]}]";
  // Six of the seven oddities still start a run, a length of 0 or -4 hours among them. Only the
  // reversed window, which ends a day before it starts, leaves the event number at 0.
  const std::vector<Case> cases = {
      {"milestones out of order", Record(unordered), 1},
      {"second stage does not continue the count", Record(overlapping), 1},
      {"a stage numbered 3", Record(third), 1},
      {"no first stage", Record(onlySecond), 1},
      {"no run length", Record(kStages, kRunning, 0), 1},
      {"negative hours", Record(kStages, kRunning, -4), 1},
      {"a window that ends before it starts",
       Record(kStages, "[" + Window("12/28/2026 10:00", "12/27/2026 10:00") + "]"), 0},
  };
  // The error log is set up before the Home, because the record is read in the Home's constructor
  // and errors logged there have to be caught.
  for (const auto& c : cases) {
    fakes::ErrorLog errors;
    Home home(c.record);
    EXPECT_TRUE(errors.lines.empty()) << c.what << "\n" << errors.All();
    home.Launch();
    EXPECT_EQ(home.done, 1) << c.what;
    EXPECT_EQ(home.storage.EventNumber(), c.runs) << c.what;
  }
}

// Bad item lines are dropped one by one, and the rest of the record still loads. Each dropped line
// has to be findable in the log by file and by its full path of indexes.
TEST(StoryProgressConfig, ARefusedRewardLineNamesTheFileAndItsField) {
  // Item 0 is good, item 1 has type 9999 and item 2 has an amount of -2. The indexes in the log
  // are those of the text, not of the list that remains, so the refused ones are named 1 and 2.
  const std::string bad = R"({"_progress": 3, "_chestDataId": "story_chest_wood", "_items": [
      {"_type": 5, "_intField": 100}, {"_type": 9999, "_intField": 5}, {"_type": 5, "_intField": -2}]})";
  // The bad milestone is put second, so the expected path reads _rewards[0]._rewards[1]. An index
  // of zero in both places could hide a mix-up of stage and milestone.
  const std::string stages = R"([{"_stage": 1, "_rewards": [)" + Milestone(1) + "," + bad + "]}]";
  fakes::LogCapture log;
  EventStoryProgressConfigData data;
  {
    // The scope supplies the file name the log lines carry, so it has to be alive while the record
    // is read. The read itself must succeed although two lines are refused.
    const config::ReadingConfigScope reading("'content/config/defaults/EventStoryProgress.json'");
    ASSERT_TRUE(events::ReadConfig(Record(stages), data));
  }
  ASSERT_EQ(log.lines.size(), 2u);
  // The number of a log line is paired with the field it must name, so the order of the two
  // reports is checked too.
  for (const auto& [line, field] :
       {std::pair{0, "_rewards[0]._rewards[1]._items[1]"}, std::pair{1, "_rewards[0]._rewards[1]._items[2]"}}) {
    for (const std::string part : {"EventStoryProgressStageRewardData",
                                   "'content/config/defaults/EventStoryProgress.json'", field, "skipped currency line"})
      EXPECT_NE(log.lines[line].find(part), std::string::npos) << log.lines[line] << " lacks " << part;
  }
  ASSERT_EQ(data._rewards[0]._rewards[1]._items.size(), 1u) << "the good line stays";
  EXPECT_EQ(data._rewards[0]._rewards[1]._items[0].IntField(), 100);
}

// Stages are counted from 0 in calls but from 1 in the record. The default stages have milestones
// at 1, 3, 6 and at 8, 10, counted over the whole run.
TEST(StoryProgressConfig, StagesBoundsAndLookupsFollowTheCumulativeCount) {
  Home home;
  auto& config = home.config;
  // A stage's maximum is its last milestone and its minimum its first. For a stage that is not
  // configured the maximum is -1, which cannot be mistaken for a real progress.
  EXPECT_EQ(config.GetStageMaxProgress(0), 6);
  EXPECT_EQ(config.GetStageMinProgress(1), 8);
  EXPECT_EQ(config.GetStageMaxProgress(2), -1);
  struct Bounds {
    int stage, index, lower, upper;
  };
  // The lower bound is the milestone before, across the stage border too: stage 1 at index 0 runs
  // from 6 to 8, not from 0. The first segment starts at 0, and an index past the stage or a
  // missing stage gives 0 and 0.
  for (const Bounds& b :
       std::vector<Bounds>{{0, 0, 0, 1}, {0, 2, 3, 6}, {1, 0, 6, 8}, {1, 1, 8, 10}, {0, 3, 0, 0}, {2, 0, 0, 0}}) {
    // Started at -1 so that the expected zeros show both values were really written, also for a
    // stage or index that does not exist.
    std::int32_t lower = -1, upper = -1;
    config.GetStageCurrentProgressBounds(b.stage, b.index, lower, upper);
    EXPECT_EQ(lower, b.lower) << b.stage << "/" << b.index;
    EXPECT_EQ(upper, b.upper) << b.stage << "/" << b.index;
  }
  // A progress at a milestone belongs to the stage of the next one; past all, the last.
  for (const auto& [progress, stage] : std::vector<std::pair<int, int>>{{0, 0}, {5, 0}, {6, 1}, {9, 1}, {30, 1}})
    EXPECT_EQ(config.GetStageByProgress(progress), stage) << progress;
  // Rewards are found by stage and exact progress together. A milestone at 3 exists in stage 0, so
  // the same progress asked of stage 1 finds nothing and gives a null pointer.
  ASSERT_NE(config.GetReward(0, 3), nullptr);
  EXPECT_EQ(config.GetReward(1, 3), nullptr);
  // "_stage" 0 and 1 both name the first stage; the later entry wins.
  Home twice(Record(R"([{"_stage": 0, "_rewards": [)" + Milestone(2) + R"(]}, {"_stage": 1, "_rewards": [)" +
                    Milestone(4) + "]}]"));
  // Both entries land in slot 0 and the second replaces the first, so the maximum is 4 and not 2.
  EXPECT_EQ(twice.config.GetStageMaxProgress(0), 4);
  // The id is the window's start and end texts joined as written, with nothing between them.
  // Rewriting a date in another form would therefore give the same window a new id.
  EXPECT_EQ(twice.config.GetEventDateId(), "12/28/2026 10:0001/04/2027 10:00");
  Home undated(Record(kStages, "[]"));
  EXPECT_EQ(undated.config.GetEventDateId(), "FirstStart");
  EXPECT_EQ(undated.config.GetStartDate(), undated.clock.now);
}

// Setting a value that is already there must not raise the change event: four calls with two
// different values give two changes. The written text has to read back into equal data.
TEST(StoryProgressStorage, ChangesOnlyWhatDiffersAndReadsBackItsRecord) {
  events::EventStoryProgressStorage storage;
  int changes = 0;
  storage.OnDataChanged.Subscribe([&] { ++changes; }).Detach();
  storage.SetProgress(3);
  storage.SetProgress(3);
  storage.SetEventDateId("a");
  storage.SetEventDateId("a");
  EXPECT_EQ(changes, 2);
  // Whether a run was ever started follows from the event number, not from a flag of its own: 0
  // means never, 1 means yes.
  EXPECT_FALSE(storage.IsFirstStarted());
  storage.SetEventNumber(1);
  EXPECT_TRUE(storage.IsFirstStarted());
  // The position 1 is directly after the opening brace, so EventStartTime is the first key. The
  // order of the keys is part of what is checked, not only their values.
  const std::string text = storage.WriteRecord();
  // The keys in the record's own order.
  EXPECT_EQ(text.find("\"EventStartTime\""), 1u) << text;
  EXPECT_LT(text.find("\"HasTempReward\""), text.find("\"IsWaitingClaimProgress\"")) << text;
  events::EventStoryProgressStorageData read;
  ASSERT_TRUE(events::ReadRecord(text, read));
  EXPECT_EQ(read, storage.Data());
}

// The first run ever differs from later ones in its length: 72 hours from 12/29/2026 12:00 end on
// 01/01/2027 at 12:00, although the window stays open until 01/04 at 10:00.
TEST(StoryProgressRun, AFirstRunStartsOnceInItsWindowAndOpensTheWindow) {
  Home home;
  home.Launch();
  EXPECT_EQ(home.done, 1);
  EXPECT_TRUE(home.storage.EventRunning());
  EXPECT_EQ(home.storage.EventNumber(), 1);
  // Both markers start at -1 because 0 is a real index: 0 would claim that the first milestone was
  // already seen, or that a reward of stage 0 is meant.
  EXPECT_EQ(home.storage.LastSeenProgress(), -1);
  EXPECT_EQ(home.storage.TempRewardStage(), -1);
  // The first-ever run lasts its hours, whatever the window's end.
  EXPECT_EQ(home.storage.EventFinishTime(), home.clock.now.AddHours(72));
  ASSERT_FALSE(home.windows.opened.empty());
  // The front is asked for because the helper has already closed the window again, which adds the
  // main window to the list.
  EXPECT_EQ(home.windows.opened.front(), EWindowType::EventStoryProgress);
  // Ended, the same window starts nothing again.
  home.controller.ForceEndDebugEvent();
  // The clock has not moved, so the same window is still open. It has been used, so the step
  // finishes, raising the count to 2, without a second run.
  home.Launch();
  EXPECT_EQ(home.done, 2);
  EXPECT_FALSE(home.storage.EventRunning());
  EXPECT_EQ(home.storage.EventNumber(), 1);
}

// Reaching a stage's last milestone does not move the stage by itself. Initialize at the next home
// start decides whether the next stage begins or the run ends, and with which reason.
TEST(StoryProgressRun, AHomeStartMovesACompleteStageOnOrEndsTheRun) {
  struct Case {
    const char* what;
    bool secondStage;
    int stage;
    int lastLevel;
    bool running;
    int stageAfter;
    std::vector<events::EEventFinishReason> finished;
  };
  using R = events::EEventFinishReason;
  // Stage 1 ends at 10, four wins after the 6 that completes stage 0. With the player at level 10
  // and the last level at 12, two levels are left, so the run ends with NotEnoughLevels.
  const std::vector<Case> cases = {
      {"stage 0 complete, stage 1 feasible", true, 0, 100, true, 1, {}},
      {"stage 0 complete, no second stage", false, 0, 100, false, 0, {R::Other}},
      {"stage 0 complete, too few levels left", true, 0, 12, false, 0, {R::NotEnoughLevels}},
      {"stage 1 complete", true, 1, 100, false, 1, {R::Other}},
  };
  for (const auto& c : cases) {
    Home home(Record(kStages, kRunning, 72, 1, c.secondStage));
    home.limit.lastLevel = c.lastLevel;
    // The run is started first and the saved values are then put at the end of the stage: 6 is the
    // last milestone of stage 0 and 10 that of stage 1.
    home.newEvent.StartNewEvent({});
    home.storage.SetStage(c.stage);
    home.storage.SetProgress(c.stage == 0 ? 6 : 10);
    // Cleared so that the expectation below shows Initialize raised the flag again, also in the
    // cases where it ended the run.
    home.storage.SetShowEventWindow(false);
    home.controller.Initialize();
    EXPECT_EQ(home.storage.EventRunning(), c.running) << c.what;
    EXPECT_EQ(home.storage.Stage(), c.stageAfter) << c.what;
    EXPECT_TRUE(home.storage.ShowEventWindow()) << c.what;
    EXPECT_EQ(home.finished, c.finished) << c.what;
    // On a move to the next stage the count within the stage starts again from 0. An ended run
    // makes no such promise here.
    if (c.running) {
      EXPECT_EQ(home.storage.ProgressInStage(), 0) << c.what;
    }
  }
}

// Eighty hours pass on a run of 72. Initialize leaves the expired run marked as running and the
// first update ends it; by then the timeout has been reported twice. Listeners have to cope with
// the repeated report.
TEST(StoryProgressRun, ARunThatExpiredWhileClosedReportsItsTimeoutTwice) {
  Home home;
  home.newEvent.StartNewEvent({});
  home.clock.now = home.clock.now.AddHours(80);
  home.controller.Initialize();
  EXPECT_TRUE(home.storage.EventRunning());
  home.controller.CustomUpdate(0.02f);
  EXPECT_FALSE(home.storage.EventRunning());
  using R = events::EEventFinishReason;
  EXPECT_EQ(home.finished, (std::vector<R>{R::Timeout, R::Timeout}));
  // The time left stops at zero; it does not turn into the -8 hours the clock would give.
  EXPECT_EQ(home.controller.GetTimeLeft(), engine::TimeSpan::Zero);
}

// What a level left undone is settled at the next home start, one item per start.
TEST(StoryProgressMissedRewards, APendingWinIsCountedOnceAndItsMilestonePaidBeforeTheStepGoesOn) {
  Home home;
  home.newEvent.StartNewEvent({});
  // Makes the main window current again before the step is launched, whatever starting the run has
  // opened.
  home.windows.BackOnce();
  // Progress 2 with bound index 1 stands between the milestones at 1 and 3. The pending win lifts
  // it to 3, which reaches a milestone, so counting and paying both happen in this launch.
  home.storage.SetProgress(2);
  home.storage.SetProgressBoundLowerIndex(1);
  home.storage.SetIsWaitingClaimProgress(true);
  // The launcher is called directly because the Launch helper would close the reward window at
  // once, and the wait checked below would not be seen.
  home.launcher.Launch();
  EXPECT_EQ(home.storage.Progress(), 3);
  EXPECT_FALSE(home.storage.IsWaitingClaimProgress());
  EXPECT_EQ(home.storage.ProgressBoundLowerIndex(), 2);
  ASSERT_EQ(home.rewards.shown.size(), 1u);
  const auto& reward = *home.rewards.shown[0];
  EXPECT_EQ(reward.Reason(), "ProgressStage");
  EXPECT_EQ(reward.VisualDataTypeId(), economy::EVisualDataTypeId::EventStoryProgress);
  EXPECT_EQ(reward.ChestId(), "story_chest_wood");
  EXPECT_EQ(home.memory.RecordedRewards().size(), 1u);
  EXPECT_EQ(home.done, 0);  // waits for the reward window
  // Closing the reward window tells the launcher through the window listeners, and the frame lets
  // the step finish.
  home.windows.BackOnce();
  home.fibers.Frame();
  EXPECT_EQ(home.done, 1);

  // Between milestones: counted, and the step goes on at once.
  home.storage.SetIsWaitingClaimProgress(true);
  // From 3 to 4 no milestone is reached, the next being at 6. No window opens, so there is nothing
  // to wait for and the list of rewards keeps its one entry.
  home.launcher.Launch();
  home.fibers.Frame();
  EXPECT_EQ(home.storage.Progress(), 4);
  EXPECT_EQ(home.rewards.shown.size(), 1u);
  EXPECT_EQ(home.done, 2);
}

// A milestone that was counted but not yet paid is kept as a flag with its stage and progress. The
// home start looks it up in the configuration, pays it and clears the markers, so a second launch
// has nothing left to pay.
TEST(StoryProgressMissedRewards, AnUnpaidMilestoneIsPaidOnceAndAStaleOneNever) {
  Home home;
  home.newEvent.StartNewEvent({});
  home.windows.BackOnce();
  home.storage.SetHasTempReward(true);
  home.storage.SetTempRewardStage(0);
  // Stage 0 at 6 is the one milestone of that stage with the gold chest, so the chest id below
  // shows that the lookup used both markers.
  home.storage.SetTempRewardProgress(6);
  home.Launch();
  ASSERT_EQ(home.rewards.shown.size(), 1u);
  EXPECT_EQ(home.rewards.shown[0]->ChestId(), "story_chest_gold");
  EXPECT_FALSE(home.storage.HasTempReward());
  EXPECT_EQ(home.storage.TempRewardProgress(), -1);
  home.Launch();
  EXPECT_EQ(home.rewards.shown.size(), 1u);
  // A milestone the configuration no longer has grants nothing; the markers stay.
  home.storage.SetHasTempReward(true);
  home.storage.SetTempRewardStage(0);
  // No milestone stands at 5; the stage has 1, 3 and 6. The lookup finds nothing, so nothing is
  // shown, the flag stays set and the step still finishes, which makes three in all.
  home.storage.SetTempRewardProgress(5);
  home.Launch();
  EXPECT_EQ(home.rewards.shown.size(), 1u);
  EXPECT_TRUE(home.storage.HasTempReward());
  EXPECT_EQ(home.done, 3);
}

class Victory : public board::IVictoryController {
 public:
  board::EGameState State() const override { return state; }
  void SetState(board::EGameState s) override { state = s; }
  void ResetState() override { state = board::EGameState::UNKNOWN; }
  void ForceWin() override { state = board::EGameState::WON; }
  void ForceLose() override { state = board::EGameState::LOST; }
  board::EGameState state = board::EGameState::UNKNOWN;
};

// Pays no coins of its own. The levels use it for the win event it inherits, which Level::Win
// raises.
class CoinsReward : public board::ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 1; }
  std::int32_t GetCoins() const override { return 0; }
};

// Stands in for the window inside a level. The tests raise its inherited OnObtainReward to say
// that the player has taken the reward.
class RewardWindow : public economy::IRewardWindow {
 public:
  void SetData(economy::RewardInfoPtr) override {}
};

// Keeps where each chest starts its flight and drops the finish callback, so nothing that waits
// for the landing runs in these tests.
class StoryRewardWindow : public events::IEventStoryProgressRewardWindow {
 public:
  void MakeRewardBoxFly(engine::Vec3 startPosition, std::function<void()>) override {
    flights.push_back(startPosition);
  }
  std::vector<engine::Vec3> flights;
};

// The level panel as the controller drives it.
class Panel : public events::IEventStoryProgressPanel, public ui::IPanel {
 public:
  bool IsEndShown() const override { return endShown; }
  bool IsShow() const override { return isShow; }
  void SetIsShow(bool value) override { isShow = value; }
  // Two overloads with different jobs: a chest id picks the icon, a bool shows or hides it. A
  // string literal passed here would convert to bool before it converts to std::string, so ids
  // have to be passed as strings.
  void ShowRewardIcon(const std::string& chestId) override { icon = chestId; }
  void ShowRewardIcon(bool show) override { iconShown = show; }
  void ShowFlyingRewardBox(bool show) override { flyingShown = show; }
  void ResetProgressWithAnimation() override { emptied = true; }
  // The finish callback runs at once instead of after an animation. What the controller does after
  // the bar is full, such as emptying it and changing the icon, is therefore already done when Win
  // returns.
  void SetAnimatedProgressBarFill(float current, float next, std::function<void()> onFinish) override {
    fill = {current, next};
    if (onFinish) onFinish();
  }
  void SetProgressBarFill(float value) override { fill = {value, value}; }
  void SetProgressBarText(std::int32_t current, std::int32_t next) override {
    text = std::to_string(current) + "/" + std::to_string(next);
  }
  void SetRewardIconWithAnimation(const std::string& chestId) override { nextIcon = chestId; }
  void ShowMilestone(std::int32_t, std::int32_t) override {}
  void UpdateTime(double) override {}
  void ShineMilestone() override { shine = true; }
  engine::Vec3 GetRewardIconPosition() const override { return {12.0f, 34.0f, 0.0f}; }
  // Four accessors share two events: state changes with before-fading, and start with finish of
  // fading. Raising one of a pair would reach the subscribers of the other as well.
  engine::Event<IPanel&, bool>& OnPanelStateChanged() override { return _state; }
  engine::Event<IPanel&, bool>& OnPanelBeforeFading() override { return _state; }
  engine::Event<IPanel&>& OnPanelStartFading() override { return _fading; }
  engine::Event<IPanel&>& OnPanelFinishFading() override { return _fading; }
  ui::EAttachableUiElementType AttachOptions() const override { return {}; }
  ui::EPanelType Type() const override { return ui::EPanelType::EventStoryProgress; }
  bool State() const override { return shown; }
  bool CanShow() const override { return true; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void LookInput(bool) override {}
  void OnBeforeDisposable() override {}

  bool endShown = false, isShow = true, iconShown = true, emptied = false, shine = false, shown = false,
       flyingShown = false;
  // Starts outside the 0 to 1 range, so a bar that was not touched can be told from one set to
  // empty.
  std::pair<float, float> fill{-1, -1};
  std::string text, icon, nextIcon;

 private:
  engine::Event<IPanel&, bool> _state;
  engine::Event<IPanel&> _fading;
};

// A story level over the saved side of `home`.
struct Level {
  // A level has windows, a reward window and fibers of its own but shares the saved storage, the
  // reward memory, the configuration, the clock and the checker with the home. Nothing opened here
  // reaches the home launcher's listeners. The panel is passed twice because it plays both the
  // story panel and the general panel.
  explicit Level(Home& home)
      : h(home),
        rewards(home.memory, windows),
        controller(home.storage, home.config, victory, coins, rewards, window, panel, panel, home.clock, fibers,
                   home.checker, home.transactions, &storyWindow),
        counting(controller, home.storage),
        paying(controller) {
    paying.OnDone.Subscribe([this] { ++paid; }).Detach();
  }
  // The win as the level records it, then the end sequence's two steps.
  void Win() {
    // The won state is set before the event is raised, so a handler that looks at the state finds
    // the win. Raising the event marks the win as waiting, the counting step turns the mark into
    // progress, and the paying step looks for a milestone reached by it. The order has to stay.
    victory.state = board::EGameState::WON;
    coins.OnWinRecorded.Raise();
    counting.Launch();
    paying.Launch();
  }
  Home& h;
  Victory victory;
  CoinsReward coins;
  // Declared above the rewards, which keep a reference to it. It has no listeners, so its switches
  // are only recorded.
  Windows windows;
  Rewards rewards;
  RewardWindow window;
  StoryRewardWindow storyWindow;
  Panel panel;
  app::testing::FiberTestDouble fibers;
  events::Core::EventStoryProgressController controller;
  events::DuckEventLauncher counting;
  events::DuckEventRewardingLauncher paying;
  int paid = 0;
};

// Follows one win from 0 to 1, the first milestone: counted at once, flagged as an unpaid reward,
// paid once the window opens and finished when the player takes it. A second level on the same
// home then covers a win between milestones.
TEST(StoryProgressLevel, AWonLevelCountsAndPaysAReachedMilestoneBeforeTheLevelMovesOn) {
  Home home;
  home.newEvent.StartNewEvent({});
  Level level(home);
  level.Win();
  EXPECT_EQ(home.storage.Progress(), 1);
  EXPECT_FALSE(home.storage.IsWaitingClaimProgress());
  // The flag is saved before the reward window is open, so a level left in between still has its
  // milestone paid at the next home start.
  EXPECT_TRUE(home.storage.HasTempReward());
  EXPECT_EQ(home.storage.ProgressBoundLowerIndex(), 1);
  EXPECT_TRUE(home.storage.ShowEventWindow());
  // The segment runs from 0 to 1, so a single win fills the bar from empty to full.
  EXPECT_EQ(level.panel.fill, (std::pair<float, float>{0.0f, 1.0f}));
  EXPECT_TRUE(level.panel.shine);
  EXPECT_TRUE(level.panel.emptied);
  EXPECT_EQ(level.panel.nextIcon, "story_chest_wood");
  // The panels hide, and after a while the reward window opens; the step waits for it.
  EXPECT_TRUE(level.rewards.shown.empty());
  // Runs the level's own fibers past the delay before the reward window; the home's fibers play no
  // part in this.
  level.fibers.Frame(40);
  ASSERT_EQ(level.rewards.shown.size(), 1u);
  ASSERT_EQ(level.storyWindow.flights.size(), 1u) << "the chest flies from the panel's box as the window opens";
  EXPECT_FLOAT_EQ(level.storyWindow.flights[0].x, 12.0f);
  EXPECT_FALSE(home.storage.HasTempReward());
  EXPECT_EQ(home.memory.RecordedRewards().size(), 1u);
  EXPECT_EQ(level.paid, 0);
  // The step waits for the player to take the reward, not just for the window to open, so it
  // finishes here and not before.
  level.window.OnObtainReward.Raise(level.rewards.shown[0]);
  EXPECT_EQ(level.paid, 1);

  // The next win is half way to the next milestone: counted, nothing to pay.
  Level next(home);
  // The saved state carries over to the new level. The segment now runs from 1 to 3, so progress 2
  // is one win of two: the text is 1/2 and the bar goes from 0 to 0.5.
  next.Win();
  EXPECT_EQ(home.storage.Progress(), 2);
  EXPECT_EQ(next.panel.text, "1/2");
  EXPECT_EQ(next.panel.fill, (std::pair<float, float>{0.0f, 0.5f}));
  EXPECT_EQ(next.paid, 1);
  EXPECT_TRUE(next.rewards.shown.empty());
}

// Two ways for a win not to count in the level. Without a run nothing is even marked. With the end
// already shown on the panel the win is marked but left uncounted, and the next home start picks
// it up.
TEST(StoryProgressLevel, AWinNotMarkedInARunOrAfterTheEndShownIsNotCountedInTheLevel) {
  Home home;
  Level outside(home);
  outside.Win();  // no run: no mark, no count
  EXPECT_EQ(home.storage.Progress(), 0);
  EXPECT_FALSE(home.storage.IsWaitingClaimProgress());
  home.newEvent.StartNewEvent({});
  Level ended(home);
  ended.panel.endShown = true;
  ended.Win();
  // Left for the next home start, which counts it.
  EXPECT_EQ(home.storage.Progress(), 0);
  EXPECT_TRUE(home.storage.IsWaitingClaimProgress());
  // The paying step has to finish although nothing was counted, or the end of the level would
  // never go on.
  EXPECT_EQ(ended.paid, 1);
  home.windows.BackOnce();
  // The waiting win lifts the progress from 0 to 1, which is a milestone, so the home also shows
  // one reward.
  home.Launch();
  EXPECT_EQ(home.storage.Progress(), 1);
  EXPECT_EQ(home.rewards.shown.size(), 1u);
}

// The home start pays a milestone a level left uncounted and keeps it as the one granted
// last: the next level finds nothing pending, so its continue hides the panels and it
// pays nothing.
TEST(StoryProgressLevel, AMilestonePaidAtHomeIsNotPendingInTheNextLevel) {
  Home home;
  home.newEvent.StartNewEvent({});
  home.windows.BackOnce();
  // With the progress still at 0, the launch counts this win to 1 and pays the first milestone.
  // The marker then keeps 1 as the milestone granted last.
  home.storage.SetIsWaitingClaimProgress(true);
  home.Launch();
  ASSERT_EQ(home.rewards.shown.size(), 1u);
  ASSERT_EQ(home.storage.TempRewardProgress(), 1);
  Level level(home);
  // The count goes to 2, between 1 and 3. The kept marker must not be taken for an unpaid reward,
  // so the check says no, nothing is shown and the step still finishes.
  level.Win();
  EXPECT_EQ(home.storage.Progress(), 2);
  EXPECT_FALSE(level.controller.CheckRewardPlayer());
  level.fibers.Frame(40);
  EXPECT_TRUE(level.rewards.shown.empty());
  EXPECT_EQ(level.paid, 1);
}

TEST(StoryProgressLevel, StageZerosLastMilestoneShowsTheNextStageOnlyWithMoreLevelsLeftThanItNeeds) {
  // Stage 1 needs 4 more wins after the 6th; the player is at level 10.
  struct Case {
    const char* what;
    int lastLevel;
    bool nextStageShown;
  };
  const std::vector<Case> cases = {
      {"five levels left", 15, true},
      {"four levels left: enough for the home, not for the level", 14, false},
  };
  // Only the preview of the next stage depends on the levels left; the milestone at 6 is counted
  // and paid in both cases. Five levels are more than the four wins needed, while four are not.
  for (const auto& c : cases) {
    Home home;
    home.limit.lastLevel = c.lastLevel;
    home.newEvent.StartNewEvent({});
    // Five wins are done and bound index 2 points at the milestone at 6, so the single win below
    // completes stage 0.
    home.storage.SetProgress(5);
    home.storage.SetProgressInStage(5);
    home.storage.SetProgressBoundLowerIndex(2);
    Level level(home);
    level.Win();
    // The level never moves the stage itself. It stays 0 here and is moved on by Initialize at the
    // next home start.
    EXPECT_EQ(home.storage.Stage(), 0) << c.what;
    EXPECT_EQ(home.storage.Progress(), 6) << c.what;
    EXPECT_EQ(level.panel.emptied, c.nextStageShown) << c.what;
    // The icon shown next is that of the milestone at 8, the first of stage 1. An empty text means
    // that the icon was never changed.
    EXPECT_EQ(level.panel.nextIcon, c.nextStageShown ? "story_chest_wood" : "") << c.what;
    EXPECT_EQ(level.panel.iconShown, c.nextStageShown) << c.what;
    EXPECT_EQ(level.controller.GetTimeLeft() > 0.0, c.nextStageShown) << c.what;
    level.fibers.Frame(40);
    EXPECT_EQ(level.rewards.shown.size(), 1u) << c.what;
  }
}

TEST(StoryProgressLevel, ThePayingStepWithNothingPendingEndsAtOnceAndLeavesThePanelsAlone) {
  Home home;
  home.newEvent.StartNewEvent({});
  // Progress 1 with bound index 1 is a milestone already passed, and no unpaid reward is flagged,
  // so there is nothing for the step to pay.
  home.storage.SetProgress(1);
  home.storage.SetProgressBoundLowerIndex(1);
  Level level(home);
  // Shown by hand first, as the panel double starts hidden and a panel hidden by the step could
  // not be noticed otherwise.
  level.panel.Show();
  level.paying.Launch();
  EXPECT_EQ(level.paid, 1);
  EXPECT_TRUE(level.panel.State()) << "the level reward window's continue decides the panels then";
  // The step has finished, so it must have let go of this event. A subscription left behind would
  // hide the panels here.
  level.controller.OnHidePanel.Raise();
  EXPECT_TRUE(level.panel.State()) << "the step no longer listens";
}

// Without a run the parameters stay untouched instead of being filled with zeros. In a run the
// stage is reported counted from 1, so the stored stage 1 goes out as 2.
TEST(StoryProgressAnalytics, TheStageAndProgressGoOnOtherReportsOnlyWhileARunIsOn) {
  Home home;
  events::EventStoryProgressAnalyticsHelper helper(home.storage);
  contracts::AnalyticsParameters outside;
  helper.TryWriteCurrentProgress(outside);
  EXPECT_TRUE(outside.empty());
  home.newEvent.StartNewEvent({});
  home.storage.SetStage(1);
  contracts::AnalyticsParameters running;
  helper.WriteEventProgress(running);
  EXPECT_EQ(running.at("ProgressStage"), contracts::AnalyticsValue(std::int64_t{2}));
  EXPECT_EQ(running.at("ProgressLevel"), contracts::AnalyticsValue(std::int64_t{0}));
}

TEST(StoryProgressAnalytics, RunsStartEndAndWindowsAreReportedWithTheirAction) {
  Home home;
  bp_testing::EventLog log;
  events::EventStoryProgressAnalyticsHelper helper(home.storage);
  events::EventStoryProgressTracker tracker(log, home.storage, home.newEvent, home.controller,
                                            events::EventStoryProgressSharedKeys(log, helper, {}));
  // Added after the home's own listeners, so the tracker hears of a switch once the launcher has
  // handled it.
  home.windows.listeners.push_back(&tracker);
  home.Launch();
  // The reason for opening has to be given to the controller, since a window switch alone does not
  // carry it. It comes back as ShowWindowOpen in the second event.
  home.controller.SetShowWindow("manually");
  home.controller.ForceEndDebugEvent();
  ASSERT_EQ(log.events.size(), 3u);
  // A reference into the log's list: it stays valid because no event is added after this point.
  const auto& start = log.events[0].second;
  EXPECT_EQ(log.events[0].first, "ProgressEvent");
  EXPECT_EQ(start.at("Action"), contracts::AnalyticsValue(std::string("Start")));
  EXPECT_EQ(start.at("ProgressStage"), contracts::AnalyticsValue(std::int64_t{1}));
  EXPECT_EQ(start.at("RestartCount"), contracts::AnalyticsValue(std::int64_t{1}));
  EXPECT_EQ(start.at("Level_id"), contracts::AnalyticsValue(std::int64_t{7}));
  EXPECT_EQ(log.events[1].second.at("ShowWindowOpen"), contracts::AnalyticsValue(std::string("manually")));
  EXPECT_EQ(log.events[1].second.at("PreviousWindow"), contracts::AnalyticsValue(std::string("finishcore")));
  // An end forced by the debug call is reported with the same action as a run that timed out
  // within its stage.
  EXPECT_EQ(log.events[2].second.at("Action"), contracts::AnalyticsValue(std::string("TimeoutInStage")));
}

class NotificationKeys : public contracts::INotificationDataProvider {
 public:
  std::string GetLocalizationKey(contracts::ENotificationType) override { return "key"; }
};

class NotificationTexts : public contracts::ILocalization {
 public:
  // Returns the key itself, so collecting needs no text files and a proposed notification still
  // has a text that is not empty.
  std::string Get(std::string_view key) const override { return std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "English";
};

// The record reads as written: a stage without milestones or a dated window without its
// end leaves the rest of the record running, a pending win is counted at home, a level
// counts its win and the run's notifications are proposed.
TEST(StoryProgressConfig, AStageWithoutMilestonesOrAWindowWithoutItsEndLeavesTheRestRunning) {
  // The expected value says whether a new run starts in the current window. In all cases the
  // launch step has to finish, and the win left waiting has to be cleared.
  struct Case {
    const char* what;
    std::string record;
    bool runs;  // a regular run starts in the current window
  };
  // A start line with no end line, which makes a window that is open but has no date to run up to.
  const std::string openStart = R"([{"Condition": 8, "Comparer": 1, "String": "12/01/2026 10:00"}])";
  const std::vector<Case> cases = {
      {"both stages and the window good", Record(), true},
      {"a first stage without milestones",
       Record(R"([{"_stage": 1, "_rewards": []}, {"_stage": 2, "_rewards": [)" + Milestone(8) + "]}]"), true},
      {"a second stage without milestones",
       Record(R"([{"_stage": 1, "_rewards": [)" + Milestone(1) + R"(]}, {"_stage": 2, "_rewards": []}])"), true},
      {"an earlier window without its end",
       Record(kStages, "[" + openStart + "," + Window("12/28/2026 10:00", "01/04/2027 10:00") + "]"), true},
      // With no end to run to, the current window has too little time for a run.
      {"the current window without its end", Record(kStages, "[" + openStart + "]"), false},
  };
  for (const auto& c : cases) {
    fakes::ErrorLog errors;
    Home home(c.record);
    EXPECT_TRUE(errors.lines.empty()) << c.what << "\n" << errors.All();
    // Event number 1 says that a first run has already happened, so this one is a regular run. It
    // lasts until the window's end on 01/04/2027 at 10:00 instead of the 72 hours of a first run.
    home.storage.SetEventNumber(1);
    home.storage.SetIsWaitingClaimProgress(true);
    home.Launch();
    EXPECT_EQ(home.done, 1) << c.what;
    EXPECT_FALSE(home.storage.IsWaitingClaimProgress()) << c.what << ": the pending win is counted";
    // The number goes from 1 to 2 when a run starts and stays at 1 when the window allows none.
    EXPECT_EQ(home.storage.EventNumber(), c.runs ? 2 : 1) << c.what;
    if (!c.runs) continue;
    EXPECT_EQ(home.storage.EventFinishTime(), engine::DateTime(2027, 1, 4, 10, 0)) << c.what;
    Level level(home);
    level.Win();
    // The progress is 1 and not 2: the win that waited from before the run is not added to the new
    // run's count.
    EXPECT_EQ(home.storage.Progress(), 1) << c.what << ": the level counts its win";
    EXPECT_FALSE(home.storage.IsWaitingClaimProgress()) << c.what;
    NotificationKeys keys;
    NotificationTexts texts;
    events::EventStoryProgressNotificationCollector collector(home.config, home.storage, keys, texts);
    collector.Initialize();
    EXPECT_FALSE(collector.Collect([](contracts::ENotificationType) { return true; }).empty()) << c.what;
  }
}

TEST(StoryProgressNotifications, TheNextWindowAndTheRunsHalfAndEndAreProposed) {
  Home home(Record(
      kStages,
      "[" + Window("12/28/2026 10:00", "01/04/2027 10:00") + "," + Window("01/04/2027 10:00", "01/11/2027 10:00") + "]",
      25));
  NotificationKeys keys;
  NotificationTexts texts;
  events::EventStoryProgressNotificationCollector collector(home.config, home.storage, keys, texts);
  collector.Initialize();
  // This is a first run, so it lasts the 25 hours given above. The notification times are worked
  // out from its finish and not from the window's end.
  home.newEvent.StartNewEvent({});
  const auto all = [](contracts::ENotificationType) { return true; };
  const auto proposed = collector.Collect(all);
  using T = contracts::ENotificationType;
  // Stops the test if the number differs, since entries up to index 4 are read below.
  ASSERT_EQ(proposed.size(), 5u);
  EXPECT_EQ(proposed[0].NotificationType, T::EventStoryProgressStart);
  // The current window has already begun, so the start proposed first is that of the second
  // window, on 01/04/2027 at 10:00.
  EXPECT_EQ(proposed[0].EstimatedFireTime, engine::DateTime(2027, 1, 4, 10, 0));
  // 25 hours halve to 12.
  EXPECT_EQ(proposed[3].EstimatedFireTime, home.storage.EventFinishTime().AddHours(-12));
  EXPECT_TRUE(proposed[3].IgnoreLimit);
  // Six hours before the end, the same number that Record writes for the push notification
  // minimum.
  EXPECT_EQ(proposed[4].EstimatedFireTime, home.storage.EventFinishTime().AddHours(-6));
  // An empty filter function proposes nothing. It must not be called, since calling an empty
  // std::function throws.
  EXPECT_TRUE(collector.Collect({}).empty());
}

// The debug page takes one total progress as text and works out the stage, the count within the
// stage and the next milestone's index, so that the saved values fit together. It does so only for
// a run that it started itself.
TEST(StoryProgressDebug, SettingTheProgressMovesTheStageAndTheMilestoneBound) {
  Home home;
  storage::DebugConsoleStorage debugStorage;
  events::EventStoryProgressDebugModel model(home.storage, home.controller, home.config, home.newEvent, debugStorage,
                                             home.transactions);
  EXPECT_EQ(model.ForceProgress("4"), "4");  // not debug-started: ignored
  EXPECT_EQ(home.storage.Progress(), 0);
  model.ForceStartEvent();
  EXPECT_TRUE(home.storage.IsDebugStarted());
  struct Case {
    const char* text;
    int progress, stage, inStage, bound;
  };
  // With 4, milestones 1 and 3 are passed and index 2 is next. With 7, stage 0 ended at 6, so
  // stage 1 has 1 win and heads for index 0. With 99 the total is capped at 10 and the bound stays
  // on the last index, 1. The 2 shows that the progress may also go back, and the x that a text
  // which is no number changes nothing.
  for (const Case& c : std::vector<Case>{
           {"4", 4, 0, 4, 2}, {"7", 7, 1, 1, 0}, {"99", 10, 1, 4, 1}, {"2", 2, 0, 2, 1}, {"x", 2, 0, 2, 1}}) {
    model.ForceProgress(c.text);
    EXPECT_EQ(home.storage.Progress(), c.progress) << c.text;
    EXPECT_EQ(home.storage.Stage(), c.stage) << c.text;
    EXPECT_EQ(home.storage.ProgressInStage(), c.inStage) << c.text;
    EXPECT_EQ(home.storage.ProgressBoundLowerIndex(), c.bound) << c.text;
  }
  const auto rows = model.MilestoneRows(4);
  ASSERT_EQ(rows.size(), 4u);
  // The rows run on across the stages: the fourth milestone, counted from 0 as P 3, is stage 1's
  // first at 8.
  EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"P 3", "8"}));
  model.ForceEndEvent();
  EXPECT_FALSE(home.storage.IsDebugStarted());
  EXPECT_FALSE(home.storage.EventRunning());
}

// The stage rises past the first stage's end even where the next stage has no milestones
// of its own, and the bound is stored as worked out: -1 for that empty last stage.
TEST(StoryProgressDebug, TheStageRisesWithoutMilestonesAheadAndTheBoundIsStoredAsWorkedOut) {
  // Stages 1 and 3 configured: the table holds stages 0 and 2, none at 1.
  Home home(Record(R"([{"_stage": 1, "_rewards": [)" + Milestone(1) + "," + Milestone(3) + "," + Milestone(6) +
                   R"(]}, {"_stage": 3, "_rewards": [)" + Milestone(8) + "]}]"));
  storage::DebugConsoleStorage debugStorage;
  events::EventStoryProgressDebugModel model(home.storage, home.controller, home.config, home.newEvent, debugStorage,
                                             home.transactions);
  model.ForceStartEvent();
  ASSERT_TRUE(home.storage.IsDebugStarted());
  // The total asked for lies past 6, where the first stage ends. With the total held at 6, the
  // count within the next stage is 6 less 6, which is 0.
  model.ForceProgress("7");
  EXPECT_EQ(home.storage.Progress(), 6) << "capped at the first stage's end";
  EXPECT_EQ(home.storage.Stage(), 1);
  EXPECT_EQ(home.storage.ProgressInStage(), 0);
  EXPECT_EQ(home.storage.ProgressBoundLowerIndex(), -1);
}

// ---- the home panel ----

struct PanelSounds : meta::IMetaAudioController {
  // Only records the sounds, in order, so a repeat shows up as a second entry.
  void PlaySound(meta::EMetaAudio audio) override { played.push_back(audio); }
  std::vector<meta::EMetaAudio> played;
};
struct PanelBoxes : economy::IRewardBoxIconProvider {
  const std::string* GetRewardBoxView(const std::string&) const override { return nullptr; }
  const std::string& GetDefaultBoxView() const override { return none; }
  // Each icon named by its size and chest.
  void GetRewardIcon(economy::EBoxIconType type, const std::string& chest,
                     economy::SpriteModelCallback callback) override {
    // The model is local and the callback gets its address, so it is valid only during the call. A
    // receiver that needs the sprite later has to copy it.
    const economy::AssetReferenceSpriteModel model{(type == economy::EBoxIconType::Big ? "big/" : "small/") + chest};
    callback(&model);
  }
  // A member because the default view is returned by reference and has to outlive the call.
  std::string none;
};
struct PanelAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override {
    return ui::EAttachableUiElementType::LeftContainerPanel;
  }
};

// The level panel's view runs its own bar and icon animations, frame by frame, and shows a
// stage's marks up to the next milestone.
TEST(StoryProgressPanelView, TheBarMovesToItsTargetThenCallsBackOnceTheIconFadesInAndTheMarksFollowTheStage) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  fakes::UseGameLayers(templates);
  // The component types have to be registered before a template that uses them is instantiated, so
  // these calls come ahead of InstantiateTemplateView.
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  events::RegisterStoryProgressComponents(templates);
  auto& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<events::EventStoryProgressPanelView>(
      templates, "ui/story_progress/play_level_panel", root);

  int filled = 0;
  // From 0.2 to 0.8 in 1.2 seconds is 0.5 a second, so after 0.6 seconds the bar stands at 0.5.
  // The next 0.9 seconds go past the end, where the value is held at 0.8 and the callback runs
  // once.
  view.SetProgressAnimatedValue(0.2f, 0.8f, 1.2f, [&filled] { ++filled; });
  EXPECT_FLOAT_EQ(view.ProgressValue(), 0.2f);
  view.Animate(0.6f);
  EXPECT_NEAR(view.ProgressValue(), 0.5f, 1e-4f);
  EXPECT_EQ(filled, 0);
  view.Animate(0.9f);
  EXPECT_FLOAT_EQ(view.ProgressValue(), 0.8f) << "never past the target";
  EXPECT_EQ(filled, 1);
  view.Animate(0.5f);
  EXPECT_EQ(filled, 1) << "called back once";
  // Empties from the current 0.8 to 0 within half a second, which gives 0.4 half way. It has its
  // own callback, so the shared counter goes from 1 to 2.
  view.AnimateEmptyProgress(0.5f, [&filled] { ++filled; });
  view.Animate(0.25f);
  EXPECT_NEAR(view.ProgressValue(), 0.4f, 1e-4f);
  view.Animate(0.25f);
  EXPECT_FLOAT_EQ(view.ProgressValue(), 0.0f);
  EXPECT_EQ(filled, 2);

  view.ShowRewardBox(false);
  // Shows the box at once but with a clear icon, then fades it in over half a second: half way the
  // alpha is about 128 of 255, and a step past the end stays at 255.
  view.AppearRewardBoxIcon(0.5f);
  EXPECT_TRUE(view.RewardBoxShown());
  const auto alpha = [&view] {
    return view.Owner().Find("RewardObject/RewardIcon")->GetComponent<engine::UiImage>()->GetColor().a;
  };
  EXPECT_EQ(alpha(), 0);
  view.Animate(0.25f);
  EXPECT_NEAR(alpha(), 128, 1);
  view.Animate(0.5f);
  EXPECT_EQ(alpha(), 255);

  const auto shown = [&view](std::int32_t stage) {
    std::vector<bool> on;
    for (const auto* mark : view.GetMilestones(stage)) on.push_back(mark->ActiveSelf());
    return on;
  };
  // The marks at 0 to 2 are read below, so the test stops here if the template has fewer than
  // three.
  ASSERT_GE(view.GetMilestones(0).size(), 3u);
  EXPECT_TRUE(view.GetMilestones(7).empty());
  view.ShowMilestone(0, 0);
  EXPECT_TRUE(shown(0)[0]);
  EXPECT_FALSE(shown(0)[1]);
  // The index picks the range of marks: at 2 the marks 1 and 2 are on, while mark 0 is switched
  // off again.
  view.ShowMilestone(0, 2);
  EXPECT_FALSE(shown(0)[0]) << "in stage 0 mark 0 only while the index is 0";
  EXPECT_TRUE(shown(0)[1] && shown(0)[2]);
}

// The home panel over the play-level window plays its sound each time it is about to show.
TEST(StoryProgressHomePanel, PlaysItsAppearSoundAsItShows) {
  Home home;
  // Starts a run, which gives the panel a next milestone to show and a time left to be sorted by.
  home.Launch();
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  fakes::UseGameLayers(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  events::RegisterStoryProgressComponents(templates);
  auto& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<events::EventStoryProgressPanelView>(
      templates, "ui/story_progress/play_level_panel", root);
  EXPECT_FALSE(view.Owner().ActiveSelf()) << "hidden when it wakes, until the panel base shows it";
  fakes::Texts texts;
  app::TimeFormatter formatter(texts);
  PanelSounds sounds;
  PanelBoxes boxes;
  PanelAttach attach;
  // Building the panel must not play anything. The sound belongs to showing it, which is checked
  // before the first Show.
  events::Meta::EventStoryProgressPanel panel(view, home.windows, home.storage, formatter, home.config, home.controller,
                                              boxes, sounds, attach);
  EXPECT_TRUE(sounds.played.empty());
  // The next chest's small icon in the box, its big one in the flying box, which stays
  // hidden until asked.
  const auto* next = home.config.GetReward(
      home.storage.Stage(), events::StoryProgressBarFor(home.config, home.storage.Stage(),
                                                        home.storage.ProgressBoundLowerIndex(), home.storage.Progress())
                                .upper);
  ASSERT_NE(next, nullptr);
  auto sprite = [&view](const char* path) {
    return view.Owner().Find(path)->GetComponent<engine::UiImage>()->Sprite();
  };
  // Shown twice with a hide between. The expected list has as many entries as shows so far, so a
  // sound played once too often or too rarely fails in either round.
  for (int shown = 1; shown <= 2; ++shown) {
    panel.Show();
    EXPECT_EQ(sounds.played, std::vector<meta::EMetaAudio>(shown, meta::EMetaAudio::EVENT_STORY_PROGRESS_PANEL_APPEAR));
    EXPECT_EQ(sprite("RewardObject/RewardIcon"), "small/" + next->_chestDataId);
    EXPECT_EQ(sprite("FlyingReward/RewardIcon"), "big/" + next->_chestDataId);
    EXPECT_FALSE(view.FlyingRewardBoxShown());
    panel.Hide();
  }
  view.ShowFlyingRewardBox(true);
  EXPECT_TRUE(view.FlyingRewardBoxShown());
  view.ShowFlyingRewardBox(false);
  // Sorted among the panels by the run's time left; the index given stands at each show.
  EXPECT_FLOAT_EQ(panel.GetOrder(), static_cast<float>(home.controller.GetTimeLeft().TotalSeconds()));
  // Without this the comparison above could also pass with both sides at zero, as for a run that
  // has ended.
  EXPECT_GT(panel.GetOrder(), 0.0f);
  // Two more children make three siblings, so index 2 is a real place for the panel to move to.
  root.CreateChild("Before");
  root.CreateChild("After");
  panel.SetSortIndex(2);
  EXPECT_EQ(view.Owner().SiblingIndex(), 2u);
  // The view is moved to the front by hand, and the next Show has to put it back to 2. The panel
  // therefore keeps the index and applies it again at each show.
  view.Owner().SetSiblingIndex(0);
  panel.Show();
  EXPECT_EQ(view.Owner().SiblingIndex(), 2u);
  panel.Dispose();
}

// ---- the window's host and markers ----

class NoBoxIcons : public economy::IRewardBoxIconProvider {
 public:
  const std::string* GetRewardBoxView(const std::string&) const override { return nullptr; }
  const std::string& GetDefaultBoxView() const override { return none; }
  // Never calls back, so the window has to be painted without waiting for any icon.
  void GetRewardIcon(economy::EBoxIconType, const std::string&, economy::SpriteModelCallback) override {}
  std::string none;
};

class GiftBubbles : public economy::IRewardBubbleController {
 public:
  void ShowBubble(const std::vector<economy::CurrencyItemData>&, engine::Vec3) override {}
  void ShowBubbleWithText(const std::vector<economy::CurrencyItemData>* rewards, engine::Vec3, const std::string& text,
                          const std::string& reason) override {
    // A missing or empty list of rewards is kept as -1, which no milestone in these tests uses as
    // its amount. A gift's bubble must carry items only, so a text or a reason fails the test.
    coins.push_back(rewards && !rewards->empty() ? rewards->front().IntField() : -1);
    EXPECT_TRUE(text.empty() && reason.empty());
  }
  std::vector<int> coins;  // the first item's amount of each bubble
};

class TapSounds : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  std::vector<contracts::ECommonAudio> played;
};

// A painted event window over a Home of its own. The scene, the templates and the canvas are
// declared before what is built from them, and the painter comes last because it refers to the
// home, the texts, the icons, the bubbles and the fibers.
struct StoryWindow {
  explicit StoryWindow(const std::string& record = Record()) : home(record) {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    events::RegisterStoryProgressComponents(templates);
    view =
        &ui::InstantiateTemplateView<events::EventStoryProgressWindowView>(templates, "ui/story_progress/window", root);
    view->Owner().SetActive(true);
  }
  // Stage, milestone index and the index last seen, then a painting.
  void Paint(int stage, int index, int lastSeen) {
    home.storage.SetStage(stage);
    // The totals lie between two milestones of their stage: 2 between 1 and 3, 9 between 8 and 10.
    // The index last seen has to be set before painting, since painting replaces it with the
    // current one.
    home.storage.SetProgress(stage == 0 ? 2 : 9);
    home.storage.SetProgressBoundLowerIndex(index);
    home.storage.SetLastSeenProgress(lastSeen);
    painter.Paint(*view);
  }
  std::vector<bool> Postures() {
    std::vector<bool> shown;
    // Asks the view of the current stage, so the number of postures may differ from stage to
    // stage.
    for (auto* posture : view->Current().redorevPostures) shown.push_back(posture->ActiveSelf());
    return shown;
  }
  // The marker's clip state once the routines ran: none, or its speed.
  float MarkerSpeed(int marker) {
    // The clip is started from a routine, so one frame has to pass before its state can be read. A
    // marker without clips, without that state or with a clip that is not playing gives 0.
    fibers.Frame();
    engine::ClipPlayer* clips = view->Current().milestones[static_cast<std::size_t>(marker)].clips;
    engine::ClipState* state = clips ? clips->State("MilestoneReached") : nullptr;
    return state && state->IsPlaying() ? state->Speed() : 0.0f;
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  events::EventStoryProgressWindowView* view = nullptr;
  Home home;
  fakes::Texts texts;
  NoBoxIcons icons;
  app::testing::FiberTestDouble fibers;
  GiftBubbles bubbles;
  events::EventStoryProgressWindowPainter painter{home.storage, home.config, texts, icons, &bubbles, &fibers};
};

// Each gift stands for its own milestone, also where the second stage repeats a progress
// value of the first: a tap on one still ahead sounds and shows that milestone's items.
TEST(StoryProgressWindow, AGiftTapShowsItsOwnMilestonesItemsOnlyWhileItIsAhead) {
  StoryWindow w(Record(R"([{"_stage": 1, "_rewards": [)" + Milestone(3, "story_chest_wood", 100) +
                       R"(]}, {"_stage": 2, "_rewards": [)" + Milestone(3, "story_chest_gold", 500) + "," +
                       Milestone(5, "story_chest_gold", 700) + "]}]"));
  // Progress 2 lies below all three milestones, so each tap shows its own items. Gifts are
  // numbered across the stages: gift 0 is the first stage's, gifts 1 and 2 the second's. Looking
  // them up by progress alone would mix up the two at 3.
  w.home.storage.SetStage(1);
  w.home.storage.SetProgress(2);
  w.painter.Paint(*w.view);
  TapSounds sounds;
  for (int gift : {0, 1, 2}) w.painter.GiftClick(*w.view, gift, sounds);
  EXPECT_EQ(w.bubbles.coins, (std::vector<int>{100, 500, 700}));
  // At 4 both milestones at 3 are reached and only the one at 5 is ahead. Three more taps
  // therefore add one bubble of 700 and one sound, four of each in all.
  w.home.storage.SetProgress(4);
  w.painter.Paint(*w.view);
  for (int gift : {0, 1, 2}) w.painter.GiftClick(*w.view, gift, sounds);
  EXPECT_EQ(w.bubbles.coins, (std::vector<int>{100, 500, 700, 700})) << "gifts reached do nothing";
  EXPECT_EQ(sounds.played, std::vector<contracts::ECommonAudio>(4, contracts::ECommonAudio::TAP));
}

TEST(StoryProgressWindow, TheHostsPosturesFollowTheStageAndItsFirstMilestone) {
  StoryWindow w;
  // In stage 0 the first posture stands until the first milestone is passed and the second one
  // after it. In stage 1 all of that stage's postures are on together.
  w.Paint(0, 0, 0);
  EXPECT_EQ(w.Postures(), (std::vector<bool>{true, false}));
  w.Paint(0, 1, 1);
  EXPECT_EQ(w.Postures(), (std::vector<bool>{false, true}));
  w.Paint(1, 0, -1);
  EXPECT_EQ(w.Postures(), std::vector<bool>(w.view->Current().redorevPostures.size(), true));
  // With an empty list the comparison above would hold without showing anything.
  EXPECT_FALSE(w.view->Current().redorevPostures.empty());
}

TEST(StoryProgressWindow, AMarkerReachedSinceTheLastWindowPlaysOnceAndLaterWindowsShowItDone) {
  struct Case {
    int lastSeen;
    float speed;  // 0: not played
  };
  // The window is painted at index 1 each time. Last seen 0 means newly reached and plays at speed
  // 1, last seen 1 plays at 999 and so stands at its end almost at once, and last seen 2 plays
  // nothing.
  for (const Case& c : {Case{0, 1.0f}, Case{1, 999.0f}, Case{2, 0.0f}}) {
    SCOPED_TRACE(c.lastSeen);
    // A fresh window for each case, because painting stores the current index as the last seen one
    // and would spoil the next case.
    StoryWindow w;
    w.Paint(0, 1, c.lastSeen);
    EXPECT_EQ(w.MarkerSpeed(1), c.speed);
    EXPECT_EQ(w.home.storage.LastSeenProgress(), 1);
    EXPECT_TRUE(w.view->Current().milestones[1].object->ActiveSelf());
    EXPECT_FALSE(w.view->Current().milestones[2].object->ActiveSelf());
  }
}

// The scale: segments before the arrow's full, its own up to the progress made, the
// arrow beside the segment's first mark raised by that part of its height.
TEST(StoryProgressWindow, TheScaleFillsItsSegmentsToTheProgressAndPointsTheArrowThere) {
  StoryWindow w;
  auto& scale = w.view->ScaleBar();
  auto shown = [&scale](std::size_t object) {
    std::vector<bool> on;
    for (auto* mark : scale.ScaleObjects()[object]._scales) on.push_back(mark->ActiveSelf());
    return on;
  };
  // The marks sit in slots, and it is the slot, the mark's parent, whose height on the scale
  // counts.
  auto slotY = [&scale](std::size_t object, std::size_t mark) {
    return scale.ScaleObjects()[object]
        ._scales[mark]
        ->Parent()
        ->GetComponent<engine::RectTransform>()
        ->AnchoredPosition()
        .y;
  };
  ASSERT_EQ(scale.ScaleObjects().size(), 3u);
  const std::size_t marks = scale.ScaleObjects()[2]._scales.size();
  ASSERT_GE(marks, 3u);
  const float first = slotY(2, 0);
  // The height of a segment is the distance from its first slot to its last, and both the marks
  // and the arrow are measured against it.
  const float height = slotY(2, marks - 1) - first;
  ASSERT_GT(height, 0.0f);

  // Segment 2 at half its height with the number 7: segments 0 and 1 are full, and in segment 2 a
  // mark is on if its slot lies no higher than half way.
  scale.SetupScaleBar(2, 0.5f, 7);
  for (std::size_t object : {0u, 1u}) EXPECT_EQ(shown(object), std::vector<bool>(shown(object).size(), true));
  for (std::size_t j = 0; j < marks; ++j) EXPECT_EQ(shown(2)[j], slotY(2, j) - first <= height * 0.5f) << j;
  EXPECT_FLOAT_EQ(
      scale.Arrow().AnchoredPosition().x,
      scale.ScaleObjects()[2]._scales[0]->Parent()->GetComponent<engine::RectTransform>()->AnchoredPosition().x -
          events::EventStoryProgressScaleBarView::ArrowDisplacementX);
  EXPECT_FLOAT_EQ(scale.Arrow().AnchoredPosition().y, first + height * 0.5f);
  EXPECT_EQ(scale.ArrowText(), "7");

  // No progress: only the first segment's first mark, no number.
  scale.SetupScaleBar(0, 0.0f, 0);
  std::vector<bool> firstOnly(shown(0).size(), false);
  firstOnly[0] = true;
  EXPECT_EQ(shown(0), firstOnly);
  EXPECT_EQ(shown(1), std::vector<bool>(shown(1).size(), false));
  EXPECT_EQ(scale.ArrowText(), "");

  // A segment past the scale turns every mark on and leaves the arrow where it was.
  const auto arrow = scale.Arrow().AnchoredPosition();
  // There are three segments, so index 3 is one past the end. The number 9 is not written either;
  // the arrow's text stays empty from the call before.
  scale.SetupScaleBar(3, 0.5f, 9);
  for (std::size_t object : {0u, 1u, 2u}) EXPECT_EQ(shown(object), std::vector<bool>(shown(object).size(), true));
  EXPECT_FLOAT_EQ(scale.Arrow().AnchoredPosition().y, arrow.y);
  EXPECT_EQ(scale.ArrowText(), "");
}

// The painted window puts the run's segment on its scale: the second stage's after the
// first stage's three.
TEST(StoryProgressWindow, ThePaintedScaleStandsAtTheRunsSegment) {
  StoryWindow w;
  w.Paint(1, 0, 0);
  // Asked for after painting, because the stage decides which scale is shown: six segments here,
  // against the three in stage 0.
  auto& scale = w.view->ScaleBar();
  ASSERT_EQ(scale.ScaleObjects().size(), 6u);
  for (std::size_t object = 0; object < 6; ++object)
    EXPECT_EQ(scale.ScaleObjects()[object]._scales.front()->ActiveSelf(), object <= 3) << object;
  // The arrow carries the total progress of the run, 9 as set by Paint, not the count within the
  // stage.
  EXPECT_EQ(scale.ArrowText(), "9");
}

}  // namespace story_progress_test
