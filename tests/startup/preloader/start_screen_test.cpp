// The start screen on its shipped template: the loading state, the Play state that the
// last start-up step allows, and Play with and without the intro video.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "preloader_fakes.h"
#include "startup/preloader/application_version_controller.h"
#include "startup/preloader/preloader_controller.h"
#include "startup/preloader/preloader_installer.h"
#include "startup/preloader/preloader_view.h"

namespace {

using namespace preloader_test;
using startup::PreloaderController;
using startup::PreloaderView;

// Adds nothing to the interface; the tests raise the inherited OnVersionUpdateWait on it
// themselves.
class VersionGateDouble : public startup::IApplicationVersionController {};

// Only the skip flag works here. The tutorial states are constant and their setters do nothing.
class StartCutsceneFlag : public meta::IHardTutorialStateStorage {
 public:
  contracts::EHardTutorialType TutorialState() const override { return contracts::EHardTutorialType::None; }
  void SetTutorialState(contracts::EHardTutorialType) override {}
  bool IsSkipStartCS() const override { return skip; }
  void SetIsSkipStartCS(bool value) override {
    // Stored before the event, so listeners read the new value. The event is raised even when the
    // value has not changed.
    skip = value;
    OnSkipStartCSChange.Raise();
  }
  std::int32_t GetSoftTutorialState(contracts::EHardTutorialType) const override { return 0; }
  void SetSoftTutorialState(contracts::EHardTutorialType, std::int32_t) override {}
  bool skip = false;
};

// The view and the doubles are declared before the controller, so the controller is destroyed
// while everything it was given still exists.
struct StartScreen : PreloaderScene, ::testing::Test {
  ui::LazyView<PreloaderView> lazyView = Lazy<PreloaderView>("ui/preloader/preloader_screen");
  PreloaderView& view = lazyView.Get();
  PreloaderFakeSwitcher switcher;
  PreloaderFakeAudio audio;
  PreloaderFakeCanvasMatch canvasMatch;
  PreloaderFakeLinks links;
  PreloaderFakeIntro intro;
  PreloaderFakeIntroRule introRule;
  PreloaderFakeConfig config;
  PreloaderFakeMusic music;
  VersionGateDouble gate;
  StartCutsceneFlag tutorialState;
  std::unique_ptr<PreloaderController> controller;

  // The four intro collaborators are given or left out together. Calling Make again replaces the
  // controller: the old one is destroyed by the assignment, before the new one is initialized.
  void Make(bool withIntro = true) {
    startup::PreloaderControllerDeps deps{view, switcher, audio, canvasMatch, links};
    if (withIntro) {
      deps.intro = &intro;
      deps.introRule = &introRule;
      deps.config = &config;
      deps.music = &music;
    }
    deps.versionGate = &gate;
    deps.tutorialState = &tutorialState;
    controller = std::make_unique<PreloaderController>(deps);
    controller->Initialize();
  }
  // One second of frames, which gives the fades time to finish.
  void Settle() { app.Step(60, 1.0f / 60.0f); }
  // Asks for the state in the hierarchy, so a button below a hidden parent counts as not shown,
  // and so does a missing one.
  bool PlayShown() const {
    auto* button = view.Owner().FindDeep("ButtonStart");
    return button && button->ActiveInHierarchy();
  }
  float BarAlpha() const { return view.Owner().FindDeep("BarGroup")->GetComponent<engine::CanvasGroup>()->Alpha(); }
};

TEST_F(StartScreen, LoadsWithAnEmptyBarAndNoPlayButtonThenPlayComesWithTheLoadedState) {
  Make();
  Settle();
  EXPECT_TRUE(view.IsProgressBarShown());
  EXPECT_EQ(view.LoadingProgress(), 0.0f);
  // No word stands before the number, unlike in the loading bar tests; this fixture gives the
  // controller no localization.
  EXPECT_EQ(view.MessageOnBar(), "(0%)");
  EXPECT_FALSE(view.IsSizeShown());
  EXPECT_FALSE(view.IsLoginShown());
  EXPECT_FALSE(view.IsPrivacyShown());
  EXPECT_FALSE(PlayShown());
  EXPECT_FLOAT_EQ(BarAlpha(), 1.0f);
  // Asked exactly once, for the Preloader canvas, and the double's answer of 0.25 must end up on
  // the view's own canvas.
  EXPECT_EQ(canvasMatch.asked, std::vector<ui::ECanvasType>{ui::ECanvasType::Preloader});
  EXPECT_FLOAT_EQ(view.Canvas()->MatchWidthOrHeight(), 0.25f);

  // A tap before the Play state reaches nobody here.
  view.OnPlay.Raise();
  EXPECT_TRUE(switcher.activated.empty());

  std::vector<bool> shown;
  auto sub = controller->OnShowAllowPlay.Subscribe([&](bool intro) { shown.push_back(intro); });
  controller->AllowPlay();
  // Checked before any frame is stepped: the event is raised inside AllowPlay, and its argument is
  // false because the rule double does not require the intro. The button itself is checked only
  // after the fades.
  EXPECT_EQ(shown, std::vector<bool>{false});
  Settle();
  EXPECT_TRUE(PlayShown());
  EXPECT_FLOAT_EQ(BarAlpha(), 0.0f) << "the bar's group fades out with the loaded state";
}

TEST_F(StartScreen, PlaySwitchesHomeWithTheTapSoundOnceWhenNoIntroIsDue) {
  Make();
  controller->AllowPlay();
  Settle();
  ASSERT_TRUE(Click(view.Owner(), "ButtonStart"));
  EXPECT_EQ(audio.played, std::vector<contracts::ECommonAudio>{contracts::ECommonAudio::TAP});
  EXPECT_EQ(switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaStory});
  // The result is ignored on purpose: whether the button can still be clicked is not the point,
  // only that no second switch follows.
  Click(view.Owner(), "ButtonStart");
  EXPECT_EQ(switcher.activated.size(), 1u) << "a second tap does nothing";
  // An intro that is not due is not even prepared.
  EXPECT_EQ(intro.log, std::vector<std::string>{});
}

// Whether Play runs the intro: only when it is due and the configuration enables it.
TEST_F(StartScreen, PlayRunsTheIntroOnlyWhenItIsDueAndEnabled) {
  struct Case {
    bool required, enabled, introBound, expectIntro;
  };
  // Only the first row has all three conditions met. The last one is due and enabled but has no
  // intro bound, so Play has to go straight home.
  for (const Case c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, true, false},
                       Case{false, false, true, false}, Case{true, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "required " << c.required << ", enabled " << c.enabled << ", bound "
                                    << c.introBound);
    // All rows share one fixture, so the records are emptied by hand. The view is shown again
    // because the first row's intro hides the screen.
    switcher.activated.clear();
    audio.played.clear();
    intro.log.clear();
    music.played = 0;
    view.SetVisible(true);
    introRule.required = c.required;
    config.enabled = c.enabled;
    Make(c.introBound);
    std::optional<bool> shown;
    auto sub = controller->OnShowAllowPlay.Subscribe([&](bool intro) { shown = intro; });
    controller->AllowPlay();
    // The event tells whether a bound intro is due and ignores the configuration. In the second
    // row it carries true, yet Play goes home because the video is disabled.
    EXPECT_EQ(shown, c.introBound && c.required);
    view.OnPlay.Raise();
    if (!c.expectIntro) {
      EXPECT_EQ(switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaStory});
      EXPECT_EQ(audio.played, std::vector<contracts::ECommonAudio>{contracts::ECommonAudio::TAP});
      EXPECT_EQ(music.played, 0);
      continue;
    }
    EXPECT_EQ(intro.log, (std::vector<std::string>{"prepare", "play"})) << "prepared with the Play state";
    EXPECT_EQ(music.played, 1);
    EXPECT_FALSE(view.Owner().ActiveSelf()) << "the screen makes way for the video";
    EXPECT_TRUE(switcher.activated.empty()) << "home waits for the video";
    // The double does not finish by itself, so the switch home can be tied to this event.
    intro.OnFinish.Raise();
    EXPECT_EQ(switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaStory});
    // Unlike the direct way home, the way through the intro plays no tap sound.
    EXPECT_TRUE(audio.played.empty());
    controller->Dispose();
  }
}

TEST_F(StartScreen, ASkippedIntroAlsoSwitchesHome) {
  introRule.required = true;
  Make();
  controller->AllowPlay();
  view.OnPlay.Raise();
  // OnFinish is not raised in this test, so skipping alone has to lead home.
  intro.OnSkipped.Raise(7);
  EXPECT_EQ(switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaStory});
}

// The start-cutscene flag changed while Play is offered (the debug console does so):
// the video is made ready when the intro is now due, and only then.
TEST_F(StartScreen, AChangedStartCutsceneFlagPreparesTheIntroWhenItBecomesDue) {
  Make();
  tutorialState.SetIsSkipStartCS(true);
  EXPECT_TRUE(intro.log.empty()) << "not listened to before the Play state";
  controller->AllowPlay();
  // The rule is set before the flag because the controller consults it while the flag's event is
  // being raised. The doubles do not link the two. Of the two changes made here only the first
  // finds the intro due, which gives a single "prepare".
  introRule.required = true;
  tutorialState.SetIsSkipStartCS(false);
  introRule.required = false;
  tutorialState.SetIsSkipStartCS(true);
  EXPECT_EQ(intro.log, std::vector<std::string>{"prepare"});
  // The rule says not due at this point, so Play goes home without the video. The change that
  // follows would prepare the intro if the flag were still watched.
  view.OnPlay.Raise();
  introRule.required = true;
  tutorialState.SetIsSkipStartCS(false);
  EXPECT_EQ(intro.log, std::vector<std::string>{"prepare"}) << "no longer watched after Play";
}

TEST_F(StartScreen, AnUpdateWindowHidesTheBar) {
  Make();
  gate.OnVersionUpdateWait.Raise();
  EXPECT_FALSE(view.IsProgressBarShown());
}

TEST_F(StartScreen, DisposeDropsTheShowListenersAndDisposesTheIntro) {
  Make();
  int shown = 0;
  auto sub = controller->OnShowAllowPlay.Subscribe([&](bool) { ++shown; });
  // The subscription is still held in sub, so the zero count at the end shows that Dispose itself
  // emptied the event's listeners.
  controller->Dispose();
  EXPECT_EQ(intro.log, std::vector<std::string>{"dispose"});
  gate.OnVersionUpdateWait.Raise();
  EXPECT_TRUE(view.IsProgressBarShown()) << "no longer listening to the gate";
  controller->AllowPlay();
  EXPECT_EQ(shown, 0);
}

TEST_F(StartScreen, ThePrivacyTextWaitsForTheBarToFadeAndItsLinksOpenTheirAddresses) {
  Make();
  Settle();
  // Availability alone is not enough: the text appears only after AllowPlay has let the bar fade
  // out.
  view.SetPrivacySettingsIsAvailable(true);
  Settle();
  EXPECT_FALSE(view.IsPrivacyShown()) << "the bar still shows";
  controller->AllowPlay();
  Settle();
  EXPECT_TRUE(view.IsPrivacyShown());

  ASSERT_TRUE(Click(view.Owner(), "LinkTerms"));
  ASSERT_TRUE(Click(view.Owner(), "LinkPrivacy"));
  EXPECT_EQ(links.log, (std::vector<std::string>{"https://diner.example.com/terms-of-use/",
                                                 "https://diner.example.com/privacy-policy/"}));
  // A link without an address, or any link while the text is hidden, raises nothing.
  links.log.clear();
  // The empty address is set on the link whose index, 0, did open an address above, so the address
  // alone makes the difference.
  view.Owner().FindDeep("LinkTerms")->GetComponent<startup::PreloaderPrivacyLink>()->SetLink(0, "");
  Click(view.Owner(), "LinkTerms");
  // A link of an index other than the two raises nothing either.
  view.Owner().FindDeep("LinkTerms")->GetComponent<startup::PreloaderPrivacyLink>()->SetLink(2, "https://x.example/");
  Click(view.Owner(), "LinkTerms");
  view.SetPrivacySettingsIsAvailable(false);
  // Raised on the button directly, because Click would refuse a hidden button and the link's own
  // check would never be reached.
  view.Owner().FindDeep("LinkPrivacy")->GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_TRUE(links.log.empty());
}

TEST_F(StartScreen, TheSocialLoginStaysHiddenOnARussianDevice) {
  Make();
  for (const auto& [language, expected] :
       std::vector<std::pair<std::string, bool>>{{"en", true}, {"ru", false}, {"de", true}}) {
    // Login is made available in every round, so the language alone decides the result. It is set
    // first, and availability is withdrawn at the end so that each round starts hidden.
    view.SetSystemLanguage(language);
    view.SetConnectIsAvailable(true);
    EXPECT_EQ(view.IsLoginShown(), expected) << language;
    view.SetConnectIsAvailable(false);
    EXPECT_FALSE(view.IsLoginShown()) << language;
  }
}

// The privacy text's template may hold a link of any index: it builds, and only the two
// known ones raise anything when tapped.
TEST(PrivacyLinkTemplate, ALinkOfAnotherIndexBuildsAsWritten) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("diner_privacy_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "link.json")
      << R"({ "name": "Link", "components": [ { "type": "PreloaderPrivacyLink", "link": 2, "linkId": "https://x/" } ] })";
  engine::TemplateLibrary library(folder.string());
  // Registered before Instantiate, which needs to know the component type named in the file.
  startup::RegisterPreloaderComponents(library);
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  engine::GameObject* made = nullptr;
  // The index 2 must be accepted and kept as written, not rejected or changed while the template
  // is built.
  EXPECT_NO_THROW(made = &library.Instantiate("link", app.GetScene()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<startup::PreloaderPrivacyLink>()->Index(), 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
