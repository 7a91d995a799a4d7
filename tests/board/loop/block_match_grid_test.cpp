// The compact copy of the board that the whole-board match scans read: on random boards with
// holes, colourless blocks and locked and swapping cells it answers as the match search
// through the block objects does, and it follows the board's changes.
#include "board/loop/match/block_match_grid.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "match_test_support.h"

namespace {

using namespace board;

struct GridScene {
  explicit GridScene(const std::vector<std::string>& rows)
      : scene(rows),
        search(scene.board.model, scene.context, scene.holds),
        grid(scene.board.model, scene.context, scene.door, scene.holds) {}
  ~GridScene() { grid.Dispose(); }

  bool WalkMatchesThrough(Vector2Int cell) {
    IBlockModel* block = scene.At(cell);
    return block != nullptr && !search.mediator.FindMatches(*block, nullptr).empty();
  }

  activation_test::DamageScene scene;
  match_test::MatchSearch search;
  BlockMatchGrid grid;
};

// A size x size board in `colours` colours with some holes and boxes, and some cells locked
// or swapping.
struct RandomMatchBoard {
  std::vector<std::string> rows;
  std::vector<std::pair<Vector2Int, EModelState>> states;
};

// Settled: no row or column of three and no square of one colour, as a board waiting for the
// player's swap (three colours at least, so a colour is always left).
RandomMatchBoard MakeBoard(std::mt19937& random, std::int32_t size, std::int32_t colours, bool settled = false) {
  static const char kColours[] = "RGBY";
  RandomMatchBoard board;
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> colour(0, colours - 1);
  const auto at = [&](std::int32_t x, std::int32_t row) {
    return x < 0 || row < 0 ? ' ' : row < static_cast<std::int32_t>(board.rows.size()) ? board.rows[row][x] : ' ';
  };
  for (std::int32_t row = 0; row < size; ++row) {
    std::string text;
    for (std::int32_t x = 0; x < size; ++x) {
      const int roll = percent(random);
      char c = roll < 6 ? '.' : roll < 10 ? 'X' : kColours[colour(random)];
      const auto left = [&](std::int32_t dx) { return x - dx >= 0 ? text[x - dx] : ' '; };
      while (settled && c != '.' && c != 'X' &&
             ((left(1) == c && left(2) == c) || (at(x, row - 1) == c && at(x, row - 2) == c) ||
              (left(1) == c && at(x, row - 1) == c && at(x - 1, row - 1) == c)))
        c = kColours[colour(random)];
      text += c;
    }
    board.rows.push_back(text);
  }
  for (std::int32_t x = 0; x < size; ++x)
    for (std::int32_t y = 0; y < size; ++y) {
      const int roll = percent(random);
      if (roll < 12) board.states.push_back({{x, y}, roll < 8 ? EModelState::Lock : EModelState::Swap});
    }
  return board;
}

TEST(BlockMatchGrid, AnswersAsTheSearchThroughTheBlocksOnRandomBoards) {
  std::mt19937 random(2024);
  int ready = 0, swaps = 0;
  for (int round = 0; round < 240; ++round) {
    const std::int32_t size = round % 2 == 0 ? 8 : 9;
    // Every fourth board is settled, where a swap is judged by its two cells alone.
    const bool settled = round % 4 == 1;
    const RandomMatchBoard board = MakeBoard(random, size, settled ? 3 + round % 2 : 2 + round % 3, settled);
    GridScene s(board.rows);
    for (const auto& [cell, state] : board.states) s.scene.context.SetFrameState(cell, state, nullptr);

    bool anyWalk = false;
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y) {
        const bool walk = s.WalkMatchesThrough({x, y});
        anyWalk = anyWalk || walk;
        ASSERT_EQ(s.grid.HasMatchThrough({x, y}), walk) << "round " << round << " cell " << x << "," << y;
      }
    ASSERT_EQ(s.grid.HasReadyMatch(), anyWalk) << "round " << round;
    ready += anyWalk ? 1 : 0;

    // Every swap to the right and upward, against the board swapped for real.
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y)
        for (Vector2Int direction : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
          IBlockModel* a = s.scene.At({x, y});
          IBlockModel* b = s.scene.At(Vector2Int{x, y} + direction);
          if (a == nullptr || b == nullptr) continue;
          const bool predicted = s.grid.MakesMatchBySwap({x, y}, direction);
          s.scene.board.model.SwapBlocks(*a, *b);
          const bool walk = s.WalkMatchesThrough({x, y}) || s.WalkMatchesThrough(Vector2Int{x, y} + direction);
          s.scene.board.model.SwapBlocks(*a, *b);
          ASSERT_EQ(predicted, walk) << "round " << round << " swap " << x << "," << y;
          swaps += walk ? 1 : 0;
        }
  }
  EXPECT_GT(ready, 40) << "the boards hold matches often enough to compare";
  EXPECT_LT(ready, 240) << "and boards without any";
  EXPECT_GT(swaps, 0);
}

// The ready-match answer is carried from one version of the board to the next through the
// cells that changed; after every single change it must be what a whole scan answers, and
// never rule out a match the search finds.
TEST(BlockMatchGrid, KeepsAnsweringAsTheSearchThroughChangesOneAtATime) {
  std::mt19937 random(7);
  int ruledOut = 0, found = 0;
  for (int round = 0; round < 40; ++round) {
    const std::int32_t size = 8 + round % 2;
    const RandomMatchBoard board = MakeBoard(random, size, 4 + round % 2, true);
    GridScene s(board.rows);
    std::uniform_int_distribution<int> coordinate(0, size - 1), action(0, 9);
    for (int step = 0; step < 60; ++step) {
      const Vector2Int cell{coordinate(random), coordinate(random)};
      const int roll = action(random);
      if (roll < 6) {
        const Vector2Int other = cell + (roll % 2 == 0 ? Vector2Int{1, 0} : Vector2Int{0, 1});
        IBlockModel* a = s.scene.At(cell);
        IBlockModel* b = other.x < size && other.y < size ? s.scene.At(other) : nullptr;
        if (a != nullptr && b != nullptr) s.scene.board.model.SwapBlocks(*a, *b);
      } else if (roll < 8) {
        s.scene.context.SetFrameState(cell, roll == 6 ? EModelState::Lock : EModelState::Free, nullptr);
      } else if (IBlockModel* block = s.scene.At(cell); block != nullptr && roll == 8) {
        s.scene.door.DealDamage(block, 1);
      }
      bool anyWalk = false;
      for (std::int32_t x = 0; x < size && !anyWalk; ++x)
        for (std::int32_t y = 0; y < size && !anyWalk; ++y) anyWalk = s.WalkMatchesThrough({x, y});
      BlockMatchGrid whole(s.scene.board.model, s.scene.context, s.scene.door, s.scene.holds);
      const bool carried = s.grid.RulesOutAnyMatch();
      ASSERT_EQ(carried, whole.RulesOutAnyMatch()) << "round " << round << " step " << step;
      whole.Dispose();
      if (carried) {
        ASSERT_FALSE(anyWalk) << "round " << round << " step " << step;
      }
      (carried ? ruledOut : found) += 1;
    }
  }
  EXPECT_GT(ruledOut, 100) << "settled boards stay settled through some changes";
  EXPECT_GT(found, 100) << "and some changes make a match";
}

TEST(BlockMatchGrid, FollowsPutsDestructionsAndLocks) {
  GridScene s({"RR.R"});
  EXPECT_FALSE(s.grid.HasReadyMatch());
  s.scene.board.model.PutBlock(
      s.scene.board.factory.CreateBlock(EBlockType::CHIP, {2, 0}, 1, EChipType::RED, EBombType::NONE));
  EXPECT_TRUE(s.grid.HasReadyMatch());
  s.scene.context.SetFrameState({1, 0}, EModelState::Lock, nullptr);
  EXPECT_FALSE(s.grid.HasReadyMatch()) << "a locked cell cuts the row";
  s.scene.context.SetFrameState({1, 0}, EModelState::Free, nullptr);
  s.scene.door.DealDamage(s.scene.At({3, 0}), 1);
  EXPECT_TRUE(s.grid.HasReadyMatch()) << "three are left";
  s.scene.door.DealDamage(s.scene.At({0, 0}), 1);
  EXPECT_FALSE(s.grid.HasReadyMatch());
}

}  // namespace
