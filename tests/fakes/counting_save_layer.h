#pragma once
// A save layer over an in-memory store: storages are loaded by the real mediator, and
// every write is counted per key and per transaction.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "storage/save_layer.h"

namespace fakes {

class CountingSaveBehaviour : public storage::IDataSaveBehaviour {
 public:
  explicit CountingSaveBehaviour(storage::IDataSaveBehaviour& inner) : _inner(inner) {}
  bool SetObjects(const std::vector<storage::IDataStorage*>& storages) override {
    std::vector<std::string> keys;
    for (storage::IDataStorage* storage : storages) {
      ++Writes[storage->Key()];
      keys.push_back(storage->Key());
    }
    Commits.push_back(std::move(keys));
    return _inner.SetObjects(storages);
  }
  std::optional<std::any> GetObject(const std::string& key, const storage::IDataStorage& storage) override {
    return _inner.GetObject(key, storage);
  }
  std::map<std::string, int> Writes;
  // The keys of each write, in order: one entry per transaction.
  std::vector<std::vector<std::string>> Commits;

 private:
  storage::IDataSaveBehaviour& _inner;
};

// One device's store; each Load is one start of the game over it.
struct SaveLayer {
  std::unique_ptr<engine::SqliteKeyValueStore> store = engine::SqliteKeyValueStore::InMemory();
  storage::PrefsStorageBehaviour prefs{*store};
  CountingSaveBehaviour saves{prefs};
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions{saves};
  std::unique_ptr<storage::DataStorageMediator> mediator;

  void Load(std::vector<storage::IDataStorage*> storages) {
    mediator = std::make_unique<storage::DataStorageMediator>(saves, defaults, std::move(storages), transactions);
  }
  int WritesOf(const std::string& key) const {
    const auto it = saves.Writes.find(key);
    return it == saves.Writes.end() ? 0 : it->second;
  }
};

}  // namespace fakes
