#include "config/patches/game_data_monitor.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/files/files.h"

namespace config {

void GameDataShowerAssetHandler::Listen(OpenCallback onOpen, SaveCallback onSave, ApplyCallback onApply) {
  _onOpen = std::move(onOpen);
  _onSave = std::move(onSave);
  _onApply = std::move(onApply);
}

void GameDataShowerAssetHandler::Unlisten() {
  _onOpen = nullptr;
  _onSave = nullptr;
  _onApply = nullptr;
}

bool GameDataShowerAssetHandler::Open(const std::string& path) {
  if (!_onOpen) return false;
  const auto text = engine::Files::ReadText(path);
  if (!text) return false;
  _onOpen(*text);
  return true;
}

bool GameDataShowerAssetHandler::Save(const std::string& path) {
  if (!_onSave) return false;
  return engine::Files::WriteText(path, _onSave());
}

bool GameDataShowerAssetHandler::Apply() {
  if (!_onApply) return false;
  _onApply();
  return true;
}

GameDataShowerAsset::GameDataShowerAsset() : GameDataShowerAsset(DefaultFields()) {}

GameDataShowerAsset::GameDataShowerAsset(std::vector<GameDataShowerField> fields) : _fields(std::move(fields)) {}

void GameDataShowerAsset::SetData(std::type_index type, const std::any& record) {
  if (!record.has_value()) return;
  for (auto& field : _fields)
    if (field.Type == type) {
      field.Record = record;
      return;
    }
}

bool GameDataShowerAsset::BindFieldType(const std::string& name, std::type_index type) {
  for (auto& field : _fields)
    if (field.Name == name) {
      field.Type = type;
      return true;
    }
  return false;
}

const GameDataShowerField* GameDataShowerAsset::FindField(std::type_index type) const {
  for (const auto& field : _fields)
    if (field.Type == type) return &field;
  return nullptr;
}

GameDataMonitor::GameDataMonitor(GameDataShowerAsset& gameDataAsset, storage::IDataStorageMediator& dataStorageMediator,
                                 std::vector<storage::IDataStorage*> storages)
    : _gameDataAsset(gameDataAsset), _dataStorageMediator(dataStorageMediator), _storages(std::move(storages)) {}

void GameDataMonitor::Initialize() {
  _gameDataAsset.Handler().Listen([this](const std::string& text) { (void)Deserialization(text); },
                                  [this] { return Serialization(); }, [this] { OnApply(); });
  for (storage::IDataStorage* storage : _storages) _gameDataAsset.SetData(storage->DataType(), storage->GetData());
}

void GameDataMonitor::Dispose() { _gameDataAsset.Handler().Unlisten(); }

std::optional<std::any> GameDataMonitor::TryDeserialize(const std::string& text,
                                                        const storage::IDataStorage& storage) const {
  return storage.ParseRecord(text);
}

GameDataImportResult GameDataMonitor::Deserialization(const std::string& text) {
  GameDataImportResult result;
  const auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  const nlohmann::json* object = parsed.is_object() ? &parsed : nullptr;
  if (!object) {
    result.Error = "the file is not a JSON object";
    return result;
  }
  for (const auto& [key, value] : object->items())
    if (!value.is_string()) {
      result.Error = "the member \"" + key + "\" is not a record text";
      return result;
    }

  // Everything is checked before anything changes, so a refused import leaves the
  // records in memory and in the store as they were.
  std::vector<std::pair<storage::IDataStorage*, std::any>> taken;
  for (storage::IDataStorage* storage : _storages) {
    const auto it = object->find(storage->Key());
    if (it == object->end()) continue;
    const std::string recordText = it->get<std::string>();
    if (nlohmann::json::parse(recordText, nullptr, /*allow_exceptions=*/false).is_discarded()) {
      result.Error = "the record of \"" + storage->Key() + "\" is not JSON";
      result.Skipped.clear();
      return result;
    }
    if (auto record = TryDeserialize(recordText, *storage))
      taken.emplace_back(storage, std::move(*record));
    else
      result.Skipped.push_back(storage->Key());
  }

  for (auto& [storage, record] : taken) {
    storage->SetData(record);
    _gameDataAsset.SetData(storage->DataType(), storage->GetData());
    result.Imported.push_back(storage->Key());
  }
  _dataStorageMediator.SaveAll();
  result.Ok = true;
  return result;
}

std::string GameDataMonitor::Serialization() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const storage::IDataStorage* storage : _storages) object[storage->Key()] = storage->WriteRecord();
  return object.dump(2);
}

void GameDataMonitor::OnApply() { _dataStorageMediator.SaveAll(); }

std::vector<GameDataEntry> GameDataMonitor::Entries() const {
  std::vector<GameDataEntry> entries;
  entries.reserve(_storages.size());
  for (const storage::IDataStorage* storage : _storages) {
    const auto* field = _gameDataAsset.FindField(storage->DataType());
    entries.push_back(GameDataEntry{storage->Key(), field ? field->Name : std::string(), storage->WriteRecord()});
  }
  return entries;
}

}  // namespace config
