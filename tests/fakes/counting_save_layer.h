#pragma once
// A save layer over an in-memory store: storages are loaded by the real mediator, and
// every write is counted per key.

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
  void SetObject(const std::string& key, storage::IDataStorage& storage) override {
    ++Writes[key];
    _inner.SetObject(key, storage);
  }
  std::optional<std::any> GetObject(const std::string& key, const storage::IDataStorage& storage) override {
    return _inner.GetObject(key, storage);
  }
  std::map<std::string, int> Writes;

 private:
  storage::IDataSaveBehaviour& _inner;
};

// One device's store; each Load is one start of the game over it.
struct SaveLayer {
  std::unique_ptr<engine::SqliteKeyValueStore> store = engine::SqliteKeyValueStore::InMemory();
  storage::PrefsStorageBehaviour prefs{*store};
  CountingSaveBehaviour saves{prefs};
  storage::StorageDefaultValueDatabase defaults;
  std::unique_ptr<storage::DataStorageMediator> mediator;

  void Load(std::vector<storage::IDataStorage*> storages) {
    mediator = std::make_unique<storage::DataStorageMediator>(saves, defaults, std::move(storages));
  }
  int WritesOf(const std::string& key) const {
    const auto it = saves.Writes.find(key);
    return it == saves.Writes.end() ? 0 : it->second;
  }
};

}  // namespace fakes
