// The board objects in the real story level scene, played through the headless player on
// their story levels: the ice bombs' counters drop with a move and their views show it, a
// match beside a boxed item collects it, a match beside a coconut knocks off a mark.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_context.h"
#include "board/model/level_goal_model.h"
#include "board/objects/ice_bomb/presentation/ice_bomb_views.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "engine/di/container.h"
#include "play_session_support.h"

namespace composition {
namespace {

using board::EGoalType;

class ObjectsPlay : public ::testing::Test {
 protected:
  static std::unique_ptr<PlaySession> Start(int level) { return testing::StartSettled(testing::StoryLevel(level)); }
  // One swipe, then the board settles.
  void Swipe(PlaySession& session, board::Vector2Int cell, board::Vector2Int direction) {
    ASSERT_TRUE(session.Play({cell, PlayAction::Kind::Swipe, direction})) << session.Error();
    ASSERT_TRUE(session.RunUntilSettled()) << session.Error();
  }
  static engine::di::Scope& Scope(PlaySession& session) { return *session.GetGame().CurrentScene()->Scope(); }
};

TEST_F(ObjectsPlay, AMoveTakesOneOffEveryIceBombAndItsCounterShowsIt) {
  auto session = Start(31);
  ASSERT_TRUE(session);
  auto& bombs = Scope(*session).Resolve<board::IIceBombLevelDataModel>();
  auto& views = Scope(*session).Resolve<board::IceBombViewController>();
  ASSERT_EQ(bombs.AllData().size(), 4u);
  for (const auto& [block, record] : bombs.AllData()) {
    EXPECT_EQ(record->Time(), 9);
    ASSERT_NE(views.ViewOf(*block), nullptr);
    EXPECT_EQ(views.ViewOf(*block)->Text(), "9");
  }
  // Three greens in the top row, far from the bombs.
  Swipe(*session, {3, 7}, {1, 0});
  ASSERT_EQ(bombs.AllData().size(), 4u);
  for (const auto& [block, record] : bombs.AllData()) {
    EXPECT_EQ(record->Time(), 8);
    EXPECT_EQ(views.ViewOf(*block)->Text(), "8");
  }
}

TEST_F(ObjectsPlay, AMatchBesideABoxedItemOrACoconutCountsForItsGoal) {
  struct Case {
    int level;
    EGoalType goal;
    board::Vector2Int cell, direction;
  };
  // An orange row beside the item at (1, 5); a green row beside the coconut at (2, 5).
  const Case cases[] = {{32, EGoalType::ItemInBox, {1, 7}, {0, -1}}, {33, EGoalType::CocosMark, {3, 6}, {0, -1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    auto session = Start(c.level);
    ASSERT_TRUE(session);
    auto& goals = Scope(*session).Resolve<board::ILevelGoalModel>();
    const std::int32_t before = goals.GetGoalAmountLeft(c.goal);
    EXPECT_EQ(before, 8);
    Swipe(*session, c.cell, c.direction);
    session->Advance(60);  // the goal icon's flight
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    EXPECT_EQ(goals.GetGoalAmountLeft(c.goal), before - 1);
  }
}

}  // namespace
}  // namespace composition
