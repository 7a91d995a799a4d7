#include "board/sequences/so_launcher.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "board/fakes/sequences_fakes.h"
#include "board/sequences/sequences_installer.h"
#include "engine/di/container.h"

namespace {

using namespace board;
using namespace board::testing;

// The sequence components as BindLevelSequences makes them, over steps bound through
// their launcher installers' names.
struct Sequences {
  Sequences() {
    scope.BindInstance(fibers).As<app::IFiberManager, app::IFiberProjectManager>();
    scope.BindInstance(launchers).As<app::ILauncherController>();
    scope.BindInstance(loader).As<ILevelLoader>();
    scope.BindInstance(context).As<ILevelContextProvider>();
    scope.BindInstance(uiController).As<ui::IUiController>();
    scope.BindInstance(quit).As<ICoreQuitController>();
    scope.BindInstance(orders).As<ISOLauncherOrders>();
    BindLevelSequences(scope);
  }
  ~Sequences() { scope.Dispose(); }

  template <typename Step, typename Interface>
  void AddStep(const std::string& name, std::int32_t order, EStepFinish finish) {
    const std::string installer = name + "LauncherInstaller";
    orders.orders[installer] = order;
    BindSOLauncher<Step>(scope, installer).template As<Interface>().FromFactory([this, name, finish](auto&) {
      auto step = std::make_unique<Step>(name, log, fibers, finish);
      steps[name] = step.get();
      return step;
    });
  }
  void AddBegin(const std::string& name, std::int32_t order, EStepFinish finish = EStepFinish::Done) {
    AddStep<BeginStep, ICoreBeginLauncher>(name, order, finish);
  }
  void AddEnd(const std::string& name, std::int32_t order, EStepFinish finish = EStepFinish::Done) {
    AddStep<EndStep, ICoreEndLauncher>(name, order, finish);
  }

  // Builds the scope and runs the controller's common initialisation.
  void Start() {
    scope.Build();
    executor = &scope.Resolve<ISOLauncherSequenceExecutor>();
    data = &scope.Resolve<ISOLauncherData>();
    finishes += executor->OnFinishBegin.Subscribe([this] { log.push_back("FinishBegin"); });
    finishes += executor->OnFinishEnd.Subscribe([this] { log.push_back("FinishEnd"); });
    scope.Resolve<SOLauncherController>().Initialize();
  }
  BeginStep& Begin(const std::string& name) { return *static_cast<BeginStep*>(steps.at(name)); }
  EndStep& End(const std::string& name) { return *static_cast<EndStep*>(steps.at(name)); }

  StepLog log;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  app::LauncherController launchers{settings, fibers};
  InstantLoader loader;
  FixedLevelContext context;
  ScriptedUi uiController{log};
  CountedQuit quit{log};
  NamedOrders orders;
  engine::di::Scope scope{"level"};
  std::map<std::string, void*> steps;
  ISOLauncherSequenceExecutor* executor = nullptr;
  ISOLauncherData* data = nullptr;
  engine::SubscriptionBag finishes;
};

TEST(LevelSequences, BeginStepsRunByOrderOneFrameApartEqualOrdersInBindingOrder) {
  Sequences s;
  s.AddBegin("Run", 100);
  s.AddBegin("Targets", 10);
  s.AddEnd("Reward", 10);
  s.AddBegin("Tutorial", 10);
  s.AddBegin("Curtains", 0);
  s.Start();
  EXPECT_EQ(s.loader.loaded, (std::vector<std::string>{"QZ_1"})) << "the context's level loads at initialisation";
  s.fibers.Frame(6);
  EXPECT_EQ(s.log, (StepLog{"Curtains", "Targets", "Tutorial", "Run", "FinishBegin"}))
      << "an end step of the same order stays out of the begin";
  const std::uint64_t first = s.Begin("Curtains").launchFrames.at(0);
  EXPECT_EQ(s.Begin("Targets").launchFrames.at(0), first + 1);
  EXPECT_EQ(s.Begin("Tutorial").launchFrames.at(0), first + 2);
  EXPECT_EQ(s.Begin("Run").launchFrames.at(0), first + 3);
  EXPECT_EQ(s.scope.Resolve<ISOLauncherStorage>().GetLastLauncher(), &s.End("Reward"));
}

TEST(LevelSequences, WithoutBeginStepsTheBeginFinishesInsideTheCall) {
  Sequences s;
  s.AddEnd("Reward", 0);
  s.Start();
  EXPECT_EQ(s.log, (StepLog{"FinishBegin"}));
}

TEST(LevelSequences, DoneAllStopsTheSequenceAndTheLastStepNeverReportsDone) {
  Sequences s;
  s.AddEnd("Completion", 0);
  s.AddEnd("Reward", 10, EStepFinish::DoneAll);
  s.AddEnd("CloseAll", 90);
  s.Start();
  int lastDone = 0;
  auto sub = s.scope.Resolve<ISOLauncherStorage>().GetLastLauncher()->OnDone.Subscribe([&] { ++lastDone; });
  s.log.clear();
  s.executor->ExecuteEnd();
  s.fibers.Frame(1);
  EXPECT_EQ(s.log, (StepLog{"Completion", "Reward", "FinishEnd", "Quit"}))
      << "the finish follows the stop at once; no step chose the next level, so the scene is left";
  s.fibers.Frame(5);
  EXPECT_EQ(s.log.size(), 4u);
  EXPECT_EQ(lastDone, 0);
}

// What follows a finished end sequence, by the player's choice and the window stack.
TEST(LevelSequences, TheEndLeavesOrOpensThePlayLevelWindowInTheFirstFrameWithoutASwitch) {
  struct Case {
    bool runNextLevel;
    int switchingFrames;
    const char* expected;
  };
  for (const Case c : {Case{false, 0, "Quit"}, Case{true, 0, "OpenSingle 5"}, Case{true, 3, "OpenSingle 5"}}) {
    SCOPED_TRACE(std::string(c.expected) + " after " + std::to_string(c.switchingFrames) + " switching frames");
    Sequences s;
    s.AddEnd("Reward", 0);
    s.Start();
    s.End("Reward").onLaunch = [&] {
      s.data->SetRunNextLevel(c.runNextLevel);
      s.uiController.switching = c.switchingFrames > 0;
    };
    s.log.clear();
    s.executor->ExecuteEnd();
    s.fibers.Frame(1);
    EXPECT_EQ(s.log.back(), c.switchingFrames > 0 ? "FinishEnd" : c.expected) << "one frame after the last step";
    for (int frame = 1; frame < c.switchingFrames; ++frame) {
      s.fibers.Frame(1);
      EXPECT_EQ(s.log.back(), "FinishEnd") << "a switch still runs in frame " << frame;
    }
    s.uiController.switching = false;
    s.fibers.Frame(2);
    EXPECT_EQ(s.log, (StepLog{"Reward", "FinishEnd", c.expected}));
  }
}

// The flags the end steps set are read after the end and by the next begin's steps; the
// level played after them starts with both false. Each level loaded into the scope (the
// play-level window's Play) begins again.
TEST(LevelSequences, FlagsLastUntilTheNextBeginFinishesAndEveryLoadBeginsAgain) {
  Sequences s;
  s.AddBegin("Targets", 10, EStepFinish::Manual);
  s.AddEnd("Reward", 10);
  s.Start();
  s.Begin("Targets").OnDone.Raise();
  s.fibers.Frame(2);
  s.End("Reward").onLaunch = [&] {
    s.data->SetIsSkipped(true);
    s.data->SetRunNextLevel(true);
  };
  s.executor->ExecuteEnd();
  s.fibers.Frame(2);
  EXPECT_TRUE(s.data->IsSkipped());
  EXPECT_TRUE(s.data->RunNextLevel());

  s.loader.LoadLevel(s.context.GetLevelName());
  s.fibers.Frame(3);
  EXPECT_TRUE(s.data->IsSkipped()) << "the begin's steps still see the last end's flags";
  EXPECT_TRUE(s.data->RunNextLevel());
  s.Begin("Targets").OnDone.Raise();
  s.fibers.Frame(1);
  EXPECT_FALSE(s.data->IsSkipped());
  EXPECT_FALSE(s.data->RunNextLevel());
  EXPECT_EQ(s.log,
            (StepLog{"Targets", "FinishBegin", "Reward", "FinishEnd", "OpenSingle 5", "Targets", "FinishBegin"}));
  EXPECT_EQ(s.loader.loaded.size(), 2u);
}

// The project's launcher controller outlives the level scene: a step still running when
// the scene is torn down must not leave it holding the scene's queue.
TEST(LevelSequences, TearingTheSceneDownMidSequenceReleasesTheProjectQueue) {
  Sequences s;
  s.AddBegin("Curtains", 0, EStepFinish::Manual);
  s.AddBegin("Run", 100);
  s.Start();
  ASSERT_EQ(s.log, (StepLog{"Curtains"}));
  s.scope.Dispose();
  // Stopping again would empty a queue that died with the scene.
  s.launchers.StopLaunch();
  s.fibers.Frame(3);
  EXPECT_EQ(s.log, (StepLog{"Curtains"})) << "no step and no finish event from a torn-down scene";
  StepLog after;
  std::vector<app::ILauncher*> none;
  s.launchers.Launch(none, [&] { after.push_back("next queue"); });
  EXPECT_EQ(after, (StepLog{"next queue"}));
}

}  // namespace
