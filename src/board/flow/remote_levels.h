#pragma once
// What the game keeps of downloaded level files: the hash of each usable download, the
// level variants (A/B/X) per base level with the one chosen for this player, and where
// level files live. The remote level download fills them.

#include <cstdint>
#include <optional>
#include <string>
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
  const std::string& ZipPath() const { return _localPathToZip; }
  const std::string& RemoteStorageUrl() const { return _remoteStorageUrl; }
  const std::string& RemoteDirectoryName() const { return _remoteDirectoryName; }

 private:
  std::string _localPath;
  std::string _localPathToZip;
  std::string _remoteStorageUrl;
  std::string _remoteDirectoryName;
};

// Saved under "RemoteLevelsStorage".
class IRemoteLevelsHashStorage {
 public:
  virtual ~IRemoteLevelsHashStorage() = default;
  // The recorded hash of a downloaded level file; nothing when it was never downloaded.
  virtual std::optional<std::string> ReadHash(const std::string& levelName) const = 0;
};

// Saved under "RemoteABXLevelsStorage".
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
};

}  // namespace board
