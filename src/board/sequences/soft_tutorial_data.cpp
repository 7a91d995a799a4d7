/*
 * Reads the soft tutorial list from JSON, keeps the saved record of tutorials already shown, and
 * decides which tutorials the level being played asks for. The installer loads the database once,
 * and the data controller indexes it by block kind, mechanic and level. Blocks put on the board
 * turn into requests there, filtered against the saved record. A win writes the requested captions
 * back to that record, and the next level load empties the requests. The caption ties these parts
 * together, because it is the name under which a tutorial is saved.
 */
#include "board/sequences/soft_tutorial_data.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "board/goals/victory_controller.h"
#include "board/loading/level_data_sources.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"

namespace board {

using engine::LoadError;
using nlohmann::json;

namespace {

// An optional key that is absent reads as an empty text, but a value of another type fails even
// when the key is optional. Errors carry the full path, such as "assets.intro.locText" for key
// locText under "assets.intro".
engine::Result<std::string> Text(const json& object, const char* key, const std::string& at, bool required) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) return LoadError::At(at + "." + key, "missing");
    return std::string();
  }
  if (!it->is_string()) return LoadError::At(at + "." + key, "not a text");
  return it->get<std::string>();
}

engine::Result<SoftTutorialDataAsset> ReadAsset(const json& value, const std::string& at) {
  if (!value.is_object()) return LoadError::At(at, "not an object");
  SoftTutorialDataAsset asset;
  auto text = Text(value, "locText", at, true);
  if (!text) return std::move(text.Error());
  auto caption = Text(value, "locCaption", at, true);
  if (!caption) return std::move(caption.Error());
  // The caption is the key in the saved record, so an empty one would make unrelated tutorials
  // share one shown flag. An empty locText is accepted.
  if (caption->empty()) return LoadError::At(at + ".locCaption", "empty: the caption names the tutorial");
  auto picture = Text(value, "_animationReference", at, false);
  if (!picture) return std::move(picture.Error());
  asset.locText = std::move(*text);
  asset.locCaption = std::move(*caption);
  asset._animationReference = std::move(*picture);
  if (const auto it = value.find("_stopedAnimation"); it != value.end()) {
    if (!it->is_boolean()) return LoadError::At(at + "._stopedAnimation", "not true or false");
    asset._stopedAnimation = it->get<bool>();
  }
  return asset;
}

}  // namespace

// The first problem found fails the whole read, so a caller never gets a partly filled database. A
// file without "_tutorials" gives an empty one, though its assets are still checked.
engine::Result<SoftTutorialDatabaseAsset> ReadSoftTutorialDatabase(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  // root refers into what kept holds, so kept has to live until the function returns.
  const nlohmann::json& root = *kept;
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "not a JSON object");
  // Assets are read before the entries because each entry is resolved by asset name below. Those
  // no entry names are released with this map on return.
  std::map<std::string, std::shared_ptr<const SoftTutorialDataAsset>> assets;
  if (const auto it = root.find("assets"); it != root.end()) {
    if (!it->is_object()) return LoadError::At("assets", "not an object of named assets");
    for (const auto& [name, value] : it->items()) {
      auto asset = ReadAsset(value, "assets." + name);
      if (!asset) return std::move(asset.Error());
      assets[name] = std::make_shared<const SoftTutorialDataAsset>(std::move(*asset));
    }
  }
  SoftTutorialDatabaseAsset database;
  const auto list = root.find("_tutorials");
  if (list == root.end()) return database;
  if (!list->is_array()) return LoadError::At("_tutorials", "not a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    // The index counts from zero: a bad asset name in the third entry is reported at
    // "_tutorials[2].Data".
    const std::string at = "_tutorials[" + std::to_string(i) + "]";
    if (!entry.is_object()) return LoadError::At(at, "not an object");
    SoftTutorialLevelData data;
    // Kinds are stored as their numbers and read as written: a kind no builder asks for
    // is simply never requested.
    const auto mechanic = codec::fields::Whole(entry, "MechanicTutorial");
    if (!mechanic) return LoadError(mechanic.Error()).Under(at);
    data.MechanicTutorial = static_cast<EMechanicaType>(*mechanic);
    if (data.MechanicTutorial == EMechanicaType::Block) {
      const auto block = codec::fields::Whole(entry, "BlockTutorial");
      if (!block) return LoadError(block.Error()).Under(at);
      data.BlockTutorial = static_cast<EBlockType>(*block);
    }
    const auto level = codec::fields::Whole(entry, "Level", data.Level);
    if (!level) return LoadError(level.Error()).Under(at);
    data.Level = *level;
    auto asset = Text(entry, "Data", at, true);
    if (!asset) return std::move(asset.Error());
    const auto found = assets.find(*asset);
    if (found == assets.end()) return LoadError::At(at + ".Data", "no asset '" + *asset + "'");
    // Entries naming one asset share one object, which lets Request recognise a repeat by
    // comparing addresses.
    data.Data = found->second;
    database._tutorials.push_back(std::move(data));
  }
  return database;
}

engine::Result<SoftTutorialDatabaseAsset> LoadSoftTutorialDatabase(const std::string& path) {
  return engine::LoadFile(path, [](const std::string& text) { return ReadSoftTutorialDatabase(text); });
}

// ---- saved state ----

namespace {

const codec::Record<SoftTutorialStateStorageData>& SoftTutorialStateCodec() {
  using Data = SoftTutorialStateStorageData;
  // Both codecs are built on first use and deliberately never destroyed, so a record can still be
  // written while other statics are being torn down. The item codec comes first because the list
  // field is built from it.
  static const auto& item = *new auto(codec::Record<SoftTutorialStateItem>(codec::Rules::Saved)
                                          .Field("Name", &SoftTutorialStateItem::Name)
                                          .Field("Showed", &SoftTutorialStateItem::Showed));
  // A record without its items list starts the tutorials over.
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Saved)
                    .Field("TutorialState", &Data::TutorialState)
                    .Field("FirstRun", &Data::FirstRun)
                    .Field("SoftTutorialItems", &Data::SoftTutorialItems, codec::ListOf<SoftTutorialStateItem>(item))
                    .WhenAbsentOrNull([](Data& record) { record.TutorialState = ETutorialType::NONE; }));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, SoftTutorialStateStorageData& out) {
  return codec::ReadInto(SoftTutorialStateCodec(), text, out);
}

std::string WriteRecord(const SoftTutorialStateStorageData& record) {
  return SoftTutorialStateCodec().WriteText(record);
}

void CoreSoftTutorialStateStorage::SetTutorialState(ETutorialType value) {
  if (_data.TutorialState == value) return;
  _data.TutorialState = value;
  Changed();
}

// A name the record does not have counts as not shown. The lookup relies on each index in _items
// matching the list, so whatever changes one must change the other.
bool CoreSoftTutorialStateStorage::IsShowedTutorial(const std::string& name) const {
  const auto it = _items.find(name);
  return it != _items.end() && _data.SoftTutorialItems[it->second].Showed;
}

void CoreSoftTutorialStateStorage::SetSoftTutorial(const std::string& name, bool showed) {
  if (const auto it = _items.find(name); it != _items.end()) {
    SoftTutorialStateItem& item = _data.SoftTutorialItems[it->second];
    if (item.Showed == showed) return;
    item.Showed = showed;
    Changed();
    return;
  }
  // The size is taken before the append, so it is the index of the new item: with two items
  // stored, the third gets index 2.
  _items.emplace(name, _data.SoftTutorialItems.size());
  _data.SoftTutorialItems.push_back(SoftTutorialStateItem{name, showed});
  Changed();
}

void CoreSoftTutorialStateStorage::SetFirstRun(bool value) {
  _data.FirstRun = value;
  Changed();
}

// The list and its index are emptied together, or a later lookup would reach past the end of the
// list. TutorialState is kept.
void CoreSoftTutorialStateStorage::Clear() {
  _data.SoftTutorialItems.clear();
  _items.clear();
  _data.FirstRun = false;
}

// A saved list that repeats a name (written by hand) keeps its first item: later ones
// would never be read and only grow the record.
void CoreSoftTutorialStateStorage::OnDataSet() {
  // Rebuilds the index for the list just set. Names A, B, A become A at 0 and B at 1, and the
  // Showed value of the first A stands. The name is copied into the index before the item is moved
  // away.
  _items.clear();
  std::vector<SoftTutorialStateItem> unique;
  for (SoftTutorialStateItem& item : _data.SoftTutorialItems) {
    if (_items.count(item.Name)) continue;
    _items.emplace(item.Name, unique.size());
    unique.push_back(std::move(item));
  }
  _data.SoftTutorialItems = std::move(unique);
}

// ---- requests ----

SoftTutorialDataController::SoftTutorialDataController(const SoftTutorialDatabaseAsset& database,
                                                       ISoftTutorialStateStorage& stateStorage)
    : _database(database), _stateStorage(stateStorage) {
  // The maps hold plain pointers into the database, which must outlive this object. When two
  // entries have the same key the later one wins: of two Level entries for level 5, only the
  // second can be requested.
  for (const SoftTutorialLevelData& entry : _database.Tutorials()) {
    const ISoftTutorialInfo* info = entry.Data.get();
    if (entry.MechanicTutorial == EMechanicaType::Block)
      _blocks[entry.BlockTutorial] = info;
    else if (entry.MechanicTutorial == EMechanicaType::Level)
      _levels[entry.Level] = info;
    else
      _mechanics[entry.MechanicTutorial] = info;
  }
}

// Keeps the requests in the order they were made, each info once. The saved record is checked only
// here, so a tutorial marked as shown later stays in the list until Clear.
void SoftTutorialDataController::Request(const ISoftTutorialInfo* info) {
  if (!info || std::find(_requested.begin(), _requested.end(), info) != _requested.end()) return;
  if (_stateStorage.IsShowedTutorial(info->LocCaption())) return;
  _requested.push_back(info);
}

// Block and Level find nothing here, since the constructor files those entries in their own maps.
void SoftTutorialDataController::SetTutorialMechanica(EMechanicaType mechanica) {
  if (const auto it = _mechanics.find(mechanica); it != _mechanics.end()) Request(it->second);
}

void SoftTutorialDataController::SetTutorialBlock(EBlockType block) {
  if (const auto it = _blocks.find(block); it != _blocks.end()) Request(it->second);
}

// Matches the exact level, unlike SetShowedLevel, which takes every entry up to it.
void SoftTutorialDataController::SetTutorialLevel(std::int32_t level) {
  if (const auto it = _levels.find(level); it != _levels.end()) Request(it->second);
}

void SoftTutorialDataController::SetEnableDebug(bool enable) {
  _enabled = enable;
  if (enable) _stateStorage.Clear();
}

// While disabled, the requests are dropped at the moment they are read, so OnWin then has nothing
// to record. The caller gets its own copy of the list.
std::vector<const ISoftTutorialInfo*> SoftTutorialDataController::GetTutorialsInfo() {
  if (!_enabled) _requested.clear();
  return _requested;
}

// Entries of every kind are compared by Level: with entries at 0, 3 and 7, level 3 marks the first
// two. FirstRun is set even when nothing matched, which keeps the next level load from doing this
// again.
void SoftTutorialDataController::SetShowedLevel(std::int32_t level) {
  for (const SoftTutorialLevelData& entry : _database.Tutorials())
    if (entry.Level <= level && entry.Data) _stateStorage.SetSoftTutorial(entry.Data->LocCaption(), true);
  _stateStorage.SetFirstRun(true);
}

const ISoftTutorialInfo* SoftTutorialDatabase::GetTutorialInfo(std::int32_t level) const {
  const ISoftTutorialInfo* found = nullptr;
  // The loop runs to the end on purpose, so that a later entry at the same level replaces an
  // earlier one.
  for (const SoftTutorialLevelData& entry : _database.Tutorials())
    if (entry.Level == level) found = entry.Data.get();
  return found;
}

// ---- controller ----

SoftTutorialController::SoftTutorialController(ISoftTutorialStateStorage& stateStorage,
                                               ISoftTutorialDataController& dataController,
                                               IVictoryController& victoryController, ILevelModel& levelModel,
                                               IMainStoryLevelNameProvider& mainStoryLevelNameProvider)
    : _stateStorage(stateStorage),
      _dataController(dataController),
      _mainStoryLevelNameProvider(mainStoryLevelNameProvider) {
  // Both handlers capture this, so Dispose has to drop the subscriptions before the controller
  // goes away.
  _subscriptions += victoryController.OnWin.Subscribe([this] { OnWin(); });
  // One block may carry several behaviours, and each asks for its own kind. Repeats cost little,
  // as Request ignores an info already in the list.
  _subscriptions += levelModel.OnBlockPut.Subscribe([this](IBlockModel& block) {
    for (const auto& behaviour : block.Behaviours())
      if (behaviour) _dataController.SetTutorialBlock(behaviour->CurrentType());
  });
}

void SoftTutorialController::OnLevelLoadingStart() {
  // Without this, requests from a lost attempt would carry over and be marked as shown by a win in
  // another level.
  _dataController.Clear();
  // FirstRun being true means the first load has already been handled, not that it is happening
  // now.
  if (!_stateStorage.FirstRun()) _dataController.SetShowedLevel(_mainStoryLevelNameProvider.GetLevelNumber());
}

// A repeated win changes nothing, because SetSoftTutorial ignores a value that is already stored.
void SoftTutorialController::OnWin() {
  for (const ISoftTutorialInfo* info : _dataController.GetTutorialsInfo())
    _stateStorage.SetSoftTutorial(info->LocCaption(), true);
}

// ---- wiring ----

void BindCoreSoftTutorialStateStorage(engine::di::Scope& scope) {
  scope.Bind<CoreSoftTutorialStateStorage>().As<ISoftTutorialStateStorage, storage::IDataStorage>();
}

void CoreSoftTutorialInstaller(engine::di::Scope& scope, const std::string& databasePath) {
  auto database = LoadSoftTutorialDatabase(databasePath);
  if (!database) throw std::runtime_error("CoreSoftTutorialInstaller: " + database.Error().Text());
  // The data controller and the lookup both take this one instance by reference. Moving the
  // database leaves the shared assets where they are.
  scope.BindInstance(std::make_unique<SoftTutorialDatabaseAsset>(std::move(*database)));
  scope.Bind<SoftTutorialController>().As<ISoftTutorialController, ILevelLoadingStart, engine::IDisposable>();
  scope.Bind<SoftTutorialDataController>().As<ISoftTutorialDataController>();
  scope.Bind<SoftTutorialDatabase>().As<ISoftTutorialDatabase>();
}

}  // namespace board
