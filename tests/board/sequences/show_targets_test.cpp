/*
 * Runs the launcher step that shows a level's goals in a window, first inside a working window
 * system and then with the view builder alone. The step fixture builds a project scope with a
 * scene scope beneath it, launches the step and moves time by hand through Frame; results are read
 * from recording fakes and from a count of the step's done events. The builder fixture needs no
 * scopes: it makes the view from its template on demand and fills it from a level record. Both
 * fixtures register the component types before a template is instantiated.
 */
#include "board/sequences/presentation/show_targets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "board/fakes/host_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/ports/goal_panel.h"
#include "board/sequences/presentation/host_installer.h"
#include "board/sequences/so_launcher_context.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "ui/animations/animation_components.h"
#include "ui/ui_installers.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;
using engine::di::Own;
using ui::EWindowType;

// The same step is fed to the window's update and used to turn frame counts into seconds, so the
// time bounds in the tests can be written in seconds.
constexpr float kFrame = engine::Application::kFixedStep;

struct TargetOrders : ISOLauncherOrders {
  std::int32_t OrderOf(const std::string& name) const override {
    // Any other name gets 0, so an order of 10 shows that the step asked for its place under
    // exactly this name.
    return name == "ShowTargetsLauncherInstaller" ? 10 : 0;
  }
};

void RegisterTemplates(engine::TemplateLibrary& templates) {
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  ui::RegisterCommonUIComponents(templates);
  HostFeatureInstaller{}.RegisterComponents(templates);
}

// The goals panel's builder, which fills views from the goal model: here one left of each.
struct OneLeftOfEachGoal : ILevelRemainingGoalsViewBuilder {
  int built = 0;
  void Build(const std::vector<IPlayLevelGoalView*>& views) override {
    ++built;
    // The 1 differs from the level record's 12 and 6, so a goal view filled from the wrong source
    // would be noticed.
    for (IPlayLevelGoalView* view : views) view->SetAmount(1);
  }
};

// The step and its window in a level scene's window system, with the shipped template;
// the host, the sounds, the pointer and the level record are stand-ins.
class ShowTargetsStepTest : public ::testing::Test {
 protected:
  ShowTargetsStepTest() {
    RegisterTemplates(templates);
    project.BindInstance(templates);
    project.BindInstance(switcher).As<app::IContextSwitcherController>();
    ui::GlobalWindowSettingsInstaller(project, DINER_CONTENT_DIR);
    project.Build();
    // The open settings follow the scene switch from the moment they exist.
    project.Resolve<ui::IWindowsOpenSettingsDatabase>();
    switcher.Activate(app::ESceneType::CoreStory);

    ui::WindowEventsInstaller(scene);
    scene.Bind<app::InitializeMediator>()
        .With<Own<app::ICommonInitializable>, Own<app::IOrderedInitializable>, Own<app::IDataInitializable>>();
    ui::CommonWindowsInstaller(scene, root, DINER_CONTENT_DIR);
    scene.BindInstance(level).As<ILevelModel>();
    scene.BindInstance(audio).As<ICoreAudioController>();
    scene.BindInstance(bubble).As<IRedorevBubbleController>();
    scene.BindInstance(pointer).As<engine::IInput>();
    scene.BindInstance(orders).As<ISOLauncherOrders>();
    scene.BindInstance(goalModelBuilder).As<ILevelRemainingGoalsViewBuilder>();
    ShowTargetsLauncherInstaller(scene, root);
    scene.Build();
    scene.Resolve<app::InitializeMediator>().Initialize();
    // Filled before any launch. These two amounts are what the tests expect to read back from the
    // goal views.
    level.SetLevel(ELevelDifficulty::HARD, {{EGoalType::ChipRed, 12}, {EGoalType::Box, 6}});
    launcher = &scene.Resolve<ShowTargetsLauncher>();
    window = &scene.Resolve<ShowTargetsWindow>();
    // A count, unlike a flag, also reveals a step that reports done twice. A test that launches
    // again has to reset it.
    done = launcher->OnDone.Subscribe([this] { ++doneCount; });
  }
  // The scene scope is declared before the fakes bound into it, so member destruction alone would
  // remove the fakes first. Disposing here ends the scene while they still exist.
  ~ShowTargetsStepTest() override { scene.Dispose(); }

  // One frame of the scene: the engine, then the scene's per-frame listeners.
  void Frame() {
    app.Step(1);
    window->CustomUpdate(kFrame);
    // Cleared after the window's update, so a release set by a test is visible for exactly one
    // frame.
    pointer.up = false;
  }
  // Frames until the step is done, at most `limit`; -1 when it never is.
  int FramesUntilDone(int limit = 400) {
    // The count is looked at after each frame, so the smallest result is 1. A doneCount left over
    // from an earlier launch would also give 1, whatever the step does.
    for (int frames = 1; frames <= limit; ++frames) {
      Frame();
      if (doneCount > 0) return frames;
    }
    return -1;
  }
  ShowTargetsWindowView& View() { return scene.Resolve<ShowTargetsWindowLazyView>().Get(); }
  ui::IUiController& Ui() { return scene.Resolve<ui::IUiController>(); }

  // Declaration order matters here: root is created in app's scene, so app comes first, and scene
  // follows its parent scope project, which also means that it is destroyed before it.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  ui::test::FakeSceneSwitcher switcher;
  engine::di::Scope project{"project"};
  engine::di::Scope scene{"scene", &project};
  engine::GameObject& root = app.GetScene().CreateObject("CoreStory");
  board::testing::RecordLevelModel level;
  board::testing::RecordingAudio audio;
  board::testing::RecordingBubble bubble;
  board::testing::FakePointer pointer;
  TargetOrders orders;
  OneLeftOfEachGoal goalModelBuilder;
  ShowTargetsLauncher* launcher = nullptr;
  ShowTargetsWindow* window = nullptr;
  int doneCount = 0;
  engine::Subscription done;
};

TEST_F(ShowTargetsStepTest, TheStepShowsTheTargetsAndIsDoneOnceTheyHaveClosedByThemselves) {
  EXPECT_EQ(launcher->Order(), 10);
  launcher->Launch();
  EXPECT_EQ(Ui().Current(), EWindowType::ShowTargets);
  EXPECT_EQ(audio.played, std::vector<ECoreAudio>{ECoreAudio::LEVEL_TARGETS});
  EXPECT_EQ(bubble.calls, std::vector<std::string>{"show 9"});

  // Opening, then the second of the countdown; another window's switch finishes nothing.
  launcher->OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::Settings);
  const int frames = FramesUntilDone();
  ASSERT_GT(frames, 0);
  // Half a second is the least the opening may take and 1.2 seconds the most. With a countdown of
  // one second the step has to end between 1.5 and 2.2 seconds after the launch.
  EXPECT_GE(frames * kFrame, ShowTargetsWindow::HIDE_TIMER_VALUE + 0.5f) << "the opening and the countdown";
  EXPECT_LE(frames * kFrame, ShowTargetsWindow::HIDE_TIMER_VALUE + 1.2f);
  EXPECT_EQ(Ui().Current(), EWindowType::MainWindow);
  EXPECT_EQ(bubble.calls.back(), "hide 1") << "closed by its countdown: the host goes at normal speed";
  // A hundred further frames give a second done event time to appear.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(doneCount, 1);

  // The next level in the same scene runs the step again.
  doneCount = 0;
  launcher->Launch();
  EXPECT_GT(FramesUntilDone(), 0);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(doneCount, 1);
}

TEST_F(ShowTargetsStepTest, TheTargetsShowTheLevelRecordsAmountsNotTheGoalModels) {
  launcher->Launch();
  // Hidden variants are checked as well as the shown one. Goal views that are not visible are left
  // out, so spare slots in a variant do not disturb the comparison.
  for (auto* variant : View().Variants()) {
    std::vector<std::string> shown;
    for (PlayLevelGoalView* goal : variant->GoalViews())
      if (goal->Visible()) shown.push_back(goal->AmountText());
    EXPECT_EQ(shown, (std::vector<std::string>{"12", "6"}));
  }
  EXPECT_EQ(goalModelBuilder.built, 0);
}

// A tap after the opening closes the window in that frame; one during the opening as
// soon as the window system takes requests again. Both hurry the clips and the host.
TEST_F(ShowTargetsStepTest, ATapClosesTheTargetsAtOnceAndHurriesTheHost) {
  launcher->Launch();
  int untilOpen = 0;
  // The cap of 200 frames keeps a switch that does not end from hanging the test.
  while (Ui().IsWindowSwitching() && untilOpen < 200) {
    Frame();
    ++untilOpen;
  }
  ASSERT_GT(untilOpen, 3);
  for (int tapAt : {3, untilOpen + 5}) {
    SCOPED_TRACE(tapAt);
    if (doneCount > 0) {
      launcher->Launch();
      doneCount = 0;
      // Drops the calls of the round before; otherwise its "hide 5" could satisfy the check at the
      // end of this one.
      bubble.calls.clear();
    }
    for (int i = 0; i < tapAt; ++i) Frame();
    pointer.up = true;
    const int frames = FramesUntilDone();
    ASSERT_GT(frames, 0);
    EXPECT_LT(frames * kFrame, 0.5f) << "no countdown of a second after a tap";
    // Compared with the view's own skip speed, so the test does not repeat a number that belongs
    // to the view.
    EXPECT_FLOAT_EQ(View().SpeedAnimation(), View().SkipSpeed());
    EXPECT_EQ(bubble.calls.back(), "hide 5");
    EXPECT_EQ(doneCount, 1);
  }
}

TEST_F(ShowTargetsStepTest, APointerReleaseWhileTheWindowIsClosedDoesNothing) {
  pointer.up = true;
  // Frame clears the release when it ends, so the launch below starts with none pending. What
  // remains to check is that the closed window kept no trace of it, neither running time nor a
  // skip.
  Frame();
  EXPECT_EQ(window->Timer(), 0.0f);
  EXPECT_FALSE(window->Skipped());
  launcher->Launch();
  EXPECT_FALSE(window->Skipped()) << "the opening starts without the earlier release";
  EXPECT_FLOAT_EQ(View().SpeedAnimation(), 1.0f);
}

// ---- the view and its builder ----

class ShowTargetsBuilderTest : public ::testing::Test {
 protected:
  ShowTargetsBuilderTest() { RegisterTemplates(templates); }
  ShowTargetsWindowView& View() { return view.Get(); }
  // Returns the first active variant. Throwing makes a build that activates none fail with a
  // message instead of handing the test a null pointer.
  ShowTargetsWindowLevelVariantView& Shown() {
    for (auto* variant : View().Variants())
      if (variant->IsActive()) return *variant;
    throw std::logic_error("no variant shown");
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // Members are initialised before the constructor body registers the component types, so the
  // template must not be instantiated here. The factory runs on a later Get and uses templates and
  // root, which are declared above it.
  ShowTargetsWindowLazyView view{[this]() -> ShowTargetsWindowView& {
    return ui::InstantiateTemplateView<ShowTargetsWindowView>(templates, "board/host/show_targets_window", root);
  }};
  board::testing::RecordLevelModel level;
  BuiltinGoalIconProvider icons;
};

TEST_F(ShowTargetsBuilderTest, EveryVariantShowsTheLevelsGoalsAsFarAsItHasGoalViews) {
  struct Case {
    ELevelDifficulty difficulty;
    std::vector<GoalData> goals;
    std::vector<std::string> amounts;
  };
  // The second case has five goals but expects four amounts: there is no view for the fifth, so
  // the Chain goal with 4 is dropped. The last case has no goals, and because one builder serves
  // all the cases it also checks that views filled earlier are hidden again.
  const Case cases[] = {
      {ELevelDifficulty::NORMAL, {{EGoalType::ChipRed, 12}, {EGoalType::Box, 6}}, {"12", "6"}},
      {ELevelDifficulty::EXPERT,
       {{EGoalType::Box, 9}, {EGoalType::Ice, 11}, {EGoalType::Cup, 3}, {EGoalType::Bear, 2}, {EGoalType::Chain, 4}},
       {"9", "11", "3", "2"}},
      {ELevelDifficulty::HARD, {}, {}},
  };
  ShowTargetsWindowViewBuilder builder{view, level, &icons};
  for (const Case& c : cases) {
    level.SetLevel(c.difficulty, c.goals);
    builder.Build();
    EXPECT_EQ(Shown().Difficulty(), c.difficulty);
    for (auto* variant : View().Variants()) {
      EXPECT_EQ(variant->IsActive(), variant->Difficulty() == c.difficulty);
      std::vector<std::string> shown;
      for (std::size_t i = 0; i < variant->GoalViews().size(); ++i) {
        PlayLevelGoalView& goal = *variant->GoalViews()[i];
        if (!goal.Visible()) continue;
        shown.push_back(goal.AmountText());
        // Views are filled from the front in goal order, so a view's index is also its goal's
        // index: in the first case view 1 shows 6 and the Box sprite.
        EXPECT_EQ(goal.Sprite(), BuiltinGoalSprite(c.goals[i].Type));
      }
      EXPECT_EQ(shown, c.amounts) << "hidden variants are filled too";
    }
  }
}

}  // namespace
