// The moves of the level: read at every load, used one by one, never below none.
#include <gtest/gtest.h>

#include "board/goals/level_goals.h"
#include "board/model/level_data.h"

namespace {

using namespace board;

// One row of the moves table. The expected `changes` counts raises of the event, not moves made,
// so the two differ once the count has reached none.
struct MovesCase {
  std::int32_t inFile;
  int made;
  std::int32_t left;
  int changes;  // OnMovesChange raised by the load and the moves
};

class LevelMoves : public ::testing::TestWithParam<MovesCase> {};

// Every MakeMove call counts as used, even with nothing left to take. The moves left and the
// change event stop at zero, while the used count and OnMakeMove go on.
TEST_P(LevelMoves, CountUsedMovesAndStopAtNone) {
  const MovesCase c = GetParam();
  LevelGoalModel goals;
  int changes = 0, made = 0;
  auto onChange = goals.OnMovesChange.Subscribe([&](ILevelGoalModel& model) {
    EXPECT_EQ(&model, &goals) << "the event carries its model";
    ++changes;
  });
  // `made` is raised before the comparison, so the two agree only if the model has already counted
  // the move when it raises the event.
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

// With 3 in the file and 2 made, the load raises one change and each move another, 3 in all. With
// 5 made, only the first three moves change anything: 1 + 3 = 4, though 5 are used. A file value
// of 0 or -4 leaves the count at 0, so neither the load nor the move raises a change.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMoves,
                         ::testing::Values(MovesCase{3, 2, 1, 3}, MovesCase{3, 5, 0, 4}, MovesCase{0, 1, 0, 0},
                                           MovesCase{-4, 1, 0, 0}));

// The second load must write both counters: the moves return from 1 to 2, and the used count from
// 1 to 0.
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

namespace {

using namespace board;

struct GoalChange {
  std::vector<GoalData> goals;
  EGoalType goal;
  std::int32_t delta;
  bool changed;
  std::int32_t left;
};

class GoalAmounts : public ::testing::TestWithParam<GoalChange> {};

// The reported delta is the one passed in, not the part that could be applied: -5 on an amount of
// 2 leaves 0 and still reports -5. A listener that needs the real amount has to read it from the
// model.
TEST_P(GoalAmounts, ChangeNeverBelowNoneAndReportTheDeltaAskedFor) {
  const GoalChange c = GetParam();
  LevelGoalModel goals;
  goals.SetGoals(c.goals);
  std::vector<std::int32_t> deltas;
  auto sub = goals.OnGoalAmountChange.Subscribe([&](IGoalModel& model, EGoalType, std::int32_t delta) {
    EXPECT_EQ(&model, &goals);
    deltas.push_back(delta);
  });
  EXPECT_EQ(goals.TryModifyGoalAmount(c.goal, c.delta), c.changed);
  EXPECT_EQ(goals.GetGoalAmountLeft(c.goal), c.left);
  EXPECT_EQ(deltas, c.changed ? std::vector<std::int32_t>{c.delta} : std::vector<std::int32_t>{});
}

// Nothing is reported when the delta is 0, when the kind is not among the goals (its amount reads
// as 0), or when a goal already at 0 is lowered. A positive delta has no ceiling at the starting
// amount: 3 plus 5 gives 8.
INSTANTIATE_TEST_SUITE_P(Changes, GoalAmounts,
                         ::testing::Values(GoalChange{{{EGoalType::Box, 2}}, EGoalType::Box, -5, true, 0},
                                           GoalChange{{{EGoalType::Box, 2}}, EGoalType::Box, 0, false, 2},
                                           GoalChange{{{EGoalType::Box, 2}}, EGoalType::Ice, -1, false, 0},
                                           GoalChange{{{EGoalType::Box, 0}}, EGoalType::Box, -1, false, 0},
                                           GoalChange{{{EGoalType::Coin, 3}}, EGoalType::Coin, 5, true, 8},
                                           GoalChange{{{EGoalType::Jam, 1}}, EGoalType::Jam, 1, true, 2}));

TEST(LevelGoals, AnEmptySetIsCompleteAndAKindGivenTwiceKeepsItsFirstPlace) {
  LevelGoalModel goals;
  EXPECT_TRUE(goals.IsComplete());
  int sets = 0, changes = 0;
  auto onSet = goals.OnGoalsSet.Subscribe([&](IGoalModel&) { ++sets; });
  auto onChange = goals.OnGoalAmountChange.Subscribe([&](IGoalModel&, EGoalType, std::int32_t) { ++changes; });
  // The repeated ChipRed replaces the amount, 3 becoming 7, but adds no second entry to the order.
  // Setting the goals raises OnGoalsSet once for the whole list and no amount change for its
  // entries.
  goals.SetGoals({{EGoalType::ChipRed, 3}, {EGoalType::Box, 2}, {EGoalType::ChipRed, 7}});
  EXPECT_EQ(goals.Goals(), (std::vector<EGoalType>{EGoalType::ChipRed, EGoalType::Box}));
  EXPECT_EQ(goals.GetGoalAmountLeft(EGoalType::ChipRed), 7);
  EXPECT_FALSE(goals.IsComplete());
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(changes, 0);
}

// The comparison is made on the clamped value: 4 written twice raises once, and -3 is stored as 0,
// which differs from 4 and raises the second change.
TEST(LevelGoals, WritingMovesRaisesOnlyARealChange) {
  LevelGoalModel goals;
  int changes = 0;
  auto sub = goals.OnMovesChange.Subscribe([&](ILevelGoalModel&) { ++changes; });
  goals.SetMoves(4);
  goals.SetMoves(4);
  EXPECT_EQ(changes, 1);
  goals.SetMoves(-3);
  EXPECT_EQ(goals.Moves(), 0);
  EXPECT_EQ(changes, 2);
}

struct WillComplete {
  std::vector<GoalData> goals;
  // Icons started, in order, toward these kinds.
  std::vector<EGoalType> flying;
  bool raised;
};

class EarlyCompletion : public ::testing::TestWithParam<WillComplete> {};

// A reservation counts an icon that has started but not landed. The event needs the reserved icons
// of that kind to cover its amount and the other goals to stand at zero already.
TEST_P(EarlyCompletion, RaisedWhenTheIconLeavingIsTheLastOneNeeded) {
  const WillComplete c = GetParam();
  LevelGoalModel goals;
  goals.SetGoals(c.goals);
  int raised = 0;
  auto sub = goals.OnIsWillComplete.Subscribe([&] { ++raised; });
  for (EGoalType kind : c.flying) goals.ReservModifyGoal(kind, +1);
  EXPECT_EQ(raised, c.raised ? 1 : 0);
}

// Three icons for an amount of 3 raise the event once, at the third. Two do not reach it. A goal
// whose amount is already 0 does not hold it back, and an icon of a kind that is no goal does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Reservations, EarlyCompletion,
    ::testing::Values(
        WillComplete{{{EGoalType::ChipRed, 3}}, {EGoalType::ChipRed, EGoalType::ChipRed, EGoalType::ChipRed}, true},
        WillComplete{{{EGoalType::ChipRed, 3}}, {EGoalType::ChipRed, EGoalType::ChipRed}, false},
        // The other goal's last icon is in flight too: the normal check decides.
        WillComplete{{{EGoalType::ChipRed, 1}, {EGoalType::Box, 1}}, {EGoalType::Box, EGoalType::ChipRed}, false},
        WillComplete{{{EGoalType::ChipRed, 1}, {EGoalType::Box, 0}}, {EGoalType::ChipRed}, true},
        WillComplete{{{EGoalType::ChipRed, 1}}, {EGoalType::Ice}, false}));

// If the first reservation survived the reload, the next one would make two of two and raise the
// event.
TEST(LevelGoals, ALoadClearsTheReservations) {
  LevelGoalModel goals;
  LevelData data;
  data.Goals = {{EGoalType::ChipRed, 2}};
  goals.InitializeLevel(data);
  goals.ReservModifyGoal(EGoalType::ChipRed, +1);
  goals.InitializeLevel(data);
  int raised = 0;
  auto sub = goals.OnIsWillComplete.Subscribe([&] { ++raised; });
  goals.ReservModifyGoal(EGoalType::ChipRed, +1);
  EXPECT_EQ(raised, 0) << "one of two reserved after the reload";
}

}  // namespace
