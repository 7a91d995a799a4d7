/*
 * Assembles the project scope from the engine's services and the list of features.
 * ProjectContext::Install copies the services into one FeatureContext, lets the features add their
 * storages to it, and hands it by const reference to the installer functions, which register
 * bindings in the scope. The scope is built after the last of them, and the initialisation
 * mediator then runs on the finished scope. The storage lists have to be filled before the
 * installers run, because BindDataServices binds what it finds there.
 */
#include "composition/project_context.h"

#include <memory>

#include "app/app_installer.h"
#include "app/initialization.h"
#include "board/flow/presentation/level_flow_installer.h"
#include "board/loading/remote_level_installer.h"
#include "composition/game.h"
#include "composition/scene_context_runner.h"
#include "config/config_installer.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch_installer.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/event_system.h"
#include "engine/web/web_requests.h"
#include "services/analytics/analytics_installer.h"
#include "services/cloud_sync/cloud_sync_installer.h"
#include "services/notifications/notifications.h"
#include "services/services_installer.h"
#include "shop/ads/ads_installer.h"
#include "shop/shop_installer.h"
#include "startup/content/library/content_library_installer.h"
#include "storage/storage_installer.h"

namespace composition {

app::FeatureContext MakeFeatureContext(const EngineServices& services) {
  app::FeatureContext context;
  context.contentDir = services.contentDir;
  context.generatedContentDir = services.generatedContentDir;
  context.persistentDataPath = services.persistentDataPath;
  // The preference store's file with the side files SQLite may keep next to it: a store named N
  // gives N, N-journal, N-wal and N-shm.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    context.heldDataFiles.push_back(std::string(kPrefsFileName) + suffix);
  context.heldDataFiles.emplace_back(kDataFolderLockName);
  context.application = services.application;
  context.web = services.web;
  // A pointer into the caller's services, so they have to outlive the context; Install passes its
  // own _services member, which does.
  context.settings = &services.settings;
  context.scenes = services.scenes;
  context.isSceneDebugDelay = services.isSceneDebugDelay;
  context.firstScene = services.firstScene;
  context.firstSceneRoot = services.firstSceneRoot;
  return context;
}

void ProjectInstaller(engine::di::Scope& scope, const app::FeatureContext& context) {
  app::ProjectFrameInstaller(scope, context);
  config::BindConfigSerializer(scope);
  app::ProjectResourceInstaller(scope, context);
  board::GlobalLevelFileInstaller(scope, context.persistentDataPath);
  startup::GlobalFetchablesPreloaderInstaller(scope, context);
  config::BindConfigFetch(scope, context.persistentDataPath);
  config::BindConfigDatabase(scope);
  board::BindLevelABXController(scope);
}

// Binds the storages that the features have already put into context.storages; MakeFeatureContext
// adds none by itself. StorageListOrder sets the order here, not the order of the features.
void BindDataServices(engine::di::Scope& scope, const app::FeatureContext& context) {
  storage::BindSaveBehaviour(scope);
  context.storages.BindInOrder(storage::StorageListOrder(), scope);
  storage::BindSaveDecorator(scope);
  storage::BindDataStorageMediator(scope);
  config::BindGameDataMonitor(scope);
}

void GameSettingsInstaller(engine::di::Scope& scope, const app::FeatureContext& context) {
  config::BindConfigDatabaseAsset(scope, context.contentDir);
  app::BindGlobalSettingsData(scope, context);
  storage::BindStorageDefaultValueAssets(scope, context.contentDir);
  config::BindGameDataShowerAsset(scope);
  BindDataServices(scope, context);
}

void AssetObjectContext::InstallBindings(engine::di::Scope& scope, const app::FeatureContext& context) const {
  for (const auto& installer : _installers) installer->InstallProject(scope, context);
}

void GlobalPluginInstaller(engine::di::Scope& scope, const app::FeatureContext& context) {
  storage::BindPluginStorageMediator(scope);
  config::BindCloudRemote(scope, config::ConfigPaths{context.contentDir, &context.application->MainThread()});
  board::GlobalRemoteFileDatabaseInstaller(scope, context);
  shop::BindSKUDataProvider(scope);
  shop::BindAdController(scope);
  services::BindLocalization(scope, context);
  services::BindRemoteSyncStorages(scope);
  services::BindSocialAccountController(scope, context);
  services::BindAttributionInitializationController(scope, context.contentDir);
}

// The features and the scene installers are kept by reference and must outlive this object. The
// services are moved in, but what their pointers name stays with the caller.
ProjectContext::ProjectContext(EngineServices services, const FeatureList& features,
                               app::InstallerRegistry& sceneInstallers)
    : _services(std::move(services)), _features(features), _sceneInstallers(sceneInstallers) {}

// Disposes the scope while _services and the registry that its factories use are still alive.
ProjectContext::~ProjectContext() { _scope.Dispose(); }

void ProjectContext::Install() {
  OnPreInstall.Raise(*this);
  app::FeatureContext context = MakeFeatureContext(_services);
  // Every feature adds its storages before the first one adds virtual storages, and both lists are
  // complete before anything is bound.
  for (const auto& feature : _features) feature->AddStorages(context.storages, context);
  for (const auto& feature : _features) feature->AddVirtualStorages(context.virtualStorages, context);

  // What the engine side owns, borrowed by the scope.
  _scope.BindInstance(*_services.application).As<engine::ITimeSource>();
  _scope.BindInstance(_services.application->GetScene());
  _scope.BindInstance(_services.application->Platform().Audio()).As<engine::IAudioDevice>();
  _scope.BindInstance(*_services.templates);
  _scope.BindInstance(*_services.web);
  // The event system is the one engine service here that may be null; application, templates, web
  // and prefs are dereferenced and must be set.
  if (_services.events) _scope.BindInstance(*_services.events);
  _scope.BindInstance(*_services.prefs);
  // Scene scopes are made from their templates under this scope.
  app::InstallerRegistry* registry = &_sceneInstallers;
  // The factory keeps `this` and runs when the runner is resolved, so the context must stay at its
  // address as long as the scope is in use.
  _scope.Bind<TemplateSceneContextRunner>().As<app::ISceneContextRunner>().FromFactory(
      [this, registry](engine::di::Scope&) {
        return std::make_unique<TemplateSceneContextRunner>(*_services.templates, _scope, *registry);
      });

  ProjectInstaller(_scope, context);
  GameSettingsInstaller(_scope, context);
  GlobalPluginInstaller(_scope, context);
  AssetObjectContext(_features).InstallBindings(_scope, context);
  _scope.Build();
  // The saved-data asset shows the planned notifications, a later feature's asset.
  if (auto* shower = _scope.TryResolve<config::GameDataShowerAsset>())
    shower->PlanedNotifications = _scope.TryResolve<services::PlanedNotificationDatabaseAsset>();
  // Runs on the built scope, after the shower has its notifications pointer, which is null when no
  // feature binds that asset.
  _scope.Resolve<app::InitializeMediator>().Initialize();
}

}  // namespace composition
