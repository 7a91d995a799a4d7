// The match mechanic: blocks whose cell is freed or that leave the damage hold are tried
// again once per step; a match that must wait for a moving block waits for it.
#include "board/loop/match/match_block_mechanic.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/loop/match/block_match.h"
#include "engine_test_support.h"

namespace {

using namespace board;
using engine_test::TextBoard;

// Records what it was asked; names the blocks a match must wait for.
class ScriptedMatches : public IBlockMatchController {
 public:
  bool TryMatch(IBlockModel& origin, const std::vector<IBlockModel*>*) override {
    tried.push_back(origin.Position());
    return false;
  }
  IBlockModel* GetWaitBlockTryMatch(IBlockModel& origin) override {
    auto it = waitFor.find(&origin);
    return it == waitFor.end() ? nullptr : it->second;
  }
  std::vector<Vector2Int> tried;
  std::map<const IBlockModel*, IBlockModel*> waitFor;
};

class MatchBlockMechanicTest : public ::testing::Test {
 protected:
  MatchBlockMechanicTest() : board({"RGB.", "YRGB"}), mechanic(board.model, matches, context, hold) {}
  ~MatchBlockMechanicTest() override { mechanic.Dispose(); }

  IBlockModel& At(Vector2Int cell) { return *board.model.GetBlock(cell); }
  // A block came to rest: its cell was locked while it moved and is freed now.
  void Land(Vector2Int cell) {
    context.SetFrameState(cell, EModelState::Lock, nullptr);
    context.SetFrameState(cell, EModelState::Free, nullptr);
  }
  std::vector<Vector2Int> Step() {
    matches.tried.clear();
    mechanic.Execute();
    return matches.tried;
  }

  TextBoard board;
  InteractionContext context;
  engine_test::FakeDamageHold hold;
  ScriptedMatches matches;
  MatchBlockMechanic mechanic;
};

TEST_F(MatchBlockMechanicTest, ALandedBlockIsTriedOnceInTheNextStepAndKeepsTheBoardBusyTillThen) {
  EXPECT_FALSE(mechanic.IsWorkContext());
  Land({1, 0});
  Land({2, 1});
  Land({1, 0});  // already queued
  EXPECT_TRUE(mechanic.IsWorkContext());
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{2, 1}, {1, 0}})) << "the most recent first";
  EXPECT_FALSE(mechanic.IsWorkContext());
  EXPECT_TRUE(Step().empty());
}

TEST_F(MatchBlockMechanicTest, ABlockLockedAgainBeforeItsTurnWaitsForItsNextFree) {
  Land({0, 0});
  context.SetFrameState({0, 0}, EModelState::Lock, nullptr);
  EXPECT_TRUE(Step().empty());
  EXPECT_TRUE(Step().empty()) << "dropped, not kept for later";
  context.SetFrameState({0, 0}, EModelState::Free, nullptr);
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{0, 0}}));
}

TEST_F(MatchBlockMechanicTest, FreesOfEmptyCellsAndCellsOffTheBoardQueueNothing) {
  Land({3, 1});
  Land({9, 9});
  Land({-1, 0});
  EXPECT_FALSE(mechanic.IsWorkContext());
}

TEST_F(MatchBlockMechanicTest, AMatchWaitsForTheMovingBlockAndIsTriedBeforeItWhenItLands) {
  IBlockModel& moving = At({2, 0});
  matches.waitFor[&At({0, 1})] = &moving;
  matches.waitFor[&At({1, 1})] = &moving;
  context.SetFrameState({2, 0}, EModelState::Lock, nullptr);
  Land({0, 1});
  Land({1, 1});
  EXPECT_TRUE(Step().empty()) << "both wait";
  EXPECT_FALSE(mechanic.IsWorkContext()) << "waiting blocks do not keep the board busy";

  matches.waitFor.clear();
  context.SetFrameState({2, 0}, EModelState::Free, nullptr);
  // Queued after the landed block, so tried before it; (1, 1) began to wait first (the walk
  // goes from the latest queued), so (0, 1) is tried first.
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 0}}));
}

TEST_F(MatchBlockMechanicTest, AFreeOfAnAlreadyQueuedBlockReleasesNoWaitingBlocks) {
  IBlockModel& moving = At({2, 0});
  matches.waitFor[&At({0, 1})] = &moving;
  Land({0, 1});
  Step();
  matches.waitFor.clear();
  hold.OnRemoveBlockStateDamage.Raise(moving);  // queued by its release from the hold
  Land({2, 0});
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{2, 0}})) << "a free while queued releases nothing";
  Land({2, 0});
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{0, 1}, {2, 0}})) << "its next free does";
}

TEST_F(MatchBlockMechanicTest, AMatchWaitingForADestroyedBlockIsTriedInTheNextStep) {
  IBlockModel& doomed = At({2, 0});
  matches.waitFor[&At({0, 1})] = &doomed;
  Land({0, 1});
  Step();
  matches.waitFor.clear();
  doomed.Destroy();
  EXPECT_TRUE(mechanic.IsWorkContext());
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{0, 1}}));
}

TEST_F(MatchBlockMechanicTest, ADestroyedQueuedBlockIsNotTried) {
  Land({0, 0});
  Land({1, 0});
  At({0, 0}).Destroy();
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{1, 0}}));
}

TEST_F(MatchBlockMechanicTest, AReleaseFromTheDamageHoldQueuesColouredLiveBlocksOnly) {
  auto box = board.factory.CreateBlock(EBlockType::BOX, {3, 1}, 2, EChipType::NONE, EBombType::NONE);
  board.model.PutBlock(box);
  hold.OnRemoveBlockStateDamage.Raise(*box);
  EXPECT_FALSE(mechanic.IsWorkContext()) << "no colour";
  hold.OnRemoveBlockStateDamage.Raise(At({0, 0}));
  EXPECT_EQ(Step(), (std::vector<Vector2Int>{{0, 0}}));
}

}  // namespace
