/*
 * Assembles the common interface of a scene: canvas, background catchers, blockers, panels, window
 * stack and facade. Settings are loaded from JSON files under the content directory and bound as
 * instances, views are instantiated from templates during installation, and the controllers that
 * use them are bound as services. The installers that build views first pass through a helper that
 * fills the template library if needed. The feature installer at the end splits the work: panel
 * attachment settings go into the project scope, while the other installers are registered by name
 * for scenes.
 */
#include "ui/ui_installers.h"

#include <memory>
#include <utility>

#include "app/scene_switching.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/background/background_touch.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/curtains/curtains.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/panels/panels.h"
#include "ui/panels/shadows_panel.h"
#include "ui/windows/elements_attacher.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "ui/windows/windows_installer.h"

namespace ui {

using engine::di::Own;
using engine::di::Scope;

namespace {

// The match weights, kept from everyone but the match controller.
struct CanvasMatchSettingsHolder {
  CanvasMatchSettingsDatabase Settings;
};

// CanvasUIProviderView stands for the whole common set: when the library has it, registration is
// skipped. Installers take the library through this helper before instantiating a view, because a
// template can be built only from component types the library knows.
engine::TemplateLibrary& Templates(Scope& scope) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  if (!templates.HasComponentType("CanvasUIProviderView")) RegisterCommonUIComponents(templates);
  return templates;
}

}  // namespace

void RegisterCommonUIComponents(engine::TemplateLibrary& library) {
  // The window components have a check of their own because they can be registered separately from
  // the rest; a library that already holds ScreenBlockerView still gets the four groups below.
  if (!library.HasComponentType("ScreenBlockerView")) RegisterWindowComponents(library);
  RegisterCanvasComponents(library);
  RegisterShadowsPanelComponents(library);
  RegisterBackgroundTouchComponents(library);
  RegisterFrontScreenBlockerComponents(library);
}

// The directory is joined to a path that starts with a slash, so contentDir comes without a
// trailing one: "content" gives "content/ui/panels_attach_settings.json".
void GlobalPanelsAttachSettingsInstaller(Scope& scope, const std::string& contentDir) {
  scope.BindInstance(std::make_unique<PanelsAttachSettingsDatabase>(
      engine::LoadOrDefault("GlobalPanelsAttachSettingsInstaller", contentDir + "/ui/panels_attach_settings.json",
                            ReadPanelsAttachSettingsDatabase)));
  scope.Bind<PanelAttachSettingsProvider>().As<IPanelAttachSettingsProvider>();
}

void CommonCanvasMatchInstaller(Scope& scope, const std::string& contentDir) {
  // The container finds instances by type, and the holder's type lives in this file's unnamed
  // namespace. Other files therefore cannot name it to resolve the weights, which they could if
  // CanvasMatchSettingsDatabase were bound directly.
  scope.BindInstance(std::make_unique<CanvasMatchSettingsHolder>(CanvasMatchSettingsHolder{engine::LoadOrDefault(
      "CommonCanvasMatchInstaller", contentDir + "/ui/canvas_match_settings.json", ReadCanvasMatchSettingsDatabase)}));
  // A factory is needed because neither argument is itself a bound type: the settings are a field
  // of the holder, and the platform is reached through the Application. Both are resolved when the
  // controller is created, so Application must be available to the scope by then.
  scope.Bind<CanvasMatchController>().As<ICanvasMatch>().FromFactory([](Scope& s) {
    return std::make_unique<CanvasMatchController>(s.Resolve<CanvasMatchSettingsHolder>().Settings,
                                                   s.Resolve<engine::Application>().Platform());
  });
}

void CommonUIBlueprintInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  constexpr const char* kName = "CommonUIBlueprintInstaller";
  // Comes before the first InstantiateTemplateView call, which relies on the component types being
  // registered.
  auto& templates = Templates(scope);
  engine::Scene& scene = root.GetScene();

  // 1. The main canvas.
  scope.BindInstance(InstantiateTemplateView<CanvasUIProviderView>(templates, "ui/canvas_ui_provider", scene, &root));

  // 2. The background catchers.
  scope.BindInstance(InstantiateTemplateView<BackgroundTouchView>(templates, "ui/background_touch", scene, &root));
  // Listed under its own class as well as its interfaces, so the concrete type stays among the
  // binding's contracts; the window switch listeners let it take part before and after a switch.
  // BackgroundFrontTouch below follows the same pattern.
  scope.Bind<BackgroundTouch>()
      .As<BackgroundTouch, IBackgroundTouch, IAttachableUiElement, IBeforeWindowSwitchListener,
          IAfterWindowSwitchListener>();
  scope.BindInstance(
      InstantiateTemplateView<BackgroundFrontTouchView>(templates, "ui/background_front_touch", scene, &root));
  scope.Bind<BackgroundFrontTouch>()
      .As<BackgroundFrontTouch, IAttachableUiElement, IBeforeWindowSwitchListener, IAfterWindowSwitchListener>();

  // 3.-5. The dimming blockers, the touch blocker, the empty window.
  BindScreenBlockers(scope, templates, root, contentDir, kName);
  BindScreenTouchBlocker(scope, templates, root);
  BindEmptyWindow(scope);

  // 6. The panel shadows. Nothing asks for the controller, so it is made at once.
  scope.BindInstance(std::make_unique<ShadowsPanelSettingsDatabase>(
      engine::LoadOrDefault(kName, contentDir + "/ui/shadows_panel_settings.json", ReadShadowsPanelSettingsDatabase)));
  scope.Bind<ShadowsPanelController>().NonLazy();

  // 7. The factory's canvas template and the canvas settings.
  scope.BindInstance(std::make_unique<CanvasViewTemplate>());
  scope.BindInstance(std::make_unique<CanvasSettingsDatabaseAsset>(
      engine::LoadOrDefault(kName, contentDir + "/ui/canvas_settings.json", ReadCanvasSettingsDatabaseAsset)));

  // 8. Canvas services, panel storage, the window stack.
  scope.Bind<CanvasFactory>().As<ICanvasFactory>();
  // Bound as IOrderedInitializable too, as PanelsController is below, so code that gathers that
  // interface reaches both. PanelContainerController uses ICommonInitializable instead.
  scope.Bind<CanvasUIProvider>().As<ICanvasUIProvider, app::IOrderedInitializable>();
  scope.Bind<CanvasSettingsDataProvider>().As<ICanvasSettingsDataProvider>();
  scope.Bind<PanelsStorage>().As<IPanelsStorage>().With<Own<IPanel>>();
  BindWindowStack(scope);

  // 9. The panels, made at once.
  scope.Bind<PanelsController>()
      .As<IPanelsController, IBeforeWindowSwitchListener, app::IOrderedInitializable>()
      .NonLazy();
  // Bound under no interface, so NonLazy is what brings it into being without some other class
  // asking for it by its concrete type.
  scope.Bind<PanelAppearController>().With<app::ICurtainsController, Own<IAppearablePanel>>().NonLazy();
  scope.Bind<PanelContainerController>()
      .As<IPanelContainerController, app::ICommonInitializable>()
      .With<Own<IPanel>>()
      .NonLazy();

  // 10.-11. The element attacher and the facade.
  BindElementsAttacher(scope);
  BindUiFacade(scope);
}

void CommonScreenBlockerInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  auto& templates = Templates(scope);
  // The settings are not bound in the scope. They are held by a shared pointer that both factories
  // below capture by value, which keeps them alive after this function returns, for as long as
  // either factory exists.
  auto settings = std::make_shared<FrontScreenBlockerSettings>(engine::LoadOrDefault(
      "CommonScreenBlockerInstaller", contentDir + "/ui/front_screen_blockers.json", ReadFrontScreenBlockerSettings));
  // The canvas view's template name comes from the settings, so they have to be loaded first. The
  // view itself is built right away, whereas the view factory and the builder below wait until
  // they are resolved.
  scope.BindInstance(InstantiateTemplateView<FrontBlockerCanvasView>(templates, settings->_frontBlockerCanvasView,
                                                                     root.GetScene(), &root));
  scope.Bind<FrontScreenBlockerViewFactory>().As<IFrontScreenBlockerViewFactory>().FromFactory([settings](Scope& s) {
    return std::make_unique<FrontScreenBlockerViewFactory>(
        s.Resolve<engine::TemplateLibrary>(), s.Resolve<engine::Scene>(), settings->_frontScreenBlockerViews);
  });
  // Creating the builder resolves ICanvasMatch, which CommonCanvasMatchInstaller binds, and
  // ILocalization, which this file does not bind. Both must be reachable from the scope when the
  // builder is created, though not yet when this installer runs.
  scope.Bind<FrontScreenBlockerViewBuilder>()
      .As<IFrontScreenBlockerViewBuilder, app::ICommonInitializable>()
      .FromFactory([settings](Scope& s) {
        return std::make_unique<FrontScreenBlockerViewBuilder>(
            settings->_frontScreenBlockerLocalizations, s.Resolve<contracts::ILocalization>(),
            s.Resolve<FrontBlockerCanvasView>(), s.Resolve<ICanvasMatch>());
      });
}

void InterfaceFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCommonUIComponents(templates);
}

// Runs on the project scope, so the attachment settings are loaded once here and not by the scene
// installers registered below.
void InterfaceFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalPanelsAttachSettingsInstaller(scope, context.contentDir);
}

void InterfaceFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  // Copied into a local string and then into each lambda, so the registered installers do not
  // depend on the context reference after this call ends.
  const std::string contentDir = context.contentDir;
  // The root object is ignored because the canvas match consists of settings and a controller and
  // places nothing in the scene.
  registry.Register("CommonCanvasMatchInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { CommonCanvasMatchInstaller(s, contentDir); });
  registry.Register("CommonUIBlueprintInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    CommonUIBlueprintInstaller(s, root, contentDir);
  });
  registry.Register("CommonScreenBlockerInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    CommonScreenBlockerInstaller(s, root, contentDir);
  });
}

}  // namespace ui
