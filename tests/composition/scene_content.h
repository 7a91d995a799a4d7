#pragma once
// A scratch copy of the game's content whose story-scene template leaves out some
// installers: a test of one area plays the real scene without another area's rules.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace composition::testing {

inline std::filesystem::path ContentWithoutSceneInstallers(const std::vector<std::string>& names,
                                                           const std::string& tag) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_" + tag + "_content_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(DINER_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  const auto file = dir / "templates/scenes/core_story.json";
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  std::string scene = text.str();
  for (const std::string& name : names) {
    const auto at = scene.find(", " + name);
    EXPECT_NE(at, std::string::npos) << name << " is not in the story scene";
    if (at != std::string::npos) scene.erase(at, name.size() + 2);
  }
  std::ofstream(file) << scene;
  return dir;
}

}  // namespace composition::testing
