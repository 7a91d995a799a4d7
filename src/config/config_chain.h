#pragma once
// The layers behind IConfigDatabase, outermost first: designer overrides, this run's
// fetched texts, the texts saved by an earlier fetch ("Json/configs.json"), the
// built-in defaults. Each layer answers from its own texts or asks the next one.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_database.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace engine {
class IKeyValueStore;
}

namespace config {

// One text of the designer list: a configuration type and its built-in text.
struct ConfigTextAssetData {
  EConfigType _configType = EConfigType::None;
  // The text asset; absent when the entry names no asset (or it could not be loaded).
  std::optional<std::string> _configAsset;
  std::string _configAssetPath;  // the file it was read from, for the messages

  EConfigType ConfigType() const { return _configType; }
  const std::string* ConfigAsset() const { return _configAsset ? &*_configAsset : nullptr; }
};

class IConfigDatabaseAsset {
 public:
  virtual ~IConfigDatabaseAsset() = default;
  virtual const std::vector<ConfigTextAssetData>& DefaultConfigs() const = 0;
  virtual const std::vector<ConfigTextAssetData>& OverriddenConfigs() const = 0;
};

// The designer asset, kept as content/config/config_database.json:
//   { "_defaultConfigs":   [ { "_configType": 35, "_configAsset": "defaults/ABTest.json" } ],
//     "_ovveridenConfigs": [ ... ] }
// Asset paths are relative to the manifest's folder.
class ConfigDatabaseAsset : public IConfigDatabaseAsset {
 public:
  ConfigDatabaseAsset() = default;
  ConfigDatabaseAsset(std::vector<ConfigTextAssetData> defaultConfigs,
                      std::vector<ConfigTextAssetData> overriddenConfigs)
      : _defaultConfigs(std::move(defaultConfigs)), _ovveridenConfigs(std::move(overriddenConfigs)) {}

  const std::vector<ConfigTextAssetData>& DefaultConfigs() const override { return _defaultConfigs; }
  const std::vector<ConfigTextAssetData>& OverriddenConfigs() const override { return _ovveridenConfigs; }

  // A manifest that cannot be read is an error naming the file. An entry whose text
  // file is missing is kept without text and logged, so the game still starts.
  static engine::Result<ConfigDatabaseAsset> Load(const std::string& manifestPath);

 private:
  std::vector<ConfigTextAssetData> _defaultConfigs;
  std::vector<ConfigTextAssetData> _ovveridenConfigs;
};

// Reads with the configuration conventions (see config_database.h) and logs failures.
class VellumConfigSerializer : public IConfigDatabaseTextSerializer {
 public:
  EDeserializeResult TryDeserialize(EConfigType type, const std::string& source, const ConfigTextReader& reader,
                                    std::string_view origin = {}) override;
  using IConfigDatabaseTextSerializer::TryDeserialize;
};

// The saved copy of fetched texts.
class ISaveLoadConfigManager {
 public:
  virtual ~ISaveLoadConfigManager() = default;
  virtual void Load() = 0;
  virtual void Set(const std::string& key, const std::string& content) = 0;
  virtual void Save() = 0;
  virtual void Clear() = 0;
  // The text, or the empty text when absent.
  virtual std::string Get(const std::string& key) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
};

// "Json/configs.json" under the data folder: an object from type name to text,
// indented two spaces.
class JsonSaveLoadConfigManager : public ISaveLoadConfigManager {
 public:
  static constexpr const char* _configFileName = "Json/configs.json";

  explicit JsonSaveLoadConfigManager(const std::string& persistentDataPath);

  // A file that is not an object of texts counts as absent (logged).
  void Load() override;
  void Set(const std::string& key, const std::string& content) override;
  // Writes only after a Set; a failed write is logged and the run goes on.
  void Save() override;
  void Clear() override;
  std::string Get(const std::string& key) const override;
  bool HasKey(const std::string& key) const override;

  const std::string& FilePath() const { return _filePath; }

 private:
  std::map<std::string, std::string> _cachedContentDict;
  std::string _folderPath;
  std::string _filePath;
  bool _isDirty = false;
};

// What the remote and the saved layers need of the fetch (implemented in
// remote_config_fetch.h).
class IRemoteConfigFetchController {
 public:
  virtual ~IRemoteConfigFetchController() = default;
  // Raised with the type name when configuration is read before the fetch finished.
  engine::Event<const std::string&> OnInitOrderConflict;
  engine::Event<> OnStartLoadConfigs;

  // Type name to the text of the last result taken over.
  virtual const std::map<std::string, std::string>& Configs() const = 0;
  // `onDone` runs once, when the result has been taken over (not for a dropped one).
  virtual void FetchConfigs(std::function<void()> onDone) = 0;
  // Drops the result of the outstanding fetch.
  virtual void ForceStopFetch() = 0;
  // Raises OnInitOrderConflict first when false.
  virtual bool IsConfigsFetched(const std::string& configType) = 0;
  virtual bool IsConfigsFetched() const = 0;
};

class OverridedConfigDatabase : public IConfigDatabase {
 public:
  OverridedConfigDatabase(std::unique_ptr<IConfigDatabase> configDatabase, const IConfigDatabaseAsset& asset,
                          IConfigDatabaseTextSerializer& serializer);
  // An override text answers even when it holds no record ("null" or blank).
  bool TryGetConfig(EConfigType configType, const ConfigTextReader& reader) override;
  using IConfigDatabase::GetConfig;

 private:
  std::unique_ptr<IConfigDatabase> _configDatabase;
  IConfigDatabaseTextSerializer& _configSerializer;
  struct OverrideText {
    std::string text;
    std::string path;
  };
  std::unordered_map<std::string, OverrideText> _overrideConfigs;
};

class RemoteConfigDatabase : public IConfigDatabase {
 public:
  RemoteConfigDatabase(std::unique_ptr<IConfigDatabase> configDatabase,
                       IRemoteConfigFetchController& remoteConfigFetchController,
                       IConfigDatabaseTextSerializer& configSerializer)
      : _configDatabase(std::move(configDatabase)),
        _remoteConfigFetchController(remoteConfigFetchController),
        _configSerializer(configSerializer) {}
  bool TryGetConfig(EConfigType configType, const ConfigTextReader& reader) override;
  using IConfigDatabase::GetConfig;

 private:
  std::unique_ptr<IConfigDatabase> _configDatabase;
  IRemoteConfigFetchController& _remoteConfigFetchController;
  IConfigDatabaseTextSerializer& _configSerializer;
};

class LocalConfigDatabase : public IConfigDatabase {
 public:
  LocalConfigDatabase(std::unique_ptr<IConfigDatabase> configDatabase,
                      IRemoteConfigFetchController& remoteConfigDatabase, ISaveLoadConfigManager& saveLoadConfigManager,
                      IConfigDatabaseTextSerializer& configDatabaseTextSerializer)
      : _configDatabase(std::move(configDatabase)),
        _remoteConfigDatabase(remoteConfigDatabase),
        _saveLoadConfigManager(saveLoadConfigManager),
        _configDatabaseTextSerializer(configDatabaseTextSerializer) {}
  bool TryGetConfig(EConfigType configType, const ConfigTextReader& reader) override;
  using IConfigDatabase::GetConfig;

 private:
  std::unique_ptr<IConfigDatabase> _configDatabase;
  IRemoteConfigFetchController& _remoteConfigDatabase;
  ISaveLoadConfigManager& _saveLoadConfigManager;
  IConfigDatabaseTextSerializer& _configDatabaseTextSerializer;
};

class DefaultAssetConfigDatabase : public IConfigDatabase {
 public:
  DefaultAssetConfigDatabase(const IConfigDatabaseAsset& configDatabaseAsset,
                             IConfigDatabaseTextSerializer& configDatabaseTextSerializer)
      : _configDatabaseAsset(configDatabaseAsset), _configDatabaseTextSerializer(configDatabaseTextSerializer) {}
  bool TryGetConfig(EConfigType configType, const ConfigTextReader& reader) override;
  using IConfigDatabase::GetConfig;

 private:
  const IConfigDatabaseAsset& _configDatabaseAsset;
  IConfigDatabaseTextSerializer& _configDatabaseTextSerializer;
};

// A single layer over the designer asset: the override text of the type, else its default
// text. No composition binds it; it reads the built-in texts alone, as before the fetch
// existed.
class OldLocalConfigDatabase : public IConfigDatabase {
 public:
  OldLocalConfigDatabase(const IConfigDatabaseAsset& configDatabaseAsset, IConfigDatabaseTextSerializer& serializer)
      : _configDatabaseAsset(configDatabaseAsset), _serializer(serializer) {}
  bool TryGetConfig(EConfigType configType, const ConfigTextReader& reader) override;
  using IConfigDatabase::GetConfig;

  // Calls `callback` at once with what GetConfig gives.
  template <typename T>
  void GetConfigAsync(EConfigType configType, const std::function<void(std::optional<T>)>& callback) {
    callback(GetConfig<T>(configType));
  }

 private:
  const IConfigDatabaseAsset& _configDatabaseAsset;
  IConfigDatabaseTextSerializer& _serializer;
};

// The saved copy of fetched texts kept in the preference store, one entry per type name,
// each written as it is set. No composition binds it. Load, Save and Clear do nothing.
class PrefsSaveLoadConfigManager : public ISaveLoadConfigManager {
 public:
  explicit PrefsSaveLoadConfigManager(engine::IKeyValueStore& store) : _store(store) {}
  void Load() override {}
  // A failed write is logged by the store; the text is then absent.
  void Set(const std::string& key, const std::string& content) override;
  void Save() override {}
  void Clear() override {}
  std::string Get(const std::string& key) const override;
  bool HasKey(const std::string& key) const override;

 private:
  engine::IKeyValueStore& _store;
};

// Builds the project's one configuration database: defaults, wrapped in the saved
// layer, in the remote layer, in the override layer, all sharing one serializer.
class ConfigDatabaseChainBuilder {
 public:
  ConfigDatabaseChainBuilder(const IConfigDatabaseAsset& asset, IConfigDatabaseTextSerializer& serializer,
                             IRemoteConfigFetchController& remoteConfigDatabase,
                             IRemoteConfigFetchController& remoteConfigFetchController,
                             ISaveLoadConfigManager& saveLoadConfigManager)
      : _asset(asset),
        _serializer(serializer),
        _remoteConfigDatabase(remoteConfigDatabase),
        _remoteConfigFetchController(remoteConfigFetchController),
        _saveLoadConfigManager(saveLoadConfigManager) {}

  std::unique_ptr<OverridedConfigDatabase> Create() const;

 private:
  const IConfigDatabaseAsset& _asset;
  IConfigDatabaseTextSerializer& _serializer;
  IRemoteConfigFetchController& _remoteConfigDatabase;
  IRemoteConfigFetchController& _remoteConfigFetchController;
  ISaveLoadConfigManager& _saveLoadConfigManager;
};

}  // namespace config
