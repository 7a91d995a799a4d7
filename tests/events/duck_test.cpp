// The duck event: its configuration and checks, the streak rules, the launch step at home,
// the level's outcome counted into the streak, the bonus spawn at a level's start, the
// display models, the notifications and the analytics parameters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/seed_random.h"
#include "app/time_texts.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/reward_fakes.h"
#include "board/goals/level_reward.h"
#include "board/sequences/level_finish.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/load_result.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass_test_support.h"
#include "events/duck/analytics/duck_analytics.h"
#include "events/duck/debug/duck_debug.h"
#include "events/duck/home/duck_home.h"
#include "events/duck/level/duck_level.h"
#include "events/duck/model/duck_boosters.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_notifications.h"
#include "events/duck/model/duck_storage.h"
#include "events/duck/presentation/duck_views.h"
#include "fakes/log_capture.h"
#include "fakes/storage_transactions.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace duck_test {

using engine::DateTime;
using events::EEventDuckBonusType;
using events::EventDuckConfigData;
using ui::EWindowType;

// Gives one group, an array of three conditions that must hold together: the two entries with
// Condition 8 carry the start and end dates, the last one the player level. Callers add the outer
// brackets, so several groups can be joined with commas into one list.
std::string Window(const std::string& start, const std::string& end, int level = 6) {
  return R"([{"Condition": 8, "Comparer": 1, "String": ")" + start +
         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end +
         R"("}, {"Condition": 2, "Comparer": 1, "Value0": )" + std::to_string(level) + "}]";
}

// The test clock stands at 12/29/2026 12:00: this window runs.
const std::string kRunning = "[" + Window("12/28/2026 10:00", "01/04/2027 10:00") + "]";

// Steps 1 to 4: a rocket; a rocket and a bomb; two rockets, a bomb and 2 moves; and a
// rainbow with 3 moves besides.
const std::string kStreaks = R"([
  {"StreakIndex": 1, "Bonuses": [{"Bonus": 2, "Amount": 1}]},
  {"StreakIndex": 2, "Bonuses": [{"Bonus": 2, "Amount": 1}, {"Bonus": 1, "Amount": 1}]},
  {"StreakIndex": 3, "Bonuses": [{"Bonus": 2, "Amount": 2}, {"Bonus": 1, "Amount": 1}, {"Bonus": 3, "Amount": 2}]},
  {"StreakIndex": 4, "Bonuses": [{"Bonus": 4, "Amount": 1}, {"Bonus": 3, "Amount": 3}, {"Bonus": 3, "Amount": 5}]}])";

// The groups and the streak table are pasted in as raw JSON, so they must be complete arrays.
// Arguments go by position: Record(kRunning, 3, 2) asks for three wins per step and takes two
// steps per loss, with the default date trigger and table.
std::string Record(const std::string& groups = kRunning, int wins = 1, int regress = 1, int triggerDate = 1,
                   const std::string& streaks = kStreaks) {
  return R"({"EventTimeH": 72, "StartDuckPosition": 0, "TriggerDate": )" + std::to_string(triggerDate) +
         R"(, "RequiredWinsForStreakProgress": )" + std::to_string(wins) + R"(, "StreakRegressPerFail": )" +
         std::to_string(regress) + R"(, "SpawnAnimationDuration": 1.5, "RewardStreaks": )" + streaks +
         R"(, "_conditionDatas": )" + groups + "}";
}

EventDuckConfigData Read(const std::string& text) {
  EventDuckConfigData data;
  const auto read = events::ReadConfig(text, data);
  EXPECT_TRUE(read) << (read ? "" : read.Error().Text());
  return data;
}

// Answers at once, as the sprites built with the game are, unless told to hold the answers.
class DuckSprites : public contracts::IFetchablesAtlasedController {
 public:
  // The request is noted before it is answered, so `loads` is complete even while answers are
  // held. The answer is a path made from both names: {"board", "bomb_big"} gives
  // sprites/board/bomb_big. A held answer copies the callback and the path, and keeps its place in
  // load order, so a test can release answers by index and out of turn.
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    loads.push_back(reference);
    const std::string sprite = "sprites/" + reference.AtlasName + "/" + reference.SpriteName;
    if (hold)
      held.push_back([onLoaded, sprite] { onLoaded(sprite); });
    else
      onLoaded(sprite);
  }
  // Notes the release and leaves `held` alone, so an answer can still arrive after its sprite was
  // let go; the view tests rely on that.
  void Unload(const contracts::AssetReferenceAtlasedSprite& reference) override { unloads.push_back(reference); }
  std::vector<contracts::AssetReferenceAtlasedSprite> loads, unloads;
  std::vector<std::function<void()>> held;
  bool hold = false;
};

// A window stack one window deep: every way of opening and closing ends in SwitchTo, which notes
// the window and tells the listeners at once, inside the call.
class Windows : public ui::IUiController {
 public:
  EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(EWindowType w) override { OpenSingle(w); }
  void OpenSingle(EWindowType w) override { SwitchTo(w); }
  void OpenReplace(EWindowType w) override { OpenSingle(w); }
  // Going back is a switch to MainWindow and is noted like any other, so a window opened and
  // closed again leaves two entries in `opened`.
  void BackOnce() override { SwitchTo(EWindowType::MainWindow); }
  void BackFull() override { SwitchTo(EWindowType::MainWindow); }
  void SetState(ui::EPanelType panel, bool state) override { panels.push_back({panel, state}); }
  std::vector<std::pair<ui::EPanelType, bool>> panels;
  // `current` changes before the listeners are called, so one that asks for Current during the
  // call already sees the new window. The listeners are plain pointers that this class does not
  // own; each must live as long as windows are switched.
  void SwitchTo(EWindowType to) {
    opened.push_back(to);
    const EWindowType from = current;
    current = to;
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(to, from);
  }
  std::vector<ui::IAfterWindowSwitchListener*> listeners;
  std::vector<EWindowType> opened;
  EWindowType current = EWindowType::MainWindow;
};

class Analytics : public contracts::IAnalyticsMediator {
 public:
  using contracts::IAnalyticsWrapper::ReportEvent;
  // Keeps each report in the order it was made, which lets tests read them by index. Overriding
  // one overload hides others of that name in the base, hence the using-declaration above.
  void ReportEvent(const std::string& name, const contracts::AnalyticsParameters& parameters) override {
    events.emplace_back(name, parameters);
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

// Writes a fixed level id and leaves the name and cohort out, so the keys the duck's own helper
// adds stand apart.
class Common : public contracts::ICommonAnalyticsHelper {
 public:
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters&) override {}
  void WritePlayerCohort(contracts::AnalyticsParameters&) override {}
};

// The saved side, the project's controller and the home launch step over them.
struct Duck {
  // The initializers hand out references to members, so the declaration order below matters: the
  // storage, clock and database come before the configuration, and that before the controller, the
  // analytics and the launcher.
  explicit Duck(const std::string& record = Record(), int level = 10)
      : config(database, parser, clock, storage, progress, nullptr),
        controller(config, storage, progress, debug, clock, transactions),
        analytics(mediator, common, storage, controller, {}),
        launcher(controller, config, storage, windows, clock, fibers, conditions, analytics) {
    progress.SetLevel(level);
    // The record must be in the database before Initialize, which reads it from there; the level
    // is set earlier for the same reason, so nothing sees a half-prepared player.
    database.texts[config::EConfigType::EventDuck] = record;
    config.Initialize();
    // Without this the launcher would not learn that its window was closed, and its step would not
    // come to an end.
    windows.listeners = {&launcher};
    launcher.OnDone.Subscribe([this] { ++done; }).Detach();
  }

  // The launch step, with the window it opened closed again.
  void Launch() {
    // Going back only when a window was opened keeps `opened` free of an extra MainWindow entry,
    // which the launches that open nothing are checked for. The frame afterwards lets waiting
    // fibers go on.
    launcher.Launch();
    if (windows.current != EWindowType::MainWindow) windows.BackOnce();
    fibers.Frame();
  }
  // A run started now, with the saved streak at `streak`.
  void Running(int streak) {
    // The streak is written after the start, so the start cannot overwrite it. A failed ASSERT
    // leaves only this helper, not the test that called it: the failure is reported, and the test
    // goes on with the streak unset.
    ASSERT_TRUE(controller.TryStartNewEvent(false, false));
    storage.SetStreakProgress(streak);
  }

  bp_testing::Clock clock;
  bp_testing::DateConditions conditions{clock};
  bp_testing::TextConfigDatabase database;
  app::TimeParser parser;
  fakes::CountingTransactions transactions;
  storage::PlayerProgressStorage progress;
  storage::DebugConsoleStorage debug;
  events::EventDuckStateStorage storage;
  events::EventDuckConfigProvider config;
  events::EventDuckController controller;
  Analytics mediator;
  Common common;
  events::EventDuckAnalyticsHelper analytics;
  app::testing::FiberTestDouble fibers;
  Windows windows;
  events::EventDuckLauncher launcher;
  // How many times the launch step has reported its end; a step that never ends, or ends twice,
  // shows here.
  int done = 0;
};

// ---- configuration ----

TEST(DuckConfig, TheShippedRecordHoldsTogetherAndRunsEveryWeekThroughTheEndOf2030) {
  const auto text = engine::ReadTextFile(DINER_CONTENT_DIR "/config/defaults/EventDuck.json");
  ASSERT_TRUE(text) << text.Error().Text();
  Duck duck(*text);
  EXPECT_EQ(duck.config.GetRequiredPlayerLevel(), 6);
  EXPECT_GT(duck.config.MaxStreakProgress(), 0);
  // Steps of three days fall into every week at least twice. The clock moves under one provider
  // without a new Initialize, so the window has to be worked out from the clock at each call.
  for (DateTime day(2026, 12, 31, 0, 0); day < DateTime(2031, 1, 1); day = day.AddDays(3)) {
    duck.clock.now = day;
    EXPECT_GT(duck.config.GetFinishDate(), day) << day.Ticks();
  }
}

TEST(DuckConfig, TheCurrentWindowIsTheLastStartedBeforeTheFirstStillAhead) {
  // With the clock at 12/29 the first and third windows have both started and the second has not.
  // The search follows the order of the list and stops at the one still ahead, so the first wins
  // although the third started later, on 12/25.
  const std::string groups = "[" + Window("12/20/2026 10:00", "12/30/2026 10:00") + "," +
                             Window("01/10/2027 10:00", "01/20/2027 10:00") + "," +
                             Window("12/25/2026 10:00", "12/31/2026 10:00") + "]";
  Duck duck(Record(groups));
  // The id is the start text and the end text joined with nothing between them, exactly as the
  // record spells them; a date written in another form would make another id.
  EXPECT_EQ(duck.config.GetEventDateId(), "12/20/2026 10:0012/30/2026 10:00");
  EXPECT_EQ(duck.config.GetFinishDate(), DateTime(2026, 12, 30, 10, 0));
  EXPECT_EQ(duck.config.GetNextStartDateFromConfig(), DateTime(2027, 1, 10, 10, 0));
  // No window started yet: now, the minimum date, "FirstStart".
  duck.clock.now = DateTime(2026, 12, 1, 0, 0);
  // The clock goes back before all three starts, and the same provider answers without taking the
  // record again.
  EXPECT_EQ(duck.config.GetStartDate(), duck.clock.now);
  EXPECT_EQ(duck.config.GetFinishDate(), DateTime::MinValue);
  EXPECT_EQ(duck.config.GetEventDateId(), "FirstStart");
}

TEST(DuckConfig, TheRunIdTakesTheConfigurationAgainWhileTheRecordHasNoStartRules) {
  // The constructor has already taken the configuration once, before the subscription below, so
  // `taken` counts only what the id lookups cause.
  Duck duck(Record("[]"));
  int taken = 0;
  duck.config.OnInitialized.Subscribe([&] { ++taken; }).Detach();
  // Asking for the id has a side effect here: with no groups the provider takes the configuration
  // again and raises OnInitialized, once per call.
  EXPECT_EQ(duck.config.GetEventDateId(), "FirstStart");
  EXPECT_EQ(taken, 1);
  // Only the text in the database changes; no Initialize is called, so the new id can come only
  // from the lookup that takes the record again.
  duck.database.texts[config::EConfigType::EventDuck] =
      Record("[" + Window("12/20/2026 10:00", "12/30/2026 10:00") + "]");
  EXPECT_EQ(duck.config.GetEventDateId(), "12/20/2026 10:0012/30/2026 10:00");
  EXPECT_EQ(taken, 2);
  duck.database.texts[config::EConfigType::EventDuck] = Record("[]");
  EXPECT_EQ(duck.config.GetEventDateId(), "12/20/2026 10:0012/30/2026 10:00") << "a record with rules is kept";
  EXPECT_EQ(taken, 2);
}

TEST(DuckConfig, BonusesMovesAndTheCeilingComeFromTheStreakTable) {
  Duck duck;
  EXPECT_EQ(duck.config.MaxStreakProgress(), 4);
  // The size counts the entries of the step, not their amounts: a rocket and a bomb.
  EXPECT_EQ(duck.config.GetBonuses(2).size(), 2u);
  // Both ends of the table answer with an empty list instead of failing: step 0, where a streak
  // begins, and step 7, beyond the last one.
  EXPECT_TRUE(duck.config.GetBonuses(0).empty());
  EXPECT_TRUE(duck.config.GetBonuses(7).empty());
  EXPECT_EQ(duck.config.GetMoves(3), 2);
  // Two Moves bonuses: the first one's amount.
  EXPECT_EQ(duck.config.GetMoves(4), 3);
  // Step 1 holds a rocket and no Moves entry, so the sum of moves is 0.
  EXPECT_EQ(duck.config.GetMoves(1), 0);
}

// Only a missing record keeps the defaults: a table out of order, an entry without its
// index or amount, a negative amount or a window that ends before it starts is taken as
// it reads, and the run the player is in goes on counting.
TEST(DuckConfig, OddRecordsAreTakenAsTheyReadAndTheRunGoesOn) {
  struct Case {
    const char* what;
    std::string record;
    int ceiling;  // MaxStreakProgress
    int moves;    // GetMoves(1)
  };
  // Step 2 comes first, yet the ceiling is 2 and GetMoves(1) gives 4: a step is found by its index
  // and not by its place, and the ceiling is the highest index rather than the last.
  const std::string unordered =
      R"([{"StreakIndex": 2, "Bonuses": []}, {"StreakIndex": 1, "Bonuses": [{"Bonus": 3, "Amount": 4}]}])";
  // The entry without an index does not pass for step 1: its single move is not found there, and
  // GetMoves(1) gives 0.
  const std::string noIndex = R"([{"Bonuses": [{"Bonus": 3, "Amount": 1}]}, {"StreakIndex": 1, "Bonuses": []}])";
  const std::string noAmount = R"([{"StreakIndex": 1, "Bonuses": [{"Bonus": 3}]}])";
  const std::string negative = R"([{"StreakIndex": 1, "Bonuses": [{"Bonus": 3, "Amount": -2}]}])";
  // The negative indexes show that the ceiling is the plain maximum, -1 out of -3 and -1, with no
  // floor at 0. The last case keeps the default table, hence its ceiling of 4 and the 0 moves of
  // step 1.
  const std::vector<Case> cases = {
      {"steps out of order", Record(kRunning, 1, 1, 1, unordered), 2, 4},
      {"a step without its index", Record(kRunning, 1, 1, 1, noIndex), 1, 0},
      {"a bonus without its amount", Record(kRunning, 1, 1, 1, noAmount), 1, 0},
      {"a negative amount", Record(kRunning, 1, 1, 1, negative), 1, -2},
      {"only negative indexes",
       Record(kRunning, 1, 1, 1, R"([{"StreakIndex": -3, "Bonuses": []}, {"StreakIndex": -1, "Bonuses": []}])"), -1, 0},
      {"a window that ends before it starts", Record("[" + Window("12/28/2026 10:00", "12/27/2026 10:00") + "]"), 4, 0},
  };
  for (const auto& c : cases) {
    // Has to stand before the Duck, because the record is read in the Duck's constructor and an
    // error logged there would otherwise be missed.
    fakes::LogCapture errors(engine::LogLevel::Error);
    Duck duck(c.record);
    EXPECT_TRUE(errors.lines.empty()) << c.what;
    EXPECT_EQ(duck.config.MaxStreakProgress(), c.ceiling) << c.what;
    EXPECT_EQ(duck.config.GetMoves(1), c.moves) << c.what;
    // A player in the middle of a run: a loss counts.
    duck.storage.SetFirstStartCount(1);
    // The run is written into the storage by hand, so it depends on neither the windows nor the
    // table of the odd record. A streak of 3 lies above the ceiling in five of the cases, and a
    // loss still takes off just one step: it is not first cut down to the ceiling.
    duck.storage.SetStreakProgress(3);
    duck.storage.SetEventFinishTime(duck.clock.now.AddHours(5));
    duck.storage.SetIsPausedDefeat(true);
    duck.controller.HandleLevelDefeat();
    EXPECT_EQ(duck.storage.StreakProgress(), 2) << c.what;
    // A counted loss also clears the reserve; were it left set, the same loss would count again
    // when the configuration is next taken.
    EXPECT_FALSE(duck.storage.IsPausedDefeat()) << c.what;
    EXPECT_GT(duck.controller.GetRemainingTime(), 0.0f) << c.what;
  }
}

TEST(DuckStorage, ASetterOfTheSameValueSavesNothingAndTheRecordReadsBack) {
  events::EventDuckStateStorage storage;
  int saved = 0;
  storage.OnDataChanged.Subscribe([&] { ++saved; }).Detach();
  // 0 is what a new storage already holds, so this call must not raise OnDataChanged; the three
  // setters further down each change a value and raise it once.
  storage.SetStreakProgress(0);
  EXPECT_EQ(saved, 0);
  EXPECT_FALSE(storage.IsFirstStarted());
  storage.SetStreakProgress(2);
  storage.SetFirstStartCount(1);
  storage.SetEventDateId("x");
  EXPECT_EQ(saved, 3);
  EXPECT_TRUE(storage.IsFirstStarted());
  events::EventDuckStateStorageData back;
  ASSERT_TRUE(events::ReadRecord(events::WriteRecord(storage.Data()), back));
  EXPECT_EQ(back, storage.Data());
  // rfind from position 0 can match only at the very start, which makes this a test of the prefix.
  // It fixes the order and spelling of the first keys of the saved record.
  EXPECT_EQ(events::WriteRecord(storage.Data()).rfind(R"({"FirstStartCount":1,"VictoryLevelCount":0,)", 0), 0u);
}

// ---- streak rules ----

TEST(DuckController, WinsRaiseTheStreakStepByStepUpToItsCeiling) {
  struct Case {
    int required, start, wins;
    int streak, count;
    bool reached;
  };
  // The columns are wins required, streak before, wins played, then streak after, partial wins
  // left and whether a step was reached. With 3 required, two wins leave the streak at 2 and the
  // count at 2; the third makes the streak 3 and sets the count back to 0.
  const std::vector<Case> cases = {
      {3, 2, 2, 2, 2, false},  // two of three wins: the step waits
      {3, 2, 3, 3, 0, true},   // the third makes it
      {0, 1, 1, 2, 0, true},   // 0 acts as 1
      {-2, 1, 2, 3, 0, true},  // so does a negative value
      {1, 4, 1, 4, 0, false},  // at the ceiling the win is used up
  };
  for (const auto& c : cases) {
    Duck duck(Record(kRunning, c.required));
    duck.Running(c.start);
    for (int i = 0; i < c.wins; ++i) duck.controller.HandleLevelVictory();
    EXPECT_EQ(duck.storage.StreakProgress(), c.streak) << c.required << " " << c.start;
    EXPECT_EQ(duck.storage.VictoryLevelCount(), c.count) << c.required << " " << c.start;
    EXPECT_EQ(duck.controller.NextStrikeProgressReached(), c.reached) << c.required << " " << c.start;
    if (c.reached) {
      // The previous value is the one before the last step, not before the series: in the case of
      // -2 the streak goes 1, 2, 3 and the previous one is 2.
      EXPECT_EQ(duck.controller.PreviousStreakProgress(), c.streak - 1);
    }
  }
}

TEST(DuckController, ALossLowersTheStreakAndClearsThePartialWins) {
  struct Case {
    int regress, start, after;
  };
  // Regress, streak before, streak after: 3 - 1 gives 2; 1 - 2 would be -1 and stops at 0; a
  // negative regress drops the whole streak, 4 to 0; and a regress of 0 keeps it at 2.
  for (const auto& c : std::vector<Case>{{1, 3, 2}, {2, 1, 0}, {-1, 4, 0}, {0, 2, 2}}) {
    // Three wins per step, so that the single victory below stays a partial one and the loss has
    // something to clear.
    Duck duck(Record(kRunning, 3, c.regress));
    duck.Running(c.start);
    duck.controller.HandleLevelVictory();
    // Asked before the loss: the prediction must agree with what the loss then does, and must not
    // change the streak itself, or the loss would start from a lower one.
    EXPECT_EQ(duck.controller.PredictStreakProgressOnFail(), c.after);
    duck.controller.HandleLevelDefeat();
    EXPECT_EQ(duck.storage.StreakProgress(), c.after) << c.regress << " " << c.start;
    EXPECT_EQ(duck.storage.CoreReservedStreakProgress(), c.after);
    EXPECT_EQ(duck.storage.VictoryLevelCount(), 0);
    EXPECT_FALSE(duck.controller.NextStrikeProgressReached());
  }
}

TEST(DuckController, OverTimeOrBelowTheLevelNothingCountsAndNoStreakShows) {
  Duck duck;
  duck.Running(2);
  // The clock stands exactly at the end, not past it: the run counts as over from that moment on.
  duck.clock.now = duck.storage.EventFinishTime();
  duck.controller.HandleLevelVictory();
  duck.controller.HandleLevelDefeat();
  EXPECT_EQ(duck.storage.StreakProgress(), 2);
  // The saved streak is still 2; it is the controller that answers 0 once the time is up. Code
  // that shows a streak has to ask the controller and not the storage.
  EXPECT_EQ(duck.controller.StreakProgress(), 0);
  EXPECT_EQ(duck.controller.GetRemainingTime(), 0.0f);
  EXPECT_EQ(duck.controller.GetTimeToFinish(), 0);

  // Below the level: the first run still shows its streak, a later one does not; neither counts.
  Duck low(Record(), 3);
  // Starting goes through at level 3 although the record asks for 6: TryStartNewEvent does not
  // look at the level, and the gate applies when results are counted and streaks are shown.
  low.Running(2);
  EXPECT_EQ(low.controller.StreakProgress(), 2);
  low.controller.HandleLevelVictory();
  EXPECT_EQ(low.storage.StreakProgress(), 2);
  // A start count of 2 makes this a later run, for which the level gate hides the streak as well.
  low.storage.SetFirstStartCount(2);
  EXPECT_EQ(low.controller.StreakProgress(), 0);
  // The console's flag lifts the gate.
  low.debug.SetIsIgnoreEventDuckLevelCondition(true);
  EXPECT_EQ(low.controller.StreakProgress(), 2);
  EXPECT_GT(low.controller.GetRemainingTime(), 0.0f);
}

TEST(DuckController, ARunStartsOncePerWindowAndTheFirstLastsItsHours) {
  Duck duck;
  ASSERT_TRUE(duck.controller.TryStartNewEvent(false, false));
  // A plain start takes its end from the dated window, 01/04/2027 10:00, and not from the record's
  // 72 hours.
  EXPECT_EQ(duck.storage.EventFinishTime(), DateTime(2027, 1, 4, 10, 0));
  EXPECT_EQ(duck.storage.FirstStartCount(), 1);
  EXPECT_TRUE(duck.storage.IsRunning());
  // The whole record is compared, so a refused start must leave every saved field as it was, not
  // only the end and the count.
  const auto before = duck.storage.Data();
  EXPECT_FALSE(duck.controller.TryStartNewEvent(false, false));
  EXPECT_EQ(duck.storage.Data(), before);
  // A custom first start lasts EventTimeH hours even with dated windows.
  Duck first;
  ASSERT_TRUE(first.controller.TryStartNewEvent(false, true));
  // From 12/29 12:00 the 72 hours end on 01/01 at 12:00, well before the window closes on 01/04.
  EXPECT_EQ(first.storage.EventFinishTime(), first.clock.now.AddHours(72));
}

TEST(DuckController, ALossInReserveCountsOnceWhenTheConfigurationIsTaken) {
  Duck duck;
  duck.Running(3);
  // The flag stands for a loss that was set aside while the game was in the background and has not
  // been counted yet.
  duck.storage.SetIsPausedDefeat(true);
  // The next start of the game: a new controller over the saved record.
  events::EventDuckController restarted(duck.config, duck.storage, duck.progress, duck.debug, duck.clock,
                                        duck.transactions);
  // Taking the configuration is what settles the reserve: 3 becomes 2 and the flag is cleared.
  // Because it is cleared, taking the configuration once more below leaves the streak at 2.
  duck.config.Initialize();
  EXPECT_EQ(duck.storage.StreakProgress(), 2);
  EXPECT_FALSE(duck.storage.IsPausedDefeat());
  duck.config.Initialize();
  EXPECT_EQ(duck.storage.StreakProgress(), 2);
  // With no time left the reserve is dropped without a change of streak.
  duck.storage.SetIsPausedDefeat(true);
  // One hour past the end: the flag must still be cleared, or it would be charged to the next run.
  duck.clock.now = duck.storage.EventFinishTime().AddHours(1);
  events::EventDuckController late(duck.config, duck.storage, duck.progress, duck.debug, duck.clock, duck.transactions);
  duck.config.Initialize();
  EXPECT_FALSE(duck.storage.IsPausedDefeat());
  EXPECT_EQ(duck.storage.StreakProgress(), 2);
}

// ---- launch step ----

TEST(DuckLauncher, AFirstRunStartsItsHoursReportsTheStartAndOpensTheWindowOnceADay) {
  Duck duck;
  duck.Launch();
  EXPECT_EQ(duck.storage.FirstStartCount(), 1);
  EXPECT_EQ(duck.storage.EventFinishTime(), duck.clock.now.AddHours(72));
  // Two entries for one window: the launcher's DuckEvent, and the MainWindow that Launch goes back
  // to.
  ASSERT_EQ(duck.windows.opened.size(), 2u);
  EXPECT_EQ(duck.windows.opened[0], EWindowType::DuckEvent);
  EXPECT_EQ(duck.done, 1);
  ASSERT_GE(duck.mediator.events.size(), 2u);
  // The start is reported before the window's opening, so the order of the two is part of what is
  // checked. std::get throws when the parameter was written with another type, which fails the
  // test as well.
  EXPECT_EQ(std::get<std::string>(duck.mediator.events[0].second.at("Action")), "Start");
  EXPECT_EQ(std::get<std::string>(duck.mediator.events[1].second.at("ShowWindowOpen")), "auto");
  // A run in progress: nothing starts, no window the same day.
  duck.Launch();
  // Still the two entries of the first launch, while `done` goes on to 2: the step has to end even
  // when it has nothing to do.
  EXPECT_EQ(duck.windows.opened.size(), 2u);
  EXPECT_EQ(duck.done, 2);
}

TEST(DuckLauncher, ARunOverEndsAndTheNextLaunchStartsTheNewWindowsRun) {
  Duck duck;
  // A start count of 1 makes the coming run a later one, so it ends with the window and not after
  // 72 hours.
  duck.storage.SetFirstStartCount(1);
  duck.storage.SetEventDateId("old");
  duck.storage.SetIsRunning(true);
  duck.storage.SetEventFinishTime(DateTime(2026, 12, 28, 0, 0));
  // This launch only closes the old run, whose end lies a day and a half back. The new one waits
  // for the second launch, so the two never happen in one step.
  duck.Launch();
  EXPECT_FALSE(duck.storage.IsRunning());
  EXPECT_EQ(std::get<std::string>(duck.mediator.events.back().second.at("Action")), "Timeout");
  // The run ended 36 hours ago, yet the report says 0 and not a negative time.
  EXPECT_EQ(std::get<std::int64_t>(duck.mediator.events.back().second.at("Timer")), 0);
  // Ending a run leaves its id in place; that it differs from the current window's id is visible
  // to the next launch.
  EXPECT_EQ(duck.storage.EventDateId(), "old");
  duck.Launch();
  EXPECT_TRUE(duck.storage.IsRunning());
  EXPECT_EQ(duck.storage.EventFinishTime(), DateTime(2027, 1, 4, 10, 0));
}

TEST(DuckLauncher, AnOldSaveCountsAsStartedTwiceAndAHardFinishStopsTheRunAtOnce) {
  Duck duck;
  // A saved start time with a start count still at 0 is what marks the old save. It is first
  // counted as 2, so the run that begins now is no longer a first one and takes the window's end.
  duck.storage.SetEventStartTime(DateTime(2026, 1, 1, 0, 0));
  duck.Launch();
  EXPECT_EQ(duck.storage.FirstStartCount(), 3);  // 2, then the run it started
  EXPECT_EQ(duck.storage.EventFinishTime(), DateTime(2027, 1, 4, 10, 0));

  // The dates are those of a window that runs at the test clock; where Window would put the player
  // level there is an entry with Condition 37, and that is what stops the run.
  const std::string hard = R"([[{"Condition": 8, "Comparer": 1, "String": "12/28/2026 10:00"},
      {"Condition": 8, "Comparer": 0, "String": "01/04/2027 10:00"}, {"Condition": 37, "Value0": 1}]])";
  Duck stopped(Record(hard));
  stopped.storage.SetFirstStartCount(1);
  stopped.Launch();
  EXPECT_FALSE(stopped.storage.IsRunning());
  // The end is pulled back to the present moment, so no time remains for anything that reads the
  // saved end afterwards.
  EXPECT_EQ(stopped.storage.EventFinishTime(), stopped.clock.now);
  EXPECT_TRUE(stopped.windows.opened.empty());
  EXPECT_EQ(stopped.done, 1);
}

TEST(DuckLauncher, TheWindowsDayTurnsAtNoon) {
  struct Case {
    DateTime opened, now;
    bool again;
  };
  // 11:30 and 12:30 share a calendar date but lie on either side of noon, so the window may open
  // again; 13:00 and 18:00 lie on the same side and it may not.
  for (const auto& c : std::vector<Case>{{DateTime(2026, 12, 29, 11, 30), DateTime(2026, 12, 29, 12, 30), true},
                                         {DateTime(2026, 12, 29, 13, 0), DateTime(2026, 12, 29, 18, 0), false}}) {
    EXPECT_EQ(events::EventDuckLauncher::DayNumber(c.opened) != events::EventDuckLauncher::DayNumber(c.now), c.again);
  }
}

// ---- level ----

class LevelFinish : public board::ILevelFinishController {
 public:
  bool WillFailOnQuitNow() const override { return false; }
  void AskQuit() override {}
};

// Its numbers play no part; it is here for OnWinRecorded, which the tests raise to stand for the
// moment the win is saved.
class CoinsReward : public board::ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 1; }
  std::int32_t GetCoins() const override { return 0; }
};

// One level with its own controller over the Duck's saved record, as the level has beside the home
// screen: the two controllers meet only in the storage. It holds references into the Duck and must
// not outlive it.
struct Level {
  explicit Level(Duck& duck)
      : d(duck),
        controller(duck.config, duck.storage, duck.progress, duck.debug, duck.clock, duck.transactions),
        handler(controller, finish, goals, duck.progress, victory, &coins),
        quit(goals, victory, duck.storage, duck.transactions) {}
  Duck& d;
  events::EventDuckController controller;
  LevelFinish finish;
  board::testing::FakeLevelGoalModel goals;
  board::testing::FakeVictoryController victory;
  CoinsReward coins;
  events::EventDuckLevelFinishHandler handler;
  // Works from the storage and not through the controller, so a quit follows its own rule instead
  // of the regress per loss.
  events::CoreEventDuckController quit;
};

TEST(DuckLevel, AWinCountsInTheWinsOwnChangeALossOnceAndAQuitBeforeAMoveNothing) {
  using board::ELevelFinishCondition;
  Duck duck;
  duck.Running(1);
  Level level(duck);
  level.goals.MakeMove();
  EXPECT_FALSE(duck.storage.IsPausedDefeat()) << "a move alone holds no loss in reserve";
  level.victory.state = board::EGameState::WON;
  // The win is announced twice, first as recorded and then as the level's finish; the streak goes
  // from 1 to 2 and not to 3, so the second announcement must find it already counted.
  level.coins.OnWinRecorded.Raise();
  level.finish.OnBeforeLevelFinish.Raise(ELevelFinishCondition::Success);
  EXPECT_EQ(duck.storage.StreakProgress(), 2);
  EXPECT_FALSE(duck.storage.IsPausedDefeat());

  struct Case {
    ELevelFinishCondition condition;
    int moves;
    int after;
  };
  // Each case starts from 2 steps. Both failures after a move take one off, a quit with no move
  // costs nothing, and neither does minimizing after a move.
  for (const auto& c : std::vector<Case>{{ELevelFinishCondition::MovesFail, 1, 1},
                                         {ELevelFinishCondition::QuitFail, 1, 1},
                                         {ELevelFinishCondition::Quit, 0, 2},
                                         {ELevelFinishCondition::Minimize, 1, 2}}) {
    duck.storage.SetStreakProgress(2);
    // A new level for each case, because a level counts its result once. Each has its own event
    // sources, so the levels still alive do not hear this one's finish.
    Level next(duck);
    for (int i = 0; i < c.moves; ++i) next.goals.MakeMove();
    next.finish.OnBeforeLevelFinish.Raise(c.condition);
    // The same finish raised again must change nothing: a loss counted twice would leave 0 instead
    // of 1.
    next.finish.OnBeforeLevelFinish.Raise(c.condition);
    EXPECT_EQ(duck.storage.StreakProgress(), c.after) << static_cast<int>(c.condition);
    // Clears whatever the case left in reserve, so the next one starts from the same saved state.
    duck.storage.SetIsPausedDefeat(false);
  }
}

TEST(DuckLevel, OnlyAPauseOfALevelUnderWayHoldsItsLossInReserveAndTheResumeDropsIt) {
  struct Case {
    const char* what;
    int playerLevel;
    int moves;
    bool won;
    std::vector<bool> pauses;  // OnApplicationPause in turn: true paused, false resumed
    bool reserved;
  };
  // Level 3 lies below the record's unlock level of 6, yet a pause after a move still holds the
  // loss in reserve; level 1 is the one that does not.
  for (const auto& c : std::vector<Case>{
           {"moves without a pause", 3, 2, false, {}, false},
           {"a pause after a move", 3, 1, false, {true}, true},
           {"a pause then the resume", 3, 1, false, {true, false}, false},
           {"a second pause after the resume", 3, 1, false, {true, false, true}, true},
           {"a pause before the first move", 3, 0, false, {true}, false},
           {"a pause on level 1", 1, 1, false, {true}, false},
           {"a pause after the level is won", 3, 1, true, {true}, false},
       }) {
    Duck duck(Record(), c.playerLevel);
    duck.Running(3);
    Level level(duck);
    for (int i = 0; i < c.moves; ++i) level.goals.MakeMove();
    // The state changes after the moves and before the pauses: the handler has to look at it when
    // the pause comes, not when the move was made.
    if (c.won) level.victory.state = board::EGameState::WON;
    for (const bool paused : c.pauses) level.handler.OnApplicationPause(paused);
    EXPECT_EQ(duck.storage.IsPausedDefeat(), c.reserved) << c.what;
    EXPECT_EQ(duck.storage.StreakProgress(), 3) << c.what << ": a reserve is counted only when the game next starts";
  }
}

TEST(DuckLevel, QuittingTheGameMidLevelLosesTheStreakAndAWonLevelKeepsIt) {
  Duck duck;
  duck.Running(3);
  Level level(duck);
  // No move has been made, so leaving costs nothing and the streak of 3 stands.
  level.quit.OnApplicationQuit();
  EXPECT_EQ(duck.storage.StreakProgress(), 3) << "before the first move";
  level.goals.MakeMove();
  level.handler.OnApplicationPause(true);
  level.victory.state = board::EGameState::WON;
  level.quit.OnApplicationQuit();
  EXPECT_EQ(duck.storage.StreakProgress(), 3) << "a won level is not mid-level";
  level.victory.state = board::EGameState::UNKNOWN;
  level.quit.OnApplicationQuit();
  // The whole streak goes, 3 to 0, although the record takes only one step per loss: quitting is
  // not counted as an ordinary loss.
  EXPECT_EQ(duck.storage.StreakProgress(), 0);
  EXPECT_TRUE(duck.storage.IsPausedDefeat()) << "the reserve from the background stays saved";
}

TEST(DuckLevel, TheBonusSpawnQueuesTheStepsBoostersAndCountsItsMovesUp) {
  // Keeps the queue and the callback it is given and never calls back, so the window under test
  // stays in the middle of its spawn.
  class Spawner : public board::IBoostSpawnerController {
   public:
    const std::deque<board::BoostSpawnModel>& BoostsToSpawn() const override { return queue; }
    void SetFinishSpawn(std::deque<board::BoostSpawnModel>) override {}
    void FinishSpawn(std::function<void()>) override {}
    void Spawn(std::deque<board::BoostSpawnModel>, std::function<void()>) override {}
    void SpawnBoostsWithSpawnPoints(std::deque<board::BoostSpawnModel>& q, std::function<void()> done) override {
      queue = q;
      finish = std::move(done);
    }
    void Dispose() override {}
    std::deque<board::BoostSpawnModel> queue;
    std::function<void()> finish;
  };
  // Fixed draws make the queue the same on every run, so the directions of the rockets can be
  // compared with a constant.
  class Random : public app::ISeedRandom {
   public:
    std::int32_t Seed() const override { return 0; }
    void SetSeed(std::int32_t) override {}
    double value() override { return 0.7; }
    std::int32_t Range(std::int32_t min, std::int32_t) override { return min; }
    void ShowStep(const std::string&) override {}
    void RandomSeed() override {}
  };
  Duck duck;
  duck.Running(3);
  Level level(duck);
  Spawner spawner;
  Random random;
  // Asking for the view throws, which would fail the test: SetData has to build its queue from the
  // bonuses alone, before there is anything on screen.
  ui::LazyView<events::EventDuckBonusSpawnWindowView> view(
      []() -> events::EventDuckBonusSpawnWindowView& { throw std::logic_error("no view in this test"); });
  events::EventDuckBonusSpawnWindow window(view, spawner, level.goals, random, duck.config);
  // Has to come before the bonuses are looked up: the level works from the reserved streak, which
  // this call takes over from the saved 3. It also leaves the flag checked next set.
  level.controller.InitCoreReservedStreakProgress();
  EXPECT_TRUE(duck.storage.IsShowPanelAfterCompleteEvent());
  window.SetData(duck.config.GetBonuses(level.controller.GetCoreReservedStreakProgress()));
  // Step 3 has two rockets, one bomb and 2 moves; the queue holds one entry per booster in the
  // order of the table, and the moves do not enter it.
  ASSERT_EQ(window.Queue().size(), 3u);
  EXPECT_EQ(window.Queue()[0].Bomb, board::EBombType::HORIZONTAL);
  EXPECT_EQ(window.Queue()[2].Bomb, board::EBombType::BIG);
}

// The stack around the spawn window: it only counts the window's own close.
class SpawnWindowStack : public ui::IWindowActionListener {
 public:
  void OnOpenned(ui::IWindow&) override {}
  void OnClosed(ui::IWindow&) override {}
  // The only sign that the window has closed itself; the loop below waits for it.
  void OnBack(ui::IWindow&) override { ++backs; }
  int backs = 0;
};

TEST(DuckLevel, BoostersThatFindNoFreeChipGetAFurtherPassBeforeTheSpawnWindowCloses) {
  // Step 3 spawns two rockets and a bomb and adds 2 moves, over 1.5 s a pass.
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // I: a chip under ice, no free chip
    bool chipAppears;               // a plain chip comes in the middle of the first pass
    std::size_t boosters;           // on the board once the window has closed
    float atLeastSeconds;           // the window stays open this long
  } cases[] = {
      {"chips to spare: one pass", {"RGB", "GBR"}, false, 3, 1.5f},
      {"one free chip: the rest find none in the further pass", {"RII"}, false, 1, 3.0f},
      {"a chip that came meanwhile takes one in a further pass", {"RII"}, true, 2, 4.5f},
      {"no free chip at all: the boosters are dropped at once", {"III"}, false, 0, 1.5f},
  };
  for (const Case& c : cases) {
    // A real board with a real spawner, unlike the test above, since what counts here is which
    // chips are free.
    board::testing::BoosterBoard b(c.rows);
    fakes::LogCapture log;
    Duck duck;
    duck.Running(3);
    Level level(duck);
    auto& view = b.app.GetScene()
                     .CreateObject("EventDuckBonusSpawnWindow")
                     .AddComponent<events::EventDuckBonusSpawnWindowView>();
    ui::LazyView<events::EventDuckBonusSpawnWindowView> lazy(
        [&view]() -> events::EventDuckBonusSpawnWindowView& { return view; });
    events::EventDuckBonusSpawnWindow window(lazy, *b.spawner, level.goals, b.board.random, duck.config);
    level.controller.InitCoreReservedStreakProgress();
    window.SetData(duck.config.GetBonuses(level.controller.GetCoreReservedStreakProgress()));
    // Read before the window opens, so that the difference at the end is exactly what the window
    // added, however many passes it took.
    const std::int32_t moves = level.goals.Moves();
    SpawnWindowStack stack;
    window.WindowStartOpening(stack, EWindowType::MainWindow);
    int frames = 0;
    // The limit on frames turns a window that never closes into a failed check instead of a test
    // that hangs.
    for (; stack.backs == 0 && frames < 2000; ++frames) {
      // Frame 10 falls inside the first pass, after its targets were chosen, so the new chip can
      // be used in the second pass at the earliest. It replaces the iced chip in the middle of the
      // row.
      if (c.chipAppears && frames == 10) b.board.board.model.PutBlock(b.board.board.Make('G', {1, 0}));
      // The board moves on before the window does in every frame, so the window sees what the
      // board has just finished.
      b.Step();
      window.CustomUpdate(activation_test::kStep);
    }
    ASSERT_EQ(stack.backs, 1) << c.name << ": the window closes itself";
    std::size_t boosters = 0;
    // Whatever is neither a plain chip nor ice must be a booster, since the rows contain nothing
    // else.
    for (board::IBlockModel* block : b.board.board.model.IterateLevel())
      if (block && block->CurrentType() != board::EBlockType::CHIP && block->CurrentType() != board::EBlockType::ICE)
        ++boosters;
    EXPECT_EQ(boosters, c.boosters) << c.name;
    EXPECT_TRUE(window.Queue().empty()) << c.name;
    EXPECT_GE(static_cast<float>(frames) * activation_test::kStep, c.atLeastSeconds) << c.name;
    // The upper bound tells a missing pass from an extra one: a further pass would add 1.5 s and
    // go past it.
    EXPECT_LT(static_cast<float>(frames) * activation_test::kStep, c.atLeastSeconds + 1.0f) << c.name;
    EXPECT_EQ(level.goals.Moves(), moves + 2) << c.name << ": a further pass adds no moves";
    EXPECT_TRUE(log.lines.empty()) << c.name << ": boosters left out are not reported";
  }
}

// ---- display models, notifications, analytics ----

TEST(DuckBoosters, EachDisplayableBonusGetsAModelWithItsCaption) {
  Duck duck;
  events::EventDuckBoostersDatabaseAsset asset;
  asset._eventDuckSpriteData = {{EEventDuckBonusType::Rocket, {"board", "rocket"}},
                                {EEventDuckBonusType::Moves, {"events", "moves"}},
                                {EEventDuckBonusType::Rainbow, {"board", "rainbow"}}};
  events::EventDuckBoostersFactory factory(duck.config, asset);
  // Step 3 has three bonuses; the one without an entry in the asset is left out without an error,
  // so the models are fewer than the bonuses and their indexes do not match.
  const auto three = factory.Create(3);  // the bomb has no sprite
  ASSERT_EQ(three.size(), 2u);
  EXPECT_EQ(three[0]->Text(), "2");
  EXPECT_EQ(three[0]->AsyncSprite(), (contracts::AssetReferenceAtlasedSprite{"board", "rocket"}));
  // A booster's caption is its bare amount, while moves get a plus sign.
  EXPECT_EQ(three[1]->Text(), "+2");
  EXPECT_FALSE(three[1]->IsBooster());
  const auto four = factory.Create(4);  // two Moves bonuses: both captioned with the first
  ASSERT_EQ(four.size(), 3u);
  EXPECT_EQ(four[1]->Text(), "+3");
  EXPECT_EQ(four[2]->Text(), "+3");
  EXPECT_TRUE(factory.Create(9).empty());

  // The same bonus type twice is refused rather than the later one winning, and the error names
  // the second entry, index 1, as the place to look.
  const auto twice = events::ReadEventDuckBoostersDatabase(
      R"({"_eventDuckSpriteData": [{"EventDuckBonusType": 1, "Image": {"AtlasName": "board", "SpriteName": "a"}},
                                   {"EventDuckBonusType": 1, "Image": {"AtlasName": "board", "SpriteName": "b"}}]})");
  ASSERT_FALSE(twice);
  EXPECT_NE(twice.Error().Text().find("_eventDuckSpriteData[1].EventDuckBonusType"), std::string::npos);
  const auto path = events::ReadEventDuckBoostersDatabase(
      R"({"_eventDuckSpriteData": [{"EventDuckBonusType": 1, "Image": "sprites/board/bomb_big"}]})");
  ASSERT_FALSE(path) << "an icon names its atlas and sprite";
  EXPECT_NE(path.Error().Text().find("_eventDuckSpriteData[0].Image"), std::string::npos);
}

TEST(DuckNotifications, RemindersComeFromTheSavedEndAndTheStartOnlyWithDatedRuns) {
  // One key for every notification and a localization that gives the key back: the texts play no
  // part, only which reminders come and when.
  class Data : public contracts::INotificationDataProvider {
   public:
    std::string GetLocalizationKey(contracts::ENotificationType) override { return "key"; }
  };
  class Texts : public contracts::ILocalization {
   public:
    std::string Get(std::string_view key) const override { return std::string(key); }
    const std::string& CurrentLanguage() const override { return language; }
    void SetLanguage(const std::string&) override {}
    std::string language = "en";
  };
  Duck duck;
  Data data;
  Texts texts;
  events::EventDuckNotificationCollector collector(duck.config, duck.storage, data, texts);
  const auto all = [](contracts::ENotificationType) { return true; };
  // Never a run, and no window ahead: only a start, lying at now (dropped by the scheduler).
  auto none = collector.Collect(all);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].NotificationType, contracts::ENotificationType::EventDuckStart);
  duck.storage.SetEventStartTime(duck.clock.now);
  duck.storage.SetEventFinishTime(duck.clock.now.AddHours(30));
  const auto some = collector.Collect(all);
  ASSERT_EQ(some.size(), 3u);
  // The run ends in 30 hours and this reminder fires in 6, that is 24 hours before the saved end.
  EXPECT_EQ(some[1].EstimatedFireTime, duck.clock.now.AddHours(6));
  EXPECT_FALSE(some[1].IgnoreLimit);
  EXPECT_TRUE(some[2].IgnoreLimit);
  // The last argument sets TriggerDate to 0: with no dated runs there is no start to announce, and
  // with no saved run there is no end either.
  Duck undated(Record(kRunning, 1, 1, 0));
  events::EventDuckNotificationCollector noStart(undated.config, undated.storage, data, texts);
  EXPECT_TRUE(noStart.Collect(all).empty());
}

TEST(DuckAnalytics, TheStreakIsWrittenWhileTheRunHasTimeAndTheLevelReportsItsStart) {
  Duck duck;
  duck.Running(3);
  // As the level trackers reach it: the start remembered at the first move, the finish
  // reporting it.
  contracts::IEventProgressAnalyticsHelper& keys = duck.analytics;
  // Remembered while the streak is 3; the victory then raises it to 4. The level's report must
  // give the streak it was played with, so the two writes below differ.
  keys.RememberLevelStart();
  duck.controller.HandleLevelVictory();
  contracts::AnalyticsParameters finish, later;
  keys.WriteLevelStartProgress(finish);
  keys.WriteEventProgress(later);
  EXPECT_EQ(std::get<std::int64_t>(finish.at("WinStreak")), 3);
  EXPECT_EQ(std::get<std::int64_t>(later.at("WinStreak")), 4);
  duck.clock.now = duck.storage.EventFinishTime();
  contracts::AnalyticsParameters over;
  duck.analytics.TryWriteWinStreakProgress(over);
  // Exactly at the end the key is left out altogether, not written as 0, so a report can tell no
  // run from a run without wins.
  EXPECT_EQ(over.count("WinStreak"), 0u);
}

}  // namespace duck_test

namespace duck_test {

TEST(DuckDebug, TheTabStartsStopsAndSetsTheRunAndItsRules) {
  Duck duck;
  events::EventDuckDebugModel tab(duck.controller, duck.config, duck.storage, duck.debug, duck.progress);
  duck.Running(2);
  // A forced start does not mind the run in progress, unlike TryStartNewEvent: it sets the streak
  // back to 0 and raises the start count to 2.
  tab.ForceStartEvent();  // over the running one
  EXPECT_EQ(duck.storage.StreakProgress(), 0);
  EXPECT_EQ(duck.storage.FirstStartCount(), 2);
  // The tab speaks in minutes, 72 * 60 = 4320. That is the record's length of a run; the window's
  // end on 01/04 would have given 8520.
  EXPECT_EQ(tab.EventTimeText(), std::to_string(72 * 60));
  tab.SetEventTime(0);
  EXPECT_EQ(tab.EventTimeText(), "0");
  tab.SetEventTime(90);
  EXPECT_EQ(tab.EventTimeText(), "90");
  // A negative time and an empty field are both ignored, so the 90 minutes stay; 0, accepted
  // above, is the lowest value that counts.
  tab.SetEventTime(-5);
  tab.SetEventTime(std::nullopt);
  EXPECT_EQ(tab.EventTimeText(), "90");
  tab.SetLevelStreak(3);
  EXPECT_EQ(tab.LevelStreakText(), "3");
  tab.SetWinsForProgress(0);
  tab.SetStreakRegress(0);
  EXPECT_EQ(tab.WinsForProgressText(), "0");
  EXPECT_EQ(tab.StreakRegressText(), "0");
  tab.SetStreakRegress(2);
  tab.SetStreakRegress(-1);  // the console sets 0 or more
  EXPECT_EQ(tab.StreakRegressText(), "2");
  EXPECT_EQ(tab.UnlockLevelText(), "6");
  EXPECT_EQ(tab.IgnoreLevelConditionsText(), "False");
  // Switching returns the text of the new state, so the tab can show it without asking again.
  EXPECT_EQ(tab.SwitchIgnoreLevelConditions(), "True");
  EXPECT_TRUE(duck.debug.IsIgnoreEventDuckLevelCondition());
  tab.ForceEndEvent();
  EXPECT_EQ(tab.EventTimeText(), "0");
  EXPECT_FALSE(duck.storage.IsRunning());
}

TEST(DuckDebug, AForcedStartStartsAtOnceAndShowsNoTrayOfItsOwn) {
  // One level below the unlock level of 6, so the run is usable only because the flag is switched
  // on first.
  Duck duck(Record(), 5);
  events::EventDuckDebugModel tab(duck.controller, duck.config, duck.storage, duck.debug, duck.progress);
  tab.SwitchIgnoreLevelConditions();
  tab.ForceStartEvent();
  EXPECT_EQ(duck.storage.FirstStartCount(), 1) << "started below the unlock level too";
  EXPECT_TRUE(duck.storage.IsRunning());
  EXPECT_GT(duck.controller.GetRemainingTime(), 0.0f);
  // `panels` records every SetState call; a forced start must make none.
  EXPECT_TRUE(duck.windows.panels.empty()) << "the tray follows the next window switch";
}

}  // namespace duck_test

namespace duck_test {

TEST(DuckLevel, TheFailWarningShowsOnlyWhenALossWouldCostBonusesBesideThoseKept) {
  struct Case {
    int streak, regress;
    bool over, shows;
  };
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  events::RegisterDuckComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Bubble");
  // One scene and one factory serve all the cases, so each bubble has to be gone before the next
  // is created; the Dispose and the step at the end of the loop see to that.
  events::EventDuckBubbleContentViewFactory views(templates, root, "ui/duck/bubble_content");
  // Streak, regress, time over, warning shown. From 3 a loss leads to 2 and costs bonuses; at 0
  // there is nothing to lose; a regress of 0 takes nothing away; a run that is over has nothing at
  // stake; and -1 drops the streak from 1 to 0.
  for (const auto& c : std::vector<Case>{{3, 1, false, true},
                                         {0, 1, false, false},
                                         {2, 0, false, false},
                                         {2, 1, true, false},
                                         {1, -1, false, true}}) {
    Duck duck(Record(kRunning, 1, c.regress));
    duck.Running(c.streak);
    if (c.over) duck.clock.now = duck.storage.EventFinishTime();
    events::EventDuckBoostersDatabaseAsset asset;
    // The moves have no sprite here, so the bubble is filled with boosters alone.
    asset._eventDuckSpriteData = {{EEventDuckBonusType::Rocket, {"board", "rocket"}},
                                  {EEventDuckBonusType::Bomb, {"board", "bomb"}}};
    events::EventDuckBoostersFactory boosters(duck.config, asset);
    DuckSprites sprites;
    events::EventDuckLevelFailWarning warning(duck.controller, views, boosters, sprites);
    EXPECT_EQ(warning.CanShow(), c.shows) << c.streak << " " << c.regress << " " << c.over;
    if (!c.shows) continue;
    ASSERT_NE(warning.TryCreateWarning(), nullptr);
    auto* view = warning.Warning()->View();
    ASSERT_NE(view, nullptr);
    // From step 1 a loss keeps nothing: the empty icon instead of a row.
    EXPECT_EQ(view->EmptyShown(), c.streak == 1);
    EXPECT_FALSE(sprites.loads.empty());
    warning.Warning()->Dispose();
    // The destroyed view is cleaned up in the scene's step, so the releases can be compared only
    // after it.
    app.Step(1);
    // Equal lists mean each icon was released once, in the order of loading, with none forgotten
    // and none released twice.
    EXPECT_EQ(sprites.unloads, sprites.loads) << "the bubble's end lets go of every icon it loaded";
  }
}

}  // namespace duck_test

namespace duck_test {

TEST(DuckLevel, TheBonusSpawnStepOpensItsWindowOnAQuietFrameAndEndsWhenItCloses) {
  class Panel : public events::IEventDuckBriefingPanel {
   public:
    bool IsEndShown() const override { return false; }
    void SetPreviousProgress() override {}
    void SetNextAnimatedProgress(std::function<void()>) override {}
  };
  class Window : public events::IEventDuckBonusSpawnWindow {
   public:
    void SetData(const events::EventDuckBonuses& b) override { bonuses = b.size(); }
    std::size_t bonuses = 0;
  };
  // Starts in the middle of a switch, so the step first meets a moment when it may not open its
  // window.
  class Switching : public Windows {
   public:
    bool IsWindowSwitching() const override { return switching; }
    bool switching = true;
  };
  Duck duck;
  Panel panel;
  Window window;
  Switching windows;
  events::EventDuckBonusSpawnLauncher step(windows, duck.controller, duck.config, window, panel, duck.storage,
                                           duck.fibers);
  // The step learns that its window has closed from the window switch, so it must be among the
  // listeners.
  windows.listeners = {&step};
  int done = 0;
  step.OnDone.Subscribe([&] { ++done; }).Detach();
  // Step 0 has no bonuses: done at once.
  duck.Running(0);
  step.Launch();
  EXPECT_EQ(done, 1);
  duck.storage.SetStreakProgress(2);
  step.Launch();
  // The bonuses reach the window during Launch, before it is opened: the window must already have
  // its data when it appears.
  EXPECT_EQ(window.bonuses, 2u);
  // Two frames and not one: the step has to go on waiting, neither opening its window nor giving
  // up.
  duck.fibers.Frame(2);
  EXPECT_TRUE(windows.opened.empty()) << "refused while the windows switch";
  windows.switching = false;
  duck.fibers.Frame();
  ASSERT_EQ(windows.opened.size(), 1u);
  EXPECT_EQ(windows.opened[0], EWindowType::EventDuckBonusSpawn);
  // Still the count from step 0: opening the window does not end the step, closing it does.
  EXPECT_EQ(done, 1);
  windows.BackOnce();
  EXPECT_EQ(done, 2);
}

}  // namespace duck_test

namespace duck_test {

// The shipped briefing panel on a headless scene.
struct DuckBriefingRig {
  // Registration has to come before the first Panel call, since the template can be built only
  // from component types the library knows.
  DuckBriefingRig() {
    engine::RegisterUiComponents(templates);
    ui::RegisterWindowComponents(templates);
    events::RegisterDuckComponents(templates);
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  events::EventDuckBriefingPanelView& Panel() {
    return ui::InstantiateTemplateView<events::EventDuckBriefingPanelView>(templates, "ui/duck/briefing_panel",
                                                                           app.GetScene(), nullptr);
  }
};

TEST(DuckViews, ABoosterIconShowsItsImageOnlyAndTheMovesTheirCaption) {
  DuckBriefingRig rig;
  auto& view = rig.Panel();
  events::EventDuckBoosterModels models;
  // The amounts 2 and 1 are both tried, because an icon might leave out a single booster's number
  // yet write a larger one.
  for (const auto& [booster, text] :
       std::vector<std::pair<bool, std::string>>{{true, "2"}, {true, "1"}, {false, "+2"}}) {
    auto model = std::make_unique<events::EventDuckBoosterModel>();
    model->_isBooster = booster;
    model->_asyncSprite = {"board", "rocket_horizontal"};
    model->_text = text;
    models.push_back(std::move(model));
  }
  DuckSprites sprites;
  view.SetBoosters(models, sprites);
  const auto& icons = view.Owner().Find("Variants")->Children();
  ASSERT_GE(icons.size(), 3u);
  // A booster's amount is not written on its icon, whatever it is.
  for (std::size_t i : {0u, 1u}) {
    EXPECT_FALSE(icons[i]->Find("Moves")->ActiveSelf()) << i;
    std::vector<std::string> shown;
    // Walks the whole icon and gathers every visible text that is not empty, so a number written
    // on some object other than Moves would be found too. A std::function, because the lambda has
    // to call itself.
    const std::function<void(const engine::GameObject&)> collect = [&](const engine::GameObject& o) {
      if (const auto* text = o.GetComponent<engine::UiText>(); text && o.ActiveInHierarchy() && !text->Text().empty())
        shown.push_back(text->Text());
      for (const auto& child : o.Children()) collect(*child);
    };
    collect(*icons[i]);
    EXPECT_TRUE(shown.empty()) << i << ": " << (shown.empty() ? "" : shown.front());
  }
  EXPECT_TRUE(icons[2]->Find("Moves")->ActiveSelf()) << "the extra moves carry their caption";
  EXPECT_EQ(icons[2]->FindDeep("MovesText")->GetComponent<engine::UiText>()->Text(), "+2");
}

TEST(DuckViews, IconsLoadTheirSpritesAndLetGoOfThemWhenFilledAgainOrGone) {
  DuckBriefingRig rig;
  auto& view = rig.Panel();
  // The models are built anew for each fill, as lists of owned pointers cannot be copied.
  const auto models = [](std::vector<contracts::AssetReferenceAtlasedSprite> sprites) {
    events::EventDuckBoosterModels list;
    for (auto& sprite : sprites) {
      auto model = std::make_unique<events::EventDuckBoosterModel>();
      model->_isBooster = true;
      model->_asyncSprite = std::move(sprite);
      model->_text = "1";
      list.push_back(std::move(model));
    }
    return list;
  };
  const contracts::AssetReferenceAtlasedSprite rocket{"board", "rocket_horizontal"}, moves{"events", "duck_moves"},
      bomb{"board", "bomb_big"};
  const auto& icons = view.Owner().Find("Variants")->Children();
  // Looks the sprite up at each call, so it gives what the icon shows at that moment.
  auto image = [&](std::size_t i) { return icons[i]->Find("Image")->GetComponent<engine::UiImage>()->Sprite(); };
  DuckSprites sprites;
  // With answers held, `held` grows in load order over both fills: 0 is the rocket, 1 the moves
  // and 2 the bomb.
  sprites.hold = true;
  view.SetBoosters(models({rocket, moves}), sprites);
  EXPECT_EQ(sprites.loads, (std::vector{rocket, moves}));
  EXPECT_TRUE(sprites.unloads.empty());

  view.SetBoosters(models({bomb}), sprites);
  // Both are released although neither has been answered: a request still under way must be let go
  // as well.
  EXPECT_EQ(sprites.unloads, (std::vector{rocket, moves})) << "a new fill lets go of the old one's sprites";
  const std::string before = image(0);
  // The rocket's answer arrives after icon 0 was given to the bomb; drawing it would show the
  // wrong booster.
  sprites.held[0]();
  EXPECT_EQ(image(0), before) << "an answer for the old fill is dropped";
  sprites.held[2]();
  EXPECT_EQ(image(0), "sprites/board/bomb_big");

  view.Owner().Destroy();
  // The step carries out the destruction, so that the last answer below comes when the icon no
  // longer exists; it must not touch it.
  rig.app.Step(1);
  sprites.held[1]();  // the icon is gone: nothing to draw on
  EXPECT_EQ(sprites.unloads.size(), 2u) << "at the scene's end the loader goes too: nothing to let go";
}

// The level reports' start boosters from the streak the player holds: a rocket alone is
// none, a bomb with a rocket one PreBoost3, a rainbow one PreBoost2, moves nothing.
TEST(DuckAnalytics, TheStreaksBonusesCountAsTheLevelsFreeStartBoosters) {
  using economy::ECurrencyType;
  using Boosters = std::vector<std::pair<ECurrencyType, std::int32_t>>;
  struct Case {
    int streak;  // -1: no run
    Boosters boosters;
  };
  // Step 3 has two rockets beside its bomb and still gives a single PreBoost3: the kinds count,
  // not the amounts. At step 4 the two Moves bonuses add nothing to the rainbow's PreBoost2.
  const Case cases[] = {{-1, {}},
                        {1, {}},
                        {2, {{ECurrencyType::PreBoost3, 1}}},
                        {3, {{ECurrencyType::PreBoost3, 1}}},
                        {4, {{ECurrencyType::PreBoost2, 1}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.streak);
    Duck duck;
    // At -1 no run is started at all, which must give an empty list just as a streak without
    // boosters does.
    if (c.streak >= 0) duck.Running(c.streak);
    events::EventDuckStartBonuses bonuses(duck.config, duck.controller);
    EXPECT_EQ(services::WinStreakStartBoosters(bonuses.GetStartBonusKinds()), c.boosters);
  }
}

}  // namespace duck_test
