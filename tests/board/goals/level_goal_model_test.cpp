// The moves of the level: read at every load, used one by one, never below none.
#include <gtest/gtest.h>

#include "board/flow/level_data.h"
#include "board/goals/level_goals.h"

namespace {

using namespace board;

struct MovesCase {
  std::int32_t inFile;
  int made;
  std::int32_t left;
  int changes;  // OnMovesChange raised by the load and the moves
};

class LevelMoves : public ::testing::TestWithParam<MovesCase> {};

TEST_P(LevelMoves, CountUsedMovesAndStopAtNone) {
  const MovesCase c = GetParam();
  LevelGoalModel goals;
  int changes = 0, made = 0;
  auto onChange = goals.OnMovesChange.Subscribe([&] { ++changes; });
  auto onMove = goals.OnMakeMove.Subscribe([&] {
    ++made;
    EXPECT_EQ(goals.UsedMoves(), made) << "raised after the count";
  });
  LevelData data;
  data.Moves = c.inFile;
  goals.InitializeLevel(data);
  for (int i = 0; i < c.made; ++i) goals.MakeMove();
  EXPECT_EQ(goals.Moves(), c.left);
  EXPECT_EQ(goals.UsedMoves(), c.made);
  EXPECT_EQ(made, c.made);
  EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMoves,
                         ::testing::Values(MovesCase{3, 2, 1, 3}, MovesCase{3, 5, 0, 4}, MovesCase{0, 1, 0, 0},
                                           MovesCase{-4, 1, 0, 0}));

TEST(LevelMoves, ANewLoadStartsAgain) {
  LevelGoalModel goals;
  LevelData data;
  data.Moves = 2;
  goals.InitializeLevel(data);
  goals.MakeMove();
  goals.InitializeLevel(data);
  EXPECT_EQ(goals.Moves(), 2);
  EXPECT_EQ(goals.UsedMoves(), 0);
}

}  // namespace
