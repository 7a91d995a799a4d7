// The jelly, jam and ticket installers in the real story level scene, played through the
// headless player: the level scene's template is copied with their names added (where it
// does not list them yet), over the game's own content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "composition/play_level.h"

namespace composition {
namespace {

namespace fs = std::filesystem;

// A content folder of links to the game's own, but for the story scene's template.
class LayerContent {
 public:
  LayerContent() : _root(fs::temp_directory_path() / ("diner-layers-" + std::to_string(::getpid()))) {
    const fs::path content(DINER_CONTENT_DIR);
    fs::create_directories(_root / "templates" / "scenes");
    for (const auto& entry : fs::directory_iterator(content))
      if (entry.path().filename() != "templates")
        fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "templates"))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), _root / "templates" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "templates" / "scenes")) {
      const fs::path to = _root / "templates" / "scenes" / entry.path().filename();
      if (entry.path().filename() != "core_story.json") {
        fs::create_symlink(entry.path(), to);
        continue;
      }
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      std::string scene = text.str();
      // The names go at the end of the installer list, unless it has them already.
      const std::string key = "\"installers\": \"";
      const std::size_t begin = scene.find(key) + key.size();
      const std::size_t close = scene.find('"', begin);
      std::string list = scene.substr(begin, close - begin);
      for (const std::string name : {"CoreJellyInstaller", "CoreBlockJamInstaller", "CoreTicketInstaller"})
        if ((", " + list + ",").find(", " + name + ",") == std::string::npos) list += ", " + name;
      scene.replace(begin, close - begin, list);
      std::ofstream(to) << scene;
    }
  }
  ~LayerContent() { fs::remove_all(_root); }
  std::string Dir() const { return _root.string(); }

 private:
  fs::path _root;
};

int Count(const std::string& text, const std::string& token) {
  std::istringstream in(text);
  int n = 0;
  for (std::string t; in >> t;) n += t == token ? 1 : 0;
  return n;
}

TEST(LayersInTheLevelScene, JamGrowsOnceForEveryCountedMoveThatClearsNone) {
  LayerContent content;
  PlayLevelOptions options;
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/QZ_23.json";
  options.headless = true;
  options.printBoard = true;
  options.contentDir = content.Dir();
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  // Matches in the upper rows, far from the jam in the lower corners.
  auto actions = ParsePlayActions("3,5,up;4,4,right;2,6,up");
  ASSERT_TRUE(actions);
  options.actions = *actions;
  std::ostringstream out, err;
  ASSERT_EQ(RunPlayLevel(options, out, err), 0) << err.str();
  const std::string board = out.str();
  const auto counted = board.find("counted moves ");
  ASSERT_NE(counted, std::string::npos) << board;
  const int moves = std::stoi(board.substr(counted + 14));
  EXPECT_GE(moves, 2) << board;
  EXPECT_EQ(Count(board.substr(0, board.find("moves left")), "Jam"), 6 + moves) << board;
}

}  // namespace
}  // namespace composition
