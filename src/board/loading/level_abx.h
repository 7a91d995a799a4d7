#pragma once
// Which downloaded variant (A, B, X, ...) of a level this player plays. A variant is
// chosen the first time the player reaches the level and stays theirs for good; with
// parallel variant lines a player sits in one line for every level.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board/loading/remote_levels.h"

namespace board {

class ILevelABXController {
 public:
  virtual ~ILevelABXController() = default;
  // The variant's level name to play instead of the base `level`, or nothing (play the
  // base level). `fistOpen`: the caller opens the level for the first time.
  virtual std::optional<std::string> GetABXLevelName(const std::string& level, bool fistOpen) = 0;
};

class LevelABXController : public ILevelABXController {
 public:
  // A whole number from 0 to maxExclusive - 1 (the general random numbers, never the
  // board's seeded generator).
  using RandomRange = std::function<std::int32_t(std::int32_t maxExclusive)>;
  // Whether a file exists; the downloaded variant files are checked through it.
  using FileExists = std::function<bool(const std::string& path)>;

  // Without the last two: a generator seeded from the device, the real file system
  // under the persistent data folder.
  LevelABXController(board::IRemoteABXLevelsStorage& levels, board::IRemoteLevelsHashStorage& hashes,
                     const board::LevelDataConfigProviderSettings& settings, RandomRange random = {},
                     FileExists fileExists = {});

  std::optional<std::string> GetABXLevelName(const std::string& level, bool fistOpen) override;

 private:
  bool HasHash(const std::string& levelName) const;
  std::string DownloadedPath(const std::string& levelName) const;

  board::IRemoteABXLevelsStorage& _levels;
  board::IRemoteLevelsHashStorage& _hashes;
  const board::LevelDataConfigProviderSettings& _settings;
  RandomRange _random;
  FileExists _fileExists;
};

}  // namespace board
