/*
 * Connects the storages' records to an editing tool: the handler passes file text to and from the
 * monitor, and the asset keeps one slot per record for display. The monitor registers its
 * callbacks in Initialize and removes them in Dispose. Import runs in two passes, parsing
 * everything first and only then replacing records, refreshing the asset's slots and saving.
 * Export and the entry list ask each storage for its text at the time of the call.
 */
#include "config/patches/game_data_monitor.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/record_codec.h"
#include "engine/files/files.h"

namespace config {

namespace {

// Both sides of each pair are plain strings, so a record travels as JSON text inside a JSON string
// and is parsed a second time by its own storage.
codec::Table<std::map<std::string, std::string>, codec::Text> RecordTextsKind() {
  return codec::TableOf<std::map<std::string, std::string>>(codec::Text{});
}

}  // namespace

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
  // The callback returns nothing, so true means that the text was handed over, not that the import
  // was accepted.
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
  // A field without a type matches no record, and if two fields share a type only the first one is
  // filled.
  for (auto& field : _fields)
    if (field.Type == type) {
      field.Record = record;
      return;
    }
}

// Typing a field does not fetch its record, so it has to happen before the SetData call meant to
// fill that field.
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
  // The callbacks capture this, so Dispose must run before the monitor is destroyed if the handler
  // can still be used.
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
  // The file is one object of record texts by storage key.
  std::map<std::string, std::string> records;
  if (auto read = codec::ReadValueText(text, records, RecordTextsKind(), codec::Rules::Saved); !read) {
    result.Error = read.Error().field.empty() ? std::string("the file is not a JSON object")
                                              : "the member \"" + read.Error().field + "\" is not a record text";
    return result;
  }

  // Everything is checked before anything changes, so a refused import leaves the
  // records in memory and in the store as they were.
  std::vector<std::pair<storage::IDataStorage*, std::any>> taken;
  // The loop goes over the storages rather than the file, so a key in the file that belongs to no
  // storage is ignored and appears in neither list.
  for (storage::IDataStorage* storage : _storages) {
    const auto it = records.find(storage->Key());
    if (it == records.end()) continue;
    const std::string& recordText = it->second;
    // Malformed text refuses the whole file, while valid JSON that the storage cannot read is only
    // skipped. If A fits, B has another shape and C is broken, nothing is imported; without C, A
    // is imported and B is listed as skipped.
    if (codec::json::parse(recordText, nullptr, /*allow_exceptions=*/false).is_discarded()) {
      result.Error = "the record of \"" + storage->Key() + "\" is not JSON";
      // Keys skipped before the failure are dropped, so a refused import reports only its error.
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
    // The slot is refreshed from GetData after the storage has taken the record, so the asset
    // shows what the storage holds and not the parsed copy.
    _gameDataAsset.SetData(storage->DataType(), storage->GetData());
    result.Imported.push_back(storage->Key());
  }
  // Runs even when no record was taken: an empty object gives Ok with nothing imported and still
  // saves every storage.
  _dataStorageMediator.SaveAll();
  result.Ok = true;
  return result;
}

std::string GameDataMonitor::Serialization() const {
  std::vector<std::pair<std::string, std::string>> records;
  records.reserve(_storages.size());
  for (const storage::IDataStorage* storage : _storages) records.emplace_back(storage->Key(), storage->WriteRecord());
  // A vector of pairs keeps the storage order, where a map would sort by key.
  return codec::TableOf<decltype(records)>(codec::Text{}).Write(records).dump(2);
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
