/*
 * Fills the scene's dependency scope with factories for the camera, the start screen, its
 * controllers and the version gate, and teaches the template library the components their
 * templates use. Binding builds no views: each view factory captures the scene root and
 * instantiates its template when the view is first asked for. The start screen's lazy view is
 * bound in PreloaderInstaller and also resolved by the loading bar's factory, so
 * PreloaderDataLoadingInstaller depends on that binding being there when the bar is created.
 */
#include "startup/preloader/preloader_installer.h"

#include <memory>
#include <string>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/input/presentation/game_camera.h"
#include "config/remote_config_fetch.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/common_audio.h"
#include "contracts/links/application_links.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/platform/system_language.h"
#include "engine/scene/template_library.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "startup/preloader/application_version_controller.h"
#include "startup/preloader/preloader_context_activator.h"
#include "startup/preloader/preloader_controller.h"
#include "startup/preloader/preloader_view.h"
#include "storage/debug_console_storage.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/windows/template_view.h"

namespace startup {

using engine::di::Scope;

namespace {
constexpr const char* kPreloaderScreen = "ui/preloader/preloader_screen";
constexpr const char* kGameCamera = "ui/preloader/game_camera";
constexpr const char* kUpdateVersionWindow = "ui/preloader/update_version_window";

// The view is made under `root` on first use; the template library is looked up only
// then, so a scope can be installed before its parents hold one.
template <typename View>
void BindLazyView(Scope& scope, engine::GameObject& root, const char* templateName) {
  // The factory runs after this function has returned, so it keeps a pointer to the root, which
  // must live until the view is made. The template name is kept as a bare pointer too, so it has
  // to be a string that lasts, like the constants above.
  engine::GameObject* parent = &root;
  scope.Bind<ui::LazyView<View>>().FromFactory([parent, templateName](Scope& s) {
    // Two stages: the library is looked up when the LazyView object is created, and the template
    // is instantiated only when the inner lambda runs for the view itself.
    engine::TemplateLibrary* library = &s.Resolve<engine::TemplateLibrary>();
    return std::make_unique<ui::LazyView<View>>([library, parent, templateName]() -> View& {
      return ui::InstantiateTemplateView<View>(*library, templateName, *parent);
    });
  });
}

}  // namespace

engine::Result<float> LoadMinLoadingTime(const std::string& path) {
  return engine::LoadFile(path, [](const std::string& text) -> engine::Result<float> {
    // Text that does not parse as an object fails here, before the field is read;
    // {"_minLoadingTime": 1.5} passes and gives 1.5.
    const auto document = codec::ParseObject(text);
    if (!document) return engine::LoadError::At({}, "not a JSON object");
    return codec::fields::Seconds(*document, "_minLoadingTime");
  });
}

void RegisterPreloaderComponents(engine::TemplateLibrary& templates) {
  engine::RegisterPlainComponent<PreloaderView>(templates, "PreloaderView");
  engine::RegisterPlainComponent<UpdateVersionView>(templates, "UpdateVersionView");
  engine::RegisterPlainComponent<PreloaderContextActivator>(templates, "PreloaderContextActivator");
  // Registered with its own factory because it takes values from the template. A template that
  // leaves them out gets link 0 and an empty linkId.
  templates.RegisterComponent("PreloaderPrivacyLink",
                              [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& component = o.AddComponent<PreloaderPrivacyLink>();
                                component.SetLink(p.GetInt("link", 0), p.GetString("linkId", ""));
                                return component;
                              });
}

void PreloaderInstaller(Scope& scope, engine::GameObject& root) {
  engine::GameObject* parent = &root;
  // The scene's camera, which the start screen's canvases are drawn by.
  scope.Bind<board::GameCamera>().As<ui::IUICamera>().FromFactory([parent](Scope& s) {
    auto& view = s.Resolve<engine::TemplateLibrary>().Instantiate(kGameCamera, *parent);
    return std::make_unique<board::GameCamera>(view, s.Resolve<engine::Application>().Platform(), kGameCamera);
  });
  // The screen knows the device's language from its creation on: it decides the login
  // button.
  scope.Bind<ui::LazyView<PreloaderView>>().FromFactory([parent](Scope& s) {
    engine::TemplateLibrary* library = &s.Resolve<engine::TemplateLibrary>();
    return std::make_unique<ui::LazyView<PreloaderView>>([library, parent]() -> PreloaderView& {
      auto& view = ui::InstantiateTemplateView<PreloaderView>(*library, kPreloaderScreen, *parent);
      // Set inside the view's factory, so the language is in place whichever user, the screen's
      // controller or the loading bar, asks for the view first.
      view.SetSystemLanguage(engine::SystemLanguage());
      return view;
    });
  });
  scope.Bind<PreloaderController>().As<IPreloader, app::ICommonInitializable>().FromFactory([](Scope& s) {
    // Get() makes the screen at this point, so resolving the controller also creates its view. The
    // values are matched to the struct's fields by position and must keep its order. Resolve is
    // used for the references, which have to be bound; TryResolve is used for the pointers, which
    // the controller checks for null before use.
    return std::make_unique<PreloaderController>(PreloaderControllerDeps{
        s.Resolve<ui::LazyView<PreloaderView>>().Get(),
        s.Resolve<app::IContextSwitcherController>(),
        s.Resolve<contracts::ICommonAudioController>(),
        s.Resolve<ui::ICanvasMatch>(),
        s.Resolve<contracts::IApplicationLinks>(),
        s.TryResolve<IIntroController>(),
        s.TryResolve<IIntroStartPredicate>(),
        s.TryResolve<IPreloaderConfigProvider>(),
        s.TryResolve<IPreloaderAudioController>(),
        s.TryResolve<IApplicationVersionController>(),
        s.TryResolve<meta::IHardTutorialStateStorage>(),
        s.TryResolve<meta::IBuildingsStateStorage>(),
    });
  });
}

void PreloaderLaunchingInstaller(Scope& scope) {
  // One controller is offered under three launcher interfaces, so it can be found by each of those
  // roles. No factory is given, so the container has to supply the constructor's IPreloader, which
  // PreloaderInstaller binds.
  scope.Bind<AllowPlayController>().As<app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher>();
}

void PreloaderDataLoadingInstaller(Scope& scope, float minLoadingTime) {
  scope.Bind<LoadingBarController>().As<ILoadingBarController, app::ICommonInitializable>().FromFactory(
      [minLoadingTime](Scope& s) {
        // The wait time is captured by value, since the factory runs after the installer's
        // parameter is gone.
        return std::make_unique<LoadingBarController>(s.Resolve<app::IFiberManager>(), s.Resolve<engine::ITimeSource>(),
                                                      s.Resolve<ui::LazyView<PreloaderView>>().Get(),
                                                      s.Resolve<contracts::ILocalization>(), minLoadingTime);
      });
}

void PreloaderApplicationVersionInstaller(Scope& scope, engine::GameObject& root) {
  BindLazyView<UpdateVersionView>(scope, root, kUpdateVersionWindow);
  // The IApplicationVersionController binding is the one PreloaderInstaller looks up with
  // TryResolve; without this installer the start screen simply gets no version gate from here.
  scope.Bind<ApplicationVersionController>()
      .As<IApplicationVersionController, app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher,
          app::IUpdatable>();
  scope.Bind<ApplicationVersionConfigProvider>()
      .As<IApplicationVersionConfigProvider, config::IAfterConfigDatabaseInitializable>();
  // Bound under no interface for others to ask for, so NonLazy has it created without a request.
  scope.Bind<ApplicationVersionAnalyticsTracker>().NonLazy();
}

}  // namespace startup
