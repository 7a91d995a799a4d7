// A level with a goal played to its end on the real level scene: the move that clears
// the last red chips wins and the end runs to the level-reward window; a move that
// leaves them open with no move left loses and the offer of moves opens.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/scene_context.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "engine/di/container.h"
#include "fakes/game_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using composition::testing::Cell;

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
  ui::EWindowType window;
};

TEST(GoalOutcome, AMoveDecidesTheLevelOnTheRealScene) {
  const fs::path root = fs::temp_directory_path() / ("diner-goal-outcome-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  // Moving (2,1) down lines up three red chips in the second row.
  const std::vector<std::string> rows = {"BGBG", "GBGB", "RRBG", "BGRB"};
  for (const OutcomeCase& c :
       {OutcomeCase{"the last red chips win", 3, 2, board::EGameState::WON, 0, ui::EWindowType::LevelReward},
        OutcomeCase{"no move left loses", 5, 1, board::EGameState::LOST, 2, ui::EWindowType::BuyMoves},
        OutcomeCase{"moves left decide nothing", 5, 2, board::EGameState::UNKNOWN, 2, ui::EWindowType::MainWindow}}) {
    SCOPED_TRACE(c.name);
    const fs::path level = root / "level.json";
    std::ofstream(level) << Level(rows, c.redGoal, c.moves).dump();
    PlayLevelOptions options;
    options.clock = fakes::GameClockStart();
    options.levelFile = level.string();
    options.headless = true;
    options.contentDir = DINER_CONTENT_DIR;
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    std::string error;
    auto session = PlaySession::Start(options, error);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    ASSERT_TRUE(session->Play({{2, 1}, PlayAction::Kind::Swipe, {0, -1}})) << session->Error();
    // A decided level settles once its end's window shows.
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    engine::di::Scope* scope = session->GetGame().CurrentScene()->Scope();
    auto* victory = scope->TryResolve<board::IVictoryController>();
    auto* goals = scope->TryResolve<board::ILevelGoalModel>();
    auto* windows = scope->TryResolve<ui::IUiController>();
    ASSERT_TRUE(victory && goals && windows);
    // A win spends its leftover moves as rockets; the goals then count its coins.
    EXPECT_EQ(goals->UsedMoves(), c.state == board::EGameState::WON ? c.moves : 1);
    EXPECT_EQ(goals->GetGoalAmountLeft(board::EGoalType::ChipRed), c.redLeft);
    EXPECT_EQ(victory->State(), c.state);
    EXPECT_EQ(windows->Current(), c.window);
    EXPECT_EQ(session->LevelDecided(), c.state != board::EGameState::UNKNOWN);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace composition
