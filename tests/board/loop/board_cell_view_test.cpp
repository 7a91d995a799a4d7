// The board's compact cell view kept up to date by the board's events: through random changes
// of random boards (holes, boxes, layered blocks, specials, locks, holds) it reads as a view
// read afresh, and the questions asked of it (a match anywhere or through a block, a match's
// wait, the best move) answer as the walk through the block objects.
#include "board/loop/board_cell_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/hints/hints_test_support.h"
#include "board/loop/match/block_match_grid.h"
#include "match_test_support.h"

namespace {

using namespace board;

// The string holds 26 letters, 16 of them the four colours, so a draw from it is a plain colour 16
// times in 26 and one of the ten other pieces otherwise.
constexpr char kViewTestPieces[] = "RRRRGGGGBBBBYYYYIXKhvsbawD";

std::vector<std::string> ViewTestRows(std::mt19937& random, std::int32_t size) {
  std::uniform_int_distribution<int> percent(0, 99);
  // Both bounds are inclusive and sizeof counts the closing zero: 27 - 2 = 25 is the index of the
  // last letter, so the zero is never drawn.
  std::uniform_int_distribution<std::size_t> piece(0, sizeof(kViewTestPieces) - 2);
  std::vector<std::string> rows;
  for (std::int32_t row = 0; row < size; ++row) {
    std::string text;
    for (std::int32_t x = 0; x < size; ++x) {
      const int roll = percent(random);
      // Of a hundred rolls, 0-3 make '#', 4-7 make '.', 8-69 a colour picked by the roll itself,
      // and 70-99 a letter of the piece string. A roll of 9 gives 9 % 4 = 1, a G. The many plain
      // colours are what lets matches and moves turn up often.
      text += roll < 4 ? '#' : roll < 8 ? '.' : roll < 70 ? "RGBY"[roll % 4] : kViewTestPieces[piece(random)];
    }
    rows.push_back(text);
  }
  return rows;
}

// A failed ASSERT leaves only this helper, not the test that called it. The sizes are compared
// first because the loops below index both views by the bounds of the kept one.
void ExpectSameEntries(const BoardCellView& kept, const BoardCellView& fresh, int round, int change) {
  ASSERT_EQ(kept.Cells(), fresh.Cells());
  ASSERT_EQ(kept.HeldCount(), fresh.HeldCount()) << "round " << round << " change " << change;
  ASSERT_EQ(kept.HasRowMasks(), fresh.HasRowMasks());
  ASSERT_EQ(kept.ChipColours(), fresh.ChipColours()) << "round " << round << " change " << change;
  ASSERT_EQ(kept.RowWords(), fresh.RowWords());
  // The masks are read as one flat run of words, RowWords() for each mask row, so r counts words
  // and not board rows.
  const std::int32_t rows = kept.MaskRows() * kept.RowWords();
  for (std::int32_t r = 0; r < rows; ++r) {
    ASSERT_EQ(kept.SwappableChipRows()[r], fresh.SwappableChipRows()[r]) << "round " << round << " change " << change;
    for (std::uint8_t c = 0; c < BoardCellView::RowMaskColours; ++c)
      ASSERT_EQ(kept.ChipRows(c)[r], fresh.ChipRows(c)[r]) << "round " << round << " change " << change;
  }
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(kept.Cells()); ++i) {
    // The text is built only when an assertion fails, which keeps the string work out of the many
    // comparisons that pass.
    const auto at = [&] { return "round " + std::to_string(round) + " change " + std::to_string(change); };
    ASSERT_EQ(kept.Block(i), fresh.Block(i)) << at();
    ASSERT_EQ(kept.ChipData()[i], fresh.ChipData()[i]) << at();
    ASSERT_EQ(kept.ColourData()[i], fresh.ColourData()[i]) << at();
    ASSERT_EQ(kept.FreeColourData()[i], fresh.FreeColourData()[i]) << at();
    ASSERT_EQ(kept.FrameStateData()[i], fresh.FrameStateData()[i]) << at();
    ASSERT_EQ(kept.Type(i), fresh.Type(i)) << at();
    ASSERT_EQ(kept.IsFrame(i), fresh.IsFrame(i)) << at();
    // Doubling from 1 to 2048 tests twelve single flags one by one, so a failure points at one
    // flag and not at a whole state.
    for (std::int32_t flag = 1; flag <= 2048; flag <<= 1)
      ASSERT_EQ(kept.Has(i, static_cast<EBlockState>(flag)), fresh.Has(i, static_cast<EBlockState>(flag))) << at();
  }
}

// The move the whole board yields when every block is searched, as the search did before
// it read the view's marks.
std::optional<BlockTipData> BestMoveOfEveryBlock(hints_test::MoveSearch& search, ILevelModel& model) {
  // The grid is refreshed before any behaviour looks for tips, since the board has changed since
  // the last search.
  search.grid.Refresh();
  BlockTipList tips;
  const RectInt size = model.Size();
  // The tips enter the list in a fixed order, from the highest x to the lowest and within a column
  // from the highest y down. The priority pick below receives them in that order, so a changed
  // walk could change which of two equal tips it meets first.
  for (std::int32_t x = size.x + size.width - 1; x >= size.x; --x)
    for (std::int32_t y = size.y + size.height - 1; y >= size.y; --y)
      if (IBlockModel* block = model.GetBlockOrDefault({x, y}))
        for (IBlockTipSearchBehaviour* b :
             std::vector<IBlockTipSearchBehaviour*>{&search.chips, &search.merge, &search.rainbow, &search.bomb})
          b->FindTips(*block, tips);
  // Stays empty when no block gives a tip; the priority pick is not asked about an empty list.
  std::optional<BlockTipData> best;
  if (!tips.empty()) {
    const BlockTipData& pick = search.priority.FindFirstPrioritizedTip(tips);
    // The winner's fields are taken over here, before the loop below moves every tip, the winner
    // too, back to the pool.
    best.emplace(pick.MainBlock, pick.SwipeDirection, pick.SecondBlocks);
    best->TipType = pick.TipType;
  }
  for (auto& tip : tips) search.pool.Return(std::move(tip));
  return best;
}

// Holds two independent ways to an answer over one board: search walks the block objects, while
// grid reads the compact view. The view is made before the random changes and kept through them,
// so it has to follow them. Members are built in declaration order: scene must come first and view
// before grid, which is made from it.
struct CellViewScene {
  explicit CellViewScene(const std::vector<std::string>& rows)
      : scene(rows),
        search(scene.board.model, scene.context, scene.holds),
        view(scene.board.model, scene.context, scene.holds),
        grid(view),
        moves(scene.board.model) {}

  activation_test::DamageScene scene;
  match_test::MatchSearch search;
  BoardCellView view;
  BlockMatchGrid grid;
  hints_test::MoveSearch moves;
};

// One change the game makes to a board, drawn at random.
void ChangeBoardAtRandom(CellViewScene& s, std::mt19937& random, std::int32_t size) {
  LevelModel& model = s.scene.board.model;
  std::uniform_int_distribution<std::int32_t> coordinate(0, size - 1);
  std::uniform_int_distribution<std::size_t> piece(0, sizeof(kViewTestPieces) - 2);
  // A braced list is evaluated from left to right, so x is drawn before y.
  const Vector2Int cell{coordinate(random), coordinate(random)};
  // Null on a hole or an empty cell. The cases that need a block then do nothing, so some draws
  // leave the board unchanged.
  IBlockModel* block = model.GetBlockOrDefault(cell);
  constexpr Vector2Int kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const Vector2Int side = kSides[random() % 4];
  switch (random() % 10) {
    case 0:
      // Only the frame is asked for, not an empty cell, so a new block may also be put where one
      // already stands.
      if (model.HasFrameAt(cell))
        if (auto made = s.scene.board.Make(kViewTestPieces[piece(random)], cell)) model.PutBlock(made);
      break;
    case 1:
      if (block) block->Destroy();
      break;
    case 2:  // a fall or a slide into a free neighbour, or a portal's jump anywhere
      if (block) {
        // One time in three the target is any cell, otherwise the neighbour. From {0, 0} the side
        // {-1, 0} leads off the board, so the frame is tested before the cell's block.
        const Vector2Int to = random() % 3 == 0 ? Vector2Int{coordinate(random), coordinate(random)} : cell + side;
        if (model.HasFrameAt(to) && model.GetBlockOrDefault(to) == nullptr) block->SetPosition(to);
      }
      break;
    case 3:
      if (IBlockModel* other = model.GetBlockOrDefault(cell + side); block && other) model.SwapBlocks(*block, *other);
      break;
    case 4:  // a tutorial takes or gives back the swap
      if (block)
        block->SetState(HasFlags(block->State(), EBlockState::CAN_BE_SWAPPED)
                            ? block->State() & ~EBlockState::CAN_BE_SWAPPED
                            : block->State() | EBlockState::CAN_BE_SWAPPED);
      break;
    case 5:
      if (block) s.scene.door.DealDamage(block, 1);
      break;
    case 6:
      // The current behaviour goes only while another remains, so this case never leaves a block
      // without one.
      if (block && block->Behaviours().size() > 1) block->RemoveBehaviour(block->Current());
      break;
    // Needs no block: the state of an empty cell or a hole is set as well.
    case 7: s.scene.context.SetFrameState(cell, static_cast<EModelState>(random() % 3), nullptr); break;
    case 8:
      if (block) s.scene.holds.AddBlockDamage(*block, block->CurrentType());
      break;
    case 9:
      // No earlier hold is required, so a release may also reach a block that was not held.
      if (block) s.scene.holds.RemoveBlockDamage(*block);
      break;
  }
}

TEST(BoardCellView, FollowsRandomChangesAndAnswersAsTheWalkThroughTheBlocks) {
  std::mt19937 random(77);
  int matches = 0, waits = 0, moves = 0;
  for (int round = 0; round < 40; ++round) {
    const std::int32_t size = round % 2 == 0 ? 8 : 9;
    CellViewScene s(ViewTestRows(random, size));
    LevelModel& model = s.scene.board.model;
    for (int change = 0; change < 60; ++change) {
      ChangeBoardAtRandom(s, random, size);
      // The view is synced after about one change in three, so it often has to take in several
      // changes at once.
      if (random() % 3 != 0) continue;
      // The fresh view reads the same board with no earlier state to rely on. Its entries are
      // compared before any question is asked, so a stale entry is reported as such and not as a
      // wrong answer.
      BoardCellView fresh(model, s.scene.context, s.scene.holds);
      fresh.Sync();
      s.view.Sync();
      ExpectSameEntries(s.view, fresh, round, change);
      const bool noneAnywhere = s.grid.RulesOutAnyMatch();
      bool anyWalk = false;
      for (IBlockModel* block : model.IterateLevel()) {
        if (block == nullptr) continue;
        const std::string at = "round " + std::to_string(round) + " change " + std::to_string(change) + " cell " +
                               activation_test::Cell(block->Position());
        const bool walkMatches = !s.search.mediator.FindMatches(*block, nullptr).empty();
        const bool ruledOut = s.grid.RulesOutMatchThrough(*block);
        // Ruling a match out must be right even with held blocks on the board; failing to rule one
        // out is allowed then.
        if (ruledOut) {
          ASSERT_FALSE(walkMatches) << at;
        }
        // Without a held block the view tells every answer itself.
        if (s.view.HeldCount() == 0) {
          ASSERT_EQ(ruledOut, !walkMatches) << at;
        }
        IBlockModel* waited = nullptr;
        // The return value says whether the grid could answer at all, and waited carries the
        // answer, null for no wait. Both are checked, so giving up is a failure here.
        ASSERT_TRUE(s.grid.WaitThrough(*block, waited)) << at;
        ASSERT_EQ(waited, s.search.detector.CheckFindLinesWait(*block)) << at;
        matches += walkMatches ? 1 : 0;
        anyWalk = anyWalk || walkMatches;
        waits += waited != nullptr ? 1 : 0;
      }
      if (noneAnywhere) {
        ASSERT_FALSE(anyWalk) << "round " << round << " change " << change;
      }
      if (s.view.HeldCount() == 0) {
        ASSERT_EQ(noneAnywhere, !anyWalk) << "round " << round << " change " << change;
      }
      const std::optional<BlockTipData> expected = BestMoveOfEveryBlock(s.moves, model);
      const std::optional<BlockTipData> found = s.moves.analyzer.FindBestMoveNow();
      ASSERT_EQ(found.has_value(), expected.has_value()) << "round " << round << " change " << change;
      // Both sides agree that there is no move, so there is nothing to dereference or compare.
      if (!found) continue;
      ++moves;
      EXPECT_EQ(hints_test::Describe(*found), hints_test::Describe(*expected)) << "round " << round;
      EXPECT_EQ(found->SecondBlocks, expected->SecondBlocks) << "round " << round;
    }
  }
  // These counts keep the test from passing on boards where there was hardly anything to compare.
  EXPECT_GT(matches, 100) << "the boards hold matches often enough to compare";
  EXPECT_GT(waits, 100);
  EXPECT_GT(moves, 100);
}

TEST(BoardCellView, RowsOfManyWordsKeepTheirMasksAndTheSameBestMove) {
  // A row of masks fills one word up to 58 columns; past that it spans words, and the moves
  // whose lines cross from one word into the next must still be found.
  struct Case {
    std::int32_t size;
    std::uint32_t seed;
  };
  // Sizes 58 and 59 lie on either side of the one-word limit, and 122 and 123 lie 64 columns
  // further on. Size 64 runs with two seeds.
  for (const Case c : {Case{58, 5}, Case{59, 6}, Case{64, 7}, Case{64, 8}, Case{122, 9}, Case{123, 10}}) {
    std::mt19937 random(c.seed);
    CellViewScene s(ViewTestRows(random, c.size));
    for (int round = 0; round < 6; ++round) {
      // All 40 changes pass without a sync, so the single Sync below must catch up with the whole
      // batch.
      for (int change = 0; change < 40; ++change) ChangeBoardAtRandom(s, random, c.size);
      BoardCellView fresh(s.scene.board.model, s.scene.context, s.scene.holds);
      fresh.Sync();
      s.view.Sync();
      // Two views without masks would also compare equal, so their presence is asserted on its
      // own.
      ASSERT_TRUE(s.view.HasRowMasks());
      // The size goes in the place of the change number, so a failure text ending in "change 64"
      // means a board of 64.
      ExpectSameEntries(s.view, fresh, round, c.size);
      const std::optional<BlockTipData> expected = BestMoveOfEveryBlock(s.moves, s.scene.board.model);
      const std::optional<BlockTipData> found = s.moves.analyzer.FindBestMoveNow();
      // Unlike the test above, a board without a move fails here: two empty answers would compare
      // nothing.
      ASSERT_TRUE(expected.has_value()) << "size " << c.size;
      ASSERT_TRUE(found.has_value()) << "size " << c.size;
      EXPECT_EQ(hints_test::Describe(*found), hints_test::Describe(*expected)) << "size " << c.size;
      EXPECT_EQ(found->SecondBlocks, expected->SecondBlocks) << "size " << c.size;
    }
  }
}

}  // namespace
