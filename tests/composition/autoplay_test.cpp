// The bot that plays the board's best move: built-in levels end won or lost within the
// bound, never stuck; it wins a level that one move wins; and seeds played one after
// another in one process end as each seed alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "composition/play_level.h"
#include "fakes/game_view.h"

namespace composition {
namespace {

PlayLevelOptions AutoplayOptions(const std::string& file, int seed) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = file;
  options.seed = seed;
  options.headless = true;
  options.autoplay = true;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  return options;
}

// The first 42 story levels, then the first level of each later mechanic and the last
// one: scripts/level-report.sh plays the whole story over many seeds, outside the suite.
std::vector<std::string> BuiltInLevels() {
  const std::set<std::string> later = {"QZ_43", "QZ_46", "QZ_49", "QZ_52", "QZ_54",
                                       "QZ_57", "QZ_61", "QZ_63", "QZ_120"};
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DINER_CONTENT_DIR) + "/levels")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    const std::string number = name.substr(name.find('_') + 1);
    if (later.count(name) || (number.size() <= 2 && std::stoi(number) <= 42)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string LastRow(const std::vector<std::string>& rows, const std::string& prefix) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (it->rfind(prefix, 0) == 0) return *it;
  return {};
}

class AutoplayLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(AutoplayLevel, EndsWonOrLostWithinTheBound) {
  const auto options = AutoplayOptions(std::string(DINER_CONTENT_DIR) + "/levels/" + GetParam() + ".json", 1);
  std::string error;
  auto session = PlaySession::Start(options, error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  ASSERT_TRUE(session->Autoplay()) << session->Error();
  EXPECT_TRUE(session->LevelDecided());
  const auto rows = session->PrintBoard();
  const std::string state = LastRow(rows, "state ");
  EXPECT_TRUE(state == "state WON" || state == "state LOST") << state;
  EXPECT_GT(session->Played(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, AutoplayLevel, ::testing::ValuesIn(BuiltInLevels()),
                         [](const auto& info) { return info.param; });

TEST(Autoplay, WinsALevelThatOneMoveWins) {
  const auto options = AutoplayOptions(std::string(DINER_TESTS_DIR) + "/composition/levels/won_in_one_move.json", 3);
  std::string error;
  auto session = PlaySession::Start(options, error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  ASSERT_TRUE(session->Autoplay()) << session->Error();
  EXPECT_EQ(LastRow(session->PrintBoard(), "state "), "state WON");
  EXPECT_EQ(session->Played(), 1u);
}

// Nothing of one seed's game, scratch folder or store reaches the next: the seeds played
// together give, seed by seed, what each gives alone (played here backwards, so no seed
// follows the one it follows together).
TEST(Autoplay, SeedsPlayedInOneProcessEndAsEachAlone) {
  auto options = AutoplayOptions(std::string(DINER_CONTENT_DIR) + "/levels/QZ_10.json", 1);
  options.seed.reset();
  options.seeds = std::pair<int, int>{1, 3};
  std::ostringstream together, err;
  ASSERT_EQ(RunPlayLevel(options, together, err), 0) << err.str();

  std::vector<std::string> alone(3);
  for (int seed = 3; seed >= 1; --seed) {
    std::ostringstream out;
    const int code = RunPlayLevel(AutoplayOptions(options.levelFile, seed), out, err);
    alone[static_cast<std::size_t>(seed - 1)] =
        "seed " + std::to_string(seed) + "\n" + out.str() + "exit " + std::to_string(code) + "\n";
  }
  EXPECT_EQ(together.str(), alone[0] + alone[1] + alone[2]);
  // The seeds draw different games, so a leak could show in the outcome.
  EXPECT_FALSE(alone[0] == alone[1] && alone[1] == alone[2]) << alone[0];
}

}  // namespace
}  // namespace composition
