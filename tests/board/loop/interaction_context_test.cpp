// Cell locks: one entry per cell whoever locks it, timers counted down per fixed step, and
// the board state's announcements.
#include "board/loop/interaction_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace board;

// Drives an InteractionContext on its own, with no board, by locking cells, feeding it fixed steps
// of 0.02 and comparing what it announces. The fixture writes each cell change into frames as text
// such as "1,1 lock", so one comparison covers the cell, the direction and the order. Timer tests
// count the steps a cell takes to free itself. The tests of the board state add their own
// subscriptions to the same context, since the player's flag and the state live there beside the
// locks.
constexpr float kContextStep = 0.02f;

// Has no behaviour of its own; two instances are enough to tell by address which client a lock
// belongs to.
struct Owner : IContextClient {};

class InteractionContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any state other than Free is written as "lock", so a Swap would read the same as a Lock.
    subs += context.OnChangeStateFrame.Subscribe([this](Vector2Int cell, EModelState state) {
      frames.push_back(std::to_string(cell.x) + "," + std::to_string(cell.y) +
                       (state == EModelState::Free ? " free" : " lock"));
    });
  }
  // Fixed steps until the cell is free; 0 when it frees in none of `limit` steps.
  int StepsUntilFree(Vector2Int cell, int limit = 10) {
    for (int i = 1; i <= limit; ++i) {
      // The step comes before the check, so the count starts at 1 and a result of 0 can only mean
      // the cell is still held.
      context.CustomFixedUpdate(kContextStep);
      if (context.GetFrameState(cell) == EModelState::Free) return i;
    }
    return 0;
  }

  InteractionContext context;
  Owner a, b;
  // Declared after the context, so the bag is destroyed before the events it subscribed to.
  engine::SubscriptionBag subs;
  std::vector<std::string> frames;
};

TEST_F(InteractionContextTest, OneCellHoldsOneLockWhoeverLocksOrFreesIt) {
  context.SetFrameState({1, 1}, EModelState::Lock, &a);
  // The cell is already held, so this changes neither owner nor state and raises no event.
  context.SetFrameState({1, 1}, EModelState::Swap, &b);
  ASSERT_NE(context.GetFrameStateFull({1, 1}), nullptr);
  EXPECT_EQ(context.GetFrameStateFull({1, 1})->RunClient, &a);
  EXPECT_EQ(context.GetFrameState({1, 1}), EModelState::Lock);
  EXPECT_TRUE(context.IsWorkContext());

  // Not counted: the other owner's free ends the lock for both.
  context.SetFrameState({1, 1}, EModelState::Free, &b);
  // The lock is already gone, so this second free is silent and frames holds a single "free".
  context.SetFrameState({1, 1}, EModelState::Free, &a);
  EXPECT_EQ(context.GetFrameState({1, 1}), EModelState::Free);
  EXPECT_FALSE(context.IsWorkContext());
  EXPECT_EQ(frames, (std::vector<std::string>{"1,1 lock", "1,1 free"}));
}

TEST_F(InteractionContextTest, ATimedLockFreesItselfInTheFirstStepAfterItsTimeHasPassed) {
  struct Case {
    float time;
    int steps;
  };
  // Strictly below zero: a timer of exactly one step frees a step later than a shorter one.
  for (const Case c : {Case{0.0f, 1}, Case{0.01f, 1}, Case{0.02f, 2}, Case{0.03f, 2}, Case{0.05f, 3}}) {
    // With 0.03 the timer goes to 0.01 and then to -0.01, freeing in step 2. With 0.02 it stands
    // at 0 after step 1, which is not yet below zero, so it also takes 2. Each case leaves the
    // cell free for the next.
    context.LockFrameOnTime({0, 0}, c.time, &a);
    EXPECT_TRUE(context.IsLockFrameOnTime({0, 0}));
    EXPECT_EQ(StepsUntilFree({0, 0}), c.steps) << "timer " << c.time;
  }
}

TEST_F(InteractionContextTest, ATimerTurnsAPlainLockIntoATimedOneAndRestartsARunningTimer) {
  context.SetFrameState({2, 0}, EModelState::Lock, &a);
  EXPECT_FALSE(context.IsLockFrameOnTime({2, 0}));
  EXPECT_EQ(StepsUntilFree({2, 0}, 3), 0) << "a plain lock holds";
  context.LockFrameOnTime({2, 0}, 0.03f, &b);
  EXPECT_EQ(context.GetFrameStateFull({2, 0})->RunClient, &a) << "the lock keeps its owner";
  // About 0.01 is left after this step, so without the restart below the cell would free in one
  // more step instead of two.
  context.CustomFixedUpdate(kContextStep);
  context.LockFrameOnTime({2, 0}, 0.03f, &b);
  EXPECT_EQ(StepsUntilFree({2, 0}), 2) << "counted from the restart";
  // Putting a timer on a held cell raises no second "lock".
  EXPECT_EQ(frames, (std::vector<std::string>{"2,0 lock", "2,0 free"}));
}

TEST_F(InteractionContextTest, TimersEndingInOneStepFreeTheirCellsShortestFirst) {
  context.LockFrameOnTime({0, 0}, 0.03f, &a);
  context.CustomFixedUpdate(kContextStep);
  // About 0.01 of the first timer is left too, so both run out in the next step, and the cell
  // locked last is freed first.
  context.LockFrameOnTime({1, 0}, 0.01f, &a);
  frames.clear();
  context.CustomFixedUpdate(kContextStep);
  EXPECT_EQ(frames, (std::vector<std::string>{"1,0 free", "0,0 free"}));
}

TEST_F(InteractionContextTest, ALockRenewedByAFreeHandlerOfTheSameStepIsKept) {
  // The shortest timer, so this cell is freed first and its handler runs while the other two, due
  // in the same step, are still to come.
  context.LockFrameOnTime({0, 0}, 0.0f, &a);
  context.LockFrameOnTime({1, 0}, 0.01f, &a);
  context.LockFrameOnTime({2, 0}, 0.01f, &a);
  // Freeing the first cell moves blocks on: the second cell is locked anew, the third gets a
  // new timer.
  subs += context.OnChangeStateFrame.Subscribe([this](Vector2Int cell, EModelState state) {
    // The handler frees a cell itself and so is called again from within; this check ends that
    // inner call.
    if (cell != Vector2Int{0, 0} || state != EModelState::Free) return;
    // Locking a held cell would change nothing and leave its timer running. Freeing it first makes
    // the next lock a new one without a timer.
    context.SetFrameState({1, 0}, EModelState::Free, &b);
    context.SetFrameState({1, 0}, EModelState::Lock, &b);
    context.LockFrameOnTime({2, 0}, 1.0f, &b);
  });
  context.CustomFixedUpdate(kContextStep);
  EXPECT_EQ(context.GetFrameState({0, 0}), EModelState::Free);
  EXPECT_EQ(context.GetFrameState({1, 0}), EModelState::Lock);
  EXPECT_FALSE(context.IsLockFrameOnTime({1, 0}));
  EXPECT_EQ(context.GetFrameState({2, 0}), EModelState::Lock);
  // The new timer is still whole: the step in which it was set has not taken its 0.02 from it.
  EXPECT_EQ(context.GetFrameStateFull({2, 0})->TimeUnlock, 1.0f);
}

TEST_F(InteractionContextTest, ANegativeTimerFreesInTheNextStepInsteadOfHoldingForGood) {
  // A time below zero counts as already run out, not as a lock without a timer.
  context.LockFrameOnTime({0, 0}, -1.0f, &a);
  EXPECT_EQ(StepsUntilFree({0, 0}), 1);
}

TEST_F(InteractionContextTest, ClearDropsLocksFlagAndStateWithoutEvents) {
  context.LockFrameOnTime({0, 0}, 0.01f, &a);
  context.SetFrameState({3, 3}, EModelState::Lock, &a);
  context.SetActionInput(true);
  context.SetStateMechanic(EStateMechanic::RunContext);
  // Drops the lines of the setup, so whatever appears later comes from Clear or the step after it.
  frames.clear();
  int announcements = 0;
  subs += context.OnFreeContext.Subscribe([&](bool) { ++announcements; });
  subs += context.OnFreeMechanics.Subscribe([&](bool) { ++announcements; });
  context.Clear();
  // The 0.01 timer would have ended in this step, so the silence shows that Clear removed it as
  // well.
  context.CustomFixedUpdate(kContextStep);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(announcements, 0);
  EXPECT_EQ(context.StateMechanic(), EStateMechanic::Not);
  // The flag went too: the next settling is not the player's.
  bool acted = true;
  // The variable starts as true, so the test passes only if the handler is called and brings
  // false.
  subs += context.OnFreeMechanics.Subscribe([&](bool flag) { acted = flag; });
  context.SetStateMechanic(EStateMechanic::FreeMechanics);
  EXPECT_FALSE(acted);
}

TEST_F(InteractionContextTest, StateAnnouncementsCarryThePlayerActedFlagUntilTheBoardIsQuiet) {
  std::vector<std::string> said;
  subs += context.OnActionInput.Subscribe([&](bool move) { said.push_back(move ? "move" : "no move"); });
  subs += context.OnFreeContext.Subscribe(
      [&](bool acted) { said.push_back(acted ? "free context acted" : "free context"); });
  subs += context.OnFreeMechanics.Subscribe([&](bool acted) { said.push_back(acted ? "settled acted" : "settled"); });

  context.SetActionInput(false);
  // Entering RunContext announces nothing; it only makes the next FreeContext a change.
  context.SetStateMechanic(EStateMechanic::RunContext);
  context.SetStateMechanic(EStateMechanic::FreeContext);
  context.SetActionInput(true);
  context.SetStateMechanic(EStateMechanic::FreeContext);  // the same state again: nothing
  // Carries the flag set by the move and uses it up, which is why the later settling is announced
  // without it.
  context.SetStateMechanic(EStateMechanic::FreeMechanics);
  // Silent as well, but needed: without leaving FreeMechanics, setting it again would announce
  // nothing.
  context.SetStateMechanic(EStateMechanic::Not);
  context.SetStateMechanic(EStateMechanic::FreeMechanics);
  EXPECT_EQ(said, (std::vector<std::string>{"no move", "free context", "move", "settled acted", "settled"}));
}

}  // namespace
