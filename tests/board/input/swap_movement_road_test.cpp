// The swap chains over the real swap movement and its animator: a swap that comes to
// nothing goes there and back and uses no move; one that matches stays and counts when
// the swiped block has landed.
#include <gtest/gtest.h>

#include "board/activation/swap_chains.h"
#include "board/fakes/movement_fakes.h"
#include "board/fakes/swap_fakes.h"
#include "board/goals/level_goals.h"
#include "board/input/swipe_mechanics.h"

namespace {

using namespace board;
using namespace board::testing;

// Wires the chains by hand, without a container. Members are built in the order they are declared,
// so each chain stands before the handler that lists it and the swipe mechanic comes last. Objects
// here keep references to their neighbours, so the struct must stay where it was built.
struct ChainsOverMovement {
  explicit ChainsOverMovement(const std::vector<std::string>& rows) : stand(rows) {
    LevelData data;
    data.Moves = 5;
    goals.InitializeLevel(data);
    // All members exist by the time this body runs, so the address is valid; the mechanic is added
    // before the stand starts.
    stand.mechanics.push_back(&swipe);
    stand.Start();
  }
  IBlockModel& At(Vector2Int cell) { return *stand.At(cell); }

  MovementStand stand;
  Journal journal;
  FakeMatch match{journal};
  FakeSingleActivation single{journal};
  FakeDoubleActivation pair{journal};
  FakeAudio audio{journal};
  FakeBlockInput input;
  LevelGoalModel goals;
  RainbowAndChipChecker checker;
  ActivationAndCombinationChain activation{match, single, goals, stand.context};
  RainbowAndChipChain rainbow{checker, pair, goals, stand.context};
  ReverseSwapChain reverse{stand.swap, audio.announcements, stand.context};
  // Listed out of order: the handlers sort their chains.
  SwapCompleteHandler complete{{&reverse, &activation, &rainbow}};
  SwapInteractionChain interaction{checker, pair, goals, stand.context};
  // Links the two groups: the complete handler is passed on so that its chains run after the swap
  // has landed.
  SwapMovementChain movement{stand.swap, complete};
  SwapMovementHandler handler{{&movement, &interaction}};
  SwipeMechanic swipe{goals, stand.level, input, stand.context, stand.swap, handler, audio.announcements};
};

// Follows "RG" to "GR" and back to "RG". Besides the model, the view must return to x = 0 and no
// cell may stay locked, or later swipes there would be refused.
TEST(SwapChainsOverMovement, ASwapThatComesToNothingGoesThereAndBackWithoutAMove) {
  ChainsOverMovement board({"RG"});
  IBlockModel& red = board.At({0, 0});
  board.input.OnSwipe.Raise(red, {1, 0});
  board.stand.Step();
  EXPECT_EQ(board.stand.Rows(), std::vector<std::string>{"GR"}) << "the model swaps at once";
  ASSERT_TRUE(board.stand.Settle());
  EXPECT_EQ(board.stand.Rows(), std::vector<std::string>{"RG"});
  EXPECT_EQ(board.stand.ViewOf(red).x, 0.0f) << "the view is back on its cell";
  EXPECT_EQ(board.goals.UsedMoves(), 0);
  EXPECT_NE(board.journal.text.find("Sound WRONG_SWIPE"), std::string::npos) << board.journal.text;
  EXPECT_TRUE(board.stand.context.LockedFrames().empty());
}

// The model already reads "GR" while the blocks are moving, but the move is counted only after
// landing. The journal has no TrySwap or Move entries because the real movement does not write to
// it and nothing here subscribes to OnMakeMove.
TEST(SwapChainsOverMovement, AMatchingSwapStaysAndCountsOnceTheSwipedBlockHasLanded) {
  ChainsOverMovement board({"RG"});
  board.match.matchAt = {{1, 0}};
  board.input.OnSwipe.Raise(board.At({0, 0}), {1, 0});
  board.stand.Step();
  EXPECT_EQ(board.goals.UsedMoves(), 0) << "not while the blocks move";
  ASSERT_TRUE(board.stand.Settle());
  EXPECT_EQ(board.stand.Rows(), std::vector<std::string>{"GR"});
  EXPECT_EQ(board.goals.UsedMoves(), 1);
  EXPECT_EQ(board.journal.text, "Sound SWIPE; Interact 0,0 1,0; Match 1,0; Match 0,0; Activate 1,0; Activate 0,0")
      << "matched once, "
         "after landing";
}

}  // namespace
