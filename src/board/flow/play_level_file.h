#pragma once
// `diner --play-level FILE`: the story level scene plays one level file instead of the
// player's next story level. The file is read once, before the game starts, so a bad
// file stops the start with its problem; the player's progress is never asked for a
// level name (and so never changed by choosing one).

#include <memory>
#include <string>

#include "app/feature_installer.h"
#include "engine/core/load_result.h"

namespace board {

struct LevelData;

// The repaired record of a level file on disk, read under the level file cap.
engine::Result<std::shared_ptr<LevelData>> LoadLevelFile(const std::string& path);

// The record the play-level file feature answers with, held in the project scope so a
// host that keeps the game running (the board fuzzer) can load another record into the
// same level scene. The command line sets it once, from the file.
class PlayLevelRecord {
 public:
  explicit PlayLevelRecord(std::shared_ptr<LevelData> level) : _level(std::move(level)) {}
  // Null keeps the current record: the provider never answers with nothing.
  void Set(std::shared_ptr<LevelData> level) {
    if (level) _level = std::move(level);
  }
  const LevelData& Get() const { return *_level; }

 private:
  std::shared_ptr<LevelData> _level;
};

class PlayLevelFileFeatureInstaller : public app::FeatureInstaller {
 public:
  // With a play-level file: the level data provider answers the file's path with the
  // file's level (PlayLevelRecord), and the story level name is that path.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace board
