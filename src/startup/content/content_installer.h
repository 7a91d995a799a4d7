#pragma once
// The remote content's entry: the label rules, the download controller and its failure
// report for the whole run; in the start-up scene the content step, the load-error
// window and the loader window; in the home scene the loader panel, window and dialog,
// the scene-start check, the retry after a failure and the re-check after a cloud save.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace startup {

// Template component types "FetchablesLoadErrorView", "FetchableLoaderWindowView",
// "FetchableLoaderDialogWindowView" and "FetchableLoaderPanelView". Registering again
// replaces; the installers below register them when the library lacks them.
void RegisterRemoteContentComponents(engine::TemplateLibrary& library);

// Project scope: RemoteFetchablesConfigDataProvider (IRemoteFetchablesConfigDataProvider,
// IAfterConfigDatabaseInitializable), CommonFetchablesController
// (ICommonFetchablesController) and FetchablesAnalyticsTracker, made at once. Needs
// IConfigDatabase, IDayStateStorage, IPlayerProgressStorage, GlobalSettingsData,
// IAnalyticsMediator, ICheckInternetConnection; the IFetchablesPreloader when one is
// bound: without one every download fails with a message naming the missing service.
void RemoteFetchablesInstaller(engine::di::Scope& scope);

struct PreloaderFetchablesTemplates {
  std::string _fetchablesLoadErrorView = "ui/windows/bundle_load_error";
  std::string _fetchableLoaderWindowView = "ui/windows/fetchable_loader";
};

// Start-up scene: the views above, FetchablesLoadError, FetchablesPreloaderController
// (the step FetchablesPreloader, an after-switch listener), AfterLoadingController,
// FetchableLoaderWindow, FetchableLoaderViewBuilder and PreloaderAfterLoadingBehaviour.
// Needs the scene's window system and, when bound, ILoadingBarController,
// IConnectionLostAnalyticsTracker and ISyncAccountBackgroundController.
void PreloaderFetchablesInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  const PreloaderFetchablesTemplates& templates = {});

struct MetaFetchableLoaderTemplates {
  std::string _fetchableLoaderPanelView = "ui/panels/fetchable_loader_panel";
  std::string _fetchableLoaderWindowView = "ui/windows/fetchable_loader";
  std::string _fetchableLoaderDialogWindowView = "ui/windows/fetchable_loader_dialog";
  std::string _fetchablesLoadErrorView = "ui/windows/bundle_load_error";
};

// Home scene: the four views, MetaFetchableLoaderController, FetchableLoaderPanel,
// FetchableLoaderWindow, FetchableLoaderDialogWindow, FetchableLoaderViewBuilder,
// AfterLoadingController with MetaAfterLoadingBehaviour,
// FetchableLoaderPanelStateController, MetaSyncErrorController and FetchablesLoadError.
// Needs the scene's window system and panels, IContextSwitcherController and, when
// bound, IConnectionLostAnalyticsTracker and ISyncAccountBackgroundController.
void MetaFetchableLoaderInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  const MetaFetchableLoaderTemplates& templates = {});

class RemoteContentFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterRemoteContentComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // RemoteFetchablesInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloaderFetchablesInstaller", "MetaFetchableLoaderInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace startup
