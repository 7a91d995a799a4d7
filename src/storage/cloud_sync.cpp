#include "storage/cloud_sync.h"

#include <stdexcept>

namespace storage {

std::unique_ptr<ISyncModel> SyncModelFactory::Get(const std::vector<IDataStorage*>& storages) {
  auto model = std::make_unique<SyncModel>();
  for (IDataStorage* s : storages) model->SyncData()[s->Key()] = s->WriteRecord();
  return model;
}

DataStorageProvider::DataStorageProvider(std::vector<IDataStorage*> storages, IDataStorageMediator& mediator,
                                         ISyncModelFactory& syncModelFactory)
    : _storages(std::move(storages)), _mediator(mediator), _syncModelFactory(syncModelFactory) {
  for (IDataStorage* s : _storages) {
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!_byKey.emplace(s->Key(), s).second) {
      throw std::invalid_argument("DataStorageProvider: two storages use the key '" + s->Key() + "'");
    }
  }
}

IDataStorage* DataStorageProvider::GetStorageByKey(const std::string& key) const {
  auto it = _byKey.find(key);
  return it == _byKey.end() ? nullptr : it->second;
}

void DataStorageProvider::Load(std::function<void(ISyncModel&)> callback) {
  if (!callback) return;
  auto model = _syncModelFactory.Get(_storages);
  callback(*model);
}

void DataStorageProvider::Save(ISyncModel& model) {
  auto& data = model.SyncData();
  for (IDataStorage* s : _storages) {
    auto it = data.find(s->Key());
    if (it == data.end()) continue;
    if (auto record = s->ParseRecord(it->second)) s->SetData(*record);
  }
  _mediator.SaveAll();
}

}  // namespace storage
