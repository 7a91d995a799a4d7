#include "composition/project_context.h"

#include "app/initialization.h"
#include "composition/feature_installers.h"
#include "composition/project_installers.h"

namespace composition {

ProjectContext::ProjectContext(EngineServices services, app::InstallerRegistry& sceneInstallers)
    : _services(std::move(services)), _sceneInstallers(sceneInstallers) {}

ProjectContext::~ProjectContext() { _scope.Dispose(); }

void ProjectContext::Install() {
  OnPreInstall.Raise(*this);
  ProjectInstaller(_scope, *this);
  GlobalConfigurationInstaller(_scope, *this);
  GameSettingsInstaller(_scope, *this);
  GlobalDateTimeInstaller(_scope);
  GlobalPluginInstaller(_scope, *this);
  GlobalLauncherInstaller(_scope);
  SceneLoadingInstaller(_scope, *this);
  ContextSwitcherSceneInstaller(_scope, *this);
  GlobalInterfaceInstaller(_scope, *this);
  GlobalEconomyInstaller(_scope, *this);
  _scope.Build();
  _scope.Resolve<app::InitializeMediator>().Initialize();
}

}  // namespace composition
