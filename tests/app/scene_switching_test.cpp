#include "app/scene_switching.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "engine/app/application.h"

namespace {
using namespace app;

std::vector<std::string>* g_log = nullptr;

struct FakeClock : IDateTimeProvider {
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000LL);
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
};

struct SilentAudio : meta::ICommonAudioController {
  int played = 0;
  void PlaySound(meta::ECommonAudio) override { ++played; }
};

// A component of a scene scope that records its life.
struct SceneProbe : engine::IDisposable {
  explicit SceneProbe(std::string n) : name(std::move(n)) { g_log->push_back("create " + name); }
  void Dispose() override { g_log->push_back("dispose " + name); }
  std::string name;
};

engine::Routine Forever(int& steps) {
  for (;;) {
    ++steps;
    co_await engine::NextFrame{};
  }
}

// Makes a scene scope as a template would: a root with a SceneContext under the holder.
struct FakeRunner : ISceneContextRunner {
  engine::di::Scope* project = nullptr;
  InstallerRegistry registry;
  int runs = 0;
  SceneContext* Run(const SceneContextData& data, engine::GameObject& holder) override {
    ++runs;
    auto& root = holder.CreateChild(data.SceneContext);
    auto& ctx = root.AddComponent<SceneContext>(std::vector<std::string>{"Probe"});
    ctx.Run(*project, registry);
    return &ctx;
  }
};

// Records each release with whether the scene being left was already let go of then.
struct RecordingReleaser : IUnusedAssetsReleaser {
  engine::Scene* scene = nullptr;
  std::vector<bool> oldSceneGoing;
  void ReleaseUnusedAssets() override {
    const engine::GameObject* holder = scene->Find("Scene Holder");
    oldSceneGoing.push_back(holder == nullptr || holder->IsDestroying());
  }
};

struct SwitchFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  std::vector<std::string> log;
  engine::di::Scope project{"project"};
  FakeClock clock;
  SilentAudio audio;
  FakeRunner runner;
  RecordingReleaser releaser;
  std::unique_ptr<FiberProjectManager> fibers;
  std::unique_ptr<ui::CurtainsController> curtains;
  std::unique_ptr<GlobalContextSwitcherController> switcher;
  engine::SubscriptionBag subs;
  int sceneRoutineSteps = 0;

  void SetUp() override {
    g_log = &log;
    runner.project = &project;
    runner.registry.Register("Probe", [this](engine::di::Scope& s, engine::GameObject& root) {
      s.Bind<FiberManager>().As<IFiberManager>().FromFactory(
          [&root](engine::di::Scope&) { return std::make_unique<FiberManager>(root.GetScene()); });
      s.Bind<SceneProbe>()
          .FromFactory([&root](engine::di::Scope&) { return std::make_unique<SceneProbe>(root.Name()); })
          .NonLazy();
      s.Bind<FiberStarter>()
          .FromFactory([this](engine::di::Scope& sc) {
            sc.Resolve<IFiberManager>().StartFiber(Forever(sceneRoutineSteps));
            return std::make_unique<FiberStarter>();
          })
          .NonLazy();
    });
    fibers = std::make_unique<FiberProjectManager>(app.GetScene());
    auto& croot = app.GetScene().CreateObject("Curtains");
    croot.CreateChild("Left");
    croot.CreateChild("Right");
    curtains = std::make_unique<ui::CurtainsController>(croot.AddComponent<ui::CurtainsView>());

    // The first scene starts directly, under its own holder.
    auto& firstHolder = app.GetScene().CreateObject("Scene Holder");
    SceneContext* first = runner.Run({ESceneType::Preloader, "preloader"}, firstHolder);
    ContextSwitcherCtorModel model({{ESceneType::Preloader, "preloader"}, {ESceneType::MetaStory, "home"}}, false, true,
                                   ESceneType::Preloader, &first->Owner());
    releaser.scene = &app.GetScene();
    switcher = std::make_unique<GlobalContextSwitcherController>(*curtains, audio, *fibers, std::move(model), clock,
                                                                 app.GetScene(), runner, &releaser);
    subs += switcher->OnBeforeSwitch.Subscribe([this] { log.push_back("before"); });
    subs += switcher->OnAlmostSwitch.Subscribe(
        [this] { log.push_back(std::string("almost current=") + SceneTypeName(switcher->CurrentScene())); });
    subs += switcher->OnAfterSwitch.Subscribe([this](float d) {
      log.push_back(std::string("after ") + SceneTypeName(switcher->PreviousScene()) + "->" +
                    SceneTypeName(switcher->CurrentScene()) + " " + std::to_string(static_cast<int>(d)));
    });
  }
  void TearDown() override {
    switcher->Dispose();
    app.GetScene().Clear();  // scene scopes go before the project scope they borrow from
    g_log = nullptr;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) app.Step(1, 0.02f);
  }
  struct FiberStarter {};
};

TEST_F(SwitchFixture, DirectStartReportsASwitchOfZeroSeconds) {
  switcher->Initialize();
  EXPECT_EQ(log.back(), "after Preloader->Preloader 0");
  EXPECT_FALSE(switcher->IsBlockCamera());
}

TEST_F(SwitchFixture, SwitchRunsTeardownBuildAndEventsInOrder) {
  switcher->Initialize();
  log.clear();
  switcher->Activate(ESceneType::MetaStory);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  EXPECT_TRUE(switcher->IsBlockCamera());
  EXPECT_TRUE(switcher->IsBlockTouch());
  EXPECT_EQ(audio.played, 1);
  EXPECT_EQ(switcher->NextScene(), ESceneType::MetaStory);

  clock.now = clock.now.AddSeconds(3);
  bool sawBlockedDuringClose = false;
  for (int i = 0; i < 200 && log.back().rfind("after", 0) != 0; ++i) {
    RunFrames(1);
    sawBlockedDuringClose |= switcher->IsBlockTouch();
  }
  EXPECT_TRUE(sawBlockedDuringClose);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "dispose preloader", "create home", "almost current=Preloader",
                                           "after Preloader->MetaStory 3"}));
  EXPECT_FALSE(switcher->IsBlockCamera());
  EXPECT_FALSE(switcher->IsBlockTouch());
  ASSERT_NE(switcher->CurrentSceneContext(), nullptr);
  EXPECT_EQ(switcher->CurrentSceneContext()->Owner().Name(), "home");
  EXPECT_EQ(switcher->CurrentSceneContext()->Owner().Parent()->Name(), "Context Holder");
  EXPECT_EQ(app.GetScene().Find("Scene Holder"), nullptr) << "the first scene's holder is gone";
}

TEST_F(SwitchFixture, UnusedAssetsAreReleasedOncePerSwitchWithTheOldSceneLetGo) {
  switcher->Initialize();
  EXPECT_TRUE(releaser.oldSceneGoing.empty()) << "the direct start releases nothing";
  switcher->Activate(ESceneType::MetaStory);
  RunFrames(120);
  ASSERT_EQ(switcher->CurrentScene(), ESceneType::MetaStory);
  EXPECT_EQ(releaser.oldSceneGoing, std::vector<bool>{true});
}

TEST_F(SwitchFixture, OldSceneRoutinesStopAndProjectRoutinesGoOn) {
  int projectSteps = 0;
  fibers->StartFiber(Forever(projectSteps));
  switcher->Activate(ESceneType::MetaStory);
  RunFrames(120);
  ASSERT_EQ(switcher->CurrentScene(), ESceneType::MetaStory);
  EXPECT_EQ(projectSteps, 121);
  // The home scene's routine started when its scope was built and runs since.
  const int before = sceneRoutineSteps;
  RunFrames(5);
  EXPECT_EQ(sceneRoutineSteps, before + 5);
}

TEST_F(SwitchFixture, RequestsWhileTheCurtainsMoveAreIgnored) {
  switcher->Activate(ESceneType::MetaStory);
  RunFrames(3);
  switcher->Activate(ESceneType::Preloader);
  RunFrames(120);
  EXPECT_EQ(switcher->CurrentScene(), ESceneType::MetaStory);
  EXPECT_EQ(std::count(log.begin(), log.end(), "before"), 1);
  EXPECT_EQ(runner.runs, 2);
}

TEST_F(SwitchFixture, ActivatingTheCurrentSceneRebuildsIt) {
  switcher->Activate(ESceneType::Preloader);
  RunFrames(120);
  EXPECT_EQ(runner.runs, 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dispose preloader"), 1);
  EXPECT_EQ(log.back(), "after Preloader->Preloader 0");
}

TEST_F(SwitchFixture, AWindowsCurtainAnimationStartsNoSwitch) {
  log.clear();
  curtains->SwitchState(ui::ECurtainState::ClosePartial, ui::ECurtainStatePriority::Window, ESceneType::None,
                        ESceneType::None);
  RunFrames(60);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(runner.runs, 1);
}

TEST(GlobalContextSwitcherController, TwoTemplatesOfOneSceneTypeAreRefused) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  FakeClock clock;
  SilentAudio audio;
  FakeRunner runner;
  FiberProjectManager fibers(app.GetScene());
  auto& croot = app.GetScene().CreateObject("Curtains");
  ui::CurtainsController curtains(croot.AddComponent<ui::CurtainsView>());
  ContextSwitcherCtorModel model({{ESceneType::MetaStory, "a"}, {ESceneType::MetaStory, "b"}}, false, false,
                                 ESceneType::MetaStory, nullptr);
  EXPECT_THROW(
      GlobalContextSwitcherController(curtains, audio, fibers, std::move(model), clock, app.GetScene(), runner),
      std::invalid_argument);
}

}  // namespace

namespace {
using namespace app;

TEST(WaitCurtainsLauncher, StartsAFrameLaterAndEndsWhenTheCurtainsStop) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  FiberManager fibers(app.GetScene());
  FibersController controller(fibers);
  auto& croot = app.GetScene().CreateObject("Curtains");
  croot.CreateChild("Left");
  croot.CreateChild("Right");
  ui::CurtainsController curtains(croot.AddComponent<ui::CurtainsView>());
  WaitCurtainsLauncher step(controller, curtains);
  step.SetOrder(3);
  std::vector<std::string> log;
  auto s1 = step.OnStart.Subscribe([&] { log.push_back("start"); });
  auto s2 = step.OnDoneEvent().Subscribe([&] { log.push_back("done"); });
  curtains.SwitchState(ui::ECurtainState::Close, ui::ECurtainStatePriority::SceneSwitcher, ESceneType::None,
                       ESceneType::None);
  step.Launch();
  EXPECT_TRUE(log.empty()) << "begins one frame later";
  app.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  int frames = 1;
  while (log.size() < 2 && frames < 200) {
    app.Step(1);
    ++frames;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));
  EXPECT_FALSE(curtains.IsPlaying());
  EXPECT_GT(frames, 20) << "waited for the close animation";
  EXPECT_EQ(step.Order(), 3);
}

}  // namespace
