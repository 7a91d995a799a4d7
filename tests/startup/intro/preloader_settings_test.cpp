// The start screen's settings panel on its shipped template, the preloader's music and
// its configuration record read through the configuration chain's codec.

#include "startup/preloader/preloader_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/scene_context.h"
#include "config/config_database.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/audio_fakes.h"
#include "fakes/game_view.h"
#include "intro_fakes.h"
#include "startup/preloader/intro_installer.h"
#include "startup/preloader/preloader_config.h"
#include "startup/preloader/preloader_fakes.h"
#include "startup/preloader/preloader_view.h"
#include "ui/animations/animation_components.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/ui_camera.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/windows/template_view.h"

namespace intro_test {

using contracts::ECommonAudio;

// Keeps each requested sound together with the sound setting at that instant, so a test can tell
// whether the tap was asked for before or after the controller changed the setting. The settings
// are held by reference and must outlive this object.
class SettingsSounds : public contracts::ICommonAudioController {
 public:
  explicit SettingsSounds(const audio_test::FakeGameSettings& settings) : _settings(settings) {}
  // Each tap with the sound value at the moment it was asked for.
  void PlaySound(ECommonAudio audio) override { played.push_back({audio, _settings.SoundValue()}); }
  struct Played {
    ECommonAudio audio;
    float soundValueThen;
  };
  // In call order and never cleared here, so an expected size counts the taps on all of the
  // panel's buttons since the fixture was built.
  std::vector<Played> played;

 private:
  const audio_test::FakeGameSettings& _settings;
};

// The constructor registers the component kinds with the template library before Make instantiates
// the panel from it. Make may run more than once in a test, as the first test does after disposing
// the controller and destroying the view.
class SettingsPanelScene : public ::testing::Test {
 protected:
  SettingsPanelScene() : app(std::make_unique<engine::HeadlessPlatform>(1080, 1920)) {
    fakes::UseGameView(app);
    fakes::UseGameLayers(templates);
    engine::RegisterUiComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    ui::RegisterFrontScreenBlockerComponents(templates);
    startup::IntroFeatureInstaller().RegisterComponents(templates);
  }
  // Both volumes are stored before Initialize, because the tests expect the buttons to show them
  // without a further step. The scene owns the view, so the pointer kept here is good only until
  // the view's object is destroyed.
  void Make(float sound, float music) {
    settings.sound = sound;
    settings.music = music;
    view = &ui::InstantiateTemplateView<startup::PreloaderSettingsView>(templates, "ui/preloader/settings_panel",
                                                                        app.GetScene(), nullptr);
    controller = std::make_unique<startup::PreloaderSettingsController>(*view, sounds, settings, nullptr);
    controller->Initialize();
  }
  // Raises the click event directly, without pointer input or a check that the button is active.
  // That is how the sound and music buttons can be tapped while the panel is still closed.
  void Tap(engine::Button& button) { button.OnClick.Raise(); }

  engine::Application app;
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  audio_test::FakeGameSettings settings;
  SettingsSounds sounds{settings};
  startup::PreloaderSettingsView* view = nullptr;
  // Declared last so that it is destroyed first, while the settings, the sounds and the scene it
  // was given still exist.
  std::unique_ptr<startup::PreloaderSettingsController> controller;
};

TEST_F(SettingsPanelScene, TheButtonsShowOnOnlyForAFullVolume) {
  struct Case {
    float sound, music;
    bool soundOn, musicOn;
  };
  // Only a volume of exactly 1 shows as on: 0.5 and 0.99 both show off. The rows with unequal
  // results, such as {1, 0.99}, also prove that each button follows its own value.
  const Case cases[] = {{1, 1, true, true}, {0, 1, false, true}, {0.5f, 0, false, false}, {1, 0.99f, true, false}};
  for (const Case& c : cases) {
    Make(c.sound, c.music);
    EXPECT_EQ(view->SoundShownOn(), c.soundOn) << c.sound;
    EXPECT_EQ(view->MusicShownOn(), c.musicOn) << c.music;
    // The controller is disposed while its view still exists, and the old panel is destroyed
    // before the next case builds another one in the same scene.
    controller->Dispose();
    view->Owner().Destroy();
    app.Step(1);
  }
}

TEST_F(SettingsPanelScene, ASoundTapIsHeardBeforeTheSwitchAndTurnsAnyPartVolumeOff) {
  Make(0.5f, 1);
  // The toggle judges the volume differently from the display: 0.5 already shows as off, yet the
  // tap takes it to 0 and not to 1. Only the second tap, starting from 0, gives 1.
  Tap(view->SoundButton());
  EXPECT_EQ(settings.sound, 0.0f);
  EXPECT_FALSE(view->SoundShownOn());
  Tap(view->SoundButton());
  EXPECT_EQ(settings.sound, 1.0f);
  EXPECT_TRUE(view->SoundShownOn());
  ASSERT_EQ(sounds.played.size(), 2u);
  EXPECT_EQ(sounds.played[0].audio, ECommonAudio::TAP);
  // These are the values before each switch, 0.5 and then 0. Had the sound been requested after
  // the switch, the records would read 0 and 1.
  EXPECT_EQ(sounds.played[0].soundValueThen, 0.5f);
  EXPECT_EQ(sounds.played[1].soundValueThen, 0.0f);

  // Sound is back at 1 here, so a music tap that touched the wrong setting would show up in the
  // sound button's state.
  Tap(view->MusicButton());
  EXPECT_EQ(settings.music, 0.0f);
  EXPECT_FALSE(view->MusicShownOn());
  EXPECT_TRUE(view->SoundShownOn());
  Tap(view->MusicButton());
  EXPECT_EQ(settings.music, 1.0f);
  EXPECT_TRUE(view->MusicShownOn());
  // Two sound taps and two music taps: both buttons ask for a sound each time, including the taps
  // that switch something off.
  EXPECT_EQ(sounds.played.size(), 4u);
}

TEST_F(SettingsPanelScene, ThePanelStartsClosedAndTheGearOpensAndClosesIt) {
  Make(1, 1);
  app.Step(5);
  EXPECT_FALSE(controller->IsOpened());
  EXPECT_FALSE(view->Animation().IsAppear());
  EXPECT_FALSE(view->Animation().Owner().ActiveSelf());
  Tap(view->MainButton());
  EXPECT_TRUE(controller->IsOpened());
  // IsOpened changes with the tap itself, while the animation is given twenty frames before its
  // state is checked. On closing, the animated object must also have become inactive by then.
  app.Step(20);
  EXPECT_TRUE(view->Animation().IsAppear());
  EXPECT_TRUE(view->Animation().Owner().ActiveSelf());
  Tap(view->MainButton());
  app.Step(20);
  EXPECT_FALSE(controller->IsOpened());
  EXPECT_FALSE(view->Animation().Owner().ActiveSelf());
  ASSERT_EQ(sounds.played.size(), 2u);
  EXPECT_EQ(sounds.played[1].audio, ECommonAudio::TAP);

  // Once disposed the panel's buttons change nothing.
  controller->Dispose();
  // The volume has been 1 since Make, so a controller that still listened would turn it to 0.
  Tap(view->SoundButton());
  EXPECT_EQ(settings.sound, 1.0f);
}

// Hands out one fixed camera. The pointer is not owned: the camera component belongs to its scene
// object, which has to outlive this adapter.
class SettingsCamera : public ui::IUICamera {
 public:
  explicit SettingsCamera(engine::Camera* camera) : _camera(camera) {}
  engine::Camera* Source() override { return _camera; }

 private:
  engine::Camera* _camera;
};

// The installer puts the panel at the start screen's attach point, in the screen's
// canvas, which then draws for the scene's interface camera.
TEST(PreloaderSettingsInstaller, ThePanelSitsInTheStartScreenAndItsCanvasFollowsTheCamera) {
  preloader_test::PreloaderScene preloader;
  startup::IntroFeatureInstaller feature;
  feature.RegisterComponents(preloader.templates);
  auto screen = preloader.Lazy<startup::PreloaderView>("ui/preloader/preloader_screen");
  audio_test::FakeGameSettings settings;
  // Only the sound is turned off and the music keeps the fake's own value, so the two buttons must
  // differ below. That shows the installed panel was drawn from these settings.
  settings.sound = 0;
  SettingsSounds sounds(settings);
  auto& cameraObject = preloader.app.GetScene().CreateObject("Camera");
  SettingsCamera camera(&cameraObject.AddComponent<engine::Camera>());

  engine::di::Scope scope("preloader");
  scope.BindInstance(preloader.templates);
  scope.BindInstance(screen);
  scope.BindInstance(sounds).As<contracts::ICommonAudioController>();
  scope.BindInstance(settings).As<storage::IGameSettingsStorage>();
  scope.BindInstance(camera).As<ui::IUICamera>();
  startup::PreloaderSettingsInstaller(scope, preloader.root);
  // The controller is reached only through the common interface, as the test holds no reference to
  // it. Without this loop nothing here would call Initialize, and the panel would neither be drawn
  // from the settings nor answer taps.
  for (auto* initializable : scope.ResolveAll<app::ICommonInitializable>()) initializable->Initialize();

  engine::GameObject* attach = screen.Get().SettingsView();
  ASSERT_NE(attach, nullptr);
  // The search starts at the attach point, so a panel instantiated elsewhere in the scene would
  // not be found.
  auto* view = attach->GetComponentInChildren<startup::PreloaderSettingsView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->SoundShownOn());
  EXPECT_TRUE(view->MusicShownOn());
  engine::Canvas* canvas = nullptr;
  // Climbs from the panel's own object through its parents and stops at the nearest canvas. If
  // there is none, the pointer stays null and the assertion ends the test.
  for (engine::GameObject* o = &view->Owner(); o && !canvas; o = o->Parent())
    canvas = o->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(ui::RenderSettingsOf(*canvas).WorldCamera(), camera.Source());
  // The volume goes from 0 to 1, which proves that the controller made by the installer listens to
  // this very view.
  view->SoundButton().OnClick.Raise();
  EXPECT_EQ(settings.sound, 1.0f);
  // The scope is ended while the instances bound to it, all locals of this test, are still alive.
  scope.Dispose();
}

// Initialize must ask for the home track by itself, and PlayIntroMusic adds exactly one more
// request through a different call, the fading one. The sizes are asserted first because the
// entries are then read by index.
TEST(PreloaderAudioController, TheHomeTrackAtStartAndTheIntroTrackOnPlay) {
  IntroMusic music;
  startup::PreloaderAudioController audio(music);
  audio.Initialize();
  ASSERT_EQ(music.calls.size(), 1u);
  EXPECT_EQ(music.calls[0].name, "PlayOrContinue");
  EXPECT_EQ(music.calls[0].clip, ECommonAudio::META_BACKGROUND);
  EXPECT_FALSE(music.calls[0].withSettings);
  audio.PlayIntroMusic();
  ASSERT_EQ(music.calls.size(), 2u);
  EXPECT_EQ(music.calls[1].name, "PlayFadingMusic");
  EXPECT_EQ(music.calls[1].clip, ECommonAudio::INTRO_CLIP);
  EXPECT_FALSE(music.calls[1].withSettings);
}

// The configuration chain as the provider sees it: one text for the record, or none.
class PreloaderTexts : public config::IConfigDatabase {
 public:
  // The type is noted even when there is no text. A missing record returns false without calling
  // the reader; otherwise the reader's own verdict is returned.
  bool TryGetConfig(config::EConfigType type, const config::ConfigTextReader& reader) override {
    asked.push_back(type);
    return text && reader(*text);
  }
  std::optional<std::string> text;
  std::vector<config::EConfigType> asked;
};

TEST(PreloaderConfigProvider, TheVideoIsOffUntilTheRecordSaysOtherwise) {
  struct Case {
    std::optional<std::string> text;
    bool enabled;
  };
  const Case cases[] = {
      {std::nullopt, false},
      {"{\"_startVideoEnabled\": true}", true},
      {"{\"_startVideoEnabled\": false}", false},
      // The key keeps its underscore: the plain name is another field.
      {"{\"startVideoEnabled\": true}", false},
      {"{}", false},
  };
  for (const Case& c : cases) {
    PreloaderTexts database;
    database.text = c.text;
    startup::PreloaderConfigProvider provider(database);
    // Read before Initialize too: even the record that says true must have no effect until then.
    EXPECT_FALSE(provider.IsStartVideoEnabled());
    provider.Initialize();
    EXPECT_EQ(provider.IsStartVideoEnabled(), c.enabled) << c.text.value_or("none");
    // One request covers the whole case, so asking for the flag does not go back to the database.
    ASSERT_EQ(database.asked.size(), 1u);
    EXPECT_EQ(database.asked[0], config::EConfigType::Preloader);
  }
}

TEST(PreloaderConfigProvider, AValueOfTheWrongTypeFailsTheRecord) {
  startup::PreloaderData data;
  // The text is valid JSON, but a string stands where a boolean is expected. The read must fail,
  // name the offending field and leave the flag at false.
  const auto read = startup::ReadConfig("{\"_startVideoEnabled\": \"yes\"}", data);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error().field, "_startVideoEnabled");
  EXPECT_FALSE(data.StartVideoEnabled());
}

// A provider without a record keeps the video off, whereas the shipped default file turns it on.
// The file is read directly here, without the provider, and a missing file fails with the reader's
// error text.
TEST(PreloaderConfigProvider, TheBuiltInDefaultLetsTheIntroPlay) {
  const auto text = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/config/defaults/Preloader.json");
  ASSERT_TRUE(text) << text.Error().Text();
  startup::PreloaderData data;
  ASSERT_TRUE(startup::ReadConfig(*text, data));
  EXPECT_TRUE(data.StartVideoEnabled());
}

}  // namespace intro_test
