#pragma once
// The cloud save's vocabulary: this device's saved sync state, the snapshots that travel
// between the local save and the cloud tree, the sync settings of the designers, and
// the records that carry a conflict to the choice window.
//
// The cloud tree: <users table>/<account user id>/<device id>/<storage key> = the record's
// JSON text exactly as the save layer keeps it locally. Beside the records each device
// entry holds "SaveVersion", the build number of the game that wrote it, so an older
// build never reads a save it does not know.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "storage/cloud_sync.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"

namespace services {

// Key "DataSyncStorageData". Empty texts are written as null.
struct DataSyncStorageData {
  std::string UserId;
  std::int64_t LastSyncTick = 0;  // the latest local save of any other storage
  bool IsSyncEnabled = false;
  std::string LoggedInDevice;
  bool IsRewardObtained = false;
  bool IsSyncProcess = false;  // the player was asked to choose and has not yet
  bool IsAcceptPrivacySettings = false;
  bool operator==(const DataSyncStorageData&) const = default;
};
bool ReadRecord(const std::string& text, DataSyncStorageData& out);
std::string WriteRecord(const DataSyncStorageData& record);

class IDataSyncStorage {
 public:
  static constexpr const char* StorageKey = "DataSyncStorageData";
  virtual ~IDataSyncStorage() = default;
  virtual const DataSyncStorageData& Record() const = 0;
  // Each setter saves only when the value changes.
  virtual void SetUserId(const std::string& v) = 0;
  virtual void SetLastSyncTick(std::int64_t v) = 0;
  virtual void SetIsSyncEnabled(bool v) = 0;
  virtual void SetLoggedInDevice(const std::string& v) = 0;
  virtual void SetIsRewardObtained(bool v) = 0;
  virtual void SetIsSyncProcess(bool v) = 0;
  virtual void SetIsAcceptPrivacySettings(bool v) = 0;
};

class DataSyncStorage : public storage::DataStorage<DataSyncStorageData>, public IDataSyncStorage {
 public:
  DataSyncStorage() : DataStorage(StorageKey) {}
  const DataSyncStorageData& Record() const override { return _data; }
  void SetUserId(const std::string& v) override { Set(_data.UserId, v); }
  void SetLastSyncTick(std::int64_t v) override { Set(_data.LastSyncTick, v); }
  void SetIsSyncEnabled(bool v) override { Set(_data.IsSyncEnabled, v); }
  void SetLoggedInDevice(const std::string& v) override { Set(_data.LoggedInDevice, v); }
  void SetIsRewardObtained(bool v) override { Set(_data.IsRewardObtained, v); }
  void SetIsSyncProcess(bool v) override { Set(_data.IsSyncProcess, v); }
  void SetIsAcceptPrivacySettings(bool v) override { Set(_data.IsAcceptPrivacySettings, v); }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

// The sync settings: the configuration record SyncStorage.
struct SyncConfigData {
  std::int32_t SyncAlwaysLevel = 20;
  std::string ConfirmLocalization = "UI/CONFIRM_WORD";
  std::vector<economy::CurrencyItemData> RewardItems;
};
engine::Result<void> ReadConfig(const std::string& text, SyncConfigData& out);

class ISyncConfigDataProvider {
 public:
  virtual ~ISyncConfigDataProvider() = default;
  // The record read when configuration was ready: the same object every time.
  virtual const SyncConfigData& GetData() const = 0;
  // Fresh copies of the account reward's items.
  virtual std::vector<economy::CurrencyItemData> GetItemsFromConfig() const = 0;
};

// Reads the record into `data` once configuration is ready; without a readable one the
// defaults above stay (logged). `data` is the scope's one record, which readers may
// hold from the start.
class SyncConfigDataProvider : public ISyncConfigDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  SyncConfigDataProvider(config::IConfigDatabase& configDatabase, SyncConfigData& data)
      : _configDatabase(configDatabase), _data(data) {}
  void Initialize() override;
  const SyncConfigData& GetData() const override { return _data; }
  std::vector<economy::CurrencyItemData> GetItemsFromConfig() const override { return _data.RewardItems; }

 private:
  config::IConfigDatabase& _configDatabase;
  SyncConfigData& _data;
};

// The three records the sync rules read of a snapshot; each empty when absent or unreadable.
class ISyncModelDataProvider {
 public:
  virtual ~ISyncModelDataProvider() = default;
  virtual std::optional<economy::CurrencyData> GetCurrencyData(storage::ISyncModel& model) const = 0;
  virtual std::optional<storage::PlayerProgressData> GetPlayerProgressData(storage::ISyncModel& model) const = 0;
  virtual std::optional<DataSyncStorageData> GetSyncStorageData(storage::ISyncModel& model) const = 0;
};

class SyncModelDataProvider : public ISyncModelDataProvider {
 public:
  static constexpr const char* CurrencyStorageKey = "CurrencyData";
  static constexpr const char* PlayerProgressStorageKey = "PlayerProgressData";
  static constexpr const char* DataSyncStorageKey = IDataSyncStorage::StorageKey;

  std::optional<economy::CurrencyData> GetCurrencyData(storage::ISyncModel& model) const override;
  std::optional<storage::PlayerProgressData> GetPlayerProgressData(storage::ISyncModel& model) const override;
  std::optional<DataSyncStorageData> GetSyncStorageData(storage::ISyncModel& model) const override;
};

inline constexpr const char* kSaveVersionKey = "SaveVersion";

// What the choice window shows of the cloud copy: its story level, coins, stars and the
// tick of its last save.
class IRemoteViewDataModel {
 public:
  virtual ~IRemoteViewDataModel() = default;
  virtual std::int32_t Coins() const = 0;
  virtual std::int32_t Level() const = 0;
  virtual std::int32_t Stars() const = 0;
  virtual std::int64_t Time() const = 0;
};

class RemoteViewDataModel : public IRemoteViewDataModel {
 public:
  RemoteViewDataModel(std::int32_t level, std::int32_t coins, std::int32_t stars, std::int64_t time)
      : _level(level), _coins(coins), _stars(stars), _time(time) {}
  std::int32_t Coins() const override { return _coins; }
  std::int32_t Level() const override { return _level; }
  std::int32_t Stars() const override { return _stars; }
  std::int64_t Time() const override { return _time; }

 private:
  std::int32_t _level;
  std::int32_t _coins;
  std::int32_t _stars;
  std::int64_t _time;
};

// Both copies of a conflict and what taking either side does.
class IConflictModel {
 public:
  virtual ~IConflictModel() = default;
  // Overwrites this device's cloud entry with the local save.
  virtual const std::function<void()>& OnLocalToRemote() const = 0;
  // Overwrites the local save with the cloud copy.
  virtual const std::function<void()>& OnRemoteToLocal() const = 0;
  virtual storage::ISyncModel* LocalModel() const = 0;
  virtual storage::ISyncModel* RemoteModel() const = 0;
};

class ConflictModel : public IConflictModel {
 public:
  ConflictModel(std::function<void()> onLocalToRemote, std::function<void()> onRemoteToLocal,
                storage::ISyncModel* localModel, storage::ISyncModel* remoteModel)
      : _onLocalToRemote(std::move(onLocalToRemote)),
        _onRemoteToLocal(std::move(onRemoteToLocal)),
        _localModel(localModel),
        _remoteModel(remoteModel) {}
  const std::function<void()>& OnLocalToRemote() const override { return _onLocalToRemote; }
  const std::function<void()>& OnRemoteToLocal() const override { return _onRemoteToLocal; }
  storage::ISyncModel* LocalModel() const override { return _localModel; }
  storage::ISyncModel* RemoteModel() const override { return _remoteModel; }

 private:
  std::function<void()> _onLocalToRemote;
  std::function<void()> _onRemoteToLocal;
  storage::ISyncModel* _localModel;
  storage::ISyncModel* _remoteModel;
};

}  // namespace services
