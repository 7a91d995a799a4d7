/*
 * Binds the download feature into the container at three levels: the project scope, the start-up
 * scene and the home scene. The project part holds the download controller, which both scenes
 * share, so it has to be installed before either scene resolves it. Each scene installer first
 * makes sure the view components are registered, then binds the views from their templates, then
 * the windows and controllers that show them. The window bindings that both scenes need sit in
 * small helpers, so a window answers to the same interfaces in either scene.
 */
#include "startup/content/content_installer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/internet_check.h"
#include "app/preloader_launcher.h"
#include "app/scene_switching.h"
#include "config/config_database.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "contracts/cloud_sync/sync_account_background.h"
#include "contracts/fetchables/fetchables_preloader.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/quests/quest_storages.h"
#include "startup/content/after_loading.h"
#include "startup/content/common_fetchables_controller.h"
#include "startup/content/load_error_window.h"
#include "startup/content/loader_panel.h"
#include "startup/content/loader_windows.h"
#include "startup/content/meta_loader_controllers.h"
#include "startup/content/remote_fetchables_config.h"
#include "startup/content/startup_content_step.h"
#include "startup/preloader/preloader.h"
#include "storage/player_records.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"

namespace startup {

using engine::di::Optional;
using engine::di::Scope;

namespace {

// Stands where no content-pack service is bound: nothing can be loaded, and saying so
// keeps a download from passing as done.
class NoContentPackService : public contracts::IFetchablesPreloader {
 public:
  // Hands out a reference, so the empty list has to be a member and not a temporary.
  const std::vector<std::string>& LoadedLabels() const override { return _none; }
  // Both arguments are ignored: even an empty label list ends in the error, and no success is ever
  // reported.
  void StartPreload(const std::vector<std::string>& /*labels*/, float /*byteConverter*/) override {
    OnPreloadError.Raise("no content-pack service is bound");
  }
  // No load is ever under way here, so there is nothing to stop.
  void StopPreload() override {}

 private:
  std::vector<std::string> _none;
};

// Registers a view that takes nothing from its template: the properties are ignored and the
// component is added with its defaults.
template <typename View>
void RegisterPlain(engine::TemplateLibrary& library, const char* type) {
  library.RegisterComponent(type, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

// Has to run before a view is bound from its template, because the template may name one of these
// component types.
void EnsureRegistered(Scope& scope) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // One type stands for all four, since they are registered together. A library that already holds
  // this type is left as it is, so its own registrations are not replaced.
  if (!templates.HasComponentType("FetchableLoaderWindowView")) RegisterRemoteContentComponents(templates);
}

void BindLoadErrorWindow(Scope& scope) {
  scope.Bind<FetchablesLoadError>().As<ui::IWindow, ui::IAttachableUiElement>();
}

// The window is bound under both switch listener interfaces, so it hears a window switch before
// and after it happens, and also under the interface that the load analytics ask for.
void BindLoaderWindow(Scope& scope) {
  scope.Bind<FetchableLoaderWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, IFetchableLoaderWindow, ui::IBeforeWindowSwitchListener,
          ui::IAfterWindowSwitchListener, contracts::IWindowLoadBundleAnalyticReporter>();
}

// Made without waiting to be resolved, as its work starts from window switches. What it does after
// a load depends on the scene, through the IAfterLoadingContextBehaviour bound beside it.
void BindAfterLoading(Scope& scope) {
  scope.Bind<AfterLoadingController>()
      .As<ui::IAfterWindowSwitchListener, contracts::IWindowLoadBundleAnalyticReporter>()
      .NonLazy();
}

}  // namespace

// Each name is the key a template uses for its component, so it must stay equal to the name in the
// template data. A view added here needs its own line, as EnsureRegistered does not look at the
// types one by one.
void RegisterRemoteContentComponents(engine::TemplateLibrary& library) {
  RegisterPlain<FetchablesLoadErrorView>(library, "FetchablesLoadErrorView");
  RegisterPlain<FetchableLoaderWindowView>(library, "FetchableLoaderWindowView");
  RegisterPlain<FetchableLoaderDialogWindowView>(library, "FetchableLoaderDialogWindowView");
  RegisterPlain<FetchableLoaderPanelView>(library, "FetchableLoaderPanelView");
}

void RemoteFetchablesInstaller(Scope& scope) {
  scope.Bind<RemoteFetchablesConfigDataProvider>()
      .As<IRemoteFetchablesConfigDataProvider, config::IAfterConfigDatabaseInitializable>();
  // A factory is needed because the controller takes the preloader by reference, while the binding
  // for it is optional. The null case is settled here, before the constructor runs.
  scope.Bind<CommonFetchablesController>().As<contracts::ICommonFetchablesController>().FromFactory([](Scope& s) {
    auto* preloader = s.TryResolve<contracts::IFetchablesPreloader>();
    if (!preloader) {
      engine::Log::Warning("RemoteFetchablesInstaller: no content-pack service is bound; downloads will fail");
      // Static because the controller keeps the reference for its whole life; a local object would
      // be gone when the factory returns.
      static NoContentPackService noService;
      preloader = &noService;
    }
    return std::make_unique<CommonFetchablesController>(*preloader, s.Resolve<IRemoteFetchablesConfigDataProvider>(),
                                                        s.Resolve<app::GlobalSettingsData>());
  });
  // The tracker takes the download controller in its constructor, so making it at once makes the
  // controller too, and the factory's warning appears at start-up and not at the first download.
  scope.Bind<FetchablesAnalyticsTracker>().As<IFetchablesAnalyticsTracker>().NonLazy();
}

void PreloaderFetchablesInstaller(Scope& scope, engine::GameObject& root,
                                  const PreloaderFetchablesTemplates& templates) {
  EnsureRegistered(scope);
  ui::BindSingleElement<FetchablesLoadErrorView>(scope, root, templates._fetchablesLoadErrorView);
  ui::BindSingleElement<FetchableLoaderWindowView>(scope, root, templates._fetchableLoaderWindowView);
  BindLoadErrorWindow(scope);
  scope.Bind<FetchablesPreloaderController>()
      .As<app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>();
  // Before the loader window: it hears a window switch first.
  BindAfterLoading(scope);
  // Comes after BindAfterLoading on purpose; swapping the two calls changes which of them reacts
  // first to a window switch.
  BindLoaderWindow(scope);
  scope.Bind<FetchableLoaderViewBuilder>().As<IFetchableLoaderViewBuilder>();
  // The start-up scene's answer to what follows a finished load; the home scene binds
  // MetaAfterLoadingBehaviour under the same interface.
  scope.Bind<PreloaderAfterLoadingBehaviour>().As<IAfterLoadingContextBehaviour>();
}

// Unlike the start-up scene, this one has a panel and a dialog as well as the plain loader window,
// so all four views are bound.
void MetaFetchableLoaderInstaller(Scope& scope, engine::GameObject& root,
                                  const MetaFetchableLoaderTemplates& templates) {
  EnsureRegistered(scope);
  ui::BindSingleElement<FetchableLoaderPanelView>(scope, root, templates._fetchableLoaderPanelView);
  ui::BindSingleElement<FetchableLoaderWindowView>(scope, root, templates._fetchableLoaderWindowView);
  ui::BindSingleElement<FetchableLoaderDialogWindowView>(scope, root, templates._fetchableLoaderDialogWindowView);
  ui::BindSingleElement<FetchablesLoadErrorView>(scope, root, templates._fetchablesLoadErrorView);
  scope.Bind<MetaFetchableLoaderController>().As<app::ICommonInitializable>();
  // Built by hand because the panel's constructor takes the view itself, while the container holds
  // it as a LazyView. Get is called only when the panel is made.
  scope.Bind<FetchableLoaderPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, IFetchableLoaderPanel,
          contracts::IWindowLoadBundleAnalyticReporter>()
      .FromFactory([](Scope& s) {
        return std::make_unique<FetchableLoaderPanel>(
            s.Resolve<ui::LazyView<FetchableLoaderPanelView>>().Get(), s.Resolve<ui::IUiController>(),
            s.Resolve<contracts::ICommonFetchablesController>(), s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  BindLoaderWindow(scope);
  scope.Bind<FetchableLoaderDialogWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, ui::IBeforeWindowSwitchListener, ui::IAfterWindowSwitchListener,
          contracts::IWindowLoadBundleAnalyticReporter>();
  scope.Bind<FetchableLoaderViewBuilder>().As<IFetchableLoaderViewBuilder>();
  // Bound after the loader window and the dialog here, the reverse of the start-up scene, so the
  // order in which they hear a window switch differs too.
  BindAfterLoading(scope);
  scope.Bind<MetaAfterLoadingBehaviour>().As<IAfterLoadingContextBehaviour>();
  // Bound under no interface, so NonLazy is what brings it to life.
  scope.Bind<FetchableLoaderPanelStateController>().NonLazy();
  scope.Bind<MetaSyncErrorController>().As<ui::IAfterWindowSwitchListener>().NonLazy();
  BindLoadErrorWindow(scope);
}

void RemoteContentFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterRemoteContentComponents(templates);
}

void RemoteContentFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  RemoteFetchablesInstaller(scope);
}

// The names are the keys under which the installers are looked up, so renaming one breaks whatever
// refers to it. The lambdas pass no templates, so the default paths from the header apply, such as
// "ui/windows/fetchable_loader".
void RemoteContentFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext&) {
  registry.Register("PreloaderFetchablesInstaller",
                    [](Scope& s, engine::GameObject& root) { PreloaderFetchablesInstaller(s, root); });
  registry.Register("MetaFetchableLoaderInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaFetchableLoaderInstaller(s, root); });
}

}  // namespace startup
