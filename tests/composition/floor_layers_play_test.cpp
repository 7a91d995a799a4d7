// The floor layers in the real level scene, played through the headless player: a match
// that starts on carpet and honey lays both under its group, the carpet's tiles show, and
// the honey it laid beside a pancakes block eats it after the delay.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/scene_context.h"
#include "board/layers/carpet/presentation/carpet_view.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/level_model.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "engine/di/container.h"
#include "play_session_support.h"

namespace composition {
namespace {

using nlohmann::json;

using composition::testing::Cell;

// Five by four, top row first. Swiping the red at (2, 2) down makes a row of three reds at
// y = 1 whose left end stands on carpet and honey; pancakes wait at (2, 0) under it.
json Level() {
  const std::vector<std::string> rows = {"YGYGY", "GYRYG", "RRBGB", "BGPBY"};
  const std::map<char, int> colours = {{'B', 0}, {'G', 2}, {'R', 5}, {'Y', 6}};
  json frame = json::array(), chips = json::array(), turtles = json::array(), spawners = json::array();
  for (int r = 0; r < 4; ++r)
    for (int x = 0; x < 5; ++x) {
      const int y = 3 - r;
      frame.push_back(Cell(x, y));
      const char c = rows[r][x];
      if (c == 'P')
        turtles.push_back(Cell(x, y));
      else
        chips.push_back({{"Position", Cell(x, y)}, {"Color", colours.at(c)}, {"IsRandomColor", false}});
      if (y == 3) spawners.push_back({{"Position", Cell(x, y)}, {"GeneratorID", 0}, {"gravitationUP", false}});
    }
  // Refills are donuts: they never match, so the board after the move shows the rules.
  json donut = {{"BlockType", 4}, {"ChipType", -1}, {"BombType", -1}, {"Health", 1}, {"RandomWeight", 10}};
  return {{"Goals", json::array({{{"Type", 5}, {"Amount", 99}}})},
          {"Spawners", spawners},
          {"Generators", json::array({{{"Blocks", json::array({donut})}}})},
          {"Moves", 10},
          {"Width", 5},
          {"Height", 4},
          {"LevelSeed", 3},
          {"Frame", frame},
          {"Chips", chips},
          {"Turtles", turtles},
          {"Carpet", json::array({Cell(0, 1)})},
          {"TurtleDough", json::array({Cell(0, 1)})},
          {"ChipFillColors", json::array({0, 2, 5, 6})}};
}

TEST(FloorLayersPlay, AMatchOnCarpetAndHoneyLaysBothAndTheHoneyEatsThePancakesBelow) {
  const testing::SceneContent content("floor-layers", {});
  auto session = testing::StartSettled(content.Write("layers.json", Level().dump()), std::nullopt, content.Dir());
  ASSERT_TRUE(session);
  engine::di::Scope* scope = session->GetGame().CurrentScene()->Scope();
  auto* carpet = scope->TryResolve<board::ICarpetLevelDataModel>();
  auto* honey = scope->TryResolve<board::IHoneyLevelDataModel>();
  auto* level = scope->TryResolve<board::ILevelModel>();
  ASSERT_TRUE(carpet && honey && level);
  ASSERT_EQ(level->GetBlock({2, 0})->CurrentType(), board::EBlockType::PANCAKES);

  ASSERT_TRUE(session->Play({{2, 2}, PlayAction::Kind::Swipe, {0, -1}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  // The pancakes' delay may outlast the settling.
  session->Advance(60);
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();

  for (const board::Vector2Int cell : {board::Vector2Int{1, 1}, board::Vector2Int{2, 1}}) {
    EXPECT_TRUE(carpet->GetCarpet(cell)) << cell.x;
    EXPECT_TRUE(honey->GetHoneyDough(cell)) << cell.x;
  }
  EXPECT_FALSE(carpet->GetCarpet({3, 1}));
  EXPECT_TRUE(honey->GetHoneyDough({2, 0})) << "honey flowed into the pancakes' cell";
  for (board::IBlockModel* block : level->IterateLevel())
    EXPECT_TRUE(block == nullptr || block->CurrentType() != board::EBlockType::PANCAKES);
  auto* view = scope->TryResolve<board::CarpetViewController>();
  ASSERT_TRUE(view && view->View());
  // The corner below (0, 1) and (1, 1), with the row under them bare: mask 1 + 2.
  EXPECT_EQ(view->View()->TileMap().at({1, 1}), 2);
}

}  // namespace
}  // namespace composition
