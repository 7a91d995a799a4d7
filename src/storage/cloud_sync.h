#pragma once
// The save layer's side of cloud sync: every write is handed to cloud sync first, and
// cloud sync reads all records as one model and applies a model fetched from the
// cloud. The cloud-sync feature itself (accounts, the realtime database, conflict
// rules) builds on these.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "storage/save_layer.h"

namespace storage {

// Every storage's key to the compact JSON text of its record.
class ISyncModel {
 public:
  virtual ~ISyncModel() = default;
  virtual std::map<std::string, std::string>& SyncData() = 0;
};

class SyncModel : public ISyncModel {
 public:
  std::map<std::string, std::string>& SyncData() override { return _syncData; }

 private:
  std::map<std::string, std::string> _syncData;
};

class ISyncModelFactory {
 public:
  virtual ~ISyncModelFactory() = default;
  virtual std::unique_ptr<ISyncModel> Get(const std::vector<IDataStorage*>& storages) = 0;
  // Snapshot texts of one JSON object whose members are texts; nothing when the text is
  // not such an object.
  virtual std::unique_ptr<ISyncModel> GetModel(const std::string& serializedModel) const = 0;
  // A whole user node: device id to snapshot, in the order of the text. Nothing when the
  // text is not a JSON object; a device entry that is not an object of texts is left out.
  virtual std::optional<std::vector<std::pair<std::string, std::unique_ptr<ISyncModel>>>> GetModels(
      const std::string& serializedId) const = 0;
};

class SyncModelFactory : public ISyncModelFactory {
 public:
  std::unique_ptr<ISyncModel> Get(const std::vector<IDataStorage*>& storages) override;
  std::unique_ptr<ISyncModel> GetModel(const std::string& serializedModel) const override;
  std::optional<std::vector<std::pair<std::string, std::unique_ptr<ISyncModel>>>> GetModels(
      const std::string& serializedId) const override;
};

class IDecoratorSaveHandler {
 public:
  virtual ~IDecoratorSaveHandler() = default;
  // Raised with the key and the storage of every write.
  engine::Event<const std::string&, IDataStorage&> OnDataSaved;
  virtual void Save(const std::string& key, IDataStorage& storage) = 0;
};

class DecoratorSaveHandler : public IDecoratorSaveHandler, public engine::IDisposable {
 public:
  void Save(const std::string& key, IDataStorage& storage) override { OnDataSaved.Raise(key, storage); }
  void Dispose() override { OnDataSaved.Clear(); }
};

// Wraps the save behaviour so that cloud sync hears of every write before it happens.
class DataStorageSaveDecorator : public IDataSaveBehaviour {
 public:
  DataStorageSaveDecorator(IDataSaveBehaviour& inner, IDecoratorSaveHandler& handler)
      : _inner(inner), _handler(handler) {}
  bool SetObjects(const std::vector<IDataStorage*>& storages) override { return _inner.SetObjects(storages); }
  void BeforeWrite(const std::vector<IDataStorage*>& storages) override {
    for (IDataStorage* storage : storages) _handler.Save(storage->Key(), *storage);
    _inner.BeforeWrite(storages);
  }
  std::optional<std::any> GetObject(const std::string& key, const IDataStorage& storage) override {
    return _inner.GetObject(key, storage);
  }

 private:
  IDataSaveBehaviour& _inner;
  IDecoratorSaveHandler& _handler;
};

class IDataStorageProvider {
 public:
  virtual ~IDataStorageProvider() = default;
  virtual const std::vector<IDataStorage*>& Storages() const = 0;
  virtual IDataStorage* GetStorageByKey(const std::string& key) const = 0;
};

class ILocalSyncStorage {
 public:
  virtual ~ILocalSyncStorage() = default;
  virtual void Load(std::function<void(ISyncModel&)> callback) = 0;
  virtual void Save(ISyncModel& model) = 0;
};

class DataStorageProvider : public IDataStorageProvider, public ILocalSyncStorage {
 public:
  DataStorageProvider(std::vector<IDataStorage*> storages, IDataStorageMediator& mediator,
                      ISyncModelFactory& syncModelFactory);
  const std::vector<IDataStorage*>& Storages() const override { return _storages; }
  IDataStorage* GetStorageByKey(const std::string& key) const override;
  void Load(std::function<void(ISyncModel&)> callback) override;
  // Applies the model's records (unreadable ones are skipped, keeping their storage's
  // record), then writes every storage. No change events are raised.
  void Save(ISyncModel& model) override;

 private:
  std::vector<IDataStorage*> _storages;
  std::unordered_map<std::string, IDataStorage*> _byKey;
  IDataStorageMediator& _mediator;
  ISyncModelFactory& _syncModelFactory;
};

}  // namespace storage
