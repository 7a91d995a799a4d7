#pragma once
// The start-up fetch of this version's configuration texts from the remote service,
// the saved flag that the service knew none of them, and the two ways configuration
// consumers are told that configuration is ready (the start-up step, or at the start
// of a scene that runs without the start-up sequence).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/initialization.h"
#include "app/preloader_launcher.h"
#include "config/application_version.h"
#include "config/config_chain.h"
#include "config/config_database.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "storage/data_storage.h"

namespace engine {
class IRemoteConfigService;
}

namespace config {

enum class ERemoteConfigState : std::int32_t {
  Remote = 0,             // answered, and at least one requested key was set on the service
  StaticDefault = 1,      // answered, but none of the requested keys was set there
  FetchNotCompleted = 2,  // no answer
};

// Key to text, in request order.
using RemoteConfigTable = std::vector<std::pair<std::string, std::string>>;
// The table is null unless the service answered.
using RemoteConfigsCallback = std::function<void(ERemoteConfigState, const RemoteConfigTable*)>;

// The remote-configuration service as the fetch sees it.
class IRemoteConfigs {
 public:
  virtual ~IRemoteConfigs() = default;
  engine::Event<bool> OnResultFinishFetch;
  // `configs` holds each requested key with its default text. A later request replaces
  // the kept table and callback, so an earlier outstanding answer reaches the later
  // callback.
  virtual void StartFetchConfigs(RemoteConfigTable configs, RemoteConfigsCallback callback) = 0;
};

class CloudRemote : public IRemoteConfigs {
 public:
  CloudRemote(engine::IRemoteConfigService& service, float fetchTimeoutSeconds)
      : _service(service), _fetchTimeoutSeconds(fetchTimeoutSeconds) {}
  void StartFetchConfigs(RemoteConfigTable configs, RemoteConfigsCallback callback) override;

 private:
  void OnFetched(bool success, const std::map<std::string, std::string>& values);

  engine::IRemoteConfigService& _service;
  float _fetchTimeoutSeconds;
  RemoteConfigTable _configs;
  RemoteConfigsCallback _onFinishFetch;
  engine::LifetimeToken _alive;
};

struct RemoteConfigFetchStorageData {
  bool IsConfigNotFound = false;
  bool operator==(const RemoteConfigFetchStorageData&) const = default;
};

bool ReadRecord(const std::string& text, RemoteConfigFetchStorageData& out);
std::string WriteRecord(const RemoteConfigFetchStorageData& record);

class IRemoteConfigFetchStorage {
 public:
  virtual ~IRemoteConfigFetchStorage() = default;
  // The service knew none of this version's keys at the last fetch.
  virtual bool IsConfigNotFound() const = 0;
  virtual void SetIsConfigNotFound(bool value) = 0;
};

class RemoteConfigFetchStorage : public storage::DataStorage<RemoteConfigFetchStorageData>,
                                 public IRemoteConfigFetchStorage {
 public:
  RemoteConfigFetchStorage() : DataStorage("RemoteConfigFetchStorageData") {}
  bool IsConfigNotFound() const override { return _data.IsConfigNotFound; }
  void SetIsConfigNotFound(bool value) override;
};

class RemoteConfigFetchController : public IRemoteConfigFetchController {
 public:
  static constexpr const char* AndroidConfigPostfix = "_andr";
  static constexpr const char* IOSConfigPostfix = "_ios";

  RemoteConfigFetchController(config::IApplicationVersionProvider& applicationVersionProvider,
                              IRemoteConfigs& remoteConfigs, const IConfigDatabaseAsset& configDatabaseAsset,
                              IRemoteConfigFetchStorage& remoteConfigFetchStorage,
                              ISaveLoadConfigManager& saveLoadConfigManager);

  // "<type name>_<version without dots>_andr".
  static std::string RemoteKey(EConfigType type, const std::string& version);

  const std::map<std::string, std::string>& Configs() const override { return _configs; }
  void FetchConfigs(std::function<void()> onDone) override;
  // Marks the outstanding fetch's result to be dropped; with no fetch outstanding it
  // does nothing, so it can never swallow the result of a later fetch.
  void ForceStopFetch() override;
  bool IsConfigsFetched(const std::string& configType) override;
  bool IsConfigsFetched() const override { return _isConfigsFetched; }

 private:
  void OnResult(ERemoteConfigState state, const RemoteConfigTable* table, const std::function<void()>& onDone);

  config::IApplicationVersionProvider& _applicationVersionProvider;
  IRemoteConfigs& _remoteConfigs;
  const IConfigDatabaseAsset& _configDatabaseAsset;
  IRemoteConfigFetchStorage& _remoteConfigFetchStorage;
  ISaveLoadConfigManager& _saveLoadConfigManager;
  bool _isConfigsFetched = false;
  std::map<std::string, std::string> _configs;
  bool _isForceStop = false;
  int _outstandingFetches = 0;
};

// The configuration step of the start-up sequence: fetch, then tell every consumer.
class RemoteConfigDatabaseLoader : public app::IOrderedLauncher,
                                   public app::IPreloaderLauncher,
                                   public engine::IDisposable {
 public:
  RemoteConfigDatabaseLoader(IRemoteConfigFetchController& remoteConfigFetchController,
                             std::vector<IAfterConfigDatabaseInitializable*> configDatabaseInitializables)
      : _remoteConfigFetchController(remoteConfigFetchController),
        _configDatabaseInitializables(std::move(configDatabaseInitializables)) {}

  app::EPreloaderLauncherType LauncherType() const override {
    return app::EPreloaderLauncherType::RemoteConfigDatabaseLoader;
  }
  void Launch() override;
  void Reset() override;
  void Dispose() override;

 private:
  IRemoteConfigFetchController& _remoteConfigFetchController;
  std::vector<IAfterConfigDatabaseInitializable*> _configDatabaseInitializables;
  engine::LifetimeToken _alive;
};

// For a scene started without the start-up sequence (the editor, a test scene): its
// consumers read configuration once, from overrides and defaults.
class RemoteConfigDatabaseInstantLoader : public app::IDataInitializable {
 public:
  RemoteConfigDatabaseInstantLoader(IRemoteConfigFetchController& remoteConfigFetchController,
                                    std::vector<IAfterConfigDatabaseInitializable*> configDatabaseInitializables)
      : _remoteConfigFetchController(remoteConfigFetchController),
        _configDatabaseInitializables(std::move(configDatabaseInitializables)) {}

  void Initialize() override;

  // Shared by every instance for the whole run; tests start a fresh run with this.
  static void ResetRun() { _initialized = false; }

 private:
  IRemoteConfigFetchController& _remoteConfigFetchController;
  std::vector<IAfterConfigDatabaseInitializable*> _configDatabaseInitializables;
  static inline bool _initialized = false;
};

// Listens for configuration read before the fetch finished; nothing is done about it.
class RemoteConfigDatabaseInitOrderConflictReporter : public engine::IDisposable {
 public:
  explicit RemoteConfigDatabaseInitOrderConflictReporter(IRemoteConfigFetchController& remoteConfigFetchController);
  void Dispose() override { _subscription.Reset(); }

 private:
  void OnInitOrderConflict(const std::string& configType);
  engine::Subscription _subscription;
};

}  // namespace config
