#pragma once
// What the game keeps of downloaded level files: the hash of each usable download, the
// level variants (A/B/X) per base level with the one chosen for this player, and where
// level files live. The remote level download fills them.
//
// Interfaces only: the variant chooser (board/loading/level_abx.h) reads them, and the
// saved storages behind them live in board/loading/remote_level_storages.h.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace board {

// Plain settings of level loading, filled from the installer's data.
class LevelDataConfigProviderSettings {
 public:
  LevelDataConfigProviderSettings() = default;
  LevelDataConfigProviderSettings(std::string localPath, std::string localPathToZip, std::string remoteStorageUrl,
                                  std::string remoteDirectoryName)
      : _localPath(std::move(localPath)),
        _localPathToZip(std::move(localPathToZip)),
        _remoteStorageUrl(std::move(remoteStorageUrl)),
        _remoteDirectoryName(std::move(remoteDirectoryName)) {}

  // The folder of built-in level texts; the same name under the persistent data folder
  // holds the downloaded ones ("<name>.json").
  const std::string& LocalPath() const { return _localPath; }
  // The folder under the persistent data folder that receives downloaded archives.
  const std::string& ZipPath() const { return _localPathToZip; }
  // The root of the hosted file store (empty: the store's own root from settings).
  const std::string& RemoteStorageUrl() const { return _remoteStorageUrl; }
  // The archives' folder in that store.
  const std::string& RemoteDirectoryName() const { return _remoteDirectoryName; }

 private:
  std::string _localPath;
  std::string _localPathToZip;
  std::string _remoteStorageUrl;
  std::string _remoteDirectoryName;
};

// Saved under "RemoteLevelsStorage": which levels have a usable downloaded text, with
// the MD5 digest configured for it.
//
// The writers have empty bodies here only so that read-only stand-ins in tests of the
// variant chooser need not implement them; the saved storage overrides all of them.
class IRemoteLevelsHashStorage {
 public:
  virtual ~IRemoteLevelsHashStorage() = default;
  // The recorded hash of a downloaded level file; nothing when the level has no entry.
  virtual std::optional<std::string> ReadHash(const std::string& levelName) const = 0;
  // Updates or appends the level's entry, then raises the change (every time).
  virtual void WriteHash(const std::string& /*levelName*/, const std::string& /*hash*/) {}
  // Every level name that has an entry.
  virtual std::set<std::string> AllLevelName() const { return {}; }
  // Drops the entries of the given names, then raises the change once (also when
  // nothing was dropped).
  virtual void RemoveLevels(const std::set<std::string>& /*levels*/) {}
};

// Saved under "RemoteABXLevelsStorage". The writers beyond the chooser's have empty
// bodies for the same reason as above.
class IRemoteABXLevelsStorage {
 public:
  virtual ~IRemoteABXLevelsStorage() = default;
  // A new list of the variant names of the base level; nothing when the level has no
  // entry or its list is empty.
  virtual std::optional<std::vector<std::string>> GetABXLevels(const std::string& levelName) const = 0;
  // The variant chosen for the base level; nothing when there is no entry or none chosen.
  virtual std::optional<std::string> GetABXActiveLevel(const std::string& levelName) const = 0;
  // Stores the choice (the entry exists whenever GetABXLevels gave a list) and saves.
  virtual void SetABXActiveLevel(const std::string& levelName, const std::string& activelevelName) = 0;
  // Parallel variant lines of the remote levels configuration; 0 when none.
  virtual std::int32_t CountLineLevel() const = 0;
  // The player's variant line, drawn once; -1 until drawn. Setting it saves.
  virtual std::int32_t OneLineLevel() const = 0;
  virtual void SetOneLineLevel(std::int32_t value) = 0;

  // Saves only when the value changes.
  virtual void SetCountLineLevel(std::int32_t /*value*/) {}
  // Adds the level's entry, or replaces the variant list and archive of a known level
  // keeping its choice. Raises no change: it is saved with the storage's next change.
  virtual void UpdateABXLevel(const std::string& /*level*/, const std::vector<std::string>& /*abxLevels*/,
                              const std::string& /*archiveKey*/) {}
  // The archive of the first entry whose chosen variant is `levelName`; empty when none.
  virtual std::string GetABXArchiveKey(const std::string& /*levelName*/) const { return {}; }
  // Every non-empty chosen variant.
  virtual std::set<std::string> AllActiveLevel() const { return {}; }
};

}  // namespace board
