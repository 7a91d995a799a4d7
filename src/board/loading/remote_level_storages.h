#pragma once
// The saved records of the remote level download: the digests of usable downloaded
// level texts ("RemoteLevelsStorage"), the level variants with this player's choice
// ("RemoteABXLevelsStorage") and the archives already unpacked ("ArchiveKeysStorage").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/loading/remote_levels.h"
#include "storage/data_storage.h"

namespace board {

struct RemoteLevelHashData {
  std::string Key;   // level name (a story level or a variant)
  std::string Hash;  // 32 lowercase hexadecimal digits
  bool operator==(const RemoteLevelHashData&) const = default;
};

struct RemoteLevelHashesData {
  std::vector<RemoteLevelHashData> Hashes;
  bool operator==(const RemoteLevelHashesData&) const = default;
};

bool ReadRecord(const std::string& text, RemoteLevelHashesData& out);
std::string WriteRecord(const RemoteLevelHashesData& record);

struct RemoteABXLevelData {
  std::string Level;        // the base story level name
  std::string ActiveLevel;  // the chosen variant; empty until chosen (written as null)
  std::vector<std::string> ABXLevels;
  std::string ArchiveKey;  // the archive that brought the variants, without ".zip"
  bool operator==(const RemoteABXLevelData&) const = default;
};

struct RemoteABXLevelsData {
  std::vector<RemoteABXLevelData> Levels;
  std::int32_t CountLineLevel = 0;
  std::int32_t LineLevel = -1;
  bool operator==(const RemoteABXLevelsData&) const = default;
};

bool ReadRecord(const std::string& text, RemoteABXLevelsData& out);
std::string WriteRecord(const RemoteABXLevelsData& record);

struct ArchiveKeysData {
  std::vector<std::string> ArchiveKeys;  // file names, with ".zip"
  bool operator==(const ArchiveKeysData&) const = default;
};

bool ReadRecord(const std::string& text, ArchiveKeysData& out);
std::string WriteRecord(const ArchiveKeysData& record);

class RemoteLevelsHashStorage : public storage::DataStorage<RemoteLevelHashesData>, public IRemoteLevelsHashStorage {
 public:
  static constexpr const char* StorageKey = "RemoteLevelsStorage";
  RemoteLevelsHashStorage() : DataStorage(StorageKey) {}

  std::optional<std::string> ReadHash(const std::string& levelName) const override;
  void WriteHash(const std::string& levelName, const std::string& hash) override;
  std::set<std::string> AllLevelName() const override;
  void RemoveLevels(const std::set<std::string>& levels) override;

 protected:
  // A loaded record becomes the record; of several entries of one name the last is
  // kept, so the saved list and the index never disagree.
  void OnDataSet() override;

 private:
  void Reindex();
  std::unordered_map<std::string, std::size_t> _index;
};

class RemoteABXLevelsStorage : public storage::DataStorage<RemoteABXLevelsData>, public IRemoteABXLevelsStorage {
 public:
  static constexpr const char* StorageKey = "RemoteABXLevelsStorage";
  RemoteABXLevelsStorage() : DataStorage(StorageKey) {}

  std::optional<std::vector<std::string>> GetABXLevels(const std::string& levelName) const override;
  std::optional<std::string> GetABXActiveLevel(const std::string& levelName) const override;
  // Does nothing for a level the storage does not hold.
  void SetABXActiveLevel(const std::string& levelName, const std::string& activelevelName) override;
  std::int32_t CountLineLevel() const override { return _data.CountLineLevel; }
  void SetCountLineLevel(std::int32_t value) override;
  std::int32_t OneLineLevel() const override { return _data.LineLevel; }
  void SetOneLineLevel(std::int32_t value) override;
  void UpdateABXLevel(const std::string& level, const std::vector<std::string>& abxLevels,
                      const std::string& archiveKey) override;
  std::string GetABXArchiveKey(const std::string& levelName) const override;
  std::set<std::string> AllActiveLevel() const override;

 protected:
  // A loaded record becomes the record; of several entries of one level the last is
  // kept. The run's variant lists come back with the next remote level launch.
  void OnDataSet() override;

 private:
  void Reindex();
  const RemoteABXLevelData* Find(const std::string& level) const;
  std::unordered_map<std::string, std::size_t> _index;
};

class IArchiveKeysStorage {
 public:
  virtual ~IArchiveKeysStorage() = default;
  virtual bool IsDownloadedArchive(const std::string& archiveName) const = 0;
  // Appends a name not yet listed and saves; a listed name changes nothing.
  virtual void AddArchiveName(const std::string& archiveName) = 0;
};

class ArchiveKeysStorage : public storage::DataStorage<ArchiveKeysData>, public IArchiveKeysStorage {
 public:
  static constexpr const char* StorageKey = "ArchiveKeysStorage";
  ArchiveKeysStorage() : DataStorage(StorageKey) {}

  bool IsDownloadedArchive(const std::string& archiveName) const override;
  void AddArchiveName(const std::string& archiveName) override;
};

}  // namespace board
