// Salvers and plaids in the real story level scene, played through the headless player on
// the shipped levels: a match beside a tray knocks its coins off into the level's goal,
// and the chips a plaid asks for lift it once its own goal is met.
#include <gtest/gtest.h>

#include "app/scene_context.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "engine/di/container.h"
#include "play_session_support.h"

namespace composition {
namespace {

bool Swipe(PlaySession& session, board::Vector2Int cell, board::Vector2Int direction) {
  return session.Play({cell, PlayAction::Kind::Swipe, direction}) && session.RunUntilSettled();
}

TEST(SalversAndPlaidsInTheLevelScene, AMatchBesideATrayKnocksTwoCoinsIntoTheGoal) {
  auto session = testing::StartSettled(testing::StoryLevel(36));
  ASSERT_TRUE(session);
  engine::di::Scope* scope = session->GetGame().CurrentScene()->Scope();
  auto& goals = scope->Resolve<board::ILevelGoalModel>();
  auto& salvers = scope->Resolve<board::ILevelDataModel<board::ISalverModel>>();
  ASSERT_EQ(salvers.AllData().size(), 2u);
  EXPECT_EQ(goals.GetGoalAmountLeft(board::EGoalType::SalverCoin), 8);
  // Three greens in the row above the left tray: two of its cells beside them.
  ASSERT_TRUE(Swipe(*session, {3, 5}, {0, 1})) << session->Error();
  EXPECT_EQ(goals.GetGoalAmountLeft(board::EGoalType::SalverCoin), 6);
  std::int32_t coins = 0;
  for (const auto& salver : salvers.AllData()) coins += salver->Health();
  EXPECT_EQ(coins, 6);
}

TEST(SalversAndPlaidsInTheLevelScene, SixGreensLiftTheGreenPlaidAndLeaveTheYellowOne) {
  auto session = testing::StartSettled(testing::StoryLevel(37));
  ASSERT_TRUE(session);
  engine::di::Scope* scope = session->GetGame().CurrentScene()->Scope();
  auto& plaids = scope->Resolve<board::ILevelDataModel<board::IPlaidModel>>();
  auto& level = scope->Resolve<board::ILevelModel>();
  ASSERT_EQ(plaids.AllData().size(), 2u);
  EXPECT_EQ(level.GetBlock({0, 0})->CurrentType(), board::EBlockType::PLAID);
  ASSERT_TRUE(Swipe(*session, {0, 5}, {1, 0})) << session->Error();
  ASSERT_TRUE(Swipe(*session, {3, 5}, {0, -1})) << session->Error();
  ASSERT_EQ(plaids.AllData().size(), 1u);
  const board::IPlaidModel& left = **plaids.AllData().begin();
  EXPECT_EQ(left.Goals(), std::vector<board::EGoalType>{board::EGoalType::ChipYellow});
  for (const board::Vector2Int cell : {board::Vector2Int{0, 0}, board::Vector2Int{2, 1}})
    EXPECT_EQ(level.GetBlock(cell)->CurrentType(), board::EBlockType::CHIP) << cell.x;
  EXPECT_EQ(level.GetBlock({5, 0})->CurrentType(), board::EBlockType::PLAID);
}

}  // namespace
}  // namespace composition
