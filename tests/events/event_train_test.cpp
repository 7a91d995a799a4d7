// The train event's model and its start at home: the configuration with its launches,
// the saved run, the clock and state, the run's start with its start window and panel,
// the run's end, the train's lives, its notifications and analytics keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "app/time_texts.h"
#include "board/fakes/goal_fakes.h"
#include "board/model/level_data.h"
#include "board/sequences/level_finish.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "events/battle_pass_test_support.h"
#include "events/common/event_lives.h"
#include "events/event_train_test_support.h"
#include "events/train/analytics/event_train_analytics.h"
#include "events/train/debug/event_train_debug.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_cutscenes.h"
#include "events/train/model/event_train_lives.h"
#include "events/train/model/event_train_notifications.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "fakes/log_capture.h"
#include "fakes/texts.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace event_train_test {

using namespace events;
using bp_testing::Clock;
using bp_testing::DateConditions;

using event_train_testing::Windows;

// Keeps each cutscene it is asked for and plays nothing.
class Cutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool) override { started.push_back(cutscene); }
  std::vector<contracts::CutsceneDataPtr> started;
};

// Adds nothing of its own: the test raises the interface's OnPlaySelected itself in place of a
// player's tap.
class StartWindow : public IEventTrainStartWindow {};

// The way into the train's own scene, as the switch entry takes it: the home scene is left.
class SceneEntry : public IEventTrainSceneEntry {
 public:
  void Enter() override { ++entered; }
  bool LeavesScene() const override { return true; }
  int entered = 0;
};

// Builds one launch as config text. The first name is given and the others count up from "QZ_41",
// so three levels give "QZ_31", "QZ_41", "QZ_42". Its one reward stands at progress 4.
std::string Launch(const std::string& start, const std::string& end, int levels = 8,
                   const std::string& first = "QZ_31") {
  std::string names = "\"" + first + "\"";
  for (int i = 1; i < levels; ++i) names += ", \"QZ_" + std::to_string(40 + i) + "\"";
  // The two conditions share one group and read as "now is after start" and "now is before end".
  // The text ends in the group's "]]", which other tests look for to add a further rule to the
  // same group.
  return R"({"_levels": [)" + names +
         R"(], "_rewardDatas": [{"_progress": 4, "_items": [{"_type": 5, "_intField": 150}]}],
    "_conditionDatas": [[{"Condition": 8, "Comparer": 1, "String": ")" +
         start + R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("}]]})";
}

// The launches are pasted into the list as text, so a caller joins several with commas. The two
// parameters are what the reopening of the start window depends on; the other numbers, among them
// 5 lives, a refill after 30 minutes and a length of 72 hours, are fixed and expected by the tests
// below.
std::string Record(const std::string& launches, int cooldownM = 60, int expireH = 24) {
  return R"({"_metaStartWindowShowCooldownM": )" + std::to_string(cooldownM) + R"(, "_metaWindowShowExpireH": )" +
         std::to_string(expireH) + R"(, "_eventDurationTimeH": 72, "_maxHealth": 5, "_healthRestorationDelayM": 30,
    "_healthRestorationPrice": 300, "_pushNotificationMinTimeH": 48, "_launchParamDatas": [)" +
         launches + "]}";
}

// The test clock stands at 29 December 2026, noon.
const std::string kOpenWeek = Launch("12/28/2026 10:00", "01/04/2027 10:00");

// What survives a home scene.
struct Saved {
  EventTrainStorage storage;
  storage::PlayerProgressStorage progress;
  fakes::CountingTransactions transactions;
  Clock clock;
  int writes = 0;
  Saved() {
    storage.OnDataChanged.Subscribe([this] { ++writes; }).Detach();
  }
};

// One story home scene over the saved side.
struct Home {
  Home(Saved& saved, const std::string& record)
      : saved(saved),
        conditions(saved.clock),
        data(database, parser, saved.clock, saved.progress, fetchables),
        info(data, conditions),
        cutscenes(MetaTrainCutsceneDatabaseAsset{}, nullptr),
        timer(saved.clock),
        starter(info, data, saved.storage, cutscenes, cutscenesController, timer, ui, saved.progress, saved.clock,
                saved.transactions),
        controller(saved.storage, timer, ui, saved.clock),
        launcher(saved.storage, data, starter, startWindow, ui, saved.clock, entry),
        mediator({&starter, &controller}) {
    // The text has to be in place before Initialize, which reads the record from the database.
    database.texts[config::EConfigType::EventTrain] = record;
    data.Initialize();
    launcher.OnDone.Subscribe([this] { ++handedOn; }).Detach();
    launcher.OnDoneAll.Subscribe([this] { ++stopped; }).Detach();
    mediator.OnEventStateChanged.Subscribe([this](ETrainEventState s) { states.push_back(s); }).Detach();
  }
  // The saved side outlives this scene, so its listeners are taken off here; a handler left on the
  // storage would be called after its scene had gone.
  ~Home() {
    launcher.Dispose();
    starter.Dispose();
    controller.Dispose();
    mediator.Dispose();
  }
  // The controller goes first because it ends a stored run whose time is over. The launcher then
  // finds no run and can start a new one in the same visit.
  void Start() {
    controller.Initialize();
    launcher.Launch();
  }
  // The start window closed back to the main window.
  void CloseStartWindow() {
    // Set before the switch is reported, so a listener that asks for the current window already
    // finds the main one.
    ui.current = ui::EWindowType::MainWindow;
    launcher.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::EventTrainStart);
  }
  // Counts the openings over the whole life of this scene, whether or not the window is still
  // shown.
  int StartWindowsOpened() const {
    return static_cast<int>(std::count(ui.opened.begin(), ui.opened.end(), ui::EWindowType::EventTrainStart));
  }

  Saved& saved;
  DateConditions conditions;
  bp_testing::TextConfigDatabase database;
  bp_testing::NoFetchables fetchables;
  app::TimeParser parser;
  EventTrainDataProvider data;
  EventTrainInfoProvider info;
  EventTrainCutsceneProvider cutscenes;
  Cutscenes cutscenesController;
  EventTrainTimerController timer;
  Windows ui;
  StartWindow startWindow;
  SceneEntry entry;
  NewEventStartController starter;
  EventTrainController controller;
  EventTrainLauncher launcher;
  EventTrainStateMediator mediator;
  // Counts the times the step let the home queue go on to its next step, while the counter below
  // it counts the times it stopped the whole queue.
  int handedOn = 0;
  int stopped = 0;
  std::vector<ETrainEventState> states;
};

TEST(EventTrainStart, ANewRunIsStoredInOneChangeAndItsStartWindowOpens) {
  Saved saved;
  // Left from earlier play and expected to survive, since a new run replaces the run's data but
  // not the fact that the tutorial was shown.
  saved.storage.SetIsAutoTutorialShowed(true);
  // An attempt record left over with numbers above zero, so the zero expected after the start
  // shows that the start reset it.
  saved.progress.SetAttemptData(
      storage::ECoreType::Train,
      std::make_shared<storage::LevelAttemptData>(storage::LevelAttemptData{storage::ECoreType::Train, 3, 4, "QZ_43"}));
  Home home(saved, Record(kOpenWeek));
  // Taken after the scene is built, so only the transactions opened by Start are counted.
  const int scopes = saved.transactions.opened;
  home.Start();

  auto& s = saved.storage;
  EXPECT_TRUE(s.IsStarted());
  // Both ends come from the launch's window. Counting the configured 72 hours from the test clock
  // would give 1 January at noon instead, and the start lies a day before the clock.
  EXPECT_EQ(s.FinishTime(), engine::DateTime(2027, 1, 4, 10, 0));
  EXPECT_EQ(s.StartTime(), engine::DateTime(2026, 12, 28, 10, 0));
  ASSERT_NE(s.Levels(), nullptr);
  EXPECT_EQ(s.Levels()->size(), 8u);
  EXPECT_EQ(s.Lives(), 5);
  EXPECT_EQ(s.HealthRestorationPrice(), 300);
  EXPECT_EQ(s.ChainPassAttempt(), 1);
  ASSERT_NE(s.RewardDatas(), nullptr);
  EXPECT_EQ(s.RewardDatas()->front().Progress, 4);
  EXPECT_TRUE(s.IsAutoTutorialShowed());
  EXPECT_EQ(saved.progress.GetAttemptData(storage::ECoreType::Train)->LevelAttempt, 0);
  // Exactly one more: all the fields of the run and the emptied attempt record are saved under a
  // single transaction.
  EXPECT_EQ(saved.transactions.opened, scopes + 1);
  EXPECT_EQ(home.StartWindowsOpened(), 1);
  EXPECT_EQ(home.states, std::vector<ETrainEventState>{ETrainEventState::Start});
  // The step stays open until the window closes; then the panel shows on the main window.
  EXPECT_EQ(home.handedOn, 0);
  home.CloseStartWindow();
  EXPECT_EQ(home.handedOn, 1);
  EXPECT_TRUE(home.ui.panels[ui::EPanelType::EventTrain]);
  // The time is stamped when the window is left, and a later visit measures the window's cooldown
  // from it.
  EXPECT_EQ(s.MetaStartAutoShowTime(), saved.clock.now);
}

TEST(EventTrainStart, PlayFromTheStartWindowLeavesHomeAndStopsItsQueue) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  home.Start();
  // Play ends the queue with OnDoneAll and not OnDone, so no later step of the home scene runs
  // while the scene is being left.
  home.startWindow.OnPlaySelected.Raise();
  EXPECT_EQ(home.stopped, 1);
  EXPECT_EQ(home.handedOn, 0);
  // Leaving by Play stamps the show time just as closing the window does.
  EXPECT_EQ(saved.storage.MetaStartAutoShowTime(), saved.clock.now);
}

TEST(EventTrainStart, ARunPlayedToItsEndIsNotStartedAgainWhileItsWindowIsOpen) {
  Saved saved;
  {
    // Both windows hold the test clock's noon of 29 December, so there is a second launch a new
    // run could start from; that none starts below is not for want of one.
    Home home(saved, Record(kOpenWeek + "," + Launch("12/29/2026 10:00", "01/05/2027 10:00")));
    home.Start();
    home.CloseStartWindow();
  }
  // Only the flag falls. The finish time of 4 January stays saved and still lies ahead of the
  // clock.
  saved.storage.SetIsStarted(false);  // finished in the train's scene
  Home home(saved, Record(kOpenWeek + "," + Launch("12/29/2026 10:00", "01/05/2027 10:00")));
  home.Start();
  EXPECT_FALSE(saved.storage.IsStarted());
  // With no run to start, the step hands on at once and opens nothing.
  EXPECT_EQ(home.handedOn, 1);
  EXPECT_EQ(home.StartWindowsOpened(), 0);
  EXPECT_FALSE(home.ui.panels[ui::EPanelType::EventTrain]);
}

TEST(EventTrainStart, TheStartWindowShowsAgainAfterItsCooldownWhileEnoughTimeIsLeft) {
  struct Case {
    int cooldownM;
    int expireH;
    int hoursLeft;
    bool opens;
  };
  // The window was last left 30 minutes ago.
  const std::vector<Case> cases = {{60, 48, 50, false}, {20, 48, 50, true}, {20, 48, 48, false}};
  // With 30 minutes gone, a cooldown of 60 keeps the window shut and one of 20 lets it open. The
  // time left has to be more than the limit: 50 hours against 48 open it, exactly 48 do not.
  for (const auto& c : cases) {
    Saved saved;
    const engine::DateTime now = saved.clock.now;
    // The run is stored by hand as already going, so the starter has nothing to do and only the
    // reopening is tested.
    saved.storage.SetIsStarted(true);
    saved.storage.SetLevels(std::vector<std::string>(8, "QZ_31"));
    saved.storage.SetFinishTime(now.AddHours(c.hoursLeft));
    saved.storage.SetMetaStartAutoShowTime(now.AddMinutes(-30));
    Home home(saved, Record(kOpenWeek, c.cooldownM, c.expireH));
    home.Start();
    EXPECT_EQ(home.StartWindowsOpened(), c.opens ? 1 : 0) << c.cooldownM << " " << c.hoursLeft;
    // For a run already going the step hands on without waiting, even when the window opens. After
    // a new run's start it waits for the window to close.
    EXPECT_EQ(home.handedOn, 1);
    EXPECT_TRUE(home.ui.panels[ui::EPanelType::EventTrain]);
    if (c.opens) {
      home.CloseStartWindow();
      EXPECT_EQ(saved.storage.MetaStartAutoShowTime(), now);
      // Closing the window stamps its time but must not hand on a second time, or the queue would
      // move two steps.
      EXPECT_EQ(home.handedOn, 1);
    }
  }
}

TEST(EventTrainStart, ARunEndsWhenItsTimeIsOver) {
  Saved saved;
  {
    // Found over at the scene's start: ended quietly, and the launcher looks for a new run.
    saved.storage.SetIsStarted(true);
    saved.storage.SetLevels(std::vector<std::string>(8, "QZ_31"));
    // A minute before the clock, so the stored run is over before the scene looks at it.
    saved.storage.SetFinishTime(saved.clock.now.AddMinutes(-1));
    Home home(saved, Record(kOpenWeek));
    home.Start();
    EXPECT_TRUE(saved.storage.IsStarted());  // the open week's run
    // The old run's end raises no state of its own; Start belongs to the run of the open week that
    // replaced it.
    EXPECT_EQ(home.states, std::vector<ETrainEventState>{ETrainEventState::Start});
    home.CloseStartWindow();
    // The clock finds the end passed: panel hidden, Timeout once.
    saved.clock.now = saved.storage.FinishTime().AddSeconds(1);
    // That is 1.2 seconds, time for the twice-a-second clock to report more than once, so the
    // single Timeout below is not for want of further reports.
    for (int frame = 0; frame < 6; ++frame) home.timer.CustomUpdate(0.2f);
    EXPECT_FALSE(saved.storage.IsStarted());
    EXPECT_FALSE(home.ui.panels[ui::EPanelType::EventTrain]);
    EXPECT_EQ(home.states, (std::vector<ETrainEventState>{ETrainEventState::Start, ETrainEventState::Timeout}));
  }
}

// The record and the saved run are taken as written: a run starts though a level has no
// file, and a saved progress past its chain stays the saved run. Nothing is logged; the
// train's scene catches a level it cannot play where the level is loaded.
TEST(EventTrainStart, TheRecordAndTheSavedRunAreTakenAsWritten) {
  // Eight levels and a progress of 9, so the index lies past the end of the chain.
  const std::string pastItsChain =
      R"({"IsStarted": true, "StartTime": 1, "FinishTime": 2, "Progress": 9, "Levels": ["A","B","C","D","E","F","G","H"],
         "Lives": 3, "LastLoseLiveTime": 5, "RewardDatas": [{"Progress": 4, "Items": [{"_type": 5, "_intField": 150}]}],
         "IsAutoTutorialShowed": true})";
  {
    Saved saved;
    // Created before the scene, so it also catches what is logged while the scene is built and the
    // record is read.
    fakes::ErrorLog log;
    Home home(saved, Record(Launch("12/28/2026 10:00", "01/04/2027 10:00", 8, "QZ_MISSING")));
    home.Start();
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(saved.storage.IsStarted());
    ASSERT_NE(saved.storage.Levels(), nullptr);
    EXPECT_EQ(saved.storage.Levels()->front(), "QZ_MISSING");
    EXPECT_EQ(home.StartWindowsOpened(), 1);
  }
  {
    Saved saved;
    fakes::ErrorLog log;
    EventTrainStorageData record;
    ASSERT_TRUE(ReadRecord(pastItsChain, record));
    saved.storage.SetData(std::any(record));
    // Compared whole: nothing was clamped or filled in on the way into the storage.
    EXPECT_EQ(saved.storage.Data(), record);
    EXPECT_TRUE(saved.storage.IsStarted());
    // A progress outside the chain yields an empty name, which callers take as having no level.
    EXPECT_EQ(EventTrainLevelNameProvider(saved.storage).GetLevelName(), "");
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
  }
  {
    // Odd numbers are kept, and a launch without a readable window stays in the list.
    Saved saved;
    fakes::ErrorLog log;
    // The word "soon" cannot be read as a date, and the reward's progress of -1 is one that no run
    // reaches. Both must still come through the reading.
    const std::string dateless = R"({"_levels": ["QZ_31"], "_rewardDatas": [{"_progress": -1, "_items": []}],
        "_conditionDatas": [[{"Condition": 8, "Comparer": 1, "String": "soon"}]]})";
    std::string record = Record(dateless + "," + kOpenWeek);
    // The text replaced is 15 characters long, from its first quote to the 5. If Record spells
    // this field another way, find no longer hits it and the replace throws, so the two have to
    // change together.
    record.replace(record.find("\"_maxHealth\": 5"), 15, "\"_maxHealth\": -2");
    Home home(saved, record);
    EXPECT_EQ(home.data.GetData().MaxHealth(), -2);
    ASSERT_EQ(home.data.GetData().LaunchParamDatas().size(), 2u);
    EXPECT_EQ(home.data.GetData().LaunchParamDatas().front().RewardDatas().front().Progress(), -1);
    // Compared by address: the provider hands out the launch held in the data's own list, not a
    // copy.
    EXPECT_EQ(home.info.GetAnyEvent(), &home.data.GetData().LaunchParamDatas().front());
    // Without a readable window the answer is null, so a caller has to check it before taking a
    // start or finish time.
    EXPECT_EQ(home.data.GetStartFinishModel(home.data.GetData().LaunchParamDatas().front()), nullptr);
    EXPECT_NE(home.data.GetStartFinishModel(home.data.GetData().LaunchParamDatas().back()), nullptr);
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
  }
}

TEST(EventTrainStart, ALaunchOfAnyNumberOfLevelsStartsItsWholeChain) {
  // Two counts below the usual eight and one above it, so neither cutting a chain down nor filling
  // it up would pass.
  for (const int count : {7, 3, 12}) {
    SCOPED_TRACE(count);
    Saved saved;
    fakes::ErrorLog log;
    Home home(saved, Record(Launch("12/28/2026 10:00", "01/04/2027 10:00", count)));
    home.Start();
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(saved.storage.IsStarted());
    ASSERT_NE(saved.storage.Levels(), nullptr);
    EXPECT_EQ(saved.storage.Levels()->size(), static_cast<std::size_t>(count));
  }
}

TEST(EventTrainStart, DebugStartAndEnd) {
  Saved saved;
  // The only launch opens on 20 January, weeks after the test clock, so the ordinary start finds
  // nothing.
  Home home(saved, Record(Launch("01/20/2027 10:00", "01/27/2027 10:00")));
  home.Start();
  EXPECT_FALSE(saved.storage.IsStarted());
  home.starter.ForceStart();
  EXPECT_TRUE(saved.storage.IsStarted());
  // A forced run does not take the launch's window: it ends the configured 72 hours after the
  // clock, here 1 January 2027 at noon.
  EXPECT_EQ(saved.storage.FinishTime(), saved.clock.now.AddHours(72));
  EXPECT_EQ(home.StartWindowsOpened(), 1);
  EventTrainForceEndController end(saved.storage, home.ui);
  // Ending by force also has to hide the panel, not just drop the flag, because the home scene is
  // still on screen.
  end.ForceEnd();
  EXPECT_FALSE(saved.storage.IsStarted());
  EXPECT_FALSE(home.ui.panels[ui::EPanelType::EventTrain]);
}

class TrainPanelPlace : public ui::IPanelAttachSettingsProvider {
 public:
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

// The home's panels appear: the plate reads the run's time left at once, not its
// template's text until the clock's next report.
TEST(EventTrainPanel, ReadsTheTimeLeftFromTheFrameItShows) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // The components are registered before the template is instantiated, because the template can
  // only create the types the library already knows.
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  ui::RegisterWindowComponents(templates);
  RegisterEventTrainHomeComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  auto& view = ui::InstantiateTemplateView<EventTrainPanelView>(templates, "ui/event_train/panel", root);
  Saved saved;
  saved.storage.SetIsStarted(true);
  // Eight days and one hour, a time long enough that the hours alone run past a single day.
  saved.storage.SetFinishTime(saved.clock.now.AddSeconds(8 * 86400 + 3600));
  EventTrainTimerController timer(saved.clock);
  fakes::Texts texts{fakes::EchoKeys{}, "<", ">"};
  app::TimeFormatter formatter{texts};
  TrainPanelPlace place;
  SceneEntry entry;
  EventTrainPanel panel(view, place, timer, formatter, saved.storage, entry, saved.clock);
  // The timer was neither started nor updated, so the text read next can only come from Show
  // itself.
  panel.Show();
  EXPECT_EQ(view.TimerText(), formatter.GetColonFormattedTime(engine::TimeSpan::FromSeconds(8 * 86400 + 3600),
                                                              app::ETimeFormat::HMS, false));
  // Guards the comparison above: it would also hold if the panel and the formatter both gave a
  // zero time.
  EXPECT_NE(view.TimerText(), "00:00:00");
  panel.Dispose();
}

TEST(EventTrainConfig, NextLaunchAndTheSeasonCheck) {
  Saved saved;
  // Closes the group again itself, as it takes the place of the launch's last "]]". The level
  // condition thus joins the two dates in one group.
  const std::string levelRule = R"(, {"Condition": 2, "Comparer": 1, "Value0": 10}]])";
  std::string later = Launch("01/20/2027 10:00", "01/27/2027 10:00");
  later.replace(later.rfind("]]"), 2, levelRule);
  // The first launch opened a minute before the clock's noon, so it is running and no longer
  // counts as the next one.
  Home home(saved, Record(Launch("12/29/2026 11:59", "01/04/2027 10:00") + "," + later));
  const LaunchParamsData* next = home.data.GetNextLaunchParams();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(home.data.GetStartFinishModel(*next)->StartTime, engine::DateTime(2027, 1, 20, 10, 0));
  // The comparison is strict: level 10 does not meet a rule of 10, level 11 does.
  saved.progress.SetLevel(10);
  EXPECT_FALSE(home.data.IsAbleStartNotifications(*next));
  saved.progress.SetLevel(11);
  EXPECT_TRUE(home.data.IsAbleStartNotifications(*next));
  // A launch without Level or HaveBundle lines is never announced.
  EXPECT_FALSE(home.data.IsAbleStartNotifications(home.data.GetData().LaunchParamDatas().front()));
}

TEST(EventTrainStorage, SettersSaveOnlyChangesAndLivesReportAfterTheSave) {
  EventTrainStorage storage;
  std::vector<std::string> events;
  storage.OnDataChanged.Subscribe([&] { events.push_back("saved"); }).Detach();
  storage.OnliveChanged.Subscribe([&] { events.push_back("lives"); }).Detach();
  // Zero is already the stored value, so this must not save; the events listed below start with
  // the lives.
  storage.SetProgress(0);
  storage.SetLives(3);
  storage.SetLives(3);
  storage.SetLevels({"A"});
  storage.SetLevels({"A"});
  // Five setter calls leave three events. The lives save first and report second, so a listener
  // reading the storage finds the new count already saved.
  EXPECT_EQ(events, (std::vector<std::string>{"saved", "lives", "saved"}));
  // The record reads back as written, lists absent until a run was stored.
  EventTrainStorageData read;
  ASSERT_TRUE(ReadRecord(WriteRecord(storage.Data()), read));
  EXPECT_EQ(read, storage.Data());
  // The object still holds the levels from the read above, so a record without the lists has to
  // clear them and not merely leave them alone.
  ASSERT_TRUE(ReadRecord("{}", read));
  EXPECT_FALSE(read.Levels.has_value());
  EXPECT_FALSE(read.RewardDatas.has_value());
}

TEST(EventTrainClock, ReportsTwiceASecondAndStopReportsZeroOnce) {
  Clock clock;
  EventTrainTimerController timer(clock);
  std::vector<double> reports;
  timer.OnTimeLeft.Subscribe([&](engine::TimeSpan left) { reports.push_back(left.TotalSeconds()); }).Detach();
  // Starting with an end ten seconds past shows that the time left is reported as it is, below
  // zero included, and is not held at zero.
  timer.Start(clock.now.AddSeconds(-10));
  timer.CustomUpdate(0.2f);
  timer.CustomUpdate(0.2f);
  // Two frames make 0.4 seconds, short of the half second between reports; the third brings 0.6
  // and sets one off.
  EXPECT_TRUE(reports.empty());
  timer.CustomUpdate(0.2f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_DOUBLE_EQ(reports[0], -10.0);
  timer.Stop();
  timer.CustomUpdate(1.0f);
  // The zero comes from Stop itself, and the full second of frames after it adds nothing.
  EXPECT_EQ(reports, (std::vector<double>{-10.0, 0.0}));
}

TEST(EventTrainLives, ALifeIsTakenAtTheFirstMoveAndGivenBackByTheWin) {
  Saved saved;
  bp_testing::TextConfigDatabase database;
  database.texts[config::EConfigType::EventTrain] = Record(kOpenWeek);
  bp_testing::NoFetchables fetchables;
  app::TimeParser parser;
  EventTrainDataProvider data(database, parser, saved.clock, saved.progress, fetchables);
  data.Initialize();
  // Below the maximum of 5, so a life given back, which ends at 2, can be told from a full refill.
  saved.storage.SetLives(2);
  EventTrainLivesRecord record(saved.storage, data);
  EventHealthController health(record, saved.clock, saved.transactions);
  board::testing::FakeLevelGoalModel goals;
  board::testing::FakeVictoryController victory;
  CoreEventHealthController core(health, goals, victory);
  const int scopes = saved.transactions.opened;

  // The move is counted in the goal model first and reported second, since the life is taken on
  // the report and the handler is given the model.
  goals.MakeMove();
  goals.OnMovesChange.Raise(goals);
  EXPECT_EQ(saved.storage.Lives(), 1);
  EXPECT_EQ(saved.storage.LastLoseLiveTime(), saved.clock.now);
  EXPECT_EQ(saved.transactions.opened, scopes + 1);  // count and time saved together
  EXPECT_TRUE(core.CheckLifeLostRecently());
  // A level costs one life however many moves follow, so the count has to stay at 1.
  goals.MakeMove();
  goals.OnMovesChange.Raise(goals);
  EXPECT_EQ(saved.storage.Lives(), 1);
  // The win returns the life the first move took: from 1 back to 2.
  victory.ForceWin();
  EXPECT_EQ(saved.storage.Lives(), 2);
  // No infinite mode: whatever is granted reads back as -1.
  health.SetInfiniteLifesSecondsLeft(600);
  EXPECT_FALSE(core.IsInfiniteLives());
  EXPECT_EQ(health.InfiniteLifesSecondsLeft(), -1.0f);
  core.Dispose();
}

TEST(EventTrainLives, TheRefillClockGivesAllLivesBackOnceItsDelayHasPassed) {
  struct Case {
    int minutesSinceLoss;
    bool refilledAtOnce;
  };
  // The configured delay is 30 minutes and has to be exceeded: 31 refill at once, exactly 30 still
  // wait.
  for (const Case c : {Case{31, true}, Case{30, false}, Case{10, false}}) {
    Saved saved;
    bp_testing::TextConfigDatabase database;
    database.texts[config::EConfigType::EventTrain] = Record(kOpenWeek);
    bp_testing::NoFetchables fetchables;
    app::TimeParser parser;
    EventTrainDataProvider data(database, parser, saved.clock, saved.progress, fetchables);
    data.Initialize();
    saved.storage.SetLives(0);
    saved.storage.SetLastLoseLiveTime(saved.clock.now.AddMinutes(-c.minutesSinceLoss));
    EventTrainHealthRestoreController restore(saved.storage, saved.clock, data);
    int started = 0;
    restore.OnTimerStarted.Subscribe([&] { ++started; }).Detach();
    restore.Initialize();
    EXPECT_EQ(saved.storage.Lives(), c.refilledAtOnce ? 5 : 0) << c.minutesSinceLoss;
    // A refill on the spot must not raise the event. The reset controller sets the run back to its
    // first table whenever a countdown starts, so a needless one would cost the player the run's
    // progress.
    EXPECT_EQ(started, c.refilledAtOnce ? 0 : 1) << c.minutesSinceLoss;
    if (!c.refilledAtOnce) {
      // Brings the waiting cases to 61 and 41 minutes since the loss, both past the delay.
      saved.clock.now = saved.clock.now.AddMinutes(31);
      restore.CustomUpdate(0.5f);
      EXPECT_EQ(saved.storage.Lives(), 5);
      // The refill during an update does not start another countdown, so the count stays at one.
      EXPECT_EQ(started, 1);
    }
    restore.Dispose();
  }
}

TEST(EventTrainNotifications, DaysLeftAndHalfTimeOfTheStoredRun) {
  Saved saved;
  bp_testing::TextConfigDatabase database;
  database.texts[config::EConfigType::EventTrain] = Record(kOpenWeek);
  bp_testing::NoFetchables fetchables;
  app::TimeParser parser;
  EventTrainDataProvider data(database, parser, saved.clock, saved.progress, fetchables);
  data.Initialize();
  struct Keys : contracts::INotificationDataProvider {
    // Turns the type's number into the key, so the texts below can tell one notification from
    // another by its key.
    std::string GetLocalizationKey(contracts::ENotificationType type) override { return std::to_string(int(type)); }
  } keys;
  struct Texts : contracts::ILocalization {
    // Only the notice of the days left gets a text with placeholders, and it has two of them to
    // show that each one is filled in.
    std::string Get(std::string_view key) const override { return key == "29" ? "{Days} days, {Days}!" : "text"; }
    const std::string& CurrentLanguage() const override { return language; }
    void SetLanguage(const std::string&) override {}
    std::string language = "en";
  } texts;
  EventTrainNotificationCollector collector(data, saved.storage, saved.clock, keys, texts);
  const auto all = [](contracts::ENotificationType) { return true; };
  // A save that never stored a run has nothing but a start to announce (none here).
  EXPECT_TRUE(collector.Collect(all).empty());
  // A run of 72 hours. Two days before its end is 8 January at noon and its half, 36 hours in, is
  // midnight at the start of 9 January. The clock stands before the run, so both times lie ahead.
  saved.storage.SetStartTime(engine::DateTime(2027, 1, 7, 12, 0));
  saved.storage.SetFinishTime(engine::DateTime(2027, 1, 10, 12, 0));
  const auto proposals = collector.Collect(all);
  ASSERT_EQ(proposals.size(), 2u);
  EXPECT_EQ(proposals[0].NotificationType, contracts::ENotificationType::EventTrainNDaysLeft);
  EXPECT_EQ(proposals[0].EstimatedFireTime, engine::DateTime(2027, 1, 8, 12, 0));
  EXPECT_EQ(proposals[0].Text, "2 days, 2!");
  EXPECT_EQ(proposals[1].EstimatedFireTime, engine::DateTime(2027, 1, 9, 0, 0));
  EXPECT_EQ(proposals[1].ExpireTime, engine::DateTime::MaxValue);
  // The filter is asked for each type, so a type it refuses is left out while the other is still
  // proposed.
  const auto halfOnly = collector.Collect(
      [](contracts::ENotificationType t) { return t == contracts::ENotificationType::EventTrainHalfDaysLeft; });
  ASSERT_EQ(halfOnly.size(), 1u);
}

TEST(EventTrainAnalytics, ChainTimerRoundsHalvesToEvenAndStopsAtTheEnd) {
  Saved saved;
  EventTrainLevelNameProvider names(saved.storage);
  EventTrainAnalyticsHelper helper(names, saved.storage, saved.clock, saved.progress);
  struct Case {
    double secondsLeft;
    const char* timer;  // nullptr: no key
  };
  // Rounding halves up would turn 10.5 into 11; to the even neighbour it gives 10, and 11.5 gives
  // 12. At the very end "0" is still written, while a thousandth of a second later the key is left
  // out.
  for (const Case c : {Case{10.5, "10"}, Case{11.5, "12"}, Case{0, "0"}, Case{-0.001, nullptr}}) {
    saved.storage.SetFinishTime(saved.clock.now.AddSeconds(c.secondsLeft));
    contracts::AnalyticsParameters data;
    helper.TryWriteChainTimer(data);
    if (c.timer)
      EXPECT_EQ(std::get<std::string>(data.at("ChainTimer")), c.timer) << c.secondsLeft;
    else
      EXPECT_FALSE(data.count("ChainTimer")) << c.secondsLeft;
  }
  contracts::AnalyticsParameters data;
  helper.TryWriteChainName(data);
  helper.TryWriteChainLevelNumber(data);
  EXPECT_EQ(std::get<std::string>(data.at("ChainName")), "TrainChain");
  // The level number counts from 1, so the first level, at progress 0, is reported as 1.
  EXPECT_EQ(std::get<std::int64_t>(data.at("ChainLevelNumber")), 1);
}

// The level scene as the restart count sees it: the train's lives and whether a quit
// now would lose the level.
class TrainLevelLives : public board::ICoreHealthController {
 public:
  bool IsInfiniteLives() const override { return infinite; }
  std::int32_t CurrentLifes() const override { return lives; }
  // Infinite mode allows play at zero lives, so a test can set both and see which one decides.
  bool CanPlayCore() const override { return infinite || lives > 0; }
  bool CheckLifeLostRecently() const override { return false; }
  void ResetLifeLost() override {}
  std::int32_t lives = 0;
  bool infinite = false;
};

class TrainLevelFinish : public board::ILevelFinishController {
 public:
  bool WillFailOnQuitNow() const override { return movesMade; }
  void AskQuit() override {}
  // Given back as the answer whether quitting now would lose the level; it starts true because
  // moves have been made in most of the cases.
  bool movesMade = true;
};

// The scene of a level in a first pass through the chain, with an attempt record that is not
// empty. The counter comes last among the members because it takes references to the others.
struct RestartCount {
  RestartCount() : counter(lives, saved.storage, saved.progress, finish, saved.transactions) {
    saved.storage.SetChainPassAttempt(1);
    saved.progress.SetAttemptData(storage::ECoreType::Train, Played());
  }
  static std::shared_ptr<storage::LevelAttemptData> Played() {
    auto record = std::make_shared<storage::LevelAttemptData>();
    record->LevelType = storage::ECoreType::Train;
    record->LevelNumber = 3;
    record->LevelAttempt = 2;
    record->LevelName = "QZ_42";
    return record;
  }
  // Reads the count through a new helper over the saved data, so it shows what is stored and not
  // what the counter may hold in memory.
  std::string Reported() {
    EventTrainLevelNameProvider names(saved.storage);
    EventTrainAnalyticsHelper helper(names, saved.storage, saved.clock, saved.progress);
    contracts::AnalyticsParameters data;
    helper.TryWriteChainAttempt(data);
    return std::get<std::string>(data.at("RestartCount"));
  }
  // Equal to a newly made record, so every field has to be back at its default, not the attempt
  // count alone.
  bool RecordEmptied() const {
    return *saved.progress.GetAttemptData(storage::ECoreType::Train) == storage::LevelAttemptData{};
  }
  Saved saved;
  TrainLevelLives lives;
  TrainLevelFinish finish;
  EventTrainPassAttemptController counter;
};

TEST(EventTrainAnalytics, ALevelLostWithoutATrainLifeRestartsTheChainCount) {
  using board::ELevelFinishCondition;
  struct Case {
    ELevelFinishCondition end;
    std::int32_t livesLeft;
    bool infinite;
    bool restarted;
  } cases[] = {
      {ELevelFinishCondition::MovesFail, 0, false, true},  {ELevelFinishCondition::QuitFail, 0, false, true},
      {ELevelFinishCondition::MovesFail, 2, false, false}, {ELevelFinishCondition::MovesFail, 0, true, false},
      {ELevelFinishCondition::Success, 0, false, false},   {ELevelFinishCondition::Quit, 0, false, false},
  };
  // A restart needs all three together: a failed end, no lives left and no infinite mode. Leaving
  // by Quit or winning does not count even with zero lives.
  for (const Case& c : cases) {
    RestartCount run;
    run.lives.lives = c.livesLeft;
    run.lives.infinite = c.infinite;
    const int scopes = run.saved.transactions.opened;
    run.finish.OnAfterLevelFinish.Raise(c.end);
    const std::string label = std::to_string(static_cast<int>(c.end)) + " lives " + std::to_string(c.livesLeft);
    EXPECT_EQ(run.Reported(), c.restarted ? "2" : "1") << label;
    EXPECT_EQ(run.RecordEmptied(), c.restarted) << label;
    // The raised count and the emptied record share one transaction, so a save cannot hold one
    // without the other; a case that changes nothing opens none.
    EXPECT_EQ(run.saved.transactions.opened, scopes + (c.restarted ? 1 : 0)) << label << ": one change";
    run.counter.Dispose();
  }
  // A second restart of the same run counts on.
  RestartCount run;
  run.finish.OnAfterLevelFinish.Raise(ELevelFinishCondition::MovesFail);
  // From 1 the first loss makes 2 and this one makes 3, so a restart adds to the count and does
  // not merely mark the run.
  run.finish.OnAfterLevelFinish.Raise(ELevelFinishCondition::QuitFail);
  EXPECT_EQ(run.Reported(), "3");
  run.counter.Dispose();
  run.finish.OnAfterLevelFinish.Raise(ELevelFinishCondition::MovesFail);
  EXPECT_EQ(run.Reported(), "3") << "nothing counts once the scene is gone";
}

TEST(EventTrainAnalytics, APauseThatQuittingWouldLoseHoldsTheRestartUntilTheResume) {
  struct Case {
    const char* name;
    bool movesMade;
    std::int32_t lives;
    bool infinite;
    bool held;
  } cases[] = {
      {"last life, moves made", true, 1, false, true}, {"life taken, moves made", true, 0, false, true},
      {"no move yet", false, 1, false, false},         {"lives to spare", true, 2, false, false},
      {"infinite lives", true, 1, true, false},
  };
  // The restart is held when moves were made, the mode is not infinite and at most one life is
  // left. One life counts as well as none, because quitting now would lose it; with two the run
  // would go on.
  for (const Case& c : cases) {
    RestartCount run;
    run.finish.movesMade = c.movesMade;
    run.lives.lives = c.lives;
    run.lives.infinite = c.infinite;
    run.counter.OnApplicationPause(true);
    // A kill now leaves the restart saved.
    EXPECT_EQ(run.Reported(), c.held ? "2" : "1") << c.name;
    EXPECT_EQ(run.RecordEmptied(), c.held) << c.name;
    // The resume takes the restart back, from 2 to 1, since the level goes on after all.
    run.counter.OnApplicationPause(false);
    EXPECT_EQ(run.Reported(), "1") << c.name;
    EXPECT_EQ(run.RecordEmptied(), c.held) << c.name << ": the emptied attempt record stays empty";
    run.counter.Dispose();
  }
  // A resume with no pause before it in this scene leaves the count alone.
  RestartCount run;
  // There is nothing to take back here; lowering the count without a pause of its own would bring
  // it from 1 to 0.
  run.counter.OnApplicationPause(false);
  EXPECT_EQ(run.Reported(), "1");
  run.counter.Dispose();
}

TEST(EventTrainDebug, LivesAndProgressAreClampedAndEveryProgressEntryAsksForTheTrainScene) {
  Saved saved;
  const std::string levelRule = R"(, {"Condition": 2, "Comparer": 1, "Value0": 10}]])";
  std::string withLevel = Launch("01/20/2027 10:00", "01/27/2027 10:00");
  withLevel.replace(withLevel.rfind("]]"), 2, levelRule);
  Home home(saved, Record(kOpenWeek + "," + withLevel));
  EventTrainForceEndController end(saved.storage, home.ui);
  EventTrainDebugModel model(saved.storage, end, home.starter, home.data);
  int reloads = 0;
  auto subscription = model.OnChangeProgress.Subscribe([&] { ++reloads; });
  // Read from the launch that has the level rule, although it is second in the list and the first
  // has none.
  EXPECT_EQ(model.UnlockLevelText(), "10");

  // Without levels the upper limit is missing, so the model answers with the stored 0 and asks for
  // no scene.
  EXPECT_EQ(model.SetProgress("3"), "0") << "no run, no levels: nothing moves";
  EXPECT_EQ(reloads, 0);
  home.Start();
  model.ForceStart();
  ASSERT_NE(saved.storage.Levels(), nullptr);
  const auto count = static_cast<std::int32_t>(saved.storage.Levels()->size());
  struct Case {
    const char* typed;
    std::int32_t progress;
  };
  // "-4" is raised to 0 and "999" lowered to the count of 8, one past the last level's index. "x"
  // is no number, so it leaves the 8 just set and is the one entry that asks for no reload.
  for (const Case& c : std::vector<Case>{{"3", 3}, {"3", 3}, {"0", 0}, {"-4", 0}, {"999", count}, {"x", count}}) {
    const int before = reloads;
    EXPECT_EQ(model.SetProgress(c.typed), std::to_string(c.progress)) << c.typed;
    // One below the progress, so the box at that progress is due again: at 3 the record says 2,
    // and at 0 it says -1. The reward step pays only above the last paid.
    EXPECT_EQ(saved.storage.LastRewardedProgress(), c.progress - 1) << c.typed;
    EXPECT_EQ(saved.storage.LastAnimatedProgress(), c.progress - 1) << c.typed;
    EXPECT_EQ(reloads, before + (std::string(c.typed) == "x" ? 0 : 1)) << "even the same value reloads";
  }
  EXPECT_EQ(model.LevelText(), "") << "past the last level";
  // Only the lower end is limited: "-2" becomes 0, while two thousand million stays although the
  // configured maximum is 5. Text that is no number leaves the lives as they were.
  for (const auto& [typed, lives] : std::vector<std::pair<const char*, const char*>>{
           {"-2", "0"}, {"2000000000", "2000000000"}, {"abc", "2000000000"}})
    EXPECT_EQ(model.SetLives(typed), lives) << typed;
}

TEST(EventTrainDebug, WithoutALevelLineTheUnlockReadOutKeepsWhatItShowed) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  EventTrainForceEndController end(saved.storage, home.ui);
  EventTrainDebugModel model(saved.storage, end, home.starter, home.data);
  // The only launch has just its two dates, and nothing was shown before, so what is kept is the
  // empty text.
  EXPECT_EQ(model.UnlockLevelText(), "");
}

// The window in the device's short date form (the invariant one here); before any run,
// and after one was cleared, the window and level read-outs keep what they showed.
TEST(EventTrainDebug, TheWindowAndLevelReadOutsKeepWhatTheyShowedWithoutASavedChain) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  EventTrainForceEndController end(saved.storage, home.ui);
  EventTrainDebugModel model(saved.storage, end, home.starter, home.data);
  EXPECT_EQ(model.WindowText(), "");
  EXPECT_EQ(model.LevelText(), "");
  home.Start();
  ASSERT_TRUE(saved.storage.IsStarted());
  // This read and the next do more than check: they are what the model last showed, and the reads
  // after the clearing have to repeat them.
  EXPECT_EQ(model.WindowText(), "12/28/2026 01/04/2027");
  EXPECT_EQ(model.LevelText(), "QZ_31");
  EventTrainStorageData cleared;
  // Replaces the whole record by an empty one, so neither the window's dates nor the level names
  // can still come from the storage.
  saved.storage.SetData(std::any(cleared));
  EXPECT_EQ(model.WindowText(), "12/28/2026 01/04/2027");
  EXPECT_EQ(model.LevelText(), "QZ_31");
}

}  // namespace event_train_test

namespace event_train_content_test {

using namespace events;

// The shipped record: every launch a run can start from, its levels shipped, and a run
// open at the scripted runs' clock and a year after it.
TEST(EventTrainContent, EveryShippedLaunchIsARunOfShippedLevels) {
  const std::filesystem::path content = DINER_CONTENT_DIR;
  // The test reads the real content folder, so a change to the shipped record or to a level's file
  // name can fail it without any change in the code.
  std::ifstream file(content / "config/defaults/EventTrain.json");
  ASSERT_TRUE(file);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EventTrainData data;
  auto read = ReadConfig(text, data);
  ASSERT_TRUE(read) << read.Error().Text();
  ASSERT_FALSE(data.LaunchParamDatas().empty());
  app::TimeParser parser;
  std::vector<std::pair<engine::DateTime, engine::DateTime>> windows;
  for (const auto& launch : data.LaunchParamDatas()) {
    EXPECT_EQ(launch.Levels().size(), 8u) << "the shipped chains fill the scene's eight tables";
    for (const auto& level : launch.Levels())
      EXPECT_TRUE(std::filesystem::exists(content / "levels" / (level + ".json"))) << level;
    // With exactly one group the loop below sees every condition of the launch by walking the
    // front alone.
    ASSERT_EQ(launch.ConditionDatas().size(), 1u);
    engine::DateTime start, end;
    for (const auto& line : launch.ConditionDatas().front()) {
      // A launch may carry other conditions, such as a level rule; their String is not a date and
      // must not reach the parser.
      if (line.Condition != config::EConditionType::CurrentDateTime) continue;
      // The comparer tells which side of the window a date is: MoreThan fills the start, any other
      // the end.
      ASSERT_TRUE(parser.TryParse(line.String, line.Comparer == config::ECompareType::MoreThan ? start : end))
          << line.String;
    }
    EXPECT_LT(start, end);
    windows.emplace_back(start, end);
  }
  // Each date has to lie strictly inside at least one window. Windows may overlap, and it does not
  // matter which launch provides the run.
  for (const engine::DateTime at : {engine::DateTime(2027, 1, 10, 12, 0), engine::DateTime(2028, 1, 10, 12, 0)})
    EXPECT_TRUE(
        std::any_of(windows.begin(), windows.end(), [at](const auto& w) { return w.first < at && at < w.second; }));
}

}  // namespace event_train_content_test
