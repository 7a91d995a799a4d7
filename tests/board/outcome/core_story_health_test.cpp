/*
 * Checks when an attempt costs a life and when the life comes back, by making moves on a real goal
 * model and forcing wins on a fake victory controller. The controller under test reacts to those
 * two sources and changes the fake lives, whose balance and counters the tests read. A mark that a
 * life was lost links the steps: while it is set, further moves are free, and it outlasts both a
 * win and a reload until ResetLifeLost() clears it. A replay therefore needs the reset before its
 * first move if that move is to cost a life.
 */
#include "board/outcome/core_story_health.h"

#include <gtest/gtest.h>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/outcome_fakes.h"
#include "board/goals/level_goals.h"
#include "storage/player_records.h"

namespace {

using namespace board;
using board::testing::FakeLives;
using board::testing::FakeVictoryController;

class CoreStoryHealthTest : public ::testing::Test {
 protected:
  // The controller is constructed before this body runs, so it is already in place when the first
  // level loads.
  CoreStoryHealthTest() {
    progress.SetLevel(12);
    Load();
  }
  // A level load (a replay too) sets the moves with none used yet.
  void Load() {
    LevelData level;
    level.Moves = 20;
    goals.InitializeLevel(level);
    // Forgets the result of the attempt before, as a freshly loaded level has none.
    victory.state = EGameState::UNKNOWN;
  }
  void Move(int times = 1) {
    for (int i = 0; i < times; ++i) goals.MakeMove();
  }

  FakeLives lives;
  LevelGoalModel goals;
  storage::PlayerProgressStorage progress;
  FakeVictoryController victory;
  // Comes last because it is built from the four members above.
  CoreStoryHealthController health{lives, goals, progress, victory};
};

// The balance runs 5, 4 on the first move, 4 through three more, 5 after the win, and 5 through
// the last four. Raising the moves to 25 is not a move and costs nothing.
TEST_F(CoreStoryHealthTest, TheFirstMoveTakesOneLifeAndAWinGivesItBack) {
  goals.SetMoves(25);  // a begin-sequence bonus before the first move
  EXPECT_EQ(lives.lives, 5);
  Move();
  EXPECT_EQ(lives.lives, 4);
  EXPECT_TRUE(health.CheckLifeLostRecently());
  Move(3);
  EXPECT_EQ(lives.consumed, 1) << "one life per attempt";
  victory.ForceWin();
  EXPECT_EQ(lives.lives, 5);
  EXPECT_TRUE(health.CheckLifeLostRecently()) << "the play-level window after the win still reads it";
  Move(4);  // the completion spends the leftover moves of the won level
  EXPECT_EQ(lives.lives, 5);
}

TEST_F(CoreStoryHealthTest, AWinGivesNothingBackOnceTheLivesRefilledToTheMaximum) {
  Move();
  // Puts the spent life back by hand, as a refill during the level would. The win must then not
  // lift the balance above the maximum.
  lives.lives = lives.max;
  victory.ForceWin();
  EXPECT_EQ(lives.lives, lives.max);
  EXPECT_EQ(lives.returned, 0);
}

TEST_F(CoreStoryHealthTest, NoLifeIsTakenOnTheFirstStoryLevelOrWhileInfiniteLivesRun) {
  struct Case {
    int level;
    float infinite;
  };
  // Levels 1 and 0 are free without infinite lives, while level 5 is free only because infinite
  // time is running. Each case gets its own lives, goals and controller, so no count or mark
  // carries over.
  for (const Case c : {Case{1, 0.0f}, Case{0, 0.0f}, Case{5, 600.0f}}) {
    FakeLives caseLives;
    caseLives.infinite = c.infinite;
    progress.SetLevel(c.level);
    LevelGoalModel caseGoals;
    CoreStoryHealthController caseHealth{caseLives, caseGoals, progress, victory};
    LevelData level;
    level.Moves = 10;
    caseGoals.InitializeLevel(level);
    caseGoals.MakeMove();
    // A second move shows that the charge is not merely put off by one move.
    caseGoals.MakeMove();
    EXPECT_EQ(caseLives.consumed, 0) << c.level;
    EXPECT_FALSE(caseHealth.CheckLifeLostRecently()) << c.level;
  }
}

TEST_F(CoreStoryHealthTest, AMoveAfterInfiniteLivesRanOutTakesTheLifeThen) {
  lives.infinite = 30.0f;
  Move();
  EXPECT_EQ(lives.lives, 5);
  EXPECT_TRUE(health.IsInfiniteLives());
  EXPECT_TRUE(health.CanPlayCore());
  // The earlier move was free and left no mark, so the attempt still owes its life and the next
  // move pays it, though it is not the first.
  lives.infinite = 0.0f;
  Move();
  EXPECT_EQ(lives.lives, 4);
  EXPECT_FALSE(health.IsInfiniteLives());
}

TEST_F(CoreStoryHealthTest, EachAttemptOfAReplayCostsALifeOnceThePlayLevelWindowClosed) {
  // Uses up the 20 moves of the level, yet costs one life: 5 to 4.
  Move(20);  // lost
  EXPECT_EQ(lives.lives, 4);
  // The replay's level loads while the loss is still shown: no life for that.
  Load();
  EXPECT_EQ(lives.lives, 4);
  health.ResetLifeLost();  // the play-level window closes after showing the lost life
  Move();
  EXPECT_EQ(lives.lives, 3) << "two attempts, two lives";
  Move();
  EXPECT_EQ(lives.lives, 3);
}

// The mark from the first attempt survives the reload, so the replay's move counts as already paid
// and the consumed total stays at 1.
TEST_F(CoreStoryHealthTest, WithoutTheAcknowledgementAReplaysFirstMoveTakesNoSecondLife) {
  Move();
  Load();
  Move();
  EXPECT_EQ(lives.consumed, 1);
}

TEST_F(CoreStoryHealthTest, WithTheLastLifeSpentThePlayerCannotPlayOn) {
  lives.lives = 1;
  EXPECT_TRUE(health.CanPlayCore());
  Move();
  EXPECT_EQ(health.CurrentLifes(), 0);
  EXPECT_FALSE(health.CanPlayCore());
  lives.lives = 0;
  // Clears the mark of the spent life. Otherwise the final check would read that old mark instead
  // of the result of a move made with no lives.
  health.ResetLifeLost();
  Load();
  Move();
  EXPECT_FALSE(health.CheckLifeLostRecently()) << "no life to take";
}

TEST_F(CoreStoryHealthTest, DisposedItListensToNothing) {
  health.Dispose();
  Move();
  victory.ForceWin();
  // Both are counts, so a sum of 0 means that neither the move nor the win reached the lives.
  EXPECT_EQ(lives.consumed + lives.returned, 0);
}

}  // namespace
