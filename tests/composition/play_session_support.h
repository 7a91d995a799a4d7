#pragma once
// A story level played headless through the headless player, seeded, from a content folder
// (the game's own unless a test's SceneContent), settled before the test's first look. The
// game's own is played without the first levels' scripted tutorials, which hold the board
// for the moves they teach: these tests are about the board.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "fakes/game_view.h"

namespace composition::testing {

// The game's content without the scripted tutorials' begin step.
inline const std::string& ContentWithoutHardTutorials() {
  static const SceneContent content("no-hard-tutorials", {}, {"CoreHardTutorialLauncherInstaller"});
  static const std::string dir = content.Dir();
  return dir;
}

// Without a seed the player's own default; without a data folder a scratch one.
inline std::unique_ptr<PlaySession> StartSettled(const std::string& levelFile, std::optional<int> seed = std::nullopt,
                                                 const std::string& contentDir = DINER_CONTENT_DIR,
                                                 const std::string& dataDir = {}) {
  PlayLevelOptions options;
  options.dataDir = dataDir;
  options.clock = fakes::GameClockStart();
  options.levelFile = levelFile;
  options.seed = seed;
  options.headless = true;
  options.contentDir = contentDir == DINER_CONTENT_DIR ? ContentWithoutHardTutorials() : contentDir;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::string error;
  auto session = PlaySession::Start(options, error);
  if (!session) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  if (!session->RunUntilSettled()) {
    ADD_FAILURE() << session->Error();
    return nullptr;
  }
  return session;
}

inline std::string StoryLevel(int number) {
  return std::string(DINER_CONTENT_DIR) + "/levels/QZ_" + std::to_string(number) + ".json";
}

}  // namespace composition::testing
