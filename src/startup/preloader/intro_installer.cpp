/*
 * Wires the preloader's settings panel, configuration, intro and music into the scene's scope.
 * Components are registered with the template library, and three named installers add the
 * bindings. Most of the work sits in factories: the intro controller gets a function that makes
 * its view, so neither the view nor its video setup exists until the controller first needs it.
 */
#include "startup/preloader/intro_installer.h"

#include <memory>

#include "app/game_time.h"
#include "app/initialization.h"
#include "config/config_database.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/audio.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/video/video_player.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "startup/preloader/intro.h"
#include "startup/preloader/intro_view.h"
#include "startup/preloader/preloader_config.h"
#include "startup/preloader/preloader_settings.h"
#include "startup/preloader/preloader_view.h"
#include "storage/player_records.h"
#include "ui/canvas/ui_camera.h"
#include "ui/windows/template_view.h"

namespace startup {

using engine::di::Optional;
using engine::di::Scope;

namespace {
constexpr const char* kIntroView = "ui/preloader/intro";
constexpr const char* kSettingsPanel = "ui/preloader/settings_panel";
}  // namespace

void PreloaderSettingsInstaller(Scope& scope, engine::GameObject& root) {
  // The factory runs after this function has returned, so it captures a pointer to the root; the
  // root has to outlive that call.
  engine::GameObject* sceneRoot = &root;
  scope.Bind<PreloaderSettingsController>().As<app::ICommonInitializable>().FromFactory([sceneRoot](Scope& s) {
    // The panel belongs to the start screen: it is made at the screen's attach point and
    // draws in the screen's canvas.
    engine::GameObject* screen = s.Resolve<ui::LazyView<PreloaderView>>().Get().SettingsView();
    // Without an attach point on the start screen, the panel is made under the scene root instead.
    auto& view = ui::InstantiateTemplateView<PreloaderSettingsView>(s.Resolve<engine::TemplateLibrary>(),
                                                                    kSettingsPanel, screen ? *screen : *sceneRoot);
    // The camera is the one optional dependency here: TryResolve lets the controller be built
    // without it, while the others are required.
    return std::make_unique<PreloaderSettingsController>(view, s.Resolve<contracts::ICommonAudioController>(),
                                                         s.Resolve<storage::IGameSettingsStorage>(),
                                                         s.TryResolve<ui::IUICamera>());
  });
}

void IntroFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  engine::RegisterVideoComponents(templates);
  RegisterIntroComponents(templates);
  RegisterPreloaderSettingsComponents(templates);
}

void IntroFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  // Copied out of the context because the installer below keeps it for later; capturing the
  // context by reference would tie that lambda to the caller's object.
  engine::Application* application = context.application;
  registry.Register("PreloaderInstaller", [](Scope& s, engine::GameObject& root) {
    PreloaderSettingsInstaller(s, root);
    s.Bind<PreloaderConfigProvider>().As<IPreloaderConfigProvider, config::IAfterConfigDatabaseInitializable>();
  });
  registry.Register("PreloaderIntroInstaller", [application](Scope& s, engine::GameObject& root) {
    // Made on first use; the template library is looked up only then.
    engine::GameObject* sceneRoot = &root;
    s.Bind<ui::LazyView<IntroView>>().FromFactory([sceneRoot](Scope& scope) {
      engine::TemplateLibrary* templates = &scope.Resolve<engine::TemplateLibrary>();
      // Two stages: resolving the binding builds only this holder, and the inner function
      // instantiates the template on the first Get. The holder is shared by the scope, so it is
      // the one place that knows whether the view exists.
      return std::make_unique<ui::LazyView<IntroView>>([templates, sceneRoot]() -> IntroView& {
        return ui::InstantiateTemplateView<IntroView>(*templates, kIntroView, *sceneRoot);
      });
    });
    s.Bind<IntroController>().As<IIntroController>().FromFactory([application](Scope& scope) {
      auto* view = &scope.Resolve<ui::LazyView<IntroView>>();
      // With no application the device is null and is handed to the view as such.
      engine::IVideoDevice* device = application ? application->Platform().Video() : nullptr;
      auto* localization = &scope.Resolve<contracts::ILocalization>();
      return std::make_unique<IntroController>(
          [view, device, localization]() -> IIntroView& {
            // Has to be asked before Get, which creates the view and would make the answer true
            // every time. The device and the texts are thus set once, on creation, and before the
            // controller can call Prepare or Play on the view.
            const bool made = view->IsCreated();
            IntroView& intro = view->Get();
            if (!made) {
              intro.SetVideoDevice(device);
              intro.Localize(*localization);
            }
            return intro;
          },
          scope.Resolve<app::IDateTimeProvider>());
    });
    // Listens from the start, before anyone plays the intro.
    s.Bind<IntroAnalyticsHandler>().AsSelf().NonLazy();
    s.Bind<IntroStartPredicate>().As<IIntroStartPredicate>();
  });

  // Bound also as a common initialisable, so the music controller takes part in the scene's
  // initialisation.
  registry.Register("PreloaderAudioInstaller", [](Scope& s, engine::GameObject&) {
    s.Bind<PreloaderAudioController>().As<IPreloaderAudioController, app::ICommonInitializable>();
  });
}

}  // namespace startup
