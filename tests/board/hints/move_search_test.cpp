// The move search: on random waiting boards its chip moves are exactly the swaps that make a
// match, on small boards exactly the moves of each kind, and the priority picks the stronger
// move; the pool and the pattern reader keep their bounds.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "board/fakes/goal_fakes.h"
#include "board/loop/match/block_match_grid.h"
#include "hints_test_support.h"

namespace {

using namespace board;
using namespace hints_test;

using Swap = std::pair<std::string, std::string>;

Swap MakeSwap(Vector2Int a, Vector2Int b) {
  if (b < a) std::swap(a, b);
  return {activation_test::Cell(a), activation_test::Cell(b)};
}

TEST(MoveSearch, FindsExactlyTheSwapsThatMakeAMatchOnRandomBoards) {
  std::mt19937 random(31);
  int boardsWithMoves = 0;
  for (int round = 0; round < 120; ++round) {
    const std::int32_t size = round % 2 == 0 ? 8 : 9;
    activation_test::DamageScene scene(SettledBoard(random, size));
    BlockMatchGrid matches(scene.board.model, scene.context, scene.door, scene.holds);
    MoveSearch search(scene.board.model);
    std::set<Swap> expected;
    for (std::int32_t x = 0; x < size; ++x)
      for (std::int32_t y = 0; y < size; ++y)
        for (Vector2Int step : {Vector2Int{1, 0}, Vector2Int{0, 1}})
          if (matches.MakesMatchBySwap({x, y}, step)) expected.insert(MakeSwap({x, y}, Vector2Int{x, y} + step));
    std::set<Swap> found;
    search.grid.Refresh();
    for (IBlockModel* block : scene.board.model.IterateLevel()) {
      BlockTipList tips;
      search.chips.FindTips(*block, tips);
      for (auto& tip : tips) {
        found.insert(MakeSwap(block->Position(), block->Position() + tip->SwipeDirection));
        // The chips the hint shows all share the moved chip's colour.
        for (IBlockModel* second : tip->SecondBlocks) ASSERT_EQ(second->Chip(), block->Chip()) << Describe(*tip);
        search.pool.Return(std::move(tip));
      }
    }
    ASSERT_EQ(found, expected) << "round " << round;
    EXPECT_EQ(search.analyzer.CheckExistsPossibleCombines(), !expected.empty());
    boardsWithMoves += expected.empty() ? 0 : 1;
    matches.Dispose();
  }
  EXPECT_GT(boardsWithMoves, 100);
}

TEST(MoveSearch, FindsEachKindOfMoveOnSmallBoards) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"a chip completes a line", {"RRGR"}, {"3,0>-1,0:Match3"}},
      {"into an empty cell of the frame", {"RR.R"}, {"3,0>-1,0:Match3"}},
      {"not into a cell off the frame", {"RR#R"}, {}},
      {"a square, and a line made by the chip moved down",
       {"RR#", "RGR"},
       {"1,1>0,-1:Match3", "2,0>-1,0:DynamiteCombo"}},
      {"a rainbow with plain chips either side", {"RwG"}, {"1,0>-1,0:RainbowChip", "1,0>1,0:RainbowChip"}},
      {"a rainbow with no plain chip", {"wD", "X."}, {}},
      {"two specials side by side",
       {"hb"},
       {"0,0>0,0:BombActivation", "0,0>1,0:BoosterMerge", "1,0>-1,0:BoosterMerge", "1,0>0,0:BombActivation"}},
      {"a deadlocked board", kDeadlocked, {}},
  };
  for (const Case& c : cases) {
    activation_test::TextBoard board(c.rows);
    MoveSearch search(board.model);
    EXPECT_EQ(search.AllTips(), c.tips) << c.what;
    EXPECT_EQ(search.analyzer.CheckExistsPossibleCombines(), !c.tips.empty()) << c.what;
    EXPECT_EQ(search.analyzer.FindBestMoveNow().has_value(), !c.tips.empty()) << c.what;
  }
}

TEST(MoveSearch, ASpecialThePlayerMayNotTouchTwiceIsNoActivation) {
  // A chained special, or one a scripted tutorial holds, still merges by a swap.
  activation_test::TextBoard board({"hb"});
  IBlockModel& held = *board.At({0, 0});
  held.SetState(held.State() & ~EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT);
  MoveSearch search(board.model);
  EXPECT_EQ(search.AllTips(),
            (std::vector<std::string>{"0,0>1,0:BoosterMerge", "1,0>-1,0:BoosterMerge", "1,0>0,0:BombActivation"}));
}

TEST(MoveSearch, OneMoveOfOneKindKeepsTheShapeWithMostChips) {
  // Moving the right red chip left completes a square and, with the red above it, a square
  // with one more chip: only the bigger one stays. Moving it up makes a line, a kind apart.
  activation_test::TextBoard board({"RRR", "RGR"});
  MoveSearch search(board.model);
  search.grid.Refresh();
  BlockTipList tips;
  search.chips.FindTips(*board.At({2, 0}), tips);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(Describe(*tips[0]), "2,0>0,1:Match3");
  EXPECT_EQ(Describe(*tips[1]), "2,0>-1,0:DynamiteCombo");
  EXPECT_EQ(tips[1]->SecondBlocks.size(), 4u);
  for (auto& tip : tips) search.pool.Return(std::move(tip));
}

// The records (order, kind, chips) of the search of every block on its own, and of the
// blocks the row masks mark, in the directions they give; the second must lose none.
std::pair<std::vector<std::string>, std::vector<std::string>> EveryAndMarkedSearch(
    const std::vector<std::string>& rows) {
  const auto describe = [](const BlockTipList& tips) {
    std::vector<std::string> text;
    for (const auto& tip : tips) {
      text.push_back(Describe(*tip));
      for (IBlockModel* second : tip->SecondBlocks) text.back() += " " + activation_test::Cell(second->Position());
    }
    return text;
  };
  activation_test::TextBoard board(rows);
  const auto scan = [&](MoveSearch& search, const std::vector<std::uint8_t>* marks) {
    BlockTipList tips;
    const BoardCellView& view = search.grid.View();
    for (std::int32_t x = view.Width() - 1; x >= 0; --x)
      for (std::int32_t y = view.Height() - 1; y >= 0; --y) {
        const std::int32_t i = view.LocalIndex(x, y);
        if (view.Block(i) != nullptr && (marks == nullptr || (*marks)[static_cast<std::size_t>(i)] != 0))
          search.chips.FindTips(*view.Block(i), tips);
      }
    auto text = describe(tips);
    for (auto& tip : tips) search.pool.Return(std::move(tip));
    return text;
  };
  MoveSearch whole(board.model);
  whole.grid.Refresh();
  std::vector<std::uint8_t> marks(whole.grid.View().Cells(), 0);
  EXPECT_TRUE(whole.chips.MarkOrigins(whole.grid, marks, 1));
  MoveSearch each(board.model);
  each.grid.Refresh();
  auto expected = scan(each, nullptr);
  return {std::move(expected), scan(whole, &marks)};
}

std::vector<std::string> RandomRows(std::mt19937& random, int width, int height, int colours) {
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), 'R'));
  for (auto& row : rows)
    for (auto& c : row) c = random() % 100 < 85 ? "RGBY"[random() % colours] : "XIws.#"[random() % 6];
  return rows;
}

TEST(MoveSearch, TheWholeBoardSearchFindsWhatEachBlocksSearchFinds) {
  // The whole-board search searches only the blocks its row masks mark, in the directions they
  // give; on boards with holes, blockers, specials and moves at every edge it must lose none,
  // and the records must match (order, kind, chips) the search of every block on its own.
  std::mt19937 random(11);
  int moves = 0;
  for (int round = 0; round < 300; ++round) {
    const int width = 3 + static_cast<int>(random() % 9), height = 3 + static_cast<int>(random() % 9);
    const auto [expected, marked] = EveryAndMarkedSearch(RandomRows(random, width, height, round % 3 == 0 ? 2 : 4));
    ASSERT_EQ(marked, expected) << "round " << round;
    moves += static_cast<int>(expected.size());
  }
  EXPECT_GT(moves, 1000);
}

TEST(MoveSearch, TheWholeBoardSearchLosesNoMoveOnRowsOfManyWords) {
  // Past 58 columns a row of masks spans words: moves whose shapes cross a word's edge.
  struct Case {
    int width, height, colours;
    std::uint32_t seed;
  };
  for (const Case c : {Case{58, 6, 4, 1}, Case{59, 6, 4, 2}, Case{64, 64, 4, 3}, Case{70, 9, 2, 4}, Case{122, 5, 4, 5},
                       Case{123, 5, 2, 6}, Case{200, 4, 4, 7}}) {
    std::mt19937 random(c.seed);
    const auto [expected, marked] = EveryAndMarkedSearch(RandomRows(random, c.width, c.height, c.colours));
    ASSERT_EQ(marked, expected) << "width " << c.width;
    EXPECT_FALSE(expected.empty()) << "width " << c.width;
  }
}

TEST(MoveSearch, ADesignerShapeWithoutALineAtTheTargetIsStillFound) {
  // The search skips moves that cannot make a line or a square where the chip lands; a drawn
  // shape that is neither must turn that shortcut off, not go unseen.
  const auto patterns = ParseChipTipPatterns(
      R"({"_tipPatterns": [{"_tipType": 1, "_direction": [1, 0], "_blocks": [[3, -1], [3, 1]]}]})");
  ASSERT_TRUE(patterns) << patterns.Error().Text();
  activation_test::TextBoard board({"...R", "RG.G", "...R"});
  BlockTipGrid grid(board.model);
  BlockTipDataPool pool;
  ChipTipSearchBehaviour chips(grid, pool, *patterns);
  grid.Refresh();
  BlockTipList tips;
  chips.FindTips(*board.At({0, 1}), tips);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(Describe(*tips[0]), "0,1>1,0:Match3");
  pool.Return(std::move(tips[0]));
}

TEST(MovePriority, PicksTheStrongerMoveAndTheChipThatFeedsAGoal) {
  {
    // The red chip at the left moves right into a column of reds: a rocket beats a line.
    activation_test::TextBoard board({"BRB", "GRG", "RGB", "YRY"});
    MoveSearch search(board.model);
    const auto best = search.analyzer.FindBestMoveNow();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(Describe(*best), "0,1>1,0:RocketCombo");
    EXPECT_EQ(best->SecondBlocks.size(), 3u);
  }
  {
    // Lines of red and of green; only red feeds a goal, so every pick is the red one.
    struct RedGoal : board::testing::GoalDataControllerStub {
      bool IsBlockToGoal(EBlockType, EChipType chip, EBombType, bool) const override { return chip == EChipType::RED; }
    } goals;
    activation_test::TextBoard board({"RRGR", "GGBY"});
    MoveSearch search(board.model, ContentHints()._tipPriority, &goals);
    search.analyzer.SetEnable(true);
    std::vector<std::string> picks;
    auto sub = search.analyzer.OnTipFound.Subscribe([&](const BlockTipData& tip) { picks.push_back(Describe(tip)); });
    for (int i = 0; i < 12; ++i) {
      search.analyzer.CheckPossibleCombines();
      search.analyzer.CustomFixedUpdate(0.02f);
    }
    EXPECT_EQ(picks, std::vector<std::string>(12, "3,1>-1,0:Match3"));
    // The whole-board search keeps every move of the best kind for the goal to choose from,
    // not only the first it finds.
    struct GreenGoal : board::testing::GoalDataControllerStub {
      bool IsBlockToGoal(EBlockType, EChipType chip, EBombType, bool) const override {
        return chip == EChipType::GREEN;
      }
    } greenGoals;
    MoveSearch green(board.model, ContentHints()._tipPriority, &greenGoals);
    const auto best = green.analyzer.FindBestMoveNow();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(Describe(*best), "2,1>0,-1:Match3");
  }
}

TEST(MovePriority, UnlistedKindsRankWithTheFirstAndTheBuffersOrderDecides) {
  engine::SharedRandom random(1);
  BlockTipPriorityController priority(random, {EBlockTipType::BombActivation, EBlockTipType::Match3}, {});
  BlockTipList tips;
  for (EBlockTipType type : {EBlockTipType::Match3, EBlockTipType::RainbowChip, EBlockTipType::BombActivation}) {
    tips.push_back(std::make_unique<BlockTipData>());
    tips.back()->TipType = type;
  }
  // RainbowChip is not listed: it ranks 0 with BombActivation and comes first.
  EXPECT_EQ(priority.FindMostPrioritizedTip(tips).TipType, EBlockTipType::RainbowChip);
  tips.erase(tips.begin() + 1);
  EXPECT_EQ(priority.FindFirstPrioritizedTip(tips).TipType, EBlockTipType::BombActivation);
}

TEST(MoveAnalyzer, ExaminesTenBlocksPerFixedStepAndEndsWithOneEvent) {
  struct Case {
    std::vector<std::string> rows;
    int stepsToEvent;  // 0: no event at all
    bool deadlock;
  };
  const Case cases[] = {
      {{"RRGRBYBYBY"}, 1, false},
      {{"RRGRBYBYBYB"}, 2, false},
      {{"...."}, 0, false},
      {kDeadlocked, 3, true},
  };
  for (const Case& c : cases) {
    activation_test::TextBoard board(c.rows);
    MoveSearch search(board.model);
    int tips = 0, deadlocks = 0, step = 0, eventStep = 0;
    auto onTip = search.analyzer.OnTipFound.Subscribe([&](const BlockTipData&) { ++tips, eventStep = step; });
    auto onDeadlock = search.analyzer.OnDeadlock.Subscribe([&] { ++deadlocks, eventStep = step; });
    // Off: nothing starts.
    search.analyzer.CheckPossibleCombines();
    EXPECT_FALSE(search.analyzer.IsScanning());
    search.analyzer.SetEnable(true);
    EXPECT_FALSE(search.analyzer.IsScanning());
    search.analyzer.CheckPossibleCombines();
    for (step = 1; step <= 5; ++step) search.analyzer.CustomFixedUpdate(0.02f);
    EXPECT_EQ(tips + deadlocks, c.stepsToEvent == 0 ? 0 : 1) << c.rows[0];
    EXPECT_EQ(deadlocks, c.deadlock ? 1 : 0) << c.rows[0];
    EXPECT_EQ(eventStep, c.stepsToEvent) << c.rows[0];
    // Stopped half way, or started again, a search raises nothing more and keeps no tips.
    search.analyzer.CheckPossibleCombines();
    search.analyzer.CustomFixedUpdate(0.02f);
    search.analyzer.StopCheckPossibleCombines();
    search.analyzer.CustomFixedUpdate(0.02f);
    EXPECT_EQ(tips + deadlocks, c.stepsToEvent == 0 ? 0 : c.stepsToEvent == 1 ? 2 : 1) << c.rows[0];
  }
}

TEST(MoveAnalyzer, ABlockDestroyedDuringTheSearchLeavesNoTipBehind) {
  // The first step finds the red line's move; then a chip of that line is destroyed.
  activation_test::TextBoard board({"RRGRBYBYBYB"});
  MoveSearch search(board.model);
  std::vector<std::string> events;
  auto onTip = search.analyzer.OnTipFound.Subscribe([&](const BlockTipData& tip) { events.push_back(Describe(tip)); });
  auto onDeadlock = search.analyzer.OnDeadlock.Subscribe([&] { events.push_back("deadlock"); });
  search.analyzer.SetEnable(true);
  search.analyzer.CheckPossibleCombines();
  search.analyzer.CustomFixedUpdate(0.02f);
  board.At({0, 0})->Destroy();
  search.analyzer.CustomFixedUpdate(0.02f);
  EXPECT_EQ(events, std::vector<std::string>{"deadlock"});
}

TEST(BlockTipDataPool, KeepsAtMostItsLimitIdleAndCountsEveryRental) {
  BlockTipDataPool pool;
  EXPECT_EQ(pool.IdleCount(), BlockTipDataPool::InitialPoolSize);
  std::vector<std::unique_ptr<BlockTipData>> rented;
  for (std::size_t i = 0; i < BlockTipDataPool::MaxPoolSize + 10; ++i) rented.push_back(pool.Rent());
  EXPECT_EQ(pool.RentCount(), static_cast<std::int32_t>(BlockTipDataPool::MaxPoolSize + 10));
  EXPECT_EQ(pool.IdleCount(), 0u);
  activation_test::TextBoard board({"R"});
  rented[0]->MainBlock = board.At({0, 0});
  rented[0]->SecondBlocks.push_back(board.At({0, 0}));
  BlockTipData* first = rented[0].get();
  for (auto& tip : rented) pool.Return(std::move(tip));
  EXPECT_EQ(pool.IdleCount(), BlockTipDataPool::MaxPoolSize);
  EXPECT_EQ(first->MainBlock, nullptr);
  EXPECT_TRUE(first->SecondBlocks.empty());
}

TEST(ChipTipPatterns, OddPatternsReadAsWrittenAndTheSearchPassesOverWhatItCannotSee) {
  // A kind outside the enumeration, a diagonal step, a step and a cell beyond the board's
  // reach, then the designer shape of the test above.
  const auto patterns = ParseChipTipPatterns(
      R"({"_tipPatterns": [{"_tipType": 9, "_direction": [1, 0], "_blocks": []},
                           {"_tipType": 1, "_direction": [1, 1], "_blocks": [[2, 2]]},
                           {"_tipType": 1, "_direction": [0, 40], "_blocks": [[0, 41]]},
                           {"_tipType": 1, "_direction": [0, 1], "_blocks": [[0, 7], [0, 8]]},
                           {"_tipType": 1, "_direction": [1, 0], "_blocks": [[3, -1], [3, 1]]}]})");
  ASSERT_TRUE(patterns) << patterns.Error().Text();
  ASSERT_EQ(patterns->TipPatterns().size(), 5u);
  EXPECT_EQ(static_cast<int>(patterns->TipPatterns()[0].TipType()), 9);
  EXPECT_EQ(patterns->TipPatterns()[1].Direction(), (Vector2Int{1, 1}));
  activation_test::TextBoard board({"...R", "RG.G", "...R"});
  BlockTipGrid grid(board.model);
  BlockTipDataPool pool;
  ChipTipSearchBehaviour chips(grid, pool, *patterns);
  grid.Refresh();
  BlockTipList tips;
  chips.FindTips(*board.At({0, 1}), tips);
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(Describe(*tips.back()), "0,1>1,0:Match3");
  for (auto& tip : tips) pool.Return(std::move(tip));
}

TEST(ChipTipPatterns, TheReaderNamesTheFieldItRefuses) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"_tipPatterns": [{"_tipType": "x", "_direction": [1, 0], "_blocks": []}]})", "_tipPatterns[0]._tipType"},
      {R"({"_tipPatterns": [{"_tipType": 1, "_direction": 3, "_blocks": []}]})", "_tipPatterns[0]._direction"},
      {R"({"_tipPatterns": [{"_tipType": 1, "_direction": [0, 1], "_blocks": [7]}]})", "_tipPatterns[0]._blocks[0]"},
      {R"({"_tipPatterns": {}})", "_tipPatterns"},
  };
  for (const auto& [text, field] : cases) {
    const auto read = ParseChipTipPatterns(text);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.Error().field, field);
  }
  EXPECT_GT(ContentHints()._chipTipPatternDatabase.TipPatterns().size(), 0u);
}

}  // namespace
