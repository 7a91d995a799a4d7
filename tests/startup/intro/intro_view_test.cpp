// The intro as the preloader scene builds it: the shipped template, the installer's
// bindings, and the headless video device timing the game's own clip. A clip that
// does not decode finishes the intro on the next frame, so the start goes on.

#include "startup/preloader/intro_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/scene_context.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "engine/video/video_player.h"
#include "fakes/game_view.h"
#include "fakes/log_capture.h"
#include "intro_fakes.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "startup/preloader/intro_installer.h"
#include "storage/player_records.h"

namespace intro_test {

class IntroScene : public ::testing::Test {
 protected:
  IntroScene() : app(std::make_unique<engine::HeadlessPlatform>(1080, 1920)) {
    fakes::UseGameView(app);
    fakes::UseGameLayers(templates);
    engine::RegisterUiComponents(templates);
    engine::RegisterAnimComponents(templates);
    feature.RegisterComponents(templates);
    headless().Video()->Roots().SetRoots({DINER_GENERATED_CONTENT_DIR});

    project.BindInstance(templates);
    project.BindInstance(app.GetScene());
    project.BindInstance(clock).As<app::IDateTimeProvider>();
    project.BindInstance(analytics).As<contracts::IAnalyticsMediator>();
    project.BindInstance(texts).As<contracts::ILocalization>();
    project.BindInstance(progress).As<storage::IPlayerProgressStorage>();
    project.BindInstance(tutorials).As<meta::IHardTutorialStateStorage>();
    app::FeatureContext context;
    context.application = &app;
    feature.RegisterSceneInstallers(registry, context);
    sceneRoot = &app.GetScene().CreateObject("Preloader");
  }
  ~IntroScene() override {
    scene.Dispose();
    project.Dispose();
  }
  engine::HeadlessPlatform& headless() { return static_cast<engine::HeadlessPlatform&>(app.Platform()); }

  // The preloader scope with the intro's installer, built as a scene context builds it.
  startup::IIntroController& Install() {
    (*registry.Find("PreloaderIntroInstaller"))(scene, *sceneRoot);
    scene.Build();
    auto& intro = scene.Resolve<startup::IIntroController>();
    subs += intro.OnStart.Subscribe([this] { events.push_back("OnStart"); });
    subs += intro.OnFinish.Subscribe([this] { events.push_back("OnFinish"); });
    subs += intro.OnSkipped.Subscribe([this](int s) { events.push_back("OnSkipped " + std::to_string(s)); });
    return intro;
  }
  startup::IntroView* View() const { return sceneRoot->GetComponentInChildren<startup::IntroView>(); }
  engine::GameObject& Child(const char* path) const { return *View()->Owner().Find(path); }
  // Frames of the game's fixed length, the game clock moving with them.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / engine::Application::kFixedStep + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Pass(engine::Application::kFixedStep);
      app.Step(1);
    }
  }

  engine::Application app;
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  startup::IntroFeatureInstaller feature;
  app::InstallerRegistry registry;
  IntroClock clock;
  IntroAnalytics analytics;
  IntroTexts texts;
  storage::PlayerProgressStorage progress;
  meta::MetaHardTutorialStateStorage tutorials;
  engine::di::Scope project{"project"};
  engine::di::Scope scene{"preloader", &project};
  engine::GameObject* sceneRoot = nullptr;
  std::vector<std::string> events;
  engine::SubscriptionBag subs;
};

TEST_F(IntroScene, TheRuleFollowsTheSavedProgress) {
  Install();
  auto& rule = scene.Resolve<startup::IIntroStartPredicate>();
  progress.SetLevel(1);
  EXPECT_TRUE(rule.IntroRequired());
  tutorials.SetIsSkipStartCS(true);
  EXPECT_FALSE(rule.IntroRequired());
}

TEST_F(IntroScene, TheClipPlaysToItsEndUnderItsAnimationAndFinishesTheIntro) {
  auto& intro = Install();
  EXPECT_EQ(View(), nullptr);
  intro.Prepare();
  startup::IntroView* view = View();
  ASSERT_NE(view, nullptr);
  // Nothing shows before Play; the texts read the player's language.
  EXPECT_FALSE(view->Owner().ActiveSelf());
  EXPECT_FALSE(Child("Animation/Caption").ActiveSelf());
  EXPECT_FALSE(Child("SkipButton").ActiveSelf());
  EXPECT_FALSE(Child("SkipText").ActiveSelf());
  EXPECT_EQ(Child("SkipText").GetComponent<engine::UiText>()->Text(), "text of UI/INTRO_SKIP_HINT");
  EXPECT_TRUE(view->VideoPlayer().IsPrepared());

  intro.Play();
  EXPECT_EQ(events, (std::vector<std::string>{"OnStart"}));
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].first, "VideoStart");
  EXPECT_TRUE(view->Owner().ActiveSelf());
  EXPECT_TRUE(Child("SkipButton").ActiveSelf());
  Run(2.6);
  // The animation has brought the caption in over the video.
  EXPECT_TRUE(Child("Animation/Caption").ActiveSelf());
  EXPECT_EQ(events.size(), 1u);
  Run(1.5);
  EXPECT_EQ(events, (std::vector<std::string>{"OnStart", "OnFinish"}));
}

TEST_F(IntroScene, TwoTapsOnSkipStopTheAnimationAndReportTheSecondsWatched) {
  auto& intro = Install();
  intro.Play();
  Run(1.0);
  auto& skip = *Child("SkipButton").GetComponent<engine::Button>();
  skip.OnClick.Raise();
  EXPECT_TRUE(Child("SkipText").ActiveSelf());
  EXPECT_TRUE(Child("Animation").ActiveSelf());
  Run(1.0);
  skip.OnClick.Raise();
  EXPECT_FALSE(Child("Animation").ActiveSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"OnStart", "OnSkipped 2"}));
  ASSERT_EQ(analytics.events.size(), 2u);
  EXPECT_EQ(analytics.events[1].first, "VideoSkip");
  EXPECT_EQ(std::get<std::int64_t>(analytics.events[1].second.at("sec")), 2);
  skip.OnClick.Raise();
  EXPECT_EQ(analytics.events.size(), 2u);
}

TEST_F(IntroScene, AClipThatDoesNotDecodeFinishesTheIntroOnTheNextFrame) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_intro_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "video");
  std::ofstream(dir / "video" / "intro.mp4", std::ios::binary) << "not a video";
  headless().Video()->Roots().SetRoots({dir.string()});
  fakes::ErrorLog log;
  auto& intro = Install();
  intro.Prepare();
  intro.Play();
  EXPECT_EQ(events, (std::vector<std::string>{"OnStart"}));
  Run(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"OnStart", "OnFinish"}));
  EXPECT_TRUE(log.OneLineWith({"VideoPlayer", "intro.mp4"})) << log.All();
  Run(1.0);
  EXPECT_EQ(events.size(), 2u);
  std::filesystem::remove_all(dir);
}

TEST_F(IntroScene, TearingTheSceneDownDestroysTheView) {
  auto& intro = Install();
  intro.Play();
  Run(0.1);
  ASSERT_NE(View(), nullptr);
  scene.Dispose();
  app.Step(1);
  EXPECT_EQ(View(), nullptr);
}

}  // namespace intro_test
