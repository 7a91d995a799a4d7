#pragma once
// A story level played headless through the headless player, seeded, from a content folder
// (the game's own unless a test's SceneContent), settled before the test's first look.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "composition/play_level.h"

namespace composition::testing {

// Without a seed the player's own default.
inline std::unique_ptr<PlaySession> StartSettled(const std::string& levelFile, std::optional<int> seed = std::nullopt,
                                                 const std::string& contentDir = DINER_CONTENT_DIR) {
  PlayLevelOptions options;
  options.levelFile = levelFile;
  options.seed = seed;
  options.headless = true;
  options.contentDir = contentDir;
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
