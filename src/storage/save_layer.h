#pragma once
// The save layer: every storage's record lives as JSON text under the storage's key
// in the preference store. Loaded once while the project scope is built, written
// again on each change of a storage, or at the end of the change scope the change
// happens in (storage/change_scope.h).

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"

namespace engine {
class IKeyValueStore;
}

namespace storage {

// Where records are kept. The storage is its record's serializer (ParseRecord /
// WriteRecord), so it is handed over with the key.
class IDataSaveBehaviour {
 public:
  virtual ~IDataSaveBehaviour() = default;
  // Each storage's record under its key, all in one write: true when every one is on
  // the device, false (logged) when none is.
  virtual bool SetObjects(const std::vector<IDataStorage*>& storages) = 0;
  // One storage's record under its key, `key`: the one-record write of SetObjects, so a
  // decorator's bookkeeping goes in the same transaction. False, and nothing written, for
  // a key that is not the storage's.
  bool SetObject(const std::string& key, IDataStorage& obj) { return key == obj.Key() && SetObjects({&obj}); }
  // The saved record, parsed as the storage's record type; nothing when there is no
  // text, an empty one, or one that cannot be read as the record.
  virtual std::optional<std::any> GetObject(const std::string& key, const IDataStorage& storage) = 0;
  // Told of the storages of a write before SetObjects writes them; what changes in
  // here is written in the same transaction.
  virtual void BeforeWrite(const std::vector<IDataStorage*>& storages) { (void)storages; }
};

// Saved text to record and back. The storage stands for the record's type: it holds the
// record's field table.
class IObjectStringSerializer {
 public:
  virtual ~IObjectStringSerializer() = default;
  // The record `input` holds, of `type`'s record type; nothing when the text cannot be
  // read as that record ("null" included).
  virtual std::optional<std::any> ToObject(const std::string& input, const IDataStorage& type) const = 0;
  // The storage's record as saved text.
  virtual std::string ToString(const IDataStorage& input) const = 0;
};

// JSON text through each record's one codec.
class JsonUtilitySerializer : public IObjectStringSerializer {
 public:
  std::optional<std::any> ToObject(const std::string& input, const IDataStorage& type) const override;
  std::string ToString(const IDataStorage& input) const override;
  // One for the save layers that are made by hand (tools, tests): it keeps no state.
  static const JsonUtilitySerializer& Shared();
};

class PrefsStorageBehaviour : public IDataSaveBehaviour {
 public:
  explicit PrefsStorageBehaviour(engine::IKeyValueStore& prefs,
                                 const IObjectStringSerializer& serializer = JsonUtilitySerializer::Shared())
      : _prefs(prefs), _serializer(serializer) {}
  bool SetObjects(const std::vector<IDataStorage*>& storages) override;
  // A text that cannot be read as the record, or not at all (over the store's size
  // limit), is copied to BackupKey(key) (and logged) before the storage falls back to
  // its default; the original entry stays as it is until the game writes the storage
  // again.
  std::optional<std::any> GetObject(const std::string& key, const IDataStorage& storage) override;
  static std::string BackupKey(const std::string& key);

 private:
  engine::IKeyValueStore& _prefs;
  const IObjectStringSerializer& _serializer;
};

// Default records of a fresh player, one per record type.
class IStorageDefaultValueDatabase {
 public:
  virtual ~IStorageDefaultValueDatabase() = default;
  // Keyed by the record's own type; a second record of a type is refused (logged).
  virtual void Add(std::any record) = 0;
  // A copy of the default record of that type; empty when there is none.
  virtual std::any Get(std::type_index type) const = 0;

  template <typename T>
  std::optional<T> Get() const {
    std::any copy = Get(std::type_index(typeid(T)));
    if (auto* record = std::any_cast<T>(&copy)) return std::move(*record);
    return std::nullopt;
  }
};

class StorageDefaultValueDatabase : public IStorageDefaultValueDatabase {
 public:
  StorageDefaultValueDatabase() = default;
  explicit StorageDefaultValueDatabase(std::vector<std::any> records);
  void Add(std::any record) override;
  std::any Get(std::type_index type) const override;
  using IStorageDefaultValueDatabase::Get;

 private:
  std::unordered_map<std::type_index, std::any> _records;
};

// Every write of a storage goes through here: at once outside a change scope, at the
// end of the outermost one inside it.
class StorageTransactions : public IStorageTransactions, public app::ISavedChangeRunner, public engine::IDisposable {
 public:
  explicit StorageTransactions(IDataSaveBehaviour& saveBehaviour) : _saveBehaviour(saveBehaviour) {}
  StorageTransactions(const StorageTransactions&) = delete;
  StorageTransactions& operator=(const StorageTransactions&) = delete;

  bool InScope() const override { return _depth > 0; }
  // Writes the storage's record now, or notes it for the end of the open scope. The
  // records of a failed commit are still due: they go with the next write, together
  // with it, so the device never holds half of a change.
  void Write(IDataStorage& storage);
  // `work` inside one change scope (a scene's start, for one).
  void RunAsOneChange(const std::function<void()>& work) override;
  // A last try for records still due (the scope disposes everything before it destroys
  // anything, so the storages are still there).
  void Dispose() override;

 protected:
  void Enter() override { ++_depth; }
  ECommitResult Leave() override;

 private:
  ECommitResult WriteDue();

  IDataSaveBehaviour& _saveBehaviour;
  int _depth = 0;
  std::vector<IDataStorage*> _due;  // in the order of their first change
};

class IDataStorageMediator {
 public:
  virtual ~IDataStorageMediator() = default;
  // Writes every storage, in list order, in one transaction.
  virtual void SaveAll() = 0;
  // A fresh copy of the default record of that type; empty when the defaults hold none.
  virtual std::any GetStorageDefaultObject(std::type_index type) const = 0;
};

class DataStorageMediator : public IDataStorageMediator {
 public:
  // Loads every storage in list order and from then on writes each one through
  // `transactions` whenever it announces a change. Loading writes nothing.
  DataStorageMediator(IDataSaveBehaviour& saveBehaviour, IStorageDefaultValueDatabase& defaults,
                      std::vector<IDataStorage*> storages, StorageTransactions& transactions);
  DataStorageMediator(const DataStorageMediator&) = delete;
  DataStorageMediator& operator=(const DataStorageMediator&) = delete;

  void SaveAll() override;
  std::any GetStorageDefaultObject(std::type_index type) const override;

 private:
  void Load(IDataStorage& storage);

  IDataSaveBehaviour& _saveBehaviour;
  IStorageDefaultValueDatabase& _defaults;
  std::vector<IDataStorage*> _storages;
  StorageTransactions& _transactions;
  engine::SubscriptionBag _subscriptions;
};

// Storages of platform plugins: saved like the others, without defaults. The game has
// none at present; the mediator exists all the same.
class IPluginDataStorage : public IDataStorage {};

class IPluginStorageMediator {
 public:
  virtual ~IPluginStorageMediator() = default;
  virtual void SaveAll() = 0;
};

class PluginStorageMediator : public IPluginStorageMediator {
 public:
  PluginStorageMediator(IDataSaveBehaviour& saveBehaviour, std::vector<IPluginDataStorage*> storages,
                        StorageTransactions& transactions);
  void SaveAll() override;

 private:
  std::vector<IPluginDataStorage*> _storages;
  StorageTransactions& _transactions;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace storage
