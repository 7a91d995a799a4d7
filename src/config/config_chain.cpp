/*
 * Answers a request for a configuration by passing it down a chain of layers, each of which looks
 * for its own text of that type. A layer that has one hands it, with the caller's reader, to the
 * shared serializer. Record ends the search with true and NoRecord ends it with false; a Failed
 * text sends the request to the next layer, and at the defaults it gives false. The built-in texts
 * come from a manifest read by ConfigDatabaseAsset::Load. The saved texts are held in memory, so
 * Load() has to run before those on disk can be found, and Save() writes only after a Set().
 */
#include "config/config_chain.h"

#include <exception>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/parsed_files.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"

namespace config {

namespace {

// For messages only: a number without a name is shown as, for example, "EConfigType 999", so a bad
// manifest entry can still be traced.
std::string Name(EConfigType type) {
  const auto name = ConfigTypeName(type);
  return name.empty() ? "EConfigType " + std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

// True for empty or blank text and for a bare null with whitespace around it, such as " null\n".
// "{}" and a quoted "null" count as values and go on to the reader.
bool HoldsNoValue(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return true;
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string_view(text).substr(first, last - first + 1) == "null";
}

// An absent key is an empty list, not an error. The first entry without a readable _configType
// stops the reading with an error that carries its index; entries already appended stay in `out`,
// which the caller then discards.
engine::Result<void> ReadEntries(const nlohmann::json& manifest, const char* key, const std::filesystem::path& folder,
                                 std::vector<ConfigTextAssetData>& out) {
  const auto it = manifest.find(key);
  if (it == manifest.end()) return {};
  if (!it->is_array()) return engine::LoadError::At(key, "not a list");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& entry = (*it)[i];
    auto type = entry.is_object() ? codec::fields::Whole(entry, "_configType")
                                  : engine::Result<std::int32_t>(engine::LoadError::At("_configType", "missing"));
    if (!type) return std::move(type.Error()).Under(codec::Indexed(key, i));
    ConfigTextAssetData data;
    data._configType = static_cast<EConfigType>(*type);
    // A missing, non-string or empty asset name leaves the entry without text and logs nothing;
    // only a named file that cannot be read is logged.
    const auto asset = entry.find("_configAsset");
    if (asset != entry.end() && asset->is_string() && !asset->get<std::string>().empty()) {
      const auto path = (folder / asset->get<std::string>()).string();
      // The shipped texts are the same for every game of a process.
      data._configAsset = engine::KeptText(path, [](const std::string& file) { return engine::Files::ReadText(file); });
      data._configAssetPath = path;
      if (!data._configAsset)
        engine::Log::Error("ConfigDatabaseAsset: text asset '" + path + "' of " + Name(data._configType) +
                           " cannot be read");
    }
    // Entries without text are kept too. The override layer skips them, while in the default layer
    // such an entry still decides its type and answers false.
    out.push_back(std::move(data));
  }
  return {};
}

// A text's file as the messages name it; nothing for a text made in code.
std::string Quoted(const std::string& path) { return path.empty() ? std::string() : "'" + path + "'"; }

}  // namespace

engine::Result<ConfigDatabaseAsset> ConfigDatabaseAsset::Load(const std::string& manifestPath) {
  const auto text = engine::ReadTextFile(manifestPath);
  if (!text) return text.Error();
  // Every game of a process reads the same shipped manifest: its parse is shared, read only.
  const auto kept = codec::ParseContentText(*text);
  // This refers into what `kept` holds, so `kept` has to stay alive until both lists are read.
  const auto& manifest = *kept;
  if (!manifest.is_object()) return engine::LoadError{manifestPath, {}, "not a JSON object"};
  const auto folder = std::filesystem::path(manifestPath).parent_path();
  std::vector<ConfigTextAssetData> defaults;
  std::vector<ConfigTextAssetData> overrides;
  // The keys must match the manifest letter for letter: since an absent key reads as an empty
  // list, a changed spelling would drop the whole list without an error. A failure in either list
  // fails the whole load.
  for (auto [key, list] : {std::pair{"_defaultConfigs", &defaults}, std::pair{"_ovveridenConfigs", &overrides}})
    if (auto read = ReadEntries(manifest, key, folder, *list); !read) return read.Error().InFile(manifestPath);
  return ConfigDatabaseAsset(std::move(defaults), std::move(overrides));
}

EDeserializeResult VellumConfigSerializer::TryDeserialize(EConfigType type, const std::string& source,
                                                          const ConfigTextReader& reader, std::string_view origin) {
  // Checked before the reader runs, so blank and null texts are a quiet NoRecord rather than a
  // logged failure.
  if (HoldsNoValue(source)) return EDeserializeResult::NoRecord;
  const std::string what = "VellumConfigSerializer: the " + Name(type) + " text" +
                           (origin.empty() ? std::string() : " of " + std::string(origin));
  try {
    // Named so that it lives through the reader call; a temporary would be gone at the end of this
    // statement.
    const ReadingConfigScope reading(origin);
    const ConfigReadAnswer answer = reader(source);
    if (answer) return EDeserializeResult::Record;
    if (answer.error)
      engine::Log::Exception(what + " cannot be read: " + codec::ConfigText(*answer.error));
    else
      engine::Log::Exception(what + " cannot be read as its record");
  } catch (const std::exception& exception) {
    engine::Log::Exception(what + " cannot be read: " + exception.what());
  } catch (...) {
    // Whatever the reader throws ends here and becomes Failed, which lets the calling layer try
    // the next text instead of losing the request.
    engine::Log::Exception(what + " cannot be read: unknown exception");
  }
  return EDeserializeResult::Failed;
}

JsonSaveLoadConfigManager::JsonSaveLoadConfigManager(const std::string& persistentDataPath)
    : _folderPath(persistentDataPath + "/Json"), _filePath(persistentDataPath + "/" + _configFileName) {}

void JsonSaveLoadConfigManager::Load() {
  if (!engine::Files::Exists(_filePath)) return;
  const auto text = engine::Files::ReadText(_filePath);
  // With exceptions off, malformed JSON gives a discarded value, which is no object, just like the
  // null value used when the file cannot be read. Both fail the test below.
  const auto document = text ? nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false) : nlohmann::json();
  bool readable = document.is_object();
  if (readable) {
    // One value that is not a text rejects the whole table. This check also protects get_ref
    // below, which throws on a value of another type.
    for (const auto& value : document)
      if (!value.is_string()) readable = false;
  }
  // A file that is no table of texts counts as no saved copy, as if it were absent.
  if (readable) {
    for (auto it = document.begin(); it != document.end(); ++it) {
      const auto& content = it.value().get_ref<const std::string&>();
      // Entries with an empty name or text are left out, so HasKey answers false for them. The
      // rest are merged over what the cache already holds.
      if (!it.key().empty() && !content.empty()) _cachedContentDict[it.key()] = content;
    }
  }
  _isDirty = false;
}

void JsonSaveLoadConfigManager::Set(const std::string& key, const std::string& content) {
  _cachedContentDict[key] = content;
  _isDirty = true;
}

void JsonSaveLoadConfigManager::Save() {
  if (!_isDirty) return;
  // Lowered before the write is tried, so after a failed write Save does nothing more until the
  // next Set.
  _isDirty = false;
  const nlohmann::json document(_cachedContentDict);
  // Fetched texts may hold invalid UTF-8, on which dump would throw by default; `replace` writes
  // the replacement character instead.
  const auto text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!engine::Files::Exists(_folderPath) && !engine::Files::CreateDirectories(_folderPath)) {
    engine::Log::Error("JsonSaveLoadConfigManager: folder '" + _folderPath + "' cannot be created");
    return;
  }
  if (!engine::Files::WriteText(_filePath, text))
    engine::Log::Error("JsonSaveLoadConfigManager: '" + _filePath + "' cannot be written");
}

// Empties the memory only. As the dirty flag is lowered too, a Save straight after this leaves the
// file as it is.
void JsonSaveLoadConfigManager::Clear() {
  _cachedContentDict.clear();
  _isDirty = false;
}

// An absent key and a stored empty text look the same here; HasKey tells them apart.
std::string JsonSaveLoadConfigManager::Get(const std::string& key) const {
  const auto it = _cachedContentDict.find(key);
  return it == _cachedContentDict.end() ? std::string() : it->second;
}

bool JsonSaveLoadConfigManager::HasKey(const std::string& key) const { return _cachedContentDict.count(key) != 0; }

// Copies the override texts once, so the asset is not needed by this layer afterwards. Entries
// without a type name or text are skipped, and of two entries for one type the first wins, because
// emplace does not replace.
OverridedConfigDatabase::OverridedConfigDatabase(std::unique_ptr<IConfigDatabase> configDatabase,
                                                 const IConfigDatabaseAsset& asset,
                                                 IConfigDatabaseTextSerializer& serializer)
    : _configDatabase(std::move(configDatabase)), _configSerializer(serializer) {
  for (const auto& entry : asset.OverriddenConfigs()) {
    const auto name = ConfigTypeName(entry.ConfigType());
    if (name.empty() || !entry.ConfigAsset()) continue;
    _overrideConfigs.emplace(std::string(name), OverrideText{*entry.ConfigAsset(), entry._configAssetPath});
  }
}

bool OverridedConfigDatabase::TryGetConfig(EConfigType configType, const ConfigTextReader& reader) {
  // A type without a name looks up the empty key, which the constructor never stores, so it goes
  // straight to the next layer.
  const auto it = _overrideConfigs.find(std::string(ConfigTypeName(configType)));
  if (it != _overrideConfigs.end()) {
    const auto result = _configSerializer.TryDeserialize(configType, it->second.text, reader, Quoted(it->second.path));
    if (result != EDeserializeResult::Failed) return result == EDeserializeResult::Record;
  }
  return _configDatabase->TryGetConfig(configType, reader);
}

bool RemoteConfigDatabase::TryGetConfig(EConfigType configType, const ConfigTextReader& reader) {
  // Asked anew on each request, so a fetch result taken over later is seen by the next read
  // without rebuilding the chain.
  const auto& configs = _remoteConfigFetchController.Configs();
  const auto it = configs.find(std::string(ConfigTypeName(configType)));
  // A "null" on the service answers "no record" for this type: only an unreadable text
  // falls through to the layers below.
  if (it != configs.end() && !it->second.empty()) {
    const auto result = _configSerializer.TryDeserialize(configType, it->second, reader, "this run's fetch");
    if (result != EDeserializeResult::Failed) return result == EDeserializeResult::Record;
  }
  return _configDatabase->TryGetConfig(configType, reader);
}

bool LocalConfigDatabase::TryGetConfig(EConfigType configType, const ConfigTextReader& reader) {
  const std::string key(ConfigTypeName(configType));
  // The order matters: IsConfigsFetched(key) raises OnInitOrderConflict when the fetch is not
  // finished, and testing HasKey first would silence it for types without a saved text. Until the
  // fetch is finished, saved texts are passed over and the defaults answer. Requests answered by
  // an outer layer never get here and raise nothing.
  if (_remoteConfigDatabase.IsConfigsFetched(key) && _saveLoadConfigManager.HasKey(key)) {
    const auto result = _configDatabaseTextSerializer.TryDeserialize(configType, _saveLoadConfigManager.Get(key),
                                                                     reader, "the saved fetch");
    if (result != EDeserializeResult::Failed) return result == EDeserializeResult::Record;
  }
  return _configDatabase->TryGetConfig(configType, reader);
}

// The end of the chain. The first entry of the type decides, even when it has no text and a later
// duplicate does; NoRecord and Failed both become false, as no layer is left to ask.
bool DefaultAssetConfigDatabase::TryGetConfig(EConfigType configType, const ConfigTextReader& reader) {
  for (const auto& entry : _configDatabaseAsset.DefaultConfigs()) {
    if (entry.ConfigType() != configType) continue;
    const auto* text = entry.ConfigAsset();
    if (!text || text->empty()) return false;
    return _configDatabaseTextSerializer.TryDeserialize(configType, *text, reader, Quoted(entry._configAssetPath)) ==
           EDeserializeResult::Record;
  }
  return false;
}

bool OldLocalConfigDatabase::TryGetConfig(EConfigType configType, const ConfigTextReader& reader) {
  for (const auto* list : {&_configDatabaseAsset.OverriddenConfigs(), &_configDatabaseAsset.DefaultConfigs()}) {
    for (const auto& entry : *list) {
      if (entry.ConfigType() != configType) continue;
      const auto* text = entry.ConfigAsset();
      // Leaves only the inner loop: an override without text gives way to the default list. An
      // override that has text is final, and unlike in the layered chain, a failed read does not
      // fall back to the default.
      if (!text) break;
      return _serializer.TryDeserialize(configType, *text, reader, Quoted(entry._configAssetPath)) ==
             EDeserializeResult::Record;
    }
  }
  return false;
}

void PrefsSaveLoadConfigManager::Set(const std::string& key, const std::string& content) {
  _store.SetString(key, content);
}

std::string PrefsSaveLoadConfigManager::Get(const std::string& key) const { return _store.GetString(key); }

bool PrefsSaveLoadConfigManager::HasKey(const std::string& key) const { return _store.HasKey(key); }

// Built from the inside out, as each layer takes ownership of the next; the returned object
// therefore owns all four. The asset, serializer, fetch controllers and saved copy are held by
// reference and must outlive it, while the builder itself need not.
std::unique_ptr<OverridedConfigDatabase> ConfigDatabaseChainBuilder::Create() const {
  auto defaults = std::make_unique<DefaultAssetConfigDatabase>(_asset, _serializer);
  auto saved = std::make_unique<LocalConfigDatabase>(std::move(defaults), _remoteConfigDatabase, _saveLoadConfigManager,
                                                     _serializer);
  auto remote = std::make_unique<RemoteConfigDatabase>(std::move(saved), _remoteConfigFetchController, _serializer);
  return std::make_unique<OverridedConfigDatabase>(std::move(remote), _asset, _serializer);
}

}  // namespace config
