#pragma once
// The title screen of the start-up scene (the diner backdrop, the game's name and a
// loading line) and the bare backdrop of the home scene. The start-up scene moves on
// to the home scene once its start-up steps are done (and the title has shown a
// moment). Where the start screen is bound the title card stands aside in the start-up
// scene, and the move home waits for Play whenever the steps end by offering it. With
// the debug flag, in the home scene, R hands the rewards controller a sample reward and
// P opens the patch window with this run's refund.

#include <string>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/scene_switching.h"
#include "engine/app/application.h"
#include "engine/core/event.h"

namespace engine {
class TemplateLibrary;
}
namespace contracts {
class ILocalization;
}
namespace startup {
class IPreloader;
class PreloaderLaunchController;
}  // namespace startup
namespace ui {
class IUiController;
}  // namespace ui
namespace economy {
class IRewardsController;
}

namespace composition {

class TitleScreenController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  static constexpr float kPreloaderSeconds = 1.5f;

  TitleScreenController(engine::TemplateLibrary& templates, engine::GameObject& sceneRoot, app::ESceneType sceneType,
                        app::IContextSwitcherController& switcher, app::IFiberManager& fibers,
                        engine::Application& application, contracts::ILocalization& localization,
                        const app::GlobalSettingsData& settings,
                        startup::PreloaderLaunchController* startupSteps = nullptr,
                        economy::IRewardsController* rewards = nullptr, ui::IUiController* windows = nullptr,
                        startup::IPreloader* startScreen = nullptr);
  void Initialize() override;
  void Dispose() override {
    _keys.Reset();
    _playOffered.Reset();
  }

 private:
  engine::Routine PlayWhenReady();
  void ShowSampleReward();

  engine::TemplateLibrary& _templates;
  engine::WeakRef<engine::GameObject> _sceneRoot;
  app::ESceneType _sceneType;
  app::IContextSwitcherController& _switcher;
  app::IFiberManager& _fibers;
  engine::Application& _application;
  contracts::ILocalization& _localization;
  const app::GlobalSettingsData& _settings;
  startup::PreloaderLaunchController* _startupSteps;
  economy::IRewardsController* _rewards;
  ui::IUiController* _windows;
  startup::IPreloader* _startScreen;
  // The start screen offers Play: Play, not the end of the steps, leaves the preloader.
  bool _isPlayOffered = false;
  engine::Subscription _playOffered;
  engine::Subscription _keys;
};

}  // namespace composition
