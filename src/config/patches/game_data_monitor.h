#pragma once
// The developers' view of the saved state: every storage's record, shown by the record
// type's field of the shower asset, exported to one file, imported from one (each record
// checked by its storage's codec) and written back to the preference store. Nothing in
// the game calls the three actions; a developer tool reaches them through the asset's
// handler or the monitor itself.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "storage/data_storage.h"
#include "storage/save_layer.h"

namespace composition {
class GameDataShowerInfrastructure;
}  // namespace composition
namespace services {
struct PlanedNotificationDatabaseAsset;
}  // namespace services
namespace storage {
class StorageDefaultValueAssets;
}  // namespace storage

namespace config {

// The three actions an editing tool triggers; the monitor registers them.
class GameDataShowerAssetHandler {
 public:
  using OpenCallback = std::function<void(const std::string& text)>;
  using SaveCallback = std::function<std::string()>;
  using ApplyCallback = std::function<void()>;

  void Listen(OpenCallback onOpen, SaveCallback onSave, ApplyCallback onApply);
  void Unlisten();

  // Reads the whole file and passes its text on. False when nothing listens or the
  // file cannot be read.
  bool Open(const std::string& path);
  // Writes the listener's text as the whole file. False when nothing listens or the
  // file cannot be written.
  bool Save(const std::string& path);
  bool Apply();

 private:
  OpenCallback _onOpen;
  SaveCallback _onSave;
  ApplyCallback _onApply;
};

// One field of the asset: named as the saved record it shows; Type is the record type
// in C++, or nothing while the feature that owns the record is not built yet.
struct GameDataShowerField {
  std::string Name;
  std::optional<std::type_index> Type;
  // The live record (a pointer to it, as a storage's GetData gives it); empty until set.
  std::any Record;
};

class GameDataShowerAsset {
 public:
  // The fields in the order of the saved-state view.
  GameDataShowerAsset();
  explicit GameDataShowerAsset(std::vector<GameDataShowerField> fields);

  // The 43 record fields, typed where configuration knows the record type; the later
  // features type theirs (BindGameDataFieldType).
  static std::vector<GameDataShowerField> DefaultFields();

  // Stores the record in the field of that record type; a type without a field, or an
  // empty record, changes nothing.
  void SetData(std::type_index type, const std::any& record);
  // Gives a field its record type once the owning feature exists; false for an unknown
  // name.
  bool BindFieldType(const std::string& name, std::type_index type);

  const std::vector<GameDataShowerField>& Fields() const { return _fields; }
  const GameDataShowerField* FindField(std::type_index type) const;
  GameDataShowerAssetHandler& Handler() { return _handler; }

  // After the record fields and the handler: the saved-data view built outside the game
  // over a store of its own (none in the running game), the defaults of new players and
  // the planned-notifications asset. The asset borrows all three; whoever makes them
  // sets them.
  composition::GameDataShowerInfrastructure* Infrastructure = nullptr;
  const storage::StorageDefaultValueAssets* DefautlValueAssets = nullptr;
  const services::PlanedNotificationDatabaseAsset* PlanedNotifications = nullptr;

 private:
  std::vector<GameDataShowerField> _fields;
  GameDataShowerAssetHandler _handler;
};

// One row of the developer view.
struct GameDataEntry {
  std::string Key;
  // The asset field that shows the record; empty when no field has its type.
  std::string FieldName;
  std::string Json;
};

struct GameDataImportResult {
  bool Ok = false;
  // Why the import was refused; empty when it went through.
  std::string Error;
  // Keys whose records were taken, in storage order.
  std::vector<std::string> Imported;
  // Keys named by the file whose text is JSON of another shape than the record.
  std::vector<std::string> Skipped;
};

class GameDataMonitor : public app::ICommonInitializable, public engine::IDisposable {
 public:
  GameDataMonitor(GameDataShowerAsset& gameDataAsset, storage::IDataStorageMediator& dataStorageMediator,
                  std::vector<storage::IDataStorage*> storages);

  // Registers the three actions with the asset's handler and shows every record.
  void Initialize() override;
  void Dispose() override;

  // The import: a JSON object from storage key to record text. Every named record is
  // checked first; a text that is not a JSON object of texts, or a record text that is
  // not JSON at all, refuses the whole import and changes nothing. A record text that
  // is JSON of another shape is skipped. Then every record taken replaces its storage's
  // and every storage is written.
  GameDataImportResult Deserialization(const std::string& text);
  // The export: an indented JSON object from each storage's key to its record's JSON
  // text, in storage order.
  std::string Serialization() const;
  // Writes every storage to the preference store.
  void OnApply();
  // The record read by the storage's codec, or nothing when the text does not fit it.
  std::optional<std::any> TryDeserialize(const std::string& text, const storage::IDataStorage& storage) const;

  // Every storage with its key, asset field and record text, in storage order.
  std::vector<GameDataEntry> Entries() const;

 private:
  GameDataShowerAsset& _gameDataAsset;
  storage::IDataStorageMediator& _dataStorageMediator;
  std::vector<storage::IDataStorage*> _storages;
};

}  // namespace config
