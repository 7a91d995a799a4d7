/*
 * Fetches the running version's configuration texts at start-up and tells consumers when they can
 * read them. RemoteConfigDatabaseLoader asks the controller, which builds one key per
 * configuration type and hands them to CloudRemote. The answer returns through OnResult, which
 * fills _configs, updates the saved texts and the not-found flag, and only then runs the callback
 * that initialises the consumers. RemoteConfigDatabaseInstantLoader initialises its consumers
 * without a fetch, once per run, when none has finished.
 */
#include "config/remote_config_fetch.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/remote_config/remote_config.h"

namespace config {

void CloudRemote::StartFetchConfigs(RemoteConfigTable configs, RemoteConfigsCallback callback) {
  _configs = std::move(configs);
  _onFinishFetch = std::move(callback);
  // The answer may come after this object is gone, so the lambda checks the token before it
  // touches a member.
  auto alive = _alive.Watch();
  _service.Fetch(_fetchTimeoutSeconds, [this, alive](const engine::RemoteConfigFetchResult& result) {
    if (!alive.Alive()) return;
    OnFetched(result.success, result.values);
  });
}

void CloudRemote::OnFetched(bool success, const std::map<std::string, std::string>& values) {
  // Copied: a listener may start the next request and replace the kept callback.
  auto callback = _onFinishFetch;
  if (!success) {
    OnResultFinishFetch.Raise(false);
    if (callback) callback(ERemoteConfigState::FetchNotCompleted, nullptr);
    return;
  }
  RemoteConfigTable table;
  table.reserve(_configs.size());
  bool anyFromService = false;
  // Each requested key gets a row, in request order. If A and B are requested and the service has
  // only B, A carries its default and the state is still Remote.
  for (const auto& [key, defaultValue] : _configs) {
    const auto it = values.find(key);
    if (it != values.end()) {
      anyFromService = true;
      table.emplace_back(key, it->second);
    } else {
      table.emplace_back(key, defaultValue);
    }
  }
  OnResultFinishFetch.Raise(true);
  if (callback) callback(anyFromService ? ERemoteConfigState::Remote : ERemoteConfigState::StaticDefault, &table);
}

namespace {

const codec::Record<RemoteConfigFetchStorageData>& RemoteConfigFetchCodec() {
  // Built on first use and never freed, so it stays usable while other statics are destroyed.
  static const auto& codec = *new auto(codec::Record<RemoteConfigFetchStorageData>(codec::Rules::Saved)
                                           .Field("IsConfigNotFound", &RemoteConfigFetchStorageData::IsConfigNotFound));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, RemoteConfigFetchStorageData& out) {
  return codec::ReadInto(RemoteConfigFetchCodec(), text, out);
}

std::string WriteRecord(const RemoteConfigFetchStorageData& record) {
  return RemoteConfigFetchCodec().WriteText(record);
}

void RemoteConfigFetchStorage::SetIsConfigNotFound(bool value) {
  // An equal value returns here, so Changed() runs only when the flag really flips.
  if (_data.IsConfigNotFound == value) return;
  _data.IsConfigNotFound = value;
  Changed();
}

RemoteConfigFetchController::RemoteConfigFetchController(
    config::IApplicationVersionProvider& applicationVersionProvider, IRemoteConfigs& remoteConfigs,
    const IConfigDatabaseAsset& configDatabaseAsset, IRemoteConfigFetchStorage& remoteConfigFetchStorage,
    ISaveLoadConfigManager& saveLoadConfigManager)
    : _applicationVersionProvider(applicationVersionProvider),
      _remoteConfigs(remoteConfigs),
      _configDatabaseAsset(configDatabaseAsset),
      _remoteConfigFetchStorage(remoteConfigFetchStorage),
      _saveLoadConfigManager(saveLoadConfigManager) {}

// Version "2.0.9" becomes "209", so a type named T gives "T_209_andr". OnResult takes the name
// back by cutting at the first '_', so type names must not contain one.
std::string RemoteConfigFetchController::RemoteKey(EConfigType type, const std::string& version) {
  std::string digits = version;
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  return std::string(ConfigTypeName(type)) + "_" + digits + AndroidConfigPostfix;
}

void RemoteConfigFetchController::FetchConfigs(std::function<void()> onDone) {
  const std::string& version = _applicationVersionProvider.Version();
  RemoteConfigTable request;
  for (const auto& entry : _configDatabaseAsset.DefaultConfigs()) {
    auto key = RemoteKey(entry.ConfigType(), version);
    const bool known = std::any_of(request.begin(), request.end(), [&](const auto& e) { return e.first == key; });
    // Entries of the same type share one row. The empty default means a key the service lacks
    // reaches OnResult as an empty text.
    if (!known) request.emplace_back(std::move(key), std::string());
  }
  // OnResult reads the saved texts, so they are loaded before the request, and the fetch is
  // counted before it too, in case the answer arrives within the call.
  _saveLoadConfigManager.Load();
  OnStartLoadConfigs.Raise();
  ++_outstandingFetches;
  _remoteConfigs.StartFetchConfigs(
      std::move(request), [this, onDone = std::move(onDone)](ERemoteConfigState state, const RemoteConfigTable* table) {
        OnResult(state, table, onDone);
      });
}

void RemoteConfigFetchController::ForceStopFetch() {
  if (_outstandingFetches > 0) _isForceStop = true;
}

bool RemoteConfigFetchController::IsConfigsFetched(const std::string& configType) {
  // Asking before a fetch has finished raises the event and still returns false; the overload
  // without an argument raises nothing.
  if (!_isConfigsFetched) OnInitOrderConflict.Raise(configType);
  return _isConfigsFetched;
}

void RemoteConfigFetchController::OnResult(ERemoteConfigState state, const RemoteConfigTable* table,
                                           const std::function<void()>& onDone) {
  if (_outstandingFetches > 0) --_outstandingFetches;
  // A stopped result is dropped whole: no text, flag or onDone call follows. The mark is used up
  // by the first result to arrive.
  if (_isForceStop) {
    _isForceStop = false;
    return;
  }
  if (state == ERemoteConfigState::Remote && table) {
    for (const auto& [key, text] : *table) {
      const auto name = key.substr(0, key.find('_'));
      const auto saved = _saveLoadConfigManager.Get(name);
      _configs[name] = text;
      // An empty text goes into _configs but never replaces a saved one, and an unchanged text is
      // not set again.
      if (!text.empty() && text != saved) _saveLoadConfigManager.Set(name, text);
    }
    _saveLoadConfigManager.Save();
    _saveLoadConfigManager.Clear();
  } else {
    // With no remote text to use, those saved by an earlier fetch stand in; a type without one is
    // skipped.
    for (const auto& entry : _configDatabaseAsset.DefaultConfigs()) {
      const std::string name(ConfigTypeName(entry.ConfigType()));
      if (_saveLoadConfigManager.HasKey(name)) _configs[name] = _saveLoadConfigManager.Get(name);
    }
  }
  // FetchNotCompleted also stores false, so true means the service answered and had none of the
  // keys.
  _remoteConfigFetchStorage.SetIsConfigNotFound(state == ERemoteConfigState::StaticDefault);
  // Set before onDone, so consumers initialised there can ask IsConfigsFetched without raising the
  // conflict event. It becomes true after a failed fetch as well.
  _isConfigsFetched = true;
  if (onDone) onDone();
}

void RemoteConfigDatabaseLoader::Launch() {
  auto alive = _alive.Watch();
  _remoteConfigFetchController.FetchConfigs([this, alive] {
    if (!alive.Alive()) return;
    // Consumers are initialised before OnDone, so its listeners find them ready.
    for (auto* initializable : _configDatabaseInitializables) initializable->Initialize();
    OnDone.Raise();
  });
}

void RemoteConfigDatabaseLoader::Reset() { _remoteConfigFetchController.ForceStopFetch(); }

void RemoteConfigDatabaseLoader::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void RemoteConfigDatabaseInstantLoader::Initialize() {
  // Checked before the run-wide flag, so a finished fetch returns without using up the single
  // initialisation.
  if (_remoteConfigFetchController.IsConfigsFetched()) return;
  if (_initialized) return;
  _initialized = true;
  for (auto* initializable : _configDatabaseInitializables) initializable->Initialize();
}

RemoteConfigDatabaseInitOrderConflictReporter::RemoteConfigDatabaseInitOrderConflictReporter(
    IRemoteConfigFetchController& remoteConfigFetchController)
    : _subscription(remoteConfigFetchController.OnInitOrderConflict.Subscribe(
          [this](const std::string& configType) { OnInitOrderConflict(configType); })) {}

void RemoteConfigDatabaseInitOrderConflictReporter::OnInitOrderConflict(const std::string&) {}

}  // namespace config
