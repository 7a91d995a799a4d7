// The jelly, jam and ticket installers in the real story level scene, played through the
// headless player: the level scene's template is copied with their names added (where it
// does not list them yet), over the game's own content.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "fakes/game_view.h"

namespace composition {
namespace {

int Count(const std::string& text, const std::string& token) {
  std::istringstream in(text);
  int n = 0;
  for (std::string t; in >> t;) n += t == token ? 1 : 0;
  return n;
}

TEST(LayersInTheLevelScene, JamGrowsOnceForEveryCountedMoveThatClearsNone) {
  const testing::SceneContent content("layers", {"CoreJellyInstaller", "CoreBlockJamInstaller", "CoreTicketInstaller"});
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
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
