#pragma once
// Bindings of the configuration: the chain and the remote fetch (project scope), the
// start-up step (preloader scope), the instant loader (scenes started without the
// start-up sequence), A/B tests and the content limit, and local analytics.

#include <string>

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
  // The data folder ("Json/configs.json" and the analytics log go there).
  std::string persistentDataPath;
  // Completions of the offline remote-configuration back end; must outlive the scope.
  engine::MainThreadQueue* mainThread = nullptr;
};

// Project scope: the serializer, the fetch controller with its saved copy, the
// configuration database (from the chain builder), the remote-configuration service
// (HTTP when content/config/remote_config_service.json names an address, else the
// file content/config/remote_config.json) with CloudRemote, the application version,
// the fetch flag and A/B storages (as storage::IDataStorage, so bind this before the
// scope is built), and the content limit. Needs engine::IWebRequests bound.
// Throws std::runtime_error when the configuration manifest cannot be read.
void GlobalConfigInstaller(engine::di::Scope& scope, const ConfigPaths& paths);

// Project scope: the content limit reader (called by GlobalConfigInstaller).
void GlobalContentLimitInstaller(engine::di::Scope& scope);

// Preloader scope: the configuration start-up step and the init-order reporter.
void PreloaderRemoteConfigInstaller(engine::di::Scope& scope);
// Preloader scope: the A/B data provider and start-up step. Needs the analytics
// mediator and the common analytics helper.
void ABTestInstaller(engine::di::Scope& scope);
// A scene scope that runs without the start-up sequence.
void CommonRemoteConfigDatabaseInstantLoaderInstaller(engine::di::Scope& scope);

// Project scope: analytics written as JSON lines under the data folder, until the
// analytics feature brings its own mediator. Needs the progress and cohort storages.
void LocalAnalyticsInstaller(engine::di::Scope& scope, const ConfigPaths& paths);

}  // namespace config
