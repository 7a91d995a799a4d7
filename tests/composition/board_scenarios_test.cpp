// Scenario tests of the whole board: a small level drawn as text, actions played through
// the headless player (real input, real views and timings), and the settled board that
// must come out. The cases are in board_scenarios.json beside this file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "fakes/game_view.h"

namespace composition {
namespace {

using nlohmann::json;

// Tokens as the board prints them: B C G O P R Y chips, RktV RktH Bomb BigB Plan
// specials, Rnbw, Box<h>, Dnut, "." an empty cell, "#" no cell.
using composition::testing::Cell;

json BlockList(const std::vector<json>& v) { return v.empty() ? json(nullptr) : json(v); }

// The level file of a grid drawn top row first. Every column's top cell is a spawner of
// donuts: refills are predictable and never match, so the settled board shows the rules.
json LevelOf(const std::vector<std::vector<std::string>>& rows, int seed, int moves) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.front().size());
  std::vector<json> frame, chips, bombs, rainbows, boxes, spawners;
  const std::map<std::string, int> colours = {{"B", 0}, {"C", 1}, {"G", 2}, {"O", 3}, {"P", 4}, {"R", 5}, {"Y", 6}};
  const std::map<std::string, int> specials = {{"RktV", 0}, {"RktH", 1}, {"Bomb", 2}, {"BigB", 3}, {"Plan", 4}};
  std::vector<int> top(width, -1);
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < width; ++x) {
      const std::string& t = rows[r][x];
      const int y = height - 1 - r;
      if (t == "#") continue;
      frame.push_back(Cell(x, y));
      if (top[x] < y) top[x] = y;
      if (auto c = colours.find(t); c != colours.end()) {
        chips.push_back({{"Position", Cell(x, y)}, {"Color", c->second}, {"IsRandomColor", false}});
      } else if (auto s = specials.find(t); s != specials.end()) {
        bombs.push_back({{"Position", Cell(x, y)}, {"Type", s->second}});
      } else if (t == "Rnbw") {
        rainbows.push_back(Cell(x, y));
      } else if (t.rfind("Box", 0) == 0) {
        boxes.push_back({{"Position", Cell(x, y)}, {"Health", std::stoi(t.substr(3))}});
      }
    }
  }
  for (int x = 0; x < width; ++x)
    if (top[x] >= 0) spawners.push_back({{"Position", Cell(x, top[x])}, {"GeneratorID", 0}, {"gravitationUP", false}});
  json donut = {{"ModifierData", nullptr}, {"BlockType", 4},      {"ChipType", -1},  {"BombType", -1}, {"Health", 1},
                {"RandomWeight", 10},      {"RequiredAmount", 0}, {"CountInGame", 0}};
  return {{"Goals", json::array({{{"Type", 5}, {"Amount", 99}}})},
          {"Spawners", spawners},
          {"Generators", json::array({{{"Blocks", json::array({donut})}, {"ModifierMaxDatas", nullptr}}})},
          {"Moves", moves},
          {"Width", width},
          {"Height", height},
          {"LevelCoffee", -1},
          {"LevelSeed", seed},
          {"Difficulty", 0},
          {"Frame", frame},
          {"Chips", BlockList(chips)},
          {"Bombs", BlockList(bombs)},
          {"Rainbows", BlockList(rainbows)},
          {"Boxes", BlockList(boxes)},
          {"ChipFillColors", json::array({0, 2, 5, 6})}};
}

std::vector<std::vector<std::string>> Tokens(const json& rows) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : rows) {
    std::istringstream in(row.get<std::string>());
    auto& line = out.emplace_back();
    for (std::string t; in >> t;) line.push_back(t);
  }
  return out;
}

std::string Join(const std::vector<std::vector<std::string>>& rows) {
  std::string s;
  for (const auto& row : rows) {
    for (const auto& t : row) s += t + " ";
    s += "\n";
  }
  return s;
}

TEST(BoardScenarios, EveryCaseSettlesToItsBoard) {
  std::ifstream file(std::string(DINER_TESTS_DIR) + "/composition/board_scenarios.json");
  ASSERT_TRUE(file) << "board_scenarios.json is missing";
  const json cases = json::parse(file);
  const auto dir = std::filesystem::temp_directory_path() / ("diner-scenarios-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The small boards are about the move engine: most have no move left once played, and
  // the move search would reshuffle them. The hint visuals stay: other features mark
  // blocks with them.
  const testing::SceneContent content("scenarios", {"CoreBlockTipVisualInstaller"},
                                      {"CoreBlockTipInstaller", "NoMovesInstaller"});
  for (const auto& c : cases) {
    const std::string name = c.at("name");
    SCOPED_TRACE(name);
    const auto level = dir / (name + ".json");
    std::ofstream(level) << LevelOf(Tokens(c.at("board")), c.value("seed", 7), c.value("moves", 20)).dump();
    auto actions = ParsePlayActions(c.at("actions").get<std::string>());
    ASSERT_TRUE(actions) << actions.Error().Text();
    PlayLevelOptions options;
    options.clock = fakes::GameClockStart();
    options.levelFile = level.string();
    options.actions = *actions;
    options.printBoard = true;
    options.headless = true;
    options.contentDir = content.Dir();
    options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
    std::ostringstream out, err;
    ASSERT_EQ(RunPlayLevel(options, out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const auto expected = Tokens(c.at("expect"));
    ASSERT_GE(lines.size(), expected.size() + 2) << out.str();
    json printed = json::array();
    for (std::size_t i = 0; i < expected.size(); ++i) printed.push_back(lines[i]);
    EXPECT_EQ(Join(Tokens(printed)), Join(expected)) << out.str();
    EXPECT_EQ(lines[expected.size() + 1], "counted moves " + std::to_string(c.value("counted", 1))) << out.str();
    ASSERT_GE(lines.size(), expected.size() + 4) << out.str();
    if (c.contains("goals")) {
      EXPECT_EQ(lines[expected.size() + 2], "goals " + c.at("goals").get<std::string>());
    }
    EXPECT_EQ(lines[expected.size() + 3], "state " + c.value("state", std::string("UNKNOWN"))) << out.str();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace composition
