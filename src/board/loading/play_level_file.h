#pragma once
// `diner --play-level FILE`: the story level scene plays one level file instead of the
// player's next story level. The file is read once, before the game starts, so a bad
// file stops the start with its problem, and the feature is made with what was read.
// The player's progress is never asked for a level name (and so never changed by
// choosing one).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/feature_installer.h"
#include "engine/core/load_result.h"

namespace board {

struct LevelData;

// The repaired record of a level file on disk, read under the level file cap.
engine::Result<std::shared_ptr<LevelData>> LoadLevelFile(const std::string& path);

// The record the play-level file feature answers with, held in the project scope so a
// host that keeps the game running (the board fuzzer) can load another record into the
// same level scene. The command line reads it once, from the file.
class PlayLevelRecord {
 public:
  PlayLevelRecord(std::string path, std::shared_ptr<LevelData> level)
      : _path(std::move(path)), _level(std::move(level)) {}
  // The file's path, which is also the story level's name while it is played.
  const std::string& Path() const { return _path; }
  // Null keeps the current record: the provider never answers with nothing.
  void Set(std::shared_ptr<LevelData> level) {
    if (level) _level = std::move(level);
  }
  const LevelData& Get() const { return *_level; }

 private:
  std::string _path;
  std::shared_ptr<LevelData> _level;
};

// The level file at `path` as LoadLevelFile reads it, played with `seed` in place of its
// own when given.
engine::Result<std::shared_ptr<PlayLevelRecord>> LoadPlayLevel(const std::string& path,
                                                               std::optional<std::int32_t> seed);

}  // namespace board
