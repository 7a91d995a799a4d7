#include "storage/save_layer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/record_codec_fwd.h"
#include "engine/core/record_read_report.h"
#include "engine/storage/key_value_store.h"

namespace storage {

std::optional<std::any> JsonUtilitySerializer::ToObject(const std::string& input, const IDataStorage& type) const {
  return type.ParseRecord(input);
}

std::string JsonUtilitySerializer::ToString(const IDataStorage& input) const { return input.WriteRecord(); }

const JsonUtilitySerializer& JsonUtilitySerializer::Shared() {
  static const JsonUtilitySerializer serializer;
  return serializer;
}

bool PrefsStorageBehaviour::SetObjects(const std::vector<IDataStorage*>& storages) {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(storages.size());
  for (IDataStorage* storage : storages) entries.emplace_back(storage->Key(), _serializer.ToString(*storage));
  const bool written = _prefs.SetStrings(entries);
  _prefs.Flush();
  return written;
}

std::optional<std::any> PrefsStorageBehaviour::GetObject(const std::string& key, const IDataStorage& storage) {
  const std::optional<std::string> stored = _prefs.TryGetString(key);
  if (!stored) {
    // There but not readable (over the store's size limit): copied aside inside the
    // store, since the next write of the storage replaces it.
    const std::string backup = BackupKey(key);
    if (_prefs.CopyValue(key, backup))
      engine::Log::Error("PrefsStorageBehaviour: the saved text of '" + key +
                         "' cannot be read from the store; it is kept under '" + backup + "' and the default is used");
    return std::nullopt;
  }
  const std::string& text = *stored;
  if (text.empty()) return std::nullopt;
  codec::ReadingRecord reading(key);
  auto record = _serializer.ToObject(text, storage);
  if (record && (reading.Skipped() > 0 || reading.Replaced() > 0)) {
    // Read in part: the next write would drop the skipped entries and the values out
    // of bounds for good, so the player's whole text is kept aside first.
    const std::string backup = BackupKey(key);
    _prefs.SetString(backup, text);
    _prefs.Flush();
    std::string what;
    if (reading.Skipped() > 0) what = std::to_string(reading.Skipped()) + " entries left out";
    if (reading.Replaced() > 0)
      what +=
          (what.empty() ? "" : ", ") + std::to_string(reading.Replaced()) + " values out of bounds read as defaults";
    engine::Log::Error("PrefsStorageBehaviour: '" + key + "' is read in part (" + what +
                       "), the rest is used; the whole saved text is kept under '" + backup + "'");
  } else if (!record && text != "null") {
    // The storage starts from its default, but the player's text is kept aside first
    // so that corrupted progress can still be recovered by hand.
    const std::string backup = BackupKey(key);
    _prefs.SetString(backup, text);
    _prefs.Flush();
    engine::Log::Error("PrefsStorageBehaviour: the saved text of '" + key + "' cannot be read; it is kept under '" +
                       backup + "' and the default is used");
  }
  return record;
}

std::string PrefsStorageBehaviour::BackupKey(const std::string& key) { return key + ".unreadable"; }

StorageDefaultValueDatabase::StorageDefaultValueDatabase(std::vector<std::any> records) {
  for (auto& record : records) Add(std::move(record));
}

void StorageDefaultValueDatabase::Add(std::any record) {
  if (!record.has_value()) return;
  const std::type_index type(record.type());
  if (_records.count(type) != 0) {
    engine::Log::Error(std::string("StorageDefaultValueDatabase: a second default record of type ") + type.name() +
                       " is ignored");
    return;
  }
  _records.emplace(type, std::move(record));
}

std::any StorageDefaultValueDatabase::Get(std::type_index type) const {
  // Records are plain values: copying the any copies the record, so callers never
  // share the default with the database.
  auto it = _records.find(type);
  return it != _records.end() ? it->second : std::any();
}

void StorageTransactions::Write(IDataStorage& storage) {
  if (std::find(_due.begin(), _due.end(), &storage) == _due.end()) _due.push_back(&storage);
  if (_depth == 0) WriteDue();
}

void StorageTransactions::RunAsOneChange(const std::function<void()>& work) {
  const ChangeScope change = Begin();
  if (work) work();
}

ECommitResult StorageTransactions::Leave() {
  if (_depth <= 0) return ECommitResult::Joined;
  if (--_depth > 0) return ECommitResult::Joined;
  return WriteDue();
}

ECommitResult StorageTransactions::WriteDue() {
  if (_due.empty()) return ECommitResult::Written;
  // Those told of the write before it happens (the sync bookkeeping) may change records
  // themselves: those join this transaction, each storage told once.
  std::vector<IDataStorage*> batch;
  ++_depth;
  while (!_due.empty()) {
    std::vector<IDataStorage*> told;
    for (IDataStorage* storage : _due)
      if (std::find(batch.begin(), batch.end(), storage) == batch.end()) told.push_back(storage);
    _due.clear();
    batch.insert(batch.end(), told.begin(), told.end());
    _saveBehaviour.BeforeWrite(told);
  }
  --_depth;
  if (_saveBehaviour.SetObjects(batch)) return ECommitResult::Written;
  std::string keys;
  for (IDataStorage* storage : batch) keys += (keys.empty() ? "'" : ", '") + storage->Key() + "'";
  engine::Log::Error("StorageTransactions: the change of " + keys +
                     " was not saved; it is written again with the next change");
  for (IDataStorage* storage : batch)
    if (std::find(_due.begin(), _due.end(), storage) == _due.end()) _due.push_back(storage);
  return ECommitResult::Failed;
}

void StorageTransactions::Dispose() {
  _depth = 0;
  WriteDue();
  _due.clear();
}

DataStorageMediator::DataStorageMediator(IDataSaveBehaviour& saveBehaviour, IStorageDefaultValueDatabase& defaults,
                                         std::vector<IDataStorage*> storages, StorageTransactions& transactions)
    : _saveBehaviour(saveBehaviour), _defaults(defaults), _storages(std::move(storages)), _transactions(transactions) {
  for (IDataStorage* storage : _storages) Load(*storage);
}

void DataStorageMediator::Load(IDataStorage& storage) {
  std::optional<std::any> record = _saveBehaviour.GetObject(storage.Key(), storage);
  if (!record) {
    std::any fallback = _defaults.Get(storage.DataType());
    if (fallback.has_value()) record = std::move(fallback);
  }
  if (record) storage.SetData(*record);
  // Subscribed only now, so the SetData above can never cause a write.
  _subscriptions += storage.OnDataChanged.Subscribe([this, &storage] { _transactions.Write(storage); });
}

void DataStorageMediator::SaveAll() {
  const ChangeScope all = _transactions.Begin();
  for (IDataStorage* storage : _storages) _transactions.Write(*storage);
}

std::any DataStorageMediator::GetStorageDefaultObject(std::type_index type) const { return _defaults.Get(type); }

PluginStorageMediator::PluginStorageMediator(IDataSaveBehaviour& saveBehaviour,
                                             std::vector<IPluginDataStorage*> storages,
                                             StorageTransactions& transactions)
    : _storages(std::move(storages)), _transactions(transactions) {
  for (IPluginDataStorage* storage : _storages) {
    // Without a saved record a plugin storage keeps its own: there are no defaults.
    if (auto record = saveBehaviour.GetObject(storage->Key(), *storage)) storage->SetData(*record);
    _subscriptions += storage->OnDataChanged.Subscribe([this, storage] { _transactions.Write(*storage); });
  }
}

void PluginStorageMediator::SaveAll() {
  const ChangeScope all = _transactions.Begin();
  for (IPluginDataStorage* storage : _storages) _transactions.Write(*storage);
}

}  // namespace storage
