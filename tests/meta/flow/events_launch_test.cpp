/*
 * Drives the home scene's launch queue frame by frame and checks which steps start, in what order
 * and when they are held back or dropped. A provider reads the list from configuration text or
 * takes the defaults, the controller turns it into a queue on the real launcher, and fake steps
 * write their type to a shared log when launched. A step ends only when a test calls Done, and the
 * next one needs application frames to start. The remaining tests cover the step that waits for
 * the curtains and the reading of the shipped list.
 */
#include "meta/flow/events_launch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/launcher.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "meta/flow/flow_fakes.h"
#include "storage/debug_console_storage.h"

namespace {

using app::ELauncherType;
using namespace meta_flow_fakes;

// The scene's steps over the project's real launcher controller.
struct LaunchQueue : ::testing::Test {
  // Members are built in declaration order: the fibers need the application's scene, the launcher
  // needs the settings and the fibers, and the steps need the log.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::GlobalSettingsData settings;
  app::FiberProjectManager fibers{app.GetScene()};
  app::LauncherController launcher{settings, fibers};
  std::vector<ELauncherType> log;
  FlowStep curtains{ELauncherType::WaitCurtains, log};
  FlowStep daily{ELauncherType::DailyBonuses, log};
  FlowStep memory{ELauncherType::RewardMemory, log};
  FlowStep lives{ELauncherType::NoLifes, log};
  FlowConfig config;
  // Only whether a window is switching matters to the queue.
  struct SwitchingWindows : ui::IUiController {
    ui::EWindowType Current() const override { return current; }
    bool IsWindowSwitching() const override { return switching; }
    void OpenEnqueue(ui::EWindowType) override {}
    void OpenSingle(ui::EWindowType) override {}
    void BackOnce() override {}
    // The two initial values describe an idle home screen, the state in which a step may start.
    // Tests change them to hold the queue back.
    bool switching = false;
    ui::EWindowType current = ui::EWindowType::MainWindow;
  } windows;
  storage::DebugConsoleStorage debugConsole;

  meta::EventsLaunchData Defaults(std::vector<meta::LaunchData> list) {
    meta::EventsLaunchData data;
    data.LaunchData = std::move(list);
    return data;
  }

  // Initialize reads the configuration here, so a test must fill config.texts before this call.
  // The provider is passed by reference and stays owned by the test. The four steps are registered
  // in an order of their own; the order they run in comes from the list.
  std::unique_ptr<meta::EventsLaunchController> Controller(meta::EventsLaunchDataProvider& provider) {
    provider.Initialize();
    return std::make_unique<meta::EventsLaunchController>(
        provider, launcher, windows, std::vector<app::IEventLauncher*>{&curtains, &daily, &memory, &lives},
        debugConsole);
  }

  // Ends each running step in turn, a frame apart, as long as steps keep starting.
  void RunToEnd() {
    // The bound keeps a queue that never settles from hanging the test.
    for (int i = 0; i < 20; ++i) {
      const std::size_t before = log.size();
      // The last log entry names the step that is running, so the others are not told to finish.
      // With an empty log nothing is ended and the frames below give a waiting first step its
      // chance.
      for (FlowStep* step : {&curtains, &daily, &memory, &lives})
        if (!log.empty() && log.back() == step->type) step->Done();
      app.Step(2);
      // A round that launched nothing new means the queue has ended or is blocked.
      if (log.size() == before) return;
    }
  }
};

TEST_F(LaunchQueue, RunsTheConfiguredEnabledTypesInTheirOrderSkippingTypesWithoutALauncher) {
  // Going by the expected log, 13 is RewardMemory and 18 is WaitCurtains. Type 3 is switched off,
  // and 2 is enabled but has no registered step, so both are passed over. The second 13 runs
  // again, so duplicates are kept. NoLifes from the defaults never runs, because the record has a
  // list of its own.
  config.texts[config::EConfigType::EventsLaunchSettings] =
      R"({"LaunchData": [{"LauncherType": 13, "Enable": true}, {"LauncherType": 3, "Enable": false},
                         {"LauncherType": 2, "Enable": true}, {"LauncherType": 18, "Enable": true},
                         {"LauncherType": 13, "Enable": true}]})";
  meta::EventsLaunchDataProvider provider(config, Defaults({{ELauncherType::NoLifes, true}}));
  auto controller = Controller(provider);
  controller->StartLaunch();
  EXPECT_EQ(log, (std::vector{ELauncherType::RewardMemory})) << "the first step starts at once";
  RunToEnd();
  EXPECT_EQ(log, (std::vector{ELauncherType::RewardMemory, ELauncherType::WaitCurtains, ELauncherType::RewardMemory}));
}

// A missing record, a record without the field and a null field count alike as having no list. A
// list that is present but enables nothing is another matter and does not bring the defaults back.
TEST_F(LaunchQueue, FallsBackToTheDefaultListWithoutARecordOrWithoutItsList) {
  const struct {
    const char* text;  // nullptr: no record at all
  } cases[] = {{nullptr}, {"{}"}, {R"({"LaunchData": null})"}};
  for (const auto& c : cases) {
    // The fixture lives across the rows, so the log and the text of the previous row have to go
    // first.
    log.clear();
    config.texts.clear();
    if (c.text) config.texts[config::EConfigType::EventsLaunchSettings] = c.text;
    meta::EventsLaunchDataProvider provider(
        config, Defaults({{ELauncherType::WaitCurtains, true}, {ELauncherType::NoLifes, true}}));
    auto controller = Controller(provider);
    controller->StartLaunch();
    RunToEnd();
    EXPECT_EQ(log, (std::vector{ELauncherType::WaitCurtains, ELauncherType::NoLifes})) << (c.text ? c.text : "none");
  }
}

TEST_F(LaunchQueue, AListOfDisabledEntriesRunsNothing) {
  config.texts[config::EConfigType::EventsLaunchSettings] =
      R"({"LaunchData": [{"LauncherType": 18, "Enable": false}, {"LauncherType": 7}]})";
  // The enabled default would show up in the log if a list with nothing to run were taken for a
  // missing one.
  meta::EventsLaunchDataProvider provider(config, Defaults({{ELauncherType::WaitCurtains, true}}));
  auto controller = Controller(provider);
  controller->StartLaunch();
  RunToEnd();
  EXPECT_TRUE(log.empty());
}

// The console adds a type the list switches off; it never removes one the list enables,
// and a type the list does not name stays out.
TEST_F(LaunchQueue, TheDebugConsoleEnablesAListedTypeButNeitherDisablesNorAddsOne) {
  config.texts[config::EConfigType::EventsLaunchSettings] =
      R"({"LaunchData": [{"LauncherType": 18, "Enable": true}, {"LauncherType": 3, "Enable": false},
                         {"LauncherType": 13, "Enable": false}]})";
  // DailyBonuses is off in the list and on here, so it runs. WaitCurtains is on in the list and
  // off here, and still runs. NoLifes is on here but not listed, so it stays out. RewardMemory is
  // listed as off and not touched here, so it does not run.
  debugConsole.ChangeEnableEventLaunch(ELauncherType::DailyBonuses, true);
  debugConsole.ChangeEnableEventLaunch(ELauncherType::WaitCurtains, false);
  debugConsole.ChangeEnableEventLaunch(ELauncherType::NoLifes, true);
  meta::EventsLaunchDataProvider provider(config, Defaults({}));
  auto controller = Controller(provider);
  controller->StartLaunch();
  RunToEnd();
  EXPECT_EQ(log, (std::vector{ELauncherType::WaitCurtains, ELauncherType::DailyBonuses}));
}

// Opening PlayLevel, AllLevelsComplete or Health removes RewardMemory from the queue, while the
// other two windows let it follow. The facade keeps reporting the main window throughout, so the
// outcome depends on the window passed to OnAfterWindowSwitch.
TEST_F(LaunchQueue, AWindowThatLeadsIntoALevelDropsTheStepsStillQueued) {
  const struct {
    ui::EWindowType window;
    bool stops;
  } cases[] = {{ui::EWindowType::PlayLevel, true},
               {ui::EWindowType::AllLevelsComplete, true},
               {ui::EWindowType::Health, true},
               {ui::EWindowType::DailyReward, false},
               {ui::EWindowType::MainWindow, false}};
  for (const auto& c : cases) {
    log.clear();
    meta::EventsLaunchDataProvider provider(
        config, Defaults({{ELauncherType::DailyBonuses, true}, {ELauncherType::RewardMemory, true}}));
    auto controller = Controller(provider);
    controller->StartLaunch();
    controller->OnAfterWindowSwitch(c.window, ui::EWindowType::MainWindow);
    // The running step is not told; its later done finds the queue empty or not.
    daily.Done();
    app.Step(2);
    const std::vector<ELauncherType> expected =
        c.stops ? std::vector{ELauncherType::DailyBonuses}
                : std::vector{ELauncherType::DailyBonuses, ELauncherType::RewardMemory};
    EXPECT_EQ(log, expected) << static_cast<int>(c.window);
    // Ends the second step in the rows where it started, so the shared launcher has nothing
    // running when the next row begins.
    memory.Done();
    app.Step(2);
  }
}

// A window step asked to open mid-switch would be refused and wait for ever; one over
// another feature's window would throw the player out of it.
TEST_F(LaunchQueue, AStepWaitsForTheHomeScreenWithNoWindowSwitching) {
  meta::EventsLaunchDataProvider provider(
      config, Defaults({{ELauncherType::DailyBonuses, true}, {ELauncherType::RewardMemory, true}}));
  auto controller = Controller(provider);
  // Set before StartLaunch, because the first step would otherwise start at once.
  windows.switching = true;
  controller->StartLaunch();
  app.Step(3);
  EXPECT_TRUE(log.empty()) << "not even the first step while a window switches";
  windows.switching = false;
  // One frame is enough here: the step is already waiting and starts as soon as the condition
  // holds.
  app.Step(1);
  EXPECT_EQ(log, (std::vector{ELauncherType::DailyBonuses}));
  windows.switching = true;
  daily.Done();
  app.Step(3);
  EXPECT_EQ(log, (std::vector{ELauncherType::DailyBonuses})) << "the next step waits too";
  windows.switching = false;
  // Switching has ended but the current window is not the main one, which shows that the two
  // conditions are checked separately.
  windows.current = ui::EWindowType::Journal;
  app.Step(3);
  EXPECT_EQ(log, (std::vector{ELauncherType::DailyBonuses})) << "nor over a window another feature opened";
  windows.current = ui::EWindowType::MainWindow;
  app.Step(2);
  EXPECT_EQ(log, (std::vector{ELauncherType::DailyBonuses, ELauncherType::RewardMemory}));
}

TEST_F(LaunchQueue, AWindowAfterTheQueueHasEndedLeavesAnotherQueueOfTheLauncherAlone) {
  meta::EventsLaunchDataProvider provider(config, Defaults({{ELauncherType::DailyBonuses, true}}));
  auto controller = Controller(provider);
  controller->StartLaunch();
  RunToEnd();
  std::vector<app::ILauncher*> other{&memory, &lives};
  // A second queue goes straight onto the same launcher, past the controller. PlayLevel would drop
  // the controller's own queue, so NoLifes reaching the log shows that a controller whose queue
  // has ended no longer clears the launcher.
  launcher.Launch(other, {});
  controller->OnAfterWindowSwitch(ui::EWindowType::PlayLevel, ui::EWindowType::MainWindow);
  memory.Done();
  app.Step(2);
  EXPECT_EQ(log, (std::vector{ELauncherType::DailyBonuses, ELauncherType::RewardMemory, ELauncherType::NoLifes}));
}

TEST_F(LaunchQueue, AQueueStillRunningWhenTheSceneGoesIsStopped) {
  meta::EventsLaunchDataProvider provider(
      config, Defaults({{ELauncherType::DailyBonuses, true}, {ELauncherType::RewardMemory, true}}));
  {
    auto controller = Controller(provider);
    controller->StartLaunch();
    // Disposed while DailyBonuses is still running and RewardMemory is queued. The block then
    // destroys the controller, so the later Done arrives when it no longer exists and must start
    // nothing.
    controller->Dispose();
  }
  daily.Done();
  app.Step(2);
  EXPECT_EQ(log, (std::vector{ELauncherType::DailyBonuses})) << "nothing of the gone scene starts";
}

TEST(WaitCurtainsLauncherOfTheHomeScene, EndsOnceLaunchedAndTheCurtainsHaveFinishedInEitherOrder) {
  // The step needs both its launch and the end of the curtains. Launched first, it reports done
  // when they finish; launched second, it must remember that they have finished and report at
  // once.
  for (const bool launchFirst : {true, false}) {
    FlowCurtains curtains;
    FlowBlocker blocker;
    meta::WaitCurtainsLauncher step(curtains, blocker);
    int done = 0;
    auto sub = step.OnDone.Subscribe([&] { ++done; });
    if (launchFirst) step.Launch();
    curtains.Start();
    // The block is taken when the curtains start, whether or not the step has been launched.
    EXPECT_EQ(blocker.blocks, 1) << "touches are blocked while the curtains move";
    EXPECT_EQ(done, 0);
    curtains.Finish();
    EXPECT_EQ(blocker.blocks, 0);
    EXPECT_EQ(done, launchFirst ? 1 : 0);
    if (!launchFirst) step.Launch();
    // Counting rather than setting a flag also catches a second report of the same end.
    EXPECT_EQ(done, 1) << (launchFirst ? "launched first" : "launched after the curtains");
    step.Dispose();
  }
}

TEST(WaitCurtainsLauncherOfTheHomeScene, DisposalWhileTheCurtainsMoveGivesTheScreenBack) {
  FlowCurtains curtains;
  FlowBlocker blocker;
  meta::WaitCurtainsLauncher step(curtains, blocker);
  curtains.Start();
  // Disposal has to release the block itself. The Finish that follows must not release it again,
  // or the balance would fall to -1.
  step.Dispose();
  EXPECT_EQ(blocker.blocks, 0);
  curtains.Finish();
  EXPECT_EQ(blocker.blocks, 0);
}

TEST(EventsLaunchData, TheShippedDefaultListReadsAndABadEntryNamesItsField) {
  auto shipped =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/events_launch.json", meta::ReadEventsLaunchData);
  // The checks that stop the test come first, because the lines below dereference the result and
  // its optional list.
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  ASSERT_TRUE(shipped->LaunchData.has_value());
  ASSERT_FALSE(shipped->LaunchData->empty());
  EXPECT_EQ(shipped->LaunchData->front(), (meta::LaunchData{ELauncherType::WaitCurtains, true}))
      << "the queue waits for the curtains before anything opens";
  // Enable is a number here instead of a boolean, which makes the whole read fail. The error must
  // name both the list and the field, so that a wrong entry can be found in the text.
  auto bad = meta::ReadEventsLaunchData(R"({"LaunchData": [{"LauncherType": 3, "Enable": 1}]})");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.Error().Text().find("LaunchData"), std::string::npos) << bad.Error().Text();
  EXPECT_NE(bad.Error().Text().find("Enable"), std::string::npos) << bad.Error().Text();
}

}  // namespace
