/*
 * Turns three kinds of saved records into JSON text and back, and answers lookups and edits on the
 * loaded data. A ReadRecord overload parses text into a record. For level hashes and level
 * variants, OnDataSet then drops repeated names and builds _index, which maps a name to its
 * position in the data list. Lookups by name go through that map, so code that moves or removes
 * list entries has to rebuild it before the next lookup. Archive keys have no map and are searched
 * in list order.
 */
#include "board/flow/remote_level_storages.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "storage/record_json.h"
#include "storage/record_json_extra.h"

namespace board {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;

namespace {

// A list of texts; null reads as an empty list, a null entry as the empty text.
bool ReadStringList(const json& object, const char* key, std::vector<std::string>& out) {
  return rj::ReadValueListMember(object, key, out, [](const json& entry, std::string& text) {
    if (entry.is_null()) return true;
    return rj::ReadValue(entry, text);
  });
}

// The objects of a list member; null reads as none.
template <typename TItem, typename FRead>
bool ReadObjectList(const json& object, const char* key, std::vector<TItem>& out, FRead read) {
  return rj::ReadObjectListMember(object, key, out, read);
}

// Lets a variant entry with no chosen level be written as null instead of an empty text.
json TextOrNull(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

}  // namespace

// --- codecs ---

bool ReadRecord(const std::string& text, RemoteLevelHashesData& out) {
  // Parsing fills a local record that is moved into out only after the whole list has been read,
  // so on false the caller's data is unchanged.
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  RemoteLevelHashesData record;
  if (!ReadObjectList(*object, "Hashes", record.Hashes, [](const json& entry, RemoteLevelHashData& item) {
        return extra::ReadStringMember(entry, "Key", item.Key) && extra::ReadStringMember(entry, "Hash", item.Hash);
      }))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const RemoteLevelHashesData& record) {
  json list = json::array();
  for (const auto& item : record.Hashes) list.push_back(json{{"Key", item.Key}, {"Hash", item.Hash}});
  // A brace list made up of pairs that start with a text becomes a JSON object, so this gives
  // {"Hashes":[...]} and not a nested array.
  return json{{"Hashes", std::move(list)}}.dump();
}

bool ReadRecord(const std::string& text, RemoteABXLevelsData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  RemoteABXLevelsData record;
  if (!ReadObjectList(*object, "Levels", record.Levels,
                      [](const json& entry, RemoteABXLevelData& item) {
                        // The members are read in turn and the first failure stops the chain. One
                        // bad entry rejects the whole record, not just that entry.
                        return extra::ReadStringMember(entry, "Level", item.Level) &&
                               extra::ReadStringMember(entry, "ActiveLevel", item.ActiveLevel) &&
                               ReadStringList(entry, "ABXLevels", item.ABXLevels) &&
                               extra::ReadStringMember(entry, "ArchiveKey", item.ArchiveKey);
                      }) ||
      !rj::ReadMember(*object, "CountLineLevel", record.CountLineLevel) ||
      !rj::ReadMember(*object, "LineLevel", record.LineLevel))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const RemoteABXLevelsData& record) {
  json levels = json::array();
  for (const auto& item : record.Levels)
    levels.push_back(json{{"Level", item.Level},
                          {"ActiveLevel", TextOrNull(item.ActiveLevel)},
                          {"ABXLevels", item.ABXLevels},
                          {"ArchiveKey", item.ArchiveKey}});
  // The default json type keeps object members sorted by name, so the text lists CountLineLevel,
  // Levels, LineLevel whatever the order of these assignments.
  json out;
  out["Levels"] = std::move(levels);
  out["CountLineLevel"] = record.CountLineLevel;
  out["LineLevel"] = record.LineLevel;
  return out.dump();
}

bool ReadRecord(const std::string& text, ArchiveKeysData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  ArchiveKeysData record;
  if (!ReadStringList(*object, "ArchiveKeys", record.ArchiveKeys)) return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const ArchiveKeysData& record) { return json{{"ArchiveKeys", record.ArchiveKeys}}.dump(); }

// --- RemoteLevelsHashStorage ---

void RemoteLevelsHashStorage::Reindex() {
  // Clearing first drops names that have left the list. If a name occurred twice, the later
  // position would overwrite the earlier one.
  _index.clear();
  for (std::size_t i = 0; i < _data.Hashes.size(); ++i) _index[_data.Hashes[i].Key] = i;
}

void RemoteLevelsHashStorage::OnDataSet() {
  // Keep the last entry of each name, in list order.
  std::unordered_map<std::string, std::size_t> last;
  // For keys a, b, a this ends with a at 2 and b at 1. The next loop skips position 0 and keeps b,
  // a, which Reindex then maps to 0 and 1. An entry is moved out only after its own key has been
  // compared, and later passes don't read it again.
  for (std::size_t i = 0; i < _data.Hashes.size(); ++i) last[_data.Hashes[i].Key] = i;
  std::vector<RemoteLevelHashData> kept;
  for (std::size_t i = 0; i < _data.Hashes.size(); ++i)
    if (last[_data.Hashes[i].Key] == i) kept.push_back(std::move(_data.Hashes[i]));
  _data.Hashes = std::move(kept);
  Reindex();
}

std::optional<std::string> RemoteLevelsHashStorage::ReadHash(const std::string& levelName) const {
  const auto it = _index.find(levelName);
  if (it == _index.end()) return std::nullopt;
  return _data.Hashes[it->second].Hash;
}

void RemoteLevelsHashStorage::WriteHash(const std::string& levelName, const std::string& hash) {
  if (const auto it = _index.find(levelName); it != _index.end()) {
    _data.Hashes[it->second].Hash = hash;
  } else {
    // The size before push_back is the position the new entry will take, so the index must be set
    // first.
    _index[levelName] = _data.Hashes.size();
    _data.Hashes.push_back({levelName, hash});
  }
  Changed();
}

std::set<std::string> RemoteLevelsHashStorage::AllLevelName() const {
  std::set<std::string> names;
  // The names come from the index, so the result is right only while the index matches the list.
  for (const auto& [name, position] : _index) names.insert(name);
  return names;
}

void RemoteLevelsHashStorage::RemoveLevels(const std::set<std::string>& levels) {
  std::erase_if(_data.Hashes, [&levels](const RemoteLevelHashData& item) { return levels.count(item.Key) > 0; });
  // Erasing shifts the later entries down, so the stored positions must be rebuilt before the next
  // lookup.
  Reindex();
  Changed();
}

// --- RemoteABXLevelsStorage ---

void RemoteABXLevelsStorage::Reindex() {
  _index.clear();
  for (std::size_t i = 0; i < _data.Levels.size(); ++i) _index[_data.Levels[i].Level] = i;
}

// Uses the same rule as the hash list: of entries sharing a base level, the last one stays, and
// the index is built from what remains.
void RemoteABXLevelsStorage::OnDataSet() {
  std::unordered_map<std::string, std::size_t> last;
  for (std::size_t i = 0; i < _data.Levels.size(); ++i) last[_data.Levels[i].Level] = i;
  std::vector<RemoteABXLevelData> kept;
  for (std::size_t i = 0; i < _data.Levels.size(); ++i)
    if (last[_data.Levels[i].Level] == i) kept.push_back(std::move(_data.Levels[i]));
  _data.Levels = std::move(kept);
  Reindex();
}

// The pointer refers into the vector and can dangle once an entry is added or the list is
// replaced, so use it at once and don't store it.
const RemoteABXLevelData* RemoteABXLevelsStorage::Find(const std::string& level) const {
  const auto it = _index.find(level);
  return it == _index.end() ? nullptr : &_data.Levels[it->second];
}

std::optional<std::vector<std::string>> RemoteABXLevelsStorage::GetABXLevels(const std::string& levelName) const {
  const auto* entry = Find(levelName);
  if (!entry || entry->ABXLevels.empty()) return std::nullopt;
  return entry->ABXLevels;
}

std::optional<std::string> RemoteABXLevelsStorage::GetABXActiveLevel(const std::string& levelName) const {
  const auto* entry = Find(levelName);
  if (!entry || entry->ActiveLevel.empty()) return std::nullopt;
  return entry->ActiveLevel;
}

// An unknown base level is ignored without a Changed call. The name is stored as given and isn't
// compared with the entry's variant list.
void RemoteABXLevelsStorage::SetABXActiveLevel(const std::string& levelName, const std::string& activelevelName) {
  const auto it = _index.find(levelName);
  if (it == _index.end()) return;
  _data.Levels[it->second].ActiveLevel = activelevelName;
  Changed();
}

void RemoteABXLevelsStorage::SetCountLineLevel(std::int32_t value) {
  // Setting the value already held returns early, so Changed runs only on a real difference.
  if (_data.CountLineLevel == value) return;
  _data.CountLineLevel = value;
  Changed();
}

void RemoteABXLevelsStorage::SetOneLineLevel(std::int32_t value) {
  _data.LineLevel = value;
  Changed();
}

// For a known base level, only the variant list and archive key are replaced, so the variant
// already chosen stays as it was.
void RemoteABXLevelsStorage::UpdateABXLevel(const std::string& level, const std::vector<std::string>& abxLevels,
                                            const std::string& archiveKey) {
  if (const auto it = _index.find(level); it != _index.end()) {
    auto& entry = _data.Levels[it->second];
    entry.ABXLevels = abxLevels;
    entry.ArchiveKey = archiveKey;
    return;
  }
  _index[level] = _data.Levels.size();
  RemoteABXLevelData entry;
  entry.Level = level;
  entry.ABXLevels = abxLevels;
  entry.ArchiveKey = archiveKey;
  _data.Levels.push_back(std::move(entry));
}

// The argument is a chosen variant's name, not a base level, so the index can't help and the list
// is scanned. With Level "7" and ActiveLevel "7_B", asking for "7_B" gives that entry's key, while
// "7" gives an empty text unless some entry has "7" as its active level. If two entries share an
// active level, the first one wins.
std::string RemoteABXLevelsStorage::GetABXArchiveKey(const std::string& levelName) const {
  for (const auto& entry : _data.Levels)
    if (!entry.ActiveLevel.empty() && entry.ActiveLevel == levelName) return entry.ArchiveKey;
  return {};
}

std::set<std::string> RemoteABXLevelsStorage::AllActiveLevel() const {
  std::set<std::string> names;
  for (const auto& entry : _data.Levels)
    if (!entry.ActiveLevel.empty()) names.insert(entry.ActiveLevel);
  return names;
}

// --- ArchiveKeysStorage ---

bool ArchiveKeysStorage::IsDownloadedArchive(const std::string& archiveName) const {
  return std::find(_data.ArchiveKeys.begin(), _data.ArchiveKeys.end(), archiveName) != _data.ArchiveKeys.end();
}

void ArchiveKeysStorage::AddArchiveName(const std::string& archiveName) {
  // A name already listed returns here, so adding it again neither repeats it nor calls Changed.
  if (IsDownloadedArchive(archiveName)) return;
  _data.ArchiveKeys.push_back(archiveName);
  Changed();
}

}  // namespace board
