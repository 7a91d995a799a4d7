#pragma once
// The start screen's logic: the loading state while the start-up steps run, the Play
// state that the last step allows, and Play itself (the intro video when a new player
// is due one and it is enabled, else the home scene at once); and the loading bar the
// content step drives.

#include <cstdint>
#include <functional>
#include <string>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/preloader_launcher.h"
#include "app/scene_switching.h"
#include "engine/core/event.h"
#include "startup/preloader/intro_video.h"
#include "startup/preloader/preloader.h"

namespace contracts {
class IApplicationLinks;
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace engine {
class ITimeSource;
}
namespace meta {
class IBuildingsStateStorage;
class IHardTutorialStateStorage;
}  // namespace meta
namespace ui {
class ICanvasMatch;
}

namespace startup {

class IApplicationVersionController;
class PreloaderView;
enum class EPrivacySettingsType : std::int32_t;

// Everything the start screen works with; the intro video, its rule, the preloader's
// configuration and music, the version gate and the home scene's storages may be
// absent (nullptr), and then no intro is due.
struct PreloaderControllerDeps {
  PreloaderView& view;
  app::IContextSwitcherController& switcher;
  contracts::ICommonAudioController& audio;
  ui::ICanvasMatch& canvasMatch;
  contracts::IApplicationLinks& links;
  IIntroController* intro = nullptr;
  IIntroStartPredicate* introRule = nullptr;
  IPreloaderConfigProvider* config = nullptr;
  IPreloaderAudioController* music = nullptr;
  IApplicationVersionController* versionGate = nullptr;
  meta::IHardTutorialStateStorage* tutorialState = nullptr;
  meta::IBuildingsStateStorage* buildings = nullptr;
};

class PreloaderController : public IPreloader, public app::ICommonInitializable, public engine::IDisposable {
 public:
  // The home scene's clutter that stands for the start cutscene still to come.
  static constexpr const char* kStartCutsceneGarbage = "oldsignboard_newkey";

  explicit PreloaderController(PreloaderControllerDeps deps);
  void Initialize() override;
  void AllowPlay() override;
  void Dispose() override;

 private:
  bool IntroRequired() const;
  void OnPlay();
  void OnSkipStartCSChange();
  void OnClickPrivacySettings(EPrivacySettingsType type, const std::string& linkId);
  void SwitchScene();

  PreloaderControllerDeps _deps;
  engine::Subscription _versionWait;
  engine::SubscriptionBag _playState;
  engine::SubscriptionBag _intro;
};

class LoadingBarController : public ILoadingBarController,
                             public app::ICommonInitializable,
                             public engine::IDisposable {
 public:
  static constexpr const char* LoadingKey = "UI/BUNDLE_LOADING";

  LoadingBarController(app::IFiberManager& fibers, engine::ITimeSource& time, PreloaderView& view,
                       contracts::ILocalization& localization, float minLoadingTime);
  void Initialize() override;
  void Dispose() override;

  void ShowProgressBar(bool show) override;
  void ShowNormalizedProgress(float normalizedValue, bool showSize) override;
  void ShowMessageOnBar(const std::string& message) override;
  void ShowMessageOnTotalSize(const std::string& message) override;
  // A running imitation stops first; its onDone is never called.
  void ShowImitationProgress(std::function<void()> onDone) override;

  // "Loading (42%)": the share rounded to a whole percent, halves away from zero; a
  // share that rounds to nothing shows the percent sign alone, "Loading (%)".
  static std::string FormatProgress(const std::string& loading, float progress);

 private:
  engine::Routine Imitate(std::function<void()> onDone);

  app::IFiberManager& _fibers;
  engine::ITimeSource& _time;
  PreloaderView& _view;
  contracts::ILocalization& _localization;
  float _minLoadingTime;
  engine::RoutineHandle _imitation;
};

// The last start-up step: the start screen offers Play.
class AllowPlayController : public app::IOrderedLauncher, public app::IPreloaderLauncher, public engine::IDisposable {
 public:
  explicit AllowPlayController(IPreloader& preloader) : _preloader(preloader) {}
  app::EPreloaderLauncherType LauncherType() const override { return app::EPreloaderLauncherType::AllowPlay; }
  void Launch() override;
  void Reset() override {}
  void Dispose() override;

 private:
  IPreloader& _preloader;
};

}  // namespace startup
