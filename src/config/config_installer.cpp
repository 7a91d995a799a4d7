/*
 * Binds the configuration services into dependency-injection scopes. Files that decide what gets
 * bound (the asset, the version text, the remote service settings) are read while binding, whereas
 * most objects that need other services resolve them inside factories. The database factory pulls
 * together the asset, the serializer, the fetch controller and the saved copy, so those bindings
 * must exist by the time it runs. ConfigurationFeatureInstaller hands the storage binders and
 * scene installers to the application's registries, and itself binds only the version and the
 * content limit.
 */
#include "config/config_installer.h"

#include <memory>
#include <stdexcept>

#include "app/initialization.h"
#include "app/launcher.h"
#include "config/ab_test.h"
#include "config/application_version.h"
#include "config/config_chain.h"
#include "config/content_limit.h"
#include "config/remote_config_fetch.h"
#include "contracts/analytics/analytics.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/remote_config/remote_config.h"
#include "engine/web/web_requests.h"
#include "storage/cohort_storage.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"

namespace config {

using engine::di::All;
using engine::di::Scope;

namespace {

constexpr const char* DefaultApplicationVersion = "2.0.45";
// Applies when the settings file is missing, fails to read, or doesn't name a timeout.
constexpr float DefaultFetchTimeoutSeconds = 10.0f;

// An empty address is a meaningful state: it makes BindCloudRemote pick the file-backed service.
struct RemoteConfigServiceSettings {
  std::string _remoteConfigUrl;
  float _fetchTimeoutSeconds = DefaultFetchTimeoutSeconds;
};

// Built on the first call and deliberately never deleted, so the table stays valid even for code
// that runs during static destruction.
const codec::Record<RemoteConfigServiceSettings>& ServiceSettingsCodec() {
  static const auto& codec =
      *new auto(codec::Record<RemoteConfigServiceSettings>(codec::Rules::Config)
                    .Field("_remoteConfigUrl", &RemoteConfigServiceSettings::_remoteConfigUrl)
                    .Field("_fetchTimeoutSeconds", &RemoteConfigServiceSettings::_fetchTimeoutSeconds, codec::Seconds));
  return codec;
}

// A missing or unreadable file leaves the offline default in force.
RemoteConfigServiceSettings ReadServiceSettings(const std::string& path) {
  const auto text = engine::Files::ReadText(path);
  // A missing file is a normal setup and passes without a log line; only a file that is there but
  // can't be read as the record is reported below.
  if (!text) return {};
  auto settings = ServiceSettingsCodec().ReadText(*text);
  // The record is taken whole or not at all: a timeout of the wrong type also discards a good
  // address, and the service goes offline.
  if (!settings) {
    engine::Log::Error("BindCloudRemote: '" + path + "': " + codec::ConfigText(settings.Error()) +
                       "; the service stays offline");
    return {};
  }
  return *std::move(settings);
}

}  // namespace

void BindConfigDatabaseAsset(Scope& scope, const std::string& contentDir) {
  auto asset = ConfigDatabaseAsset::Load(contentDir + "/config/config_database.json");
  // No configuration, no start: RunGame reports the file and stops before the first frame.
  if (!asset) throw std::runtime_error("GameSettingsInstaller: " + asset.Error().Text());
  // The asset is loaded before binding and then moved to the heap, so the scope receives a
  // finished object and a load failure can't surface later at a resolve.
  scope.BindInstance(std::make_unique<ConfigDatabaseAsset>(std::move(*asset))).As<IConfigDatabaseAsset>();
}

void GlobalApplicationVersionInstaller(Scope& scope, const std::string& contentDir) {
  // The file is read once, here; the factory captures the resulting text by value and doesn't
  // touch the file again.
  const std::string version = ApplicationVersionProvider::ReadVersionFile(
      contentDir + "/config/application_version.json", DefaultApplicationVersion);
  scope.Bind<ApplicationVersionProvider>().As<config::IApplicationVersionProvider>().FromFactory(
      [version](Scope&) { return std::make_unique<ApplicationVersionProvider>(version); });
}

void GlobalConfigInstaller(Scope& scope, const std::string& contentDir) {
  GlobalApplicationVersionInstaller(scope, contentDir);
  GlobalContentLimitInstaller(scope);
}

// The choice of service is fixed at bind time by the settings file. Both branches bind the same
// interface, so CloudRemote below doesn't know which one it talks to.
void BindCloudRemote(Scope& scope, const ConfigPaths& paths) {
  const std::string folder = paths.contentDir + "/config";
  const auto settings = ReadServiceSettings(folder + "/remote_config_service.json");
  if (settings._remoteConfigUrl.empty()) {
    // A composition fault, found at start like a missing binding.
    if (!paths.mainThread) throw std::runtime_error("BindCloudRemote: no main-thread queue given");
    // The pointer and the path are copied into locals because the factory may run after `paths` is
    // gone. The queue itself is only borrowed.
    engine::MainThreadQueue* mainThread = paths.mainThread;
    const std::string file = folder + "/remote_config.json";
    scope.Bind<engine::FileRemoteConfigService>().As<engine::IRemoteConfigService>().FromFactory(
        [mainThread, file](Scope&) { return std::make_unique<engine::FileRemoteConfigService>(*mainThread, file); });
  } else {
    const std::string url = settings._remoteConfigUrl;
    scope.Bind<engine::HttpRemoteConfigService>().As<engine::IRemoteConfigService>().FromFactory([url](Scope& s) {
      // Web requests are resolved inside the factory and only in this branch, so the offline setup
      // doesn't ask for them here.
      return std::make_unique<engine::HttpRemoteConfigService>(s.Resolve<engine::IWebRequests>(), url);
    });
  }
  // Just the number is captured, since `settings` is a local that ends with this function.
  const float timeout = settings._fetchTimeoutSeconds;
  scope.Bind<CloudRemote>().As<IRemoteConfigs>().FromFactory([timeout](Scope& s) {
    return std::make_unique<CloudRemote>(s.Resolve<engine::IRemoteConfigService>(), timeout);
  });
}

void BindConfigSerializer(Scope& scope) { scope.Bind<VellumConfigSerializer>().As<IConfigDatabaseTextSerializer>(); }

void BindConfigFetch(Scope& scope, const std::string& persistentDataPath) {
  scope.Bind<RemoteConfigFetchController>().As<IRemoteConfigFetchController>();
  // A copy for the factory to hold, as the parameter is only a reference to the caller's string.
  const std::string dataPath = persistentDataPath;
  scope.Bind<JsonSaveLoadConfigManager>().As<ISaveLoadConfigManager>().FromFactory(
      [dataPath](Scope&) { return std::make_unique<JsonSaveLoadConfigManager>(dataPath); });
}

void BindConfigDatabase(Scope& scope) {
  // The container knows the database only through IConfigDatabase, so features can't depend on how
  // its layers are stacked.
  scope.Bind<OverridedConfigDatabase>().As<IConfigDatabase>().FromFactory([](Scope& s) {
    auto& fetch = s.Resolve<IRemoteConfigFetchController>();
    // The one fetch controller fills two of the builder's parameters, so both roles see the same
    // state. Keep it a single resolve result when changing this call.
    return ConfigDatabaseChainBuilder(s.Resolve<IConfigDatabaseAsset>(), s.Resolve<IConfigDatabaseTextSerializer>(),
                                      fetch, fetch, s.Resolve<ISaveLoadConfigManager>())
        .Create();
  });
}

void GlobalContentLimitInstaller(Scope& scope) {
  // The second interface is what gets Initialize called once configuration is ready; without it
  // the provider would be bound but never told to read its records.
  scope.Bind<ContentLimitDataProvider>().As<IContentLimitDataProvider, IAfterConfigDatabaseInitializable>();
}

void PreloaderRemoteConfigInstaller(Scope& scope) {
  scope.Bind<RemoteConfigDatabaseLoader>().As<app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher>();
  // Bound under no interface, so nothing would ask for it by one; NonLazy has it created
  // regardless.
  scope.Bind<RemoteConfigDatabaseInitOrderConflictReporter>().NonLazy();
}

void ABTestInstaller(Scope& scope) {
  // The provider reads its records through the after-configuration step, while the controller
  // below takes part in the launch sequence, hence the different interfaces.
  scope.Bind<ABTestDataProvider>().As<IABTestDataProvider, IAfterConfigDatabaseInitializable>();
  scope.Bind<ABTestController>().As<app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher>();
}

void CommonRemoteConfigDatabaseInstantLoaderInstaller(Scope& scope) {
  scope.Bind<RemoteConfigDatabaseInstantLoader>().As<app::IDataInitializable>();
}

void BindRemoteConfigFetchStorage(Scope& scope) {
  scope.Bind<RemoteConfigFetchStorage>().As<IRemoteConfigFetchStorage, storage::IDataStorage>();
}

void BindABTestStorage(Scope& scope) { scope.Bind<ABTestStorage>().As<IABTestStorage, storage::IDataStorage>(); }

void ConfigurationFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The binder is passed as a function, not called, so nothing is bound until the storage list
  // invokes it with a scope.
  storages.Add("RemoteConfigFetchStorageData", BindRemoteConfigFetchStorage);
  storages.Add(ABTestStorage::StorageKey, BindABTestStorage);
}

void ConfigurationFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalConfigInstaller(scope, context.contentDir);
}

void ConfigurationFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext&) {
  // Installers are found by these texts, not by function names: "PreloaderDataLoadingInstaller"
  // runs PreloaderRemoteConfigInstaller. Renaming a function is harmless, but changing a text
  // breaks whoever looks it up. The lambdas drop the game object, which these installers don't
  // need.
  registry.Register("PreloaderDataLoadingInstaller",
                    [](Scope& s, engine::GameObject&) { PreloaderRemoteConfigInstaller(s); });
  registry.Register("ABTestInstaller", [](Scope& s, engine::GameObject&) { ABTestInstaller(s); });
  registry.Register("CommonRemoteConfigDatabaseInstantLoaderInstaller",
                    [](Scope& s, engine::GameObject&) { CommonRemoteConfigDatabaseInstantLoaderInstaller(s); });
}

}  // namespace config
