#pragma once
// The intro video, the preloader's settings panel, music and configuration.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace startup {

// Preloader scene, after the start screen: the screen's settings panel, the view of
// ui/preloader/settings_panel made under the screen's SettingsView, and
// PreloaderSettingsController.
void PreloaderSettingsInstaller(engine::di::Scope& scope, engine::GameObject& root);

class IntroFeatureInstaller : public app::FeatureInstaller {
 public:
  // "VideoPlayer", "VideoImage", "IntroView" and "PreloaderSettingsView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // Its part of "PreloaderInstaller", after the start screen: PreloaderSettingsInstaller,
  // then PreloaderConfigProvider (as IPreloaderConfigProvider and after-configuration
  // initialisable).
  // "PreloaderIntroInstaller": IntroView of ui/preloader/intro made on first use,
  // IntroController, IntroAnalyticsHandler at once, IntroStartPredicate.
  // "PreloaderAudioInstaller": PreloaderAudioController.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace startup
