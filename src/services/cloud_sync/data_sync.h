#pragma once
// The sync of the local save with the user's cloud node: the newest device entry is
// compared with the local save and one side copies over the other, or a conflict is
// raised for the scene's rules to settle (maybe by asking the player). Between syncs
// every local save is pushed to this device's entry while the player is logged in.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contracts/cloud_sync/data_storage_sync.h"
#include "contracts/cloud_sync/sync_account_background.h"
#include "engine/core/event.h"
#include "services/cloud_sync/sync_state.h"

namespace app {
class IDateTimeProvider;
}
namespace storage {
class IStorageTransactions;
class IPlayerProgressStorage;
}  // namespace storage

namespace services {

class IRemoteSyncStorage;

// This device's name in the cloud tree.
using DeviceIdSource = std::function<std::string()>;

class IDataStorageSyncRunner {
 public:
  virtual ~IDataStorageSyncRunner() = default;
  engine::Event<const IConflictModel&> OnConflict;
  // A cloud copy was to be taken but does not read whole: the local save stayed and went
  // to this device's cloud entry instead, and the sync has ended.
  engine::Event<> OnCopyRefused;
  // `remoteData`: the user's whole cloud node as read, empty when there is none.
  virtual void Sync(const std::string& userId, const std::string& remoteData) = 0;
  // One snapshot's text taken over the local save.
  virtual void ForceSync(const std::string& remoteModelData) = 0;
};

class DataStorageSyncController : public contracts::IDataStorageSyncController,
                                  public IDataStorageSyncRunner,
                                  public engine::IDisposable {
 public:
  DataStorageSyncController(storage::ILocalSyncStorage& localSyncStorage, IRemoteSyncStorage& remoteSyncStorage,
                            IDataSyncStorage& dataSyncStorage, storage::ISyncModelFactory& syncModelFactory,
                            const ISyncModelDataProvider& syncModelDataProvider,
                            storage::IStorageTransactions& transactions, DeviceIdSource deviceId,
                            std::int32_t saveVersion, const storage::IDataStorageProvider* storages = nullptr);
  void Sync(const std::string& userId, const std::string& remoteData) override;
  void ForceSync(const std::string& remoteModelData) override;
  void Dispose() override;

  storage::ISyncModel* RemoteModel() const { return _remoteModel.get(); }

 private:
  // The entry of the newest sync record, of a build no newer than this one; nothing
  // when no entry has one.
  std::unique_ptr<storage::ISyncModel> GetLastModel(const std::string& remoteData) const;
  void Merge();
  void LoadLocalToRemote();
  void LoadRemoteToLocal();
  // Every record of the cloud copy that this build keeps reads as its storage's record.
  bool ReadsWhole(storage::ISyncModel& model) const;
  void FinishSync(contracts::ESaveType saveType);

  storage::ILocalSyncStorage& _localSyncStorage;
  IRemoteSyncStorage& _remoteSyncStorage;
  IDataSyncStorage& _dataSyncStorage;
  storage::ISyncModelFactory& _syncModelFactory;
  const ISyncModelDataProvider& _syncModelDataProvider;
  storage::IStorageTransactions& _transactions;
  DeviceIdSource _deviceId;
  std::int32_t _saveVersion;
  const storage::IDataStorageProvider* _storages;
  std::unique_ptr<storage::ISyncModel> _localModel;
  std::unique_ptr<storage::ISyncModel> _remoteModel;
  std::string _currentUserId;
};

// Carries out the player's choice with the scene's own window handling.
class ISyncLoadingBehaviour {
 public:
  virtual ~ISyncLoadingBehaviour() = default;
  virtual void RemoteToLocal() = 0;
  virtual void LocalToRemote() = 0;
};

// The choice window as the rules see it.
class IDataStorageSyncWindow {
 public:
  virtual ~IDataStorageSyncWindow() = default;
  engine::Event<> OnLocalSelected;
  engine::Event<> OnRemoteSelected;
  virtual void SetRemoteData(const IRemoteViewDataModel& model) = 0;
  // Opens the window alone.
  virtual void OpenChoice() = 0;
};

// Which way a conflict goes, by the ordered rules.
enum class EConflictOutcome : std::int32_t { AskPlayer, Nothing, TakeRemote, KeepLocal };

struct ConflictFacts {
  bool localIsSyncProcess = false;
  std::int64_t localTick = 0;
  std::int32_t localLevel = 0;
  std::string localDevice;
  std::int32_t syncAlwaysLevel = 0;
  std::optional<std::int32_t> remoteLevel;  // nothing: the cloud copy has no progress record
  bool remoteHasCurrency = false;
  std::optional<DataSyncStorageData> remoteSync;
};
EConflictOutcome DecideConflict(const ConflictFacts& facts);

// Settles a conflict by the ordered rules, or asks the player; reached only through the
// conflict event it hears.
class ISyncConflictController {
 public:
  virtual ~ISyncConflictController() = default;
};

class SyncConflictController : public ISyncConflictController, public engine::IDisposable {
 public:
  SyncConflictController(IDataStorageSyncRunner& sync, IDataStorageSyncWindow& window,
                         IDataSyncStorage& dataSyncStorage, storage::IPlayerProgressStorage& progress,
                         const ISyncModelDataProvider& syncModelDataProvider, const SyncConfigData& config,
                         contracts::ISyncAccountBackgroundController& background, ISyncLoadingBehaviour& loading);
  void Dispose() override { _subscription.Reset(); }

 private:
  void OnConflict(const IConflictModel& conflict);
  void UserSelected(storage::ISyncModel& remote);
  // Nothing is copied: the sync background goes.
  void EndConflict();

  IDataStorageSyncWindow& _window;
  IDataSyncStorage& _dataSyncStorage;
  storage::IPlayerProgressStorage& _progress;
  const ISyncModelDataProvider& _syncModelDataProvider;
  const SyncConfigData& _config;
  contracts::ISyncAccountBackgroundController& _background;
  ISyncLoadingBehaviour& _loading;
  engine::Subscription _subscription;
};

class ICommonAccountLoginController;

// Stamps every local save into the sync record and, while logged in, pushes it.
class IChangedDataSyncController {
 public:
  virtual ~IChangedDataSyncController() = default;
  // The sync record's own text and the save version, to this device's cloud entry.
  virtual void WriteSyncRecord() = 0;
};

class ChangedDataSyncController : public IChangedDataSyncController, public engine::IDisposable {
 public:
  ChangedDataSyncController(IDataSyncStorage& dataSyncStorage, storage::IDataStorage& dataSyncRecord,
                            IRemoteSyncStorage& remote, ICommonAccountLoginController& login,
                            const app::IDateTimeProvider& time, contracts::IDataStorageSyncController& sync,
                            storage::IDecoratorSaveHandler& saveHandler, DeviceIdSource deviceId,
                            std::int32_t saveVersion);
  void WriteSyncRecord() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnDataSaved(const std::string& key, storage::IDataStorage& storage);

  IDataSyncStorage& _dataSyncStorage;
  storage::IDataStorage& _dataSyncRecord;
  IRemoteSyncStorage& _remote;
  ICommonAccountLoginController& _login;
  const app::IDateTimeProvider& _time;
  DeviceIdSource _deviceId;
  std::int32_t _saveVersion;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace services
