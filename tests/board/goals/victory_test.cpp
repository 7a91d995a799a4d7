// The win and loss decision: once per attempt, won as soon as every goal is met, lost
// only with no move left and no goal icon still on its way.
#include "board/goals/victory.h"

#include <gtest/gtest.h>

#include "board/fakes/goal_flight_fakes.h"
#include "board/goals/goal_counting.h"
#include "board/goals/level_goals.h"
#include "board/loop/interaction_context.h"

namespace {

using namespace board;

// The controllers hold on to the level, context and animator given to them, so those are declared
// first and outlive them. The subscriptions come last because they need both the victory
// controller and the counters, and their handlers capture `this`, so an Outcome must stay where it
// was built.
struct Outcome {
  LevelGoalModel level;
  InteractionContext context;
  goal_testing::LandOnCommandAnimator animator;
  VictoryController victory{level, context, animator};
  GoalDataController data{level};
  int wins = 0, losses = 0;
  engine::Subscription onWin = victory.OnWin.Subscribe([this] {
    EXPECT_EQ(victory.State(), EGameState::WON) << "the state is written first";
    ++wins;
  });
  engine::Subscription onLoose = victory.OnLoose.Subscribe([this] {
    EXPECT_EQ(victory.State(), EGameState::LOST);
    ++losses;
  });

  // The loading start goes to the victory controller before the new counts are written, so the
  // earlier attempt's result is cleared before the model changes.
  void Load(std::int32_t moves, std::vector<GoalData> goals) {
    LevelData d;
    d.Moves = moves;
    d.Goals = std::move(goals);
    victory.OnLevelLoadingStart();
    level.InitializeLevel(d);
  }
  // Takes the board through FreeMechanics to Not, after which the tests expect a decision if one
  // is due.
  void Settle() {
    context.SetStateMechanic(EStateMechanic::FreeMechanics);
    context.SetStateMechanic(EStateMechanic::Not);
  }
  // One object of the kind leaves the board toward its goal.
  void Collect(EGoalType goal) { FlyGoalChange(data, animator, engine::Vec3{0.0f, 0.0f, 0.0f}, goal, -1); }
};

// At the settling there are 0 moves left and the goal is still open, which would be a loss but for
// the flying icon. Its landing then decides, without another settling.
TEST(Victory, TheLastMoveThatMeetsEveryGoalWins) {
  Outcome o;
  o.Load(1, {{EGoalType::ChipRed, 1}});
  o.level.MakeMove();
  o.context.SetStateMechanic(EStateMechanic::RunContext);
  o.Collect(EGoalType::ChipRed);
  o.Settle();
  EXPECT_EQ(o.wins + o.losses, 0) << "the icon still flies";
  o.animator.LandFirst();
  EXPECT_EQ(o.wins, 1);
  EXPECT_EQ(o.losses, 0);
}

// Two icons fly. After the first landing one is still on its way, so nothing is decided. The
// second landing brings a goal of 2 to 0, a win, or leaves 1 of 3 open, a loss.
TEST(Victory, NoMovesLeftLosesOnlyAfterTheLastIconHasLanded) {
  for (const bool lastIconCompletes : {false, true}) {
    SCOPED_TRACE(lastIconCompletes ? "the landings meet the goal" : "a goal stays open");
    Outcome o;
    o.Load(1, {{EGoalType::ChipRed, lastIconCompletes ? 2 : 3}});
    o.level.MakeMove();
    o.context.SetStateMechanic(EStateMechanic::RunContext);
    o.Collect(EGoalType::ChipRed);
    o.Collect(EGoalType::ChipRed);
    o.Settle();
    EXPECT_EQ(o.wins + o.losses, 0);
    o.animator.LandFirst();
    EXPECT_EQ(o.wins + o.losses, 0);
    o.animator.LandFirst();
    EXPECT_EQ(o.wins, lastIconCompletes ? 1 : 0);
    EXPECT_EQ(o.losses, lastIconCompletes ? 0 : 1);
  }
}

TEST(Victory, AGoalChangeWhileTheBoardRunsDecidesNothingUntilItSettles) {
  Outcome o;
  o.Load(5, {{EGoalType::Box, 1}});
  o.context.SetStateMechanic(EStateMechanic::RunContext);
  o.Collect(EGoalType::Box);
  o.animator.LandFirst();
  EXPECT_EQ(o.victory.State(), EGameState::UNKNOWN);
  o.Settle();
  EXPECT_EQ(o.wins, 1);
}

// The second settling must not raise the loss again. The forced results skip that rule: ForceLose
// replaces a win already given, so the losses are 2, one from settling and one forced.
TEST(Victory, AnAttemptIsDecidedOnceUntilResetOrReload) {
  Outcome o;
  o.Load(0, {{EGoalType::Box, 1}});
  o.Settle();
  EXPECT_EQ(o.losses, 1);
  o.Settle();
  EXPECT_EQ(o.losses, 1);
  // Bought moves reopen the decision: with moves left the next settling decides nothing.
  o.level.SetMoves(5);
  // Adding moves does not clear the LOST state by itself, so the reset is needed before the next
  // settling.
  o.victory.ResetState();
  o.Settle();
  EXPECT_EQ(o.victory.State(), EGameState::UNKNOWN);
  o.victory.ForceWin();
  o.victory.ForceLose();
  EXPECT_EQ(o.victory.State(), EGameState::LOST);
  EXPECT_EQ(o.wins, 1);
  EXPECT_EQ(o.losses, 2);
  o.victory.SetState(EGameState::WON);
  EXPECT_EQ(o.wins, 1) << "writing the state raises nothing";
  o.Load(3, {{EGoalType::Box, 1}});
  EXPECT_EQ(o.victory.State(), EGameState::UNKNOWN);
}

}  // namespace
