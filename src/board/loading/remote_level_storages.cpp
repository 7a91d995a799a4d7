/*
 * Converts three saved records to and from text and keeps two of them searchable by level name.
 * Reading and writing go through codecs built once per record type; a record handed to the hash or
 * variant storage has its duplicates dropped and its index rebuilt. Both storages share one
 * pattern: a vector holds the entries in saved order and _index maps a name to its position there,
 * so code that removes or reorders entries must rebuild the index. Writers change the record first
 * and call Changed() last, except UpdateABXLevel, which leaves that to a later writer.
 */
#include "board/loading/remote_level_storages.h"

#include <algorithm>

#include "engine/core/record_codec.h"

namespace board {

namespace {

// A list of texts; null reads as an empty list, a null entry as the empty text.
auto TextList() { return codec::ListOf<std::string>(codec::TextOrNull{}); }

const codec::Record<RemoteLevelHashesData>& RemoteLevelHashesCodec() {
  using codec::Record;
  // Allocated once and never deleted, so the codec stays usable while other static objects are
  // being destroyed. The entry codec comes first because the list codec below is built from it.
  static const auto& hash = *new auto(Record<RemoteLevelHashData>(codec::Rules::Saved)
                                          .Field("Key", &RemoteLevelHashData::Key, codec::TextOrNull{})
                                          .Field("Hash", &RemoteLevelHashData::Hash, codec::TextOrNull{}));
  static const auto& codec =
      *new auto(Record<RemoteLevelHashesData>(codec::Rules::Saved)
                    .Field("Hashes", &RemoteLevelHashesData::Hashes, codec::ListOf<RemoteLevelHashData>(hash)));
  return codec;
}

const codec::Record<RemoteABXLevelsData>& RemoteABXLevelsCodec() {
  using codec::Record;
  using Level = RemoteABXLevelData;
  static const auto& level =
      *new auto(Record<Level>(codec::Rules::Saved)
                    .Field("Level", &Level::Level, codec::TextOrNull{})
                    .Field("ActiveLevel", &Level::ActiveLevel, codec::TextOrNull{.emptyAsNull = true})
                    .Field("ABXLevels", &Level::ABXLevels, TextList())
                    .Field("ArchiveKey", &Level::ArchiveKey, codec::TextOrNull{}));
  static const auto& codec = *new auto(Record<RemoteABXLevelsData>(codec::Rules::Saved)
                                           .Field("Levels", &RemoteABXLevelsData::Levels, codec::ListOf<Level>(level))
                                           .Field("CountLineLevel", &RemoteABXLevelsData::CountLineLevel)
                                           .Field("LineLevel", &RemoteABXLevelsData::LineLevel));
  return codec;
}

const codec::Record<ArchiveKeysData>& ArchiveKeysCodec() {
  static const auto& codec = *new auto(codec::Record<ArchiveKeysData>(codec::Rules::Saved)
                                           .Field("ArchiveKeys", &ArchiveKeysData::ArchiveKeys, TextList()));
  return codec;
}

}  // namespace

// --- codecs ---

bool ReadRecord(const std::string& text, RemoteLevelHashesData& out) {
  return codec::ReadInto(RemoteLevelHashesCodec(), text, out);
}
std::string WriteRecord(const RemoteLevelHashesData& record) { return RemoteLevelHashesCodec().WriteText(record); }

bool ReadRecord(const std::string& text, RemoteABXLevelsData& out) {
  return codec::ReadInto(RemoteABXLevelsCodec(), text, out);
}
std::string WriteRecord(const RemoteABXLevelsData& record) { return RemoteABXLevelsCodec().WriteText(record); }

bool ReadRecord(const std::string& text, ArchiveKeysData& out) {
  return codec::ReadInto(ArchiveKeysCodec(), text, out);
}
std::string WriteRecord(const ArchiveKeysData& record) { return ArchiveKeysCodec().WriteText(record); }

// --- RemoteLevelsHashStorage ---

void RemoteLevelsHashStorage::Reindex() {
  _index.clear();
  for (std::size_t i = 0; i < _data.Hashes.size(); ++i) _index[_data.Hashes[i].Key] = i;
}

void RemoteLevelsHashStorage::OnDataSet() {
  // Keep the last entry of each name, in list order.
  std::unordered_map<std::string, std::size_t> last;
  // Later positions overwrite earlier ones. For names A, B, A the map ends as A=2, B=1, so the
  // loop below keeps B and the second A, and Reindex then gives B=0, A=1.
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
    // The size before the append is the position the new entry gets, so this must stay ahead of
    // push_back: with two entries stored, the third is indexed at 2.
    _index[levelName] = _data.Hashes.size();
    _data.Hashes.push_back({levelName, hash});
  }
  Changed();
}

// Builds a new set, so a caller may erase from it without touching the records, as the level
// loader does to find stale names.
std::set<std::string> RemoteLevelsHashStorage::AllLevelName() const {
  std::set<std::string> names;
  for (const auto& [name, position] : _index) names.insert(name);
  return names;
}

void RemoteLevelsHashStorage::RemoveLevels(const std::set<std::string>& levels) {
  std::erase_if(_data.Hashes, [&levels](const RemoteLevelHashData& item) { return levels.count(item.Key) > 0; });
  // Entries behind a removed one move forward, so the old positions would point at the wrong level
  // or past the end.
  Reindex();
  Changed();
}

// --- RemoteABXLevelsStorage ---

void RemoteABXLevelsStorage::Reindex() {
  _index.clear();
  for (std::size_t i = 0; i < _data.Levels.size(); ++i) _index[_data.Levels[i].Level] = i;
}

// Same rule as in the hash storage: for levels A, A, B the entry at 0 is dropped together with its
// ActiveLevel, and the second A keeps its own.
void RemoteABXLevelsStorage::OnDataSet() {
  std::unordered_map<std::string, std::size_t> last;
  for (std::size_t i = 0; i < _data.Levels.size(); ++i) last[_data.Levels[i].Level] = i;
  std::vector<RemoteABXLevelData> kept;
  for (std::size_t i = 0; i < _data.Levels.size(); ++i)
    if (last[_data.Levels[i].Level] == i) kept.push_back(std::move(_data.Levels[i]));
  _data.Levels = std::move(kept);
  Reindex();
}

// The pointer aims into _data.Levels and holds only until that vector grows, shrinks or is
// replaced, so the callers here copy what they need before returning.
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
  // An empty text marks that no variant is chosen, so it is reported the same way as an unknown
  // level.
  if (!entry || entry->ActiveLevel.empty()) return std::nullopt;
  return entry->ActiveLevel;
}

void RemoteABXLevelsStorage::SetABXActiveLevel(const std::string& levelName, const std::string& activelevelName) {
  const auto it = _index.find(levelName);
  if (it == _index.end()) return;
  // The name is not checked against ABXLevels, and an empty text clears the choice.
  _data.Levels[it->second].ActiveLevel = activelevelName;
  Changed();
}

void RemoteABXLevelsStorage::SetCountLineLevel(std::int32_t value) {
  if (_data.CountLineLevel == value) return;
  _data.CountLineLevel = value;
  Changed();
}

void RemoteABXLevelsStorage::SetOneLineLevel(std::int32_t value) {
  _data.LineLevel = value;
  Changed();
}

void RemoteABXLevelsStorage::UpdateABXLevel(const std::string& level, const std::vector<std::string>& abxLevels,
                                            const std::string& archiveKey) {
  if (const auto it = _index.find(level); it != _index.end()) {
    // ActiveLevel is left alone even when the new list no longer holds the chosen variant.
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

// Takes a variant name, not a base level, so _index cannot help and the entries are searched in
// list order. If base L1 has chosen L1_b, asking for L1_b gives the archive of L1.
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
  // An exact match, extension included: with "pack.zip" listed, "pack" is not found.
  return std::find(_data.ArchiveKeys.begin(), _data.ArchiveKeys.end(), archiveName) != _data.ArchiveKeys.end();
}

void ArchiveKeysStorage::AddArchiveName(const std::string& archiveName) {
  // Keeps names unique on writing; a loaded list is not reduced, as this storage has no OnDataSet
  // of its own.
  if (IsDownloadedArchive(archiveName)) return;
  _data.ArchiveKeys.push_back(archiveName);
  Changed();
}

}  // namespace board
