/*
 * Lets tests run the start screen without real services and look at what it asked for. The doubles
 * write calls to public lists or counters and answer from public fields, so a test sets the fields
 * before the controller asks and compares the records afterwards. PreloaderScene registers the
 * component kinds first; views obtained through Lazy are then instantiated below its root object,
 * and Click taps their buttons by name.
 */
#pragma once
// Doubles of the start screen's collaborators, and the shipped templates made headless.

#include <memory>
#include <string>
#include <vector>

#include "app/scene_switching.h"
#include "contracts/audio/common_audio.h"
#include "contracts/links/application_links.h"
#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/game_view.h"
#include "fakes/texts.h"
#include "startup/preloader/intro_video.h"
#include "startup/preloader/preloader_installer.h"
#include "ui/animations/animation_components.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/ui_installers.h"
#include "ui/windows/template_view.h"

namespace preloader_test {

class PreloaderFakeSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::Preloader; }
  // None until something is activated, then the latest request. CurrentScene stays Preloader
  // throughout, as nothing is really switched.
  app::ESceneType NextScene() const override { return activated.empty() ? app::ESceneType::None : activated.back(); }
  void Activate(app::ESceneType sceneType) override { activated.push_back(sceneType); }
  std::vector<app::ESceneType> activated;
};

class PreloaderFakeAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  std::vector<contracts::ECommonAudio> played;
};

class PreloaderFakeCanvasMatch : public ui::ICanvasMatch {
 public:
  float GetCanvasScalerMatch(ui::ECanvasType canvasType) const override {
    asked.push_back(canvasType);
    return 0.25f;
  }
  // Mutable because the query that fills it is const.
  mutable std::vector<ui::ECanvasType> asked;
};

// Store and address openings share one log, the store as the word "store" and an address as
// itself. Copying to the clipboard leaves no trace.
class PreloaderFakeLinks : public contracts::IApplicationLinks {
 public:
  void OpenStorePage() override { log.push_back("store"); }
  void OpenUrl(const std::string& url) override { log.push_back(url); }
  void CopyToClipboard(const std::string&) override {}
  std::vector<std::string> log;
};

struct PreloaderFakeLocalization : fakes::Texts {
  PreloaderFakeLocalization() : Texts({{"UI/BUNDLE_LOADING", "Loading"}}) {}
};

// It never raises OnFinish or OnSkipped by itself; a test raises them to end the video at the
// moment it chooses.
class PreloaderFakeIntro : public startup::IIntroController {
 public:
  void Play() override { log.push_back("play"); }
  void Prepare() override { log.push_back("prepare"); }
  void Dispose() override { log.push_back("dispose"); }
  std::vector<std::string> log;
};

class PreloaderFakeIntroRule : public startup::IIntroStartPredicate {
 public:
  bool IntroRequired() const override { return required; }
  // Not due by default, while the configuration double is enabled by default, so setting this one
  // flag is enough to get the intro.
  bool required = false;
};

class PreloaderFakeConfig : public startup::IPreloaderConfigProvider {
 public:
  bool IsStartVideoEnabled() const override { return enabled; }
  bool enabled = true;
};

class PreloaderFakeMusic : public startup::IPreloaderAudioController {
 public:
  void PlayIntroMusic() override { ++played; }
  int played = 0;
};

// The headless application with the game's view and the templates of the start screen.
struct PreloaderScene {
  // Runs after the members below are initialised, so the application and the library already
  // exist. The registrations must come before the first template is instantiated, since the
  // templates are built from these component kinds.
  PreloaderScene() {
    fakes::UseGameView(app);
    fakes::UseGameLayers(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterUiComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterUiAnimationComponents(templates);
    ui::RegisterCommonUIComponents(templates);
    startup::RegisterPreloaderComponents(templates);
  }
  template <typename View>
  ui::LazyView<View> Lazy(const char* name) {
    // The function keeps this scene's address and the bare name pointer. The scene must stay in
    // place while the lazy view can still build, and the name must live as long, as a string
    // literal does.
    return ui::LazyView<View>(
        [this, name]() -> View& { return ui::InstantiateTemplateView<View>(templates, name, root); });
  }
  // Clicks the named button below `owner`; false when it is missing or not active.
  static bool Click(engine::GameObject& owner, const char* name) {
    engine::GameObject* child = owner.FindDeep(name);
    // A button under a hidden parent is refused as well, which raising OnClick directly would not
    // do.
    if (!child || !child->ActiveInHierarchy()) return false;
    auto* button = child->GetComponent<engine::Button>();
    if (!button) return false;
    button->OnClick.Raise();
    return true;
  }

  engine::Application app{fakes::GameWindow()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // A reference into the application's scene, so it has to be declared after app.
  engine::GameObject& root = app.GetScene().CreateObject("PreloaderRoot");
};

}  // namespace preloader_test
