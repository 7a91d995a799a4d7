/*
 * Settles the local save against the user's cloud node and then keeps this device's entry up to
 * date. Sync() picks the newest usable entry; with one side missing it acts at once, with both
 * present it raises OnConflict. SyncConflictController hears that, gathers the facts and lets
 * DecideConflict choose, asking the player where the rules say so. A closed sync raises
 * OnDataSaved, on which ChangedDataSyncController pushes the sync record. The three classes share
 * that record through IDataSyncStorage: its tick, its device and its flag for an open choice are
 * what the next conflict is judged by.
 */
#include "services/cloud_sync/data_sync.h"

#include <cstdlib>

#include "app/game_time.h"
#include "engine/core/log.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/remote_services.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"

namespace services {

DataStorageSyncController::DataStorageSyncController(
    storage::ILocalSyncStorage& localSyncStorage, IRemoteSyncStorage& remoteSyncStorage,
    IDataSyncStorage& dataSyncStorage, storage::ISyncModelFactory& syncModelFactory,
    const ISyncModelDataProvider& syncModelDataProvider, storage::IStorageTransactions& transactions,
    DeviceIdSource deviceId, std::int32_t saveVersion, const storage::IDataStorageProvider* storages)
    : _localSyncStorage(localSyncStorage),
      _remoteSyncStorage(remoteSyncStorage),
      _dataSyncStorage(dataSyncStorage),
      _syncModelFactory(syncModelFactory),
      _syncModelDataProvider(syncModelDataProvider),
      _transactions(transactions),
      _deviceId(std::move(deviceId)),
      _saveVersion(saveVersion),
      _storages(storages) {}

void DataStorageSyncController::Dispose() {
  OnConflict.Clear();
  OnCopyRefused.Clear();
  OnDataSaved.Clear();
}

// Models of an earlier sync are dropped first, since Merge() decides by which of the two is
// present. The user id waits in _currentUserId until the sync closes, which can be long after this
// call when the player is asked.
void DataStorageSyncController::Sync(const std::string& userId, const std::string& remoteData) {
  _localModel.reset();
  _remoteModel.reset();
  _currentUserId = userId;
  if (!remoteData.empty()) _remoteModel = GetLastModel(remoteData);
  // Filled only when empty: a record with another user's id keeps it until the sync closes.
  if (_dataSyncStorage.Record().UserId.empty()) _dataSyncStorage.SetUserId(userId);
  // Merge() follows directly, so the callback has to run before Load() returns; if it is not
  // called, the local side counts as absent. The copy frees the conflict from the lifetime of the
  // model Load() lends.
  _localSyncStorage.Load([this](storage::ISyncModel& model) {
    auto copy = std::make_unique<storage::SyncModel>();
    copy->SyncData() = model.SyncData();
    _localModel = std::move(copy);
  });
  Merge();
}

// With a save version of 8 and entries of tick 100 (version 7), 300 (version 9) and 200 (version
// 8), the 300 is passed over and the 200 is returned.
std::unique_ptr<storage::ISyncModel> DataStorageSyncController::GetLastModel(const std::string& remoteData) const {
  auto models = _syncModelFactory.GetModels(remoteData);
  if (!models) {
    engine::Log::Error("Cloud save: the cloud copy is not a JSON node of devices; it is left unused");
    return nullptr;
  }
  std::unique_ptr<storage::ISyncModel> last;
  std::int64_t bestTick = 0;
  for (auto& [device, model] : *models) {
    auto record = _syncModelDataProvider.GetSyncStorageData(*model);
    if (!record) continue;
    auto& data = model->SyncData();
    if (auto version = data.find(kSaveVersionKey); version != data.end()) {
      // An entry without the key skips this check, and text that does not start with a number
      // reads as 0.
      const long long written = std::atoll(version->second.c_str());
      if (written > _saveVersion) {
        engine::Log::Error("Cloud save: the copy of device " + device + " was written by a newer build (" +
                           version->second + "); this build leaves it unused");
        continue;
      }
    }
    // Strictly greater, from 0 up: an entry with tick 0 is never chosen, and of two equal ticks
    // the first one met stays.
    if (record->LastSyncTick > bestTick) {
      bestTick = record->LastSyncTick;
      last = std::move(model);
    }
  }
  return last;
}

void DataStorageSyncController::Merge() {
  if (!_remoteModel) return LoadLocalToRemote();
  if (!_localModel) return LoadRemoteToLocal();
  // The conflict object lives only as long as the Raise. The models it points to stay in the
  // members until the next Sync() or ForceSync(), so a choice made later still finds them.
  const ConflictModel conflict([this] { LoadLocalToRemote(); }, [this] { LoadRemoteToLocal(); }, _localModel.get(),
                               _remoteModel.get());
  OnConflict.Raise(conflict);
}

void DataStorageSyncController::LoadLocalToRemote() {
  if (_localModel) {
    auto data = _localModel->SyncData();
    // Set on a copy, so the local model itself does not gain the key. With no local model nothing
    // is sent, yet the sync is still closed below.
    data[kSaveVersionKey] = std::to_string(_saveVersion);
    _remoteSyncStorage.Save(_deviceId(), data);
  }
  FinishSync(contracts::ESaveType::LocalToRemote);
}

// A key that no storage claims is passed over, so extra records do not block the copy; the first
// claimed record that fails to parse does.
bool DataStorageSyncController::ReadsWhole(storage::ISyncModel& model) const {
  if (!_storages) return true;
  for (const auto& [key, text] : model.SyncData()) {
    const storage::IDataStorage* storage = _storages->GetStorageByKey(key);
    if (storage && !storage->ParseRecord(text)) {
      engine::Log::Error("Cloud save: the cloud record '" + key +
                         "' cannot be read; the cloud copy is not taken and the local save stays");
      return false;
    }
  }
  return true;
}

void DataStorageSyncController::LoadRemoteToLocal() {
  if (!_remoteModel) return;
  // Half a cloud copy over the local save would mix two games: all of it or nothing.
  // Nothing ends the sync as keeping this device's save does, so the same unreadable
  // copy is not offered again at every start.
  if (!ReadsWhole(*_remoteModel)) {
    LoadLocalToRemote();
    OnCopyRefused.Raise();
    return;
  }
  {
    // The copy and the sync record's closing fields land in the store together.
    const storage::ChangeScope change = _transactions.Begin();
    // The cloud copy carries a sync record of its own, so this device's fields are set after it,
    // not before.
    _localSyncStorage.Save(*_remoteModel);
    _dataSyncStorage.SetUserId(_currentUserId);
    _dataSyncStorage.SetLoggedInDevice(_deviceId());
    _dataSyncStorage.SetIsSyncProcess(false);
  }
  OnDataSaved.Raise(contracts::ESaveType::RemoteToLocal);
}

// The inner block ends the change before OnDataSaved goes out, so listeners that push the sync
// record find its closing fields set.
void DataStorageSyncController::FinishSync(contracts::ESaveType saveType) {
  {
    const storage::ChangeScope change = _transactions.Begin();
    _dataSyncStorage.SetUserId(_currentUserId);
    _dataSyncStorage.SetLoggedInDevice(_deviceId());
    _dataSyncStorage.SetIsSyncProcess(false);
  }
  OnDataSaved.Raise(saveType);
}

// Takes the text without raising a conflict or comparing versions and ticks. Empty text leaves no
// model, and LoadRemoteToLocal() then returns without an event. The user id written at the end is
// the one the last Sync() left.
void DataStorageSyncController::ForceSync(const std::string& remoteModelData) {
  _localModel.reset();
  _remoteModel.reset();
  if (!remoteModelData.empty()) _remoteModel = _syncModelFactory.GetModel(remoteModelData);
  LoadRemoteToLocal();
}

// The first rule that fits wins, so their order matters. An unfinished choice comes first: the
// player is asked again, whatever the ticks say.
EConflictOutcome DecideConflict(const ConflictFacts& f) {
  if (f.localIsSyncProcess) return EConflictOutcome::AskPlayer;
  // A copy without a sync record counts as tick 0, which also keeps it from being taken by the
  // fresh-start rule.
  const std::int64_t remoteTick = f.remoteSync ? f.remoteSync->LastSyncTick : 0;
  if (f.remoteSync && remoteTick == f.localTick) return EConflictOutcome::Nothing;
  const bool sameDevice = f.remoteSync && f.remoteSync->LoggedInDevice == f.localDevice;
  // A fresh start takes the cloud copy, but never one this device wrote itself: that
  // copy is older than the local save it came from, and taking it would lose what was
  // earned since (a purchase made before the first level was won).
  if (f.localLevel <= 1 && remoteTick >= 1 && !(sameDevice && !f.localDevice.empty()))
    return EConflictOutcome::TakeRemote;
  // Comes before the same-device rule, so a wide gap is put to the player even for this device's
  // own copy. With a limit of 5, levels 12 and 20 differ by 8 and ask; 12 and 15 differ by 3 and
  // go on to the rules below.
  if (f.remoteLevel && f.remoteHasCurrency && f.remoteSync &&
      std::abs(f.localLevel - *f.remoteLevel) >= f.syncAlwaysLevel)
    return EConflictOutcome::AskPlayer;
  if (sameDevice) return EConflictOutcome::KeepLocal;
  return EConflictOutcome::AskPlayer;
}

SyncConflictController::SyncConflictController(IDataStorageSyncRunner& sync, IDataStorageSyncWindow& window,
                                               IDataSyncStorage& dataSyncStorage,
                                               storage::IPlayerProgressStorage& progress,
                                               const ISyncModelDataProvider& syncModelDataProvider,
                                               const SyncConfigData& config,
                                               contracts::ISyncAccountBackgroundController& background,
                                               ISyncLoadingBehaviour& loading)
    : _window(window),
      _dataSyncStorage(dataSyncStorage),
      _progress(progress),
      _syncModelDataProvider(syncModelDataProvider),
      _config(config),
      _background(background),
      _loading(loading) {
  _subscription = sync.OnConflict.Subscribe([this](const IConflictModel& c) { OnConflict(c); });
}

void SyncConflictController::OnConflict(const IConflictModel& conflict) {
  // Dereferenced without a test, because Merge() raises a conflict only when both models are
  // present.
  storage::ISyncModel& remote = *conflict.RemoteModel();
  const auto& local = _dataSyncStorage.Record();
  ConflictFacts facts;
  facts.localIsSyncProcess = local.IsSyncProcess;
  facts.localTick = local.LastSyncTick;
  facts.localLevel = _progress.Level();
  facts.localDevice = local.LoggedInDevice;
  facts.syncAlwaysLevel = _config.SyncAlwaysLevel;
  if (auto p = _syncModelDataProvider.GetPlayerProgressData(remote)) facts.remoteLevel = p->Level;
  facts.remoteHasCurrency = _syncModelDataProvider.GetCurrencyData(remote).has_value();
  facts.remoteSync = _syncModelDataProvider.GetSyncStorageData(remote);
  switch (DecideConflict(facts)) {
    case EConflictOutcome::AskPlayer: return UserSelected(remote);
    case EConflictOutcome::Nothing: return EndConflict();
    // The behaviour gets no conflict passed in, so it has to hold the one it heard itself. The
    // background is left to it, too.
    case EConflictOutcome::TakeRemote: return _loading.RemoteToLocal();
    case EConflictOutcome::KeepLocal:
      if (conflict.OnLocalToRemote()) conflict.OnLocalToRemote()();
      EndConflict();
      return;
  }
}

void SyncConflictController::EndConflict() { _background.Show(false); }

void SyncConflictController::UserSelected(storage::ISyncModel& remote) {
  // Recorded before the window opens: if the game closes with the choice still open, the next
  // conflict goes straight back to the player. Closing a sync clears the flag.
  _dataSyncStorage.SetIsSyncProcess(true);
  // A cloud copy without progress or balances shows zeros rather than hiding the choice.
  std::int32_t level = 0;
  std::int32_t coins = 0;
  std::int32_t stars = 0;
  std::int64_t time = 0;
  if (auto p = _syncModelDataProvider.GetPlayerProgressData(remote)) level = p->Level;
  if (auto c = _syncModelDataProvider.GetCurrencyData(remote)) {
    coins = (*c)[economy::ECurrencyType::Coin].Quantity();
    stars = (*c)[economy::ECurrencyType::Star].Quantity();
  }
  if (auto s = _syncModelDataProvider.GetSyncStorageData(remote)) time = s->LastSyncTick;
  // The view model is a temporary, gone when the call returns, so the window has to copy what it
  // shows.
  _window.SetRemoteData(RemoteViewDataModel(level, coins, stars, time));
  _background.Show(true);
  _window.OpenChoice();
}

ChangedDataSyncController::ChangedDataSyncController(IDataSyncStorage& dataSyncStorage,
                                                     storage::IDataStorage& dataSyncRecord, IRemoteSyncStorage& remote,
                                                     ICommonAccountLoginController& login,
                                                     const app::IDateTimeProvider& time,
                                                     contracts::IDataStorageSyncController& sync,
                                                     storage::IDecoratorSaveHandler& saveHandler,
                                                     DeviceIdSource deviceId, std::int32_t saveVersion)
    : _dataSyncStorage(dataSyncStorage),
      _dataSyncRecord(dataSyncRecord),
      _remote(remote),
      _login(login),
      _time(time),
      _deviceId(std::move(deviceId)),
      _saveVersion(saveVersion) {
  _subscriptions += saveHandler.OnDataSaved.Subscribe(
      [this](const std::string& key, storage::IDataStorage& storage) { OnDataSaved(key, storage); });
  _subscriptions += sync.OnDataSaved.Subscribe([this](contracts::ESaveType) { WriteSyncRecord(); });
}

void ChangedDataSyncController::OnDataSaved(const std::string& key, storage::IDataStorage& storage) {
  // Stamping the tick below changes the sync record, whose own save is reported under this key;
  // without the return it would be stamped again and again.
  if (key == IDataSyncStorage::StorageKey) return;
  // Stamped even when logged out. If the cloud holds tick 500 and an offline save sets 700, the
  // next sync sees unequal ticks instead of taking the two sides for the same.
  _dataSyncStorage.SetLastSyncTick(_time.GetCurrentTime().Ticks());
  if (!_login.IsLoggedIn()) return;
  _remote.Save(_deviceId(), key, storage.WriteRecord());
  WriteSyncRecord();
}

void ChangedDataSyncController::WriteSyncRecord() {
  // Both go in one Save(), as GetLastModel() judges an entry by its tick and its version together.
  // There is no login test here; OnDataSaved() makes it before calling.
  _remote.Save(_deviceId(), {{IDataSyncStorage::StorageKey, _dataSyncRecord.WriteRecord()},
                             {kSaveVersionKey, std::to_string(_saveVersion)}});
}

}  // namespace services
