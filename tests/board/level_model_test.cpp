/*
 * Drives a LevelModel through puts, moves, swaps, destruction, reloads and disposal, and checks
 * both the cells it then reports and the events it raised. Most tests put chips on a small
 * rectangular frame, clear the recorded events, make one change and compare the new event text and
 * the cells touched. Refused calls are checked by capturing the error log, which must name the
 * model and the offending cell or call, and by confirming that the board is as before. The later
 * tests build frames away from the origin, which separates the playable rectangle from the grid
 * that holds it, and then walk that rectangle in different orders while the board changes
 * underneath.
 */
#include "board/model/level_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board_test_support.h"
#include "fakes/log_capture.h"

namespace {

using namespace board;

// Both ends are inclusive, and cells are listed column by column with y rising fastest. The order
// matters to tests that erase by index: in a 3 x 3 frame, index 4 is the second cell of the second
// column, the centre.
LevelData FrameOf(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, std::int32_t coffee = -1) {
  LevelData data;
  for (std::int32_t x = x0; x <= x1; ++x)
    for (std::int32_t y = y0; y <= y1; ++y) data.Frame.push_back({x, y});
  data.LevelCoffee = coffee;
  return data;
}

// Loads a 5 x 5 frame before subscribing, then turns the model's events into text in the order
// they fire. Members are destroyed in reverse order, so the subscriptions go before the model they
// refer to.
class LevelModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.InitializeLevel(FrameOf(0, 4, 0, 4));
    subs += model.OnBlockDestroy.Subscribe([this](IBlockModel& b) { log.push_back("destroy " + Name(b)); });
    subs += model.OnBlockPut.Subscribe([this](IBlockModel& b) { log.push_back("put " + Name(b)); });
    subs += model.OnChipIndexChanged.Subscribe([this](IBlockModel& b) { log.push_back("index " + Name(b)); });
    // These checks run inside the event, so each successful swap in the fixture's tests also
    // proves that block positions and cells still agree when listeners are called.
    subs += model.OnBlockSwapped.Subscribe([this](IBlockModel& a, IBlockModel& b) {
      log.push_back("swap " + Name(a) + " " + Name(b));
      // Both still stand at their old cells.
      EXPECT_EQ(model.GetBlock(a.Position()), &a);
      EXPECT_EQ(model.GetBlock(b.Position()), &b);
    });
  }

  // Only creates the block; it reaches the board when a test passes it to PutBlock, which uses the
  // position given here. The returned shared pointer lets a test examine a block after the board
  // has dropped it.
  std::shared_ptr<IBlockModel> Chip(Vector2Int at, EChipType color = EChipType::RED) {
    return factory.CreateBlock(EBlockType::CHIP, at, 1, color, EBombType::NONE);
  }
  // Writes the colour as its enum number and the position as it is at the moment of the event: a
  // red chip at (1, 1) reads "5@1,1". The expected texts therefore depend on the numeric values of
  // EChipType and on when the model updates a position.
  static std::string Name(const IBlockModel& b) {
    return std::to_string(static_cast<int>(b.Chip())) + "@" + std::to_string(b.Position().x) + "," +
           std::to_string(b.Position().y);
  }

  BlockModelFactory factory{board_test::ContentBlocks().factory};
  LevelModel model;
  engine::SubscriptionBag subs;
  std::vector<std::string> log;
};

TEST_F(LevelModelTest, PutOnOccupiedCellDestroysTheOccupantFirst) {
  auto red = Chip({1, 1}, EChipType::RED);
  auto blue = Chip({1, 1}, EChipType::BLUE);
  model.PutBlock(red);
  model.PutBlock(blue);
  EXPECT_EQ(log, (std::vector<std::string>{"put 5@1,1", "destroy 5@1,1", "put 0@1,1"}));
  EXPECT_EQ(model.GetBlock({1, 1}), blue.get());
  EXPECT_TRUE(red->Destroyed());
  log.clear();
  red->SetPosition({2, 2});  // the model no longer listens to it
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(model.GetBlock({2, 2}), nullptr);
}

TEST_F(LevelModelTest, MoveFollowsTheBlockAndDestroysATargetOccupant) {
  auto mover = Chip({0, 2}, EChipType::GREEN);
  auto victim = Chip({0, 1}, EChipType::YELLOW);
  model.PutBlock(mover);
  model.PutBlock(victim);
  log.clear();
  mover->SetPosition({0, 1});
  // A move reports the mover first, already at its new cell, and the victim afterwards. A put has
  // the opposite order, with the occupant's destruction coming before the new block's put.
  EXPECT_EQ(log, (std::vector<std::string>{"index 2@0,1", "destroy 6@0,1"}));
  EXPECT_EQ(model.GetBlock({0, 1}), mover.get());
  EXPECT_EQ(model.GetBlock({0, 2}), nullptr);
  EXPECT_TRUE(victim->Destroyed());
  log.clear();
  mover->SetPosition({0, 0});  // still followed
  EXPECT_EQ(log, (std::vector<std::string>{"index 2@0,0"}));
  EXPECT_EQ(model.GetBlock({0, 0}), mover.get());
}

TEST_F(LevelModelTest, DestroyedBlockLeavesItsCell) {
  auto chip = Chip({3, 3});
  model.PutBlock(chip);
  chip->Destroy();
  EXPECT_EQ(model.GetBlock({3, 3}), nullptr);
  // The block still reports its old position when its destruction is announced, so a listener can
  // tell which cell was emptied.
  EXPECT_EQ(log.back(), "destroy 5@3,3");
}

TEST_F(LevelModelTest, SwapRaisesOneEventAndNoIndexChange) {
  auto a = Chip({1, 0}, EChipType::RED);
  auto b = Chip({2, 0}, EChipType::BLUE);
  model.PutBlock(a);
  model.PutBlock(b);
  log.clear();
  model.SwapBlocks(*a, *b);
  // The text shows the old cells because listeners run before the positions change. The single
  // entry also shows that the two position changes of a swap are not reported as index changes.
  EXPECT_EQ(log, (std::vector<std::string>{"swap 5@1,0 0@2,0"}));
  EXPECT_EQ(model.GetBlock({1, 0}), b.get());
  EXPECT_EQ(model.GetBlock({2, 0}), a.get());
  EXPECT_EQ(a->Position(), (Vector2Int{2, 0}));
  log.clear();
  a->SetPosition({2, 1});  // followed again after the swap
  EXPECT_EQ(log, (std::vector<std::string>{"index 5@2,1"}));
  EXPECT_EQ(model.GetBlock({2, 1}), a.get());
}

TEST_F(LevelModelTest, SwapOfABlockNotOnTheBoardIsRefused) {
  auto a = Chip({1, 0});
  // Has a position inside the grid but was never put, so cell (2, 0) is empty. A valid position
  // alone does not make a block swappable.
  auto stray = Chip({2, 0});
  model.PutBlock(a);
  log.clear();
  fakes::ErrorLog errors;
  model.SwapBlocks(*a, *stray);
  EXPECT_TRUE(errors.OneLineWith({"LevelModel", "SwapBlocks"})) << errors.All();
  EXPECT_TRUE(log.empty()) << "no swap is raised";
  EXPECT_EQ(model.GetBlock({1, 0}), a.get());
  EXPECT_EQ(stray->Position(), (Vector2Int{2, 0}));
}

TEST_F(LevelModelTest, BlockDestroyedDuringASwapLeavesNoGhostOnTheBoard) {
  auto a = Chip({1, 0}, EChipType::RED);
  auto b = Chip({2, 0}, EChipType::BLUE);
  model.PutBlock(a);
  model.PutBlock(b);
  // Destroys the first block while the swap is being announced. The fixture's handler expects both
  // blocks in place, so the test relies on that earlier subscription running first.
  auto s = model.OnBlockSwapped.Subscribe([&](IBlockModel& first, IBlockModel&) { first.Destroy(); });
  log.clear();
  model.SwapBlocks(*a, *b);
  EXPECT_EQ(model.GetBlock({1, 0}), nullptr);
  // The swap is abandoned, not half completed: the survivor stays in its own cell and does not
  // move to (1, 0).
  EXPECT_EQ(model.GetBlock({2, 0}), b.get());
  EXPECT_EQ(log.back(), "destroy 5@1,0");
  log.clear();
  b->SetPosition({2, 1});  // the survivor is still followed
  EXPECT_EQ(log, (std::vector<std::string>{"index 0@2,1"}));
}

TEST_F(LevelModelTest, DestroyHandlerMayDestroyANeighbour) {
  auto a = Chip({0, 0});
  auto b = Chip({1, 0});
  model.PutBlock(a);
  model.PutBlock(b);
  // Destroying the neighbour raises this same event again from inside the handler. The identity
  // check makes the nested call for b do nothing; without it the handler would call Destroy on b
  // again.
  auto s = model.OnBlockDestroy.Subscribe([&](IBlockModel& gone) {
    if (&gone == a.get()) b->Destroy();
  });
  a->Destroy();
  EXPECT_EQ(model.GetBlock({0, 0}), nullptr);
  EXPECT_EQ(model.GetBlock({1, 0}), nullptr);
}

TEST_F(LevelModelTest, CellsOutsideTheGridAreRefusedWithoutChange) {
  // The text in mentions must appear, together with the model's name, in the one error line the
  // call produces.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* mentions;
  };
  auto chip = Chip({4, 4});
  model.PutBlock(chip);
  log.clear();
  const std::vector<Case> cases = {
      {"read right of the grid",
       [&] {
         EXPECT_EQ(model.GetBlock({5, 0}), nullptr);
       },
       "(5, 0)"},
      {"read below the grid",
       [&] {
         EXPECT_EQ(model.GetBlock({0, -1}), nullptr);
       },
       "(0, -1)"},
      {"put off the grid",
       [&] {
         model.PutBlock(Chip({7, 7}));
       },
       "PutBlock: cell (7, 7)"},
      {"put nothing", [&] { model.PutBlock(nullptr); }, "PutBlock needs a block"},
      {"move off the grid",
       [&] {
         chip->SetPosition({4, 5});
       },
       "(4, 5)"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps an earlier case's error from counting towards this one.
    fakes::ErrorLog errors;
    c.call();
    EXPECT_TRUE(errors.OneLineWith({"LevelModel", c.mentions})) << c.name << ": " << errors.All();
    EXPECT_TRUE(log.empty()) << c.name;
    EXPECT_EQ(model.GetBlock({4, 4}), chip.get()) << c.name;
  }
  fakes::ErrorLog errors;
  EXPECT_EQ(model.GetBlockOrDefault({7, 7}), nullptr);
  EXPECT_TRUE(errors.lines.empty()) << "the checked read stays quiet";
}

TEST_F(LevelModelTest, ClearDestroysEveryBlockAndReportsEach) {
  model.PutBlock(Chip({0, 0}));
  model.PutBlock(Chip({4, 4}));
  log.clear();
  model.Clear();
  // Two blocks on 25 cells give two entries, so empty cells report nothing.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(model.GetBlock({0, 0}), nullptr);
  EXPECT_EQ(model.GetBlock({4, 4}), nullptr);
}

TEST_F(LevelModelTest, AfterDisposalNoEventReachesAnyoneButBlocksStillReport) {
  auto chip = Chip({2, 2});
  model.PutBlock(chip);
  int blockOwnListener = 0;
  auto s = chip->OnDestroy.Subscribe([&](IBlockModel&) { ++blockOwnListener; });
  log.clear();
  // Disposal destroys the chip, so its own listener runs once, yet the model's subscribers hear
  // nothing of it.
  model.Dispose();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(blockOwnListener, 1);
  EXPECT_EQ(model.CurrentData(), nullptr);
  EXPECT_EQ(model.IterateLevel().begin(), model.IterateLevel().end());
}

TEST(LevelModel, SizeComesFromTheFrameAndTheGridFromTheOrigin) {
  LevelModel model;
  LevelData data = FrameOf(2, 6, 1, 8);
  data.Width = 99;  // the editor's canvas plays no part
  model.InitializeLevel(data);
  // Width is 6 - 2 + 1 = 5 and height is 8 - 1 + 1 = 8. The grid still starts at (0, 0) and
  // reaches (6, 8), which is why (1, 4) can be read without an error although it fails the bounds
  // check.
  EXPECT_EQ(model.Size(), (RectInt{2, 1, 5, 8}));
  EXPECT_FALSE(model.CheckBounds({1, 4}));
  EXPECT_EQ(model.GetBlockOrDefault({1, 4}), nullptr);
  fakes::ErrorLog errors;
  EXPECT_EQ(model.GetBlock({1, 4}), nullptr);  // inside the grid, outside Size
  EXPECT_EQ(model.GetBlock({6, 8}), nullptr);
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  EXPECT_EQ(model.GetBlock({7, 8}), nullptr);
  EXPECT_EQ(model.GetBlock({6, 9}), nullptr);
  EXPECT_EQ(errors.lines.size(), 2u) << "both cells lie outside the grid";
  ASSERT_NE(model.CurrentData(), nullptr);
  EXPECT_EQ(model.CurrentData()->Frame, data.Frame);
}

TEST(LevelModel, HoleInsideSizeIsInBoundsButNotInTheFrame) {
  LevelModel model;
  LevelData data = FrameOf(0, 2, 0, 2);
  data.Frame.erase(data.Frame.begin() + 4);  // (1, 1)
  model.InitializeLevel(data);
  EXPECT_TRUE(model.CheckBounds({1, 1}));
  EXPECT_FALSE(model.HasFrameAt({1, 1}));
  EXPECT_TRUE(model.HasFrameAt({1, 2}));
}

// The one-read answer gravity asks is the frame check and the cell read together.
TEST_F(LevelModelTest, AnOpenCellIsAFrameCellWithoutABlock) {
  LevelData data = FrameOf(1, 3, 1, 3);
  data.Frame.erase(data.Frame.begin() + 4);  // (2, 2): a hole inside Size
  model.InitializeLevel(data);
  model.PutBlock(Chip({1, 1}));
  // Covers an occupied cell, a hole, an open cell, a grid cell outside Size, and cells beyond the
  // grid on several sides.
  for (const Vector2Int cell : {Vector2Int{1, 1}, Vector2Int{2, 2}, Vector2Int{3, 3}, Vector2Int{0, 0},
                                Vector2Int{4, 2}, Vector2Int{2, -1}, Vector2Int{-1, 2}, Vector2Int{9, 9}})
    EXPECT_EQ(model.IsOpenCell(cell), model.HasFrameAt(cell) && model.GetBlockOrDefault(cell) == nullptr)
        << cell.x << "," << cell.y;
  // Fixed answers back up the comparison above, which would also hold if both sides were wrong in
  // the same way.
  EXPECT_FALSE(model.IsOpenCell({1, 1}));
  EXPECT_FALSE(model.IsOpenCell({2, 2}));
  EXPECT_TRUE(model.IsOpenCell({3, 3}));
}

TEST(LevelModel, WaterLine) {
  LevelModel model;
  model.InitializeLevel(FrameOf(0, 3, 2, 6));
  EXPECT_EQ(model.LevelWater(), -1);
  // The water row is the frame's lowest row plus the water level: 2 - 1 = 1 here, then 2 + 3 = 5
  // and 2 + 1 = 3.
  EXPECT_EQ(model.PositionYWater(), 1);
  model.InitializeLevel(FrameOf(0, 3, 2, 6, 3));
  EXPECT_EQ(model.PositionYWater(), 5);
  model.SetLevelWater(1);
  EXPECT_EQ(model.PositionYWater(), 3);
}

TEST(LevelModel, BadFramesAreRefusedAndLeaveTheModelAsItWas) {
  LevelModel model;
  model.InitializeLevel(FrameOf(0, 1, 0, 1));
  // Kept as a pointer so the loop can check that a refused load leaves the very same data object
  // in place, not just an equal one.
  const LevelData* before = model.CurrentData();
  LevelData empty;
  LevelData negative = FrameOf(0, 1, 0, 1);
  // One bad cell among four good ones is enough to refuse the whole frame.
  negative.Frame.push_back({-1, 0});
  LevelData huge = FrameOf(0, 1, 0, 1);
  huge.Frame.push_back({0, 2000000000});
  for (const auto& [name, level, mentions] :
       {std::tuple{"empty", &empty, "no Frame cell"}, std::tuple{"negative", &negative, "(-1, 0)"},
        std::tuple{"huge", &huge, "(0, 2000000000)"}}) {
    fakes::ErrorLog errors;
    model.InitializeLevel(*level);
    EXPECT_TRUE(errors.OneLineWith({"LevelModel", mentions})) << name << ": " << errors.All();
    EXPECT_EQ(model.Size(), (RectInt{0, 0, 2, 2})) << name;
    EXPECT_EQ(model.CurrentData(), before) << name;
  }
}

// An empty or unreadable cell is recorded as (-1, -1), which cannot be mistaken for a real block
// because frames with negative cells are refused.
std::vector<Vector2Int> Walk(const LevelModel& model, const BlockSequence& sequence) {
  std::vector<Vector2Int> cells;
  for (IBlockModel* b : sequence) cells.push_back(b ? b->Position() : Vector2Int{-1, -1});
  (void)model;
  return cells;
}

class LevelIteration : public ::testing::Test {
 protected:
  // Fills all 5 x 8 = 40 frame cells. Starting at (2, 1) reveals a walk that wrongly begins at the
  // grid's origin.
  void SetUp() override {
    model.InitializeLevel(FrameOf(2, 6, 1, 8));
    for (std::int32_t x = 2; x <= 6; ++x)
      for (std::int32_t y = 1; y <= 8; ++y)
        model.PutBlock(factory.CreateBlock(EBlockType::CHIP, {x, y}, 1, EChipType::RED, EBombType::NONE));
  }
  BlockModelFactory factory{board_test::ContentBlocks().factory};
  LevelModel model;
};

TEST_F(LevelIteration, IterateLevelWalksColumnByColumn) {
  const auto cells = Walk(model, model.IterateLevel());
  ASSERT_EQ(cells.size(), 40u);
  EXPECT_EQ(cells[0], (Vector2Int{2, 1}));
  EXPECT_EQ(cells[7], (Vector2Int{2, 8}));
  EXPECT_EQ(cells[8], (Vector2Int{3, 1}));
  EXPECT_EQ(cells.back(), (Vector2Int{6, 8}));
}

TEST_F(LevelIteration, RowWalksUpAndDownWithInvertedColumns) {
  // The upward walk excludes its end row, so 3 to 5 gives rows 3 and 4. The downward walk below
  // includes both ends, so 2 to 1 gives rows 2 and 1. The flag reverses only the order of the
  // columns.
  auto up = Walk(model, model.GetIterateLevel(3, 5, true));
  EXPECT_EQ(up,
            (std::vector<Vector2Int>{{6, 3}, {6, 4}, {5, 3}, {5, 4}, {4, 3}, {4, 4}, {3, 3}, {3, 4}, {2, 3}, {2, 4}}));
  auto down = Walk(model, model.GetIterateRevertLevel(2, 1, false));
  EXPECT_EQ(down,
            (std::vector<Vector2Int>{{2, 2}, {2, 1}, {3, 2}, {3, 1}, {4, 2}, {4, 1}, {5, 2}, {5, 1}, {6, 2}, {6, 1}}));
  EXPECT_TRUE(Walk(model, model.GetIterateLevel(5, 5, false)).empty());
  EXPECT_TRUE(Walk(model, model.GetIterateRevertLevel(4, 5, false)).empty());
}

TEST_F(LevelIteration, AWalkOffTheGridOrPastAResizeReadsEachCellCheckedAndLogs) {
  {
    fakes::ErrorLog errors;
    const auto cells = Walk(model, model.GetIterateLevel(7, 10, false));
    // Rows 7, 8 and 9 over five columns. Row 9 is off the grid, so each column adds one empty read
    // and one error.
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_EQ(cells[0], (Vector2Int{2, 7}));
    EXPECT_EQ(cells[1], (Vector2Int{2, 8}));
    EXPECT_EQ(cells[2], (Vector2Int{-1, -1}));
    EXPECT_EQ(cells[13], (Vector2Int{6, 8}));
    // One error per off-grid cell read, the last of them the last column's.
    ASSERT_EQ(errors.lines.size(), 5u) << errors.All();
    EXPECT_NE(errors.lines.back().find("(6, 9)"), std::string::npos) << errors.All();
  }
  // The level is loaded anew in the middle of a walk: the rest reads the new 2 x 2 grid,
  // which none of the cells left lies on.
  fakes::ErrorLog errors;
  std::vector<IBlockModel*> rest;
  bool first = true;
  for (IBlockModel* b : model.IterateLevel()) {
    if (first) {
      model.InitializeLevel(FrameOf(0, 1, 0, 1));
      first = false;
      continue;
    }
    rest.push_back(b);
  }
  // The walk keeps the 40 cells it started with, so 39 remain after the reload, and each is looked
  // up in the new grid when it is reached.
  ASSERT_EQ(rest.size(), 39u);
  EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](IBlockModel* b) { return b == nullptr; }));
  ASSERT_EQ(errors.lines.size(), 39u) << errors.All();
  EXPECT_NE(errors.lines.back().find("(6, 8)"), std::string::npos) << errors.All();
}

TEST_F(LevelIteration, WalkSeesChangesAheadAndMissesThoseBehind) {
  int seen = 0;
  bool destroyedAhead = false;
  for (IBlockModel* b : model.IterateLevel()) {
    if (b == nullptr) continue;
    ++seen;
    if (!destroyedAhead) {
      // (6, 8) is the walk's last cell. Because cells are read only on arrival, it comes out empty
      // and 39 blocks are counted.
      model.GetBlock({6, 8})->Destroy();  // ahead: never yielded
      destroyedAhead = true;
    }
  }
  EXPECT_EQ(seen, 39);
  // Each walk starts afresh.
  auto sequence = model.IterateLevel();
  // The count is 40 although one block is gone, since a walk yields empty cells too. Using the
  // same sequence twice shows that walking does not use it up.
  EXPECT_EQ(Walk(model, sequence).size(), 40u);
  EXPECT_EQ(Walk(model, sequence).size(), 40u);
}

}  // namespace
