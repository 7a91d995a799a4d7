// A level with a goal played to its end on the real level scene: the move that clears
// the last red chips wins, a move that leaves them open with no move left loses. The
// story scene's template is taken as it is, with the goals' installer added when it
// does not list it yet.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/scene_context.h"
#include "board/goals/level_goal_model.h"
#include "board/goals/victory_controller.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "engine/di/container.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The content folder seen through links, with the story scene's template made to list
// the goals' installer.
fs::path ContentWithGoals(const fs::path& root) {
  const fs::path content = DINER_CONTENT_DIR;
  fs::create_directories(root / "templates" / "scenes");
  for (const auto& entry : fs::directory_iterator(content))
    if (entry.path().filename() != "templates")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(content / "templates"))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), root / "templates" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(content / "templates" / "scenes")) {
    if (entry.path().filename() != "core_story.json") {
      fs::create_symlink(entry.path(), root / "templates" / "scenes" / entry.path().filename());
      continue;
    }
    std::ifstream in(entry.path());
    json scene = json::parse(in);
    for (auto& component : scene["components"]) {
      if (component.value("type", "") != "SceneContext") continue;
      std::string installers = component["installers"];
      if (installers.find("CoreGoalInstaller") == std::string::npos) installers += ", CoreGoalInstaller";
      component["installers"] = installers;
    }
    std::ofstream(root / "templates" / "scenes" / "core_story.json") << scene.dump(2);
  }
  return root;
}

json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }

// Rows from the top; refills are donuts, which never match.
json Level(const std::vector<std::string>& rows, int redGoal, int moves) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.front().size());
  const std::map<char, int> colours = {{'B', 0}, {'G', 2}, {'R', 5}, {'Y', 6}};
  json frame = json::array(), chips = json::array(), spawners = json::array();
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < width; ++x) {
      const int y = height - 1 - r;
      frame.push_back(Cell(x, y));
      chips.push_back({{"Position", Cell(x, y)}, {"Color", colours.at(rows[r][x])}, {"IsRandomColor", false}});
      if (r == 0) spawners.push_back({{"Position", Cell(x, y)}, {"GeneratorID", 0}, {"gravitationUP", false}});
    }
  }
  json donut = {{"ModifierData", nullptr}, {"BlockType", 4},      {"ChipType", -1},  {"BombType", -1}, {"Health", 1},
                {"RandomWeight", 10},      {"RequiredAmount", 0}, {"CountInGame", 0}};
  return {{"Goals", json::array({{{"Type", 5}, {"Amount", redGoal}}})},
          {"Spawners", spawners},
          {"Generators", json::array({{{"Blocks", json::array({donut})}, {"ModifierMaxDatas", nullptr}}})},
          {"Moves", moves},
          {"Width", width},
          {"Height", height},
          {"LevelCoffee", -1},
          {"LevelSeed", 3},
          {"Difficulty", 0},
          {"Frame", frame},
          {"Chips", chips},
          {"ChipFillColors", json::array({0, 2, 5, 6})}};
}

struct OutcomeCase {
  const char* name;
  int redGoal;
  int moves;
  board::EGameState state;
  int redLeft;
};

TEST(GoalOutcome, AMoveDecidesTheLevelOnTheRealScene) {
  const fs::path root = fs::temp_directory_path() / ("diner-goal-outcome-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path content = ContentWithGoals(root / "content");
  // Moving (2,1) down lines up three red chips in the second row.
  const std::vector<std::string> rows = {"BGBG", "GBGB", "RRBG", "BGRB"};
  for (const OutcomeCase& c : {OutcomeCase{"the last red chips win", 3, 2, board::EGameState::WON, 0},
                               OutcomeCase{"no move left loses", 5, 1, board::EGameState::LOST, 2},
                               OutcomeCase{"moves left decide nothing", 5, 2, board::EGameState::UNKNOWN, 2}}) {
    SCOPED_TRACE(c.name);
    const fs::path level = root / "level.json";
    std::ofstream(level) << Level(rows, c.redGoal, c.moves).dump();
    PlayLevelOptions options;
    options.levelFile = level.string();
    options.headless = true;
    options.contentDir = content.string();
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    std::string error;
    auto session = PlaySession::Start(options, error);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    ASSERT_TRUE(session->Play({{2, 1}, PlayAction::Kind::Swipe, {0, -1}})) << session->Error();
    // A decided level waits for its end's windows, which this scene does not have: ten
    // seconds of game time see the move, the icons and the refill through.
    session->Advance(600);
    engine::di::Scope* scope = session->GetGame().CurrentScene()->Scope();
    auto* victory = scope->TryResolve<board::IVictoryController>();
    auto* goals = scope->TryResolve<board::ILevelGoalModel>();
    ASSERT_TRUE(victory && goals);
    EXPECT_EQ(goals->UsedMoves(), 1);
    EXPECT_EQ(goals->GetGoalAmountLeft(board::EGoalType::ChipRed), c.redLeft);
    EXPECT_EQ(victory->State(), c.state);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace composition
