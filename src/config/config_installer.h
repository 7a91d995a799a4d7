#pragma once
// The configuration's entry: the chain and the remote fetch (project scope), the
// start-up step (preloader scope), the instant loader (scenes started without the
// start-up sequence), A/B tests and the content limit.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class MainThreadQueue;
}
namespace engine::di {
class Scope;
}

namespace config {

struct ConfigPaths {
  // The content folder; the configuration lives in its "config" folder.
  std::string contentDir;
  // Completions of the offline remote-configuration back end; must outlive the scope.
  engine::MainThreadQueue* mainThread = nullptr;
};

// Project scope: ApplicationVersionProvider over the version text of
// "<contentDir>/config/application_version.json".
void GlobalApplicationVersionInstaller(engine::di::Scope& scope, const std::string& contentDir);

// Project scope: GlobalApplicationVersionInstaller and the content limit.
void GlobalConfigInstaller(engine::di::Scope& scope, const std::string& contentDir);

// Project scope: the configuration asset of "<contentDir>/config/config_database.json"
// as an instance (IConfigDatabaseAsset); a file that cannot be read stops the start with
// an exception naming it.
void BindConfigDatabaseAsset(engine::di::Scope& scope, const std::string& contentDir);

// Project scope, for the plugin installer: the remote-configuration service (HTTP when
// content/config/remote_config_service.json names an address, else the file
// content/config/remote_config.json) and CloudRemote over it as IRemoteConfigs. Needs
// engine::IWebRequests bound; throws std::runtime_error without a main-thread queue for the
// file service.
void BindCloudRemote(engine::di::Scope& scope, const ConfigPaths& paths);

// Project scope, in the project installer's order: the configuration text serializer ...
void BindConfigSerializer(engine::di::Scope& scope);
// ... the fetch controller with its saved copy under `persistentDataPath` ...
void BindConfigFetch(engine::di::Scope& scope, const std::string& persistentDataPath);
// ... and the configuration database the chain builder makes (needs the asset, the
// serializer, the fetch controller and the two storages below bound).
void BindConfigDatabase(engine::di::Scope& scope);

// Project scope: the content limit reader (called by GlobalConfigInstaller).
void GlobalContentLimitInstaller(engine::di::Scope& scope);

// Preloader scope: the configuration start-up step and the init-order reporter.
void PreloaderRemoteConfigInstaller(engine::di::Scope& scope);
// Preloader scope: the A/B data provider and start-up step. Needs the analytics
// mediator and the common analytics helper.
void ABTestInstaller(engine::di::Scope& scope);
// A scene scope that runs without the start-up sequence.
void CommonRemoteConfigDatabaseInstantLoaderInstaller(engine::di::Scope& scope);

// Project scope, at their places in the storage list: the fetch flag
// (RemoteConfigFetchStorage, "RemoteConfigFetchStorageData") and the A/B record
// (ABTestStorage, "ABTestStorageData"), each under its interface and IDataStorage.
void BindRemoteConfigFetchStorage(engine::di::Scope& scope);
void BindABTestStorage(engine::di::Scope& scope);

class ConfigurationFeatureInstaller : public app::FeatureInstaller {
 public:
  // The fetch flag and the A/B record.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // GlobalConfigInstaller over the content folder (the serializer, the fetch and the
  // database are bound by the project installer in its order).
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "PreloaderDataLoadingInstaller": the configuration step; "ABTestInstaller": the A/B step;
  // "CommonRemoteConfigDatabaseInstantLoaderInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace config
