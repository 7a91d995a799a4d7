#include "app/scene_switching.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_installer.h"
#include "app/fibers.h"
#include "app/initialization.h"
#include "engine/app/application.h"
#include "engine/files/files.h"

namespace {
using namespace app;

// Points at the running fixture's log from the start of SetUp to the end of TearDown. SceneProbe
// writes through it without a null check, so probes must be made and disposed within that span.
std::vector<std::string>* g_log = nullptr;

// Time moves only when a test assigns now, so the seconds reported for a switch are exact and do
// not depend on how many frames were run.
struct FakeClock : IDateTimeProvider {
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000LL);
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
};

struct SilentAudio : contracts::ICommonAudioController {
  int played = 0;
  void PlaySound(contracts::ECommonAudio) override { ++played; }
};

// Curtains that take a few frames to reach each state, as the real ones take their
// animation; each request plays from the start.
class SteppedCurtains : public engine::Behaviour, public ICurtainsController {
 public:
  // With 10 frames, the almost-finished signal comes on the fifth update after a request and the
  // finished signal on the tenth.
  static constexpr int kFrames = 10;
  ECurtainState CurtainNextState() const override { return ECurtainState::Open; }
  bool IsPlaying() const override { return _framesLeft > 0; }
  // The counter is set before the start signal is raised, so a handler that asks IsPlaying already
  // gets true. The requested state is ignored: closing and opening look the same here, and a
  // request made midway starts the count again.
  void SwitchState(ECurtainState, ECurtainStatePriority, ESceneType, ESceneType) override {
    _framesLeft = kFrames;
    OnAnimationStart.Raise();
  }
  void SetVariant(EDifficultType) override {}
  void Update(float) override {
    // Without this return an idle curtain would count below zero and IsPlaying could not be
    // trusted after the first animation.
    if (_framesLeft == 0) return;
    if (--_framesLeft == kFrames / 2) OnAnimationAlmostFinish.Raise();
    // The counter is already zero when this is raised, so handlers see the curtains at rest and
    // may request the next state from inside the signal.
    if (_framesLeft == 0) OnAnimationFinish.Raise();
  }

 private:
  int _framesLeft = 0;
};

// A component of a scene scope that records its life.
struct SceneProbe : engine::IDisposable {
  // The log entry is made in the constructor, so it marks the moment the scope builds the
  // component. The matching entry comes from Dispose and not from a destructor.
  explicit SceneProbe(std::string n) : name(std::move(n)) { g_log->push_back("create " + name); }
  void Dispose() override { g_log->push_back("dispose " + name); }
  std::string name;
};

// The count goes up before the first wait, so a started routine has made one step before the next
// frame. It writes through a reference, so the counter has to live as long as the routine is being
// run.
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
  // The new root is a child of the holder, so destroying the holder takes the whole scene with it.
  // Running the context here builds the scope at once with the fixture's "Probe" installer. The
  // count includes the first scene that SetUp starts.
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
  // Looks for the holder that SetUp makes for the first scene, so the answer is meaningful for the
  // first switch of a test. A holder that is marked for destruction but still in the tree counts
  // as let go.
  void ReleaseUnusedAssets() override {
    const engine::GameObject* holder = scene->Find("Scene Holder");
    oldSceneGoing.push_back(holder == nullptr || holder->IsDestroying());
  }
};

struct SwitchFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  std::vector<std::string> log;
  // Declared after app and so destroyed before it. That is why TearDown empties the scene by hand
  // and does not leave it to the application's destructor.
  engine::di::Scope project{"project"};
  FakeClock clock;
  SilentAudio audio;
  FakeRunner runner;
  RecordingReleaser releaser;
  std::unique_ptr<FiberProjectManager> fibers;
  SteppedCurtains* curtains = nullptr;
  std::unique_ptr<GlobalContextSwitcherController> switcher;
  // Declared after the switcher, so the subscriptions are dropped while the switcher that owns the
  // events still exists.
  engine::SubscriptionBag subs;
  int sceneRoutineSteps = 0;

  // The log pointer, the project scope and the installer must be in place before the first scene
  // is run, because running it builds a probe immediately. The log therefore begins with "create
  // preloader", and tests that compare the whole log clear it first.
  void SetUp() override {
    g_log = &log;
    runner.project = &project;
    runner.registry.Register("Probe", [this](engine::di::Scope& s, engine::GameObject& root) {
      s.Bind<FiberManager>().As<IFiberManager>().FromFactory(
          [&root](engine::di::Scope&) { return std::make_unique<FiberManager>(root.GetScene()); });
      // Nothing resolves the probe, so NonLazy is what gets it built together with its scope. It
      // takes the root's name, which is the template name, such as "home".
      s.Bind<SceneProbe>()
          .FromFactory([&root](engine::di::Scope&) { return std::make_unique<SceneProbe>(root.Name()); })
          .NonLazy();
      // Exists for the side effect of its factory: it starts a routine on the scope's own fiber
      // manager, which ties that routine to the life of the scene.
      s.Bind<FiberStarter>()
          .FromFactory([this](engine::di::Scope& sc) {
            sc.Resolve<IFiberManager>().StartFiber(Forever(sceneRoutineSteps));
            return std::make_unique<FiberStarter>();
          })
          .NonLazy();
    });
    fibers = std::make_unique<FiberProjectManager>(app.GetScene());
    curtains = &app.GetScene().CreateObject("Curtains").AddComponent<SteppedCurtains>();

    // The first scene starts directly, under its own holder.
    auto& firstHolder = app.GetScene().CreateObject("Scene Holder");
    SceneContext* first = runner.Run({ESceneType::Preloader, "preloader"}, firstHolder);
    // The root that is already running is handed over, which gives the first switch an old scene
    // to tear down.
    ContextSwitcherCtorModel model({{ESceneType::Preloader, "preloader"}, {ESceneType::MetaStory, "home"}}, false, true,
                                   ESceneType::Preloader, &first->Owner());
    releaser.scene = &app.GetScene();
    switcher = std::make_unique<GlobalContextSwitcherController>(*curtains, audio, *fibers, std::move(model), clock,
                                                                 app.GetScene(), runner, &releaser);
    subs += switcher->OnBeforeSwitch.Subscribe([this] { log.push_back("before"); });
    // Logs the current scene as it stands during the event. A switch from Preloader to MetaStory
    // still shows Preloader here, since the current scene changes later.
    subs += switcher->OnAlmostSwitch.Subscribe(
        [this] { log.push_back(std::string("almost current=") + SceneTypeName(switcher->CurrentScene())); });
    subs += switcher->OnAfterSwitch.Subscribe([this](float d) {
      log.push_back(std::string("after ") + SceneTypeName(switcher->PreviousScene()) + "->" +
                    SceneTypeName(switcher->CurrentScene()) + " " + std::to_string(static_cast<int>(d)));
    });
  }
  void TearDown() override {
    // Disposed while the curtains still exist: the switcher was given a reference to them and they
    // belong to the scene cleared next.
    switcher->Dispose();
    app.GetScene().Clear();  // scene scopes go before the project scope they borrow from
    // Reset last, since probes disposed along with the scene still write through it.
    g_log = nullptr;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) app.Step(1, 0.02f);
  }
  struct FiberStarter {};
};

TEST_F(SwitchFixture, DirectStartReportsASwitchOfZeroSeconds) {
  switcher->Initialize();
  // A direct start reports the starting scene as both previous and current.
  EXPECT_EQ(log.back(), "after Preloader->Preloader 0");
  EXPECT_FALSE(switcher->IsBlockCamera());
}

TEST_F(SwitchFixture, SwitchRunsTeardownBuildAndEventsInOrder) {
  switcher->Initialize();
  log.clear();
  switcher->Activate(ESceneType::MetaStory);
  // Only the "before" event is raised inside the call; teardown and build wait for later frames.
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  EXPECT_TRUE(switcher->IsBlockCamera());
  EXPECT_TRUE(switcher->IsBlockTouch());
  EXPECT_EQ(audio.played, 1);
  EXPECT_EQ(switcher->NextScene(), ESceneType::MetaStory);

  // The clock is moved after the request and before any frame, so the full 3 seconds fall inside
  // the switch and appear in the "after" entry.
  clock.now = clock.now.AddSeconds(3);
  bool sawBlockedDuringClose = false;
  // Runs until the newest entry begins with "after"; rfind with position 0 is a prefix test. The
  // limit of 200 frames turns a switch that never ends into a failed check instead of a hang.
  for (int i = 0; i < 200 && log.back().rfind("after", 0) != 0; ++i) {
    RunFrames(1);
    sawBlockedDuringClose |= switcher->IsBlockTouch();
  }
  EXPECT_TRUE(sawBlockedDuringClose);
  // The old scope is disposed before the new one is created, so two scenes' components never live
  // side by side during this switch.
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
  // Comparing with a single true checks two things at once: one release took place, and the old
  // scene was already going at that moment.
  EXPECT_EQ(releaser.oldSceneGoing, std::vector<bool>{true});
}

TEST_F(SwitchFixture, OldSceneRoutinesStopAndProjectRoutinesGoOn) {
  int projectSteps = 0;
  fibers->StartFiber(Forever(projectSteps));
  switcher->Activate(ESceneType::MetaStory);
  RunFrames(120);
  ASSERT_EQ(switcher->CurrentScene(), ESceneType::MetaStory);
  // One step is made when the routine starts and one in each of the 120 frames.
  EXPECT_EQ(projectSteps, 121);
  // The home scene's routine started when its scope was built and runs since.
  const int before = sceneRoutineSteps;
  // Both scenes' routines add to the same counter. If the old one were still running, these five
  // frames would add 10 and not 5.
  RunFrames(5);
  EXPECT_EQ(sceneRoutineSteps, before + 5);
}

TEST_F(SwitchFixture, RequestsWhileTheCurtainsMoveAreIgnored) {
  switcher->Activate(ESceneType::MetaStory);
  RunFrames(3);
  // Three of the ten curtain frames have passed, so this request arrives while the curtains are
  // playing.
  switcher->Activate(ESceneType::Preloader);
  RunFrames(120);
  EXPECT_EQ(switcher->CurrentScene(), ESceneType::MetaStory);
  EXPECT_EQ(std::count(log.begin(), log.end(), "before"), 1);
  // One run for the first scene and one for MetaStory; the ignored request built nothing.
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
  // Raises the same three curtain signals as a switch does, but with no scene requested, so the
  // switcher must not take them for its own.
  curtains->SwitchState(ECurtainState::ClosePartial, ECurtainStatePriority::Window, ESceneType::None, ESceneType::None);
  RunFrames(60);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(runner.runs, 1);
}

// A scene start runs the scene's own initialisables; the project's ran once at the start.
TEST_F(SwitchFixture, ASceneScopeInitialisesItsOwnComponentsNeverTheProjects) {
  struct Counted : ICommonInitializable {
    int runs = 0;
    void Initialize() override { ++runs; }
  };
  Counted projectComponent;
  // Bound under the same interface as the scene's component, so a lookup that also reached the
  // parent scope would run it and show up in its count.
  project.BindInstance(projectComponent).As<ICommonInitializable>();
  project.BindInstance(app.GetScene());
  project.BindInstance<IContextSwitcherController>(*switcher);
  Counted* sceneComponent = nullptr;
  runner.registry.Register("SharedInstaller", [](engine::di::Scope& s, engine::GameObject&) {
    SharedFrameInstaller(s);
    SharedUnloadInstaller(s);
  });
  runner.registry.Register("CountedInstaller", [&sceneComponent](engine::di::Scope& s, engine::GameObject&) {
    s.Bind<Counted>().As<ICommonInitializable>().FromFactory([&sceneComponent](engine::di::Scope&) {
      auto made = std::make_unique<Counted>();
      // The scope owns the component; the test keeps a plain pointer to read the count while the
      // scene lives.
      sceneComponent = made.get();
      return made;
    });
  });
  auto& root = app.GetScene().CreateObject("Probe Scene");
  root.AddComponent<SceneContext>(std::vector<std::string>{"SharedInstaller", "CountedInstaller"})
      .Run(project, runner.registry);
  ASSERT_NE(sceneComponent, nullptr);
  EXPECT_EQ(sceneComponent->runs, 1);
  EXPECT_EQ(projectComponent.runs, 0);
}

TEST(GlobalContextSwitcherController, TwoTemplatesOfOneSceneTypeAreRefused) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  FakeClock clock;
  SilentAudio audio;
  FakeRunner runner;
  FiberProjectManager fibers(app.GetScene());
  auto& curtains = app.GetScene().CreateObject("Curtains").AddComponent<SteppedCurtains>();
  ContextSwitcherCtorModel model({{ESceneType::MetaStory, "a"}, {ESceneType::MetaStory, "b"}}, false, false,
                                 ESceneType::MetaStory, nullptr);
  // The runner has no project scope here, so the refusal has to come before any scene is run.
  EXPECT_THROW(
      GlobalContextSwitcherController(curtains, audio, fibers, std::move(model), clock, app.GetScene(), runner),
      std::invalid_argument);
}

}  // namespace

namespace {

// The switcher's designer data: the debugger's pause before each next scene is set in
// the data, off when the data does not name it.
TEST(ContextSwitcherSceneData, TheDebugDelayComesFromTheData) {
  struct Case {
    const char* text;
    bool isDebugDelay;
  };
  const Case cases[] = {
      {R"({"_isDebugDelay": true, "_activationScene": 6, "_sceneContexts": [{"SceneType": 6, "SceneContext": "p"}]})",
       true},
      {R"({"_isDebugDelay": false, "_activationScene": 6, "_sceneContexts": []})", false},
      {R"({"_activationScene": 1, "_sceneContexts": []})", false},
  };
  for (const Case& c : cases) {
    const auto data = ReadContextSwitcherSceneData(c.text);
    ASSERT_TRUE(data) << c.text << ": " << data.Error().Text();
    EXPECT_EQ(data->_isDebugDelay, c.isDebugDelay) << c.text;
  }
  // A flag of the wrong type fails the whole read and does not fall back to off, as a flag left
  // out does.
  EXPECT_FALSE(ReadContextSwitcherSceneData(R"({"_isDebugDelay": 1, "_activationScene": 6, "_sceneContexts": []})"))
      << "a number is no flag";

  // Reads the real content file, so changing the start scene or the delay flag there fails this
  // test.
  const auto shipped = ReadContextSwitcherSceneData(
      engine::Files::ReadText(std::string(DINER_CONTENT_DIR) + "/settings/scenes.json").value_or(""));
  ASSERT_TRUE(shipped);
  EXPECT_FALSE(shipped->_isDebugDelay) << "the shipped game never stops for a debugger";
  EXPECT_EQ(shipped->_activationScene, ESceneType::Preloader);
  EXPECT_TRUE(shipped->_isDirectActivation);
  EXPECT_FALSE(shipped->_sceneContexts.empty());
}

}  // namespace
