#pragma once
// The feature that plays one level file: its record in the project scope, and the level
// scene's probe.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/feature_installer.h"
#include "board/loading/play_level_file.h"
#include "engine/core/load_result.h"

namespace board {

class PlayLevelFileFeatureInstaller : public app::FeatureInstaller {
 public:
  // Without a level the feature binds nothing (the game as the player starts it).
  explicit PlayLevelFileFeatureInstaller(std::shared_ptr<PlayLevelRecord> level = nullptr) : _level(std::move(level)) {}
  // The record in the project scope; the level data provider answers its path with its
  // level, and the story level name is that path.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // The level scene's probe (board/flow/presentation/play_level_probe.h).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;

 private:
  std::shared_ptr<PlayLevelRecord> _level;
};

}  // namespace board
