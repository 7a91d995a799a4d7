/*
 * Converts between the game's storages and a sync model that maps each storage key to its record's
 * text. The factory builds models from live storages or from JSON, and the provider hands out such
 * a model on Load and applies one on Save. Storages are held by pointer and matched by key, so
 * keys must be unique.
 */
#include "storage/cloud_sync.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace storage {

std::unique_ptr<ISyncModel> SyncModelFactory::Get(const std::vector<IDataStorage*>& storages) {
  auto model = std::make_unique<SyncModel>();
  for (IDataStorage* s : storages) model->SyncData()[s->Key()] = s->WriteRecord();
  return model;
}

namespace {

// One member that is not a string rejects the whole snapshot: {"a":"1","b":2} gives null, not a
// model with only "a". An empty object gives an empty model.
std::unique_ptr<ISyncModel> ModelOf(const nlohmann::ordered_json& j) {
  if (!j.is_object()) return nullptr;
  auto model = std::make_unique<SyncModel>();
  for (const auto& [key, value] : j.items()) {
    if (!value.is_string()) return nullptr;
    model->SyncData()[key] = value.get<std::string>();
  }
  return model;
}

}  // namespace

std::unique_ptr<ISyncModel> SyncModelFactory::GetModel(const std::string& serializedModel) const {
  // With exceptions switched off, malformed text yields a discarded value, which is tested next.
  const auto j = nlohmann::ordered_json::parse(serializedModel, nullptr, false);
  if (j.is_discarded()) return nullptr;
  return ModelOf(j);
}

std::optional<std::vector<std::pair<std::string, std::unique_ptr<ISyncModel>>>> SyncModelFactory::GetModels(
    const std::string& serializedId) const {
  const auto j = nlohmann::ordered_json::parse(serializedId, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::unique_ptr<ISyncModel>>> models;
  for (const auto& [device, entry] : j.items()) {
    // One bad device does not spoil the rest: of two entries with one unreadable, one is returned.
    // An empty list therefore differs from nullopt, which means the text itself was unusable.
    if (auto model = ModelOf(entry)) models.emplace_back(device, std::move(model));
  }
  return models;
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
  // The model lives only until the callback returns, so a receiver must copy what it wants to
  // keep.
  auto model = _syncModelFactory.Get(_storages);
  callback(*model);
}

void DataStorageProvider::Save(ISyncModel& model) {
  auto& data = model.SyncData();
  for (IDataStorage* s : _storages) {
    auto it = data.find(s->Key());
    // A storage missing from the model keeps its record, and model keys without a storage are
    // ignored.
    if (it == data.end()) continue;
    if (auto record = s->ParseRecord(it->second)) s->SetData(*record);
  }
  // Runs after all records are applied, and also when none matched.
  _mediator.SaveAll();
}

}  // namespace storage
