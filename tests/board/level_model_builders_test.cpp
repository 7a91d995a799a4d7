/*
 * Builds boards from hand-written level data through the model, the block builders, the convert
 * builders and the builder controller, then looks at the blocks that result. The first tests cover
 * random chips: repeatable seeds, no ready match, an available move, refills and fallback colours.
 * Others check how layers stack and which entry wins a contested cell. The block counters are then
 * followed through puts, damage, destruction, reload and disposal. The last test checks the list
 * of colours gathered from a level's data.
 */
#include "board/model/level_model_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/fakes/damage_fakes.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/chip/chip_level_model_builder.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "board_test_support.h"
#include "engine/core/log.h"

namespace {

using namespace board;

// Counts the draws the builder makes, on top of the game's seeded generator.
class CountingRandom : public app::ISeedRandom {
 public:
  std::int32_t Seed() const override { return _inner.Seed(); }
  void SetSeed(std::int32_t seed) override { _inner.SetSeed(seed); }
  double value() override { return _inner.value(); }
  std::int32_t Range(std::int32_t min, std::int32_t max) override {
    // Counts calls of this method alone; value() passes through uncounted. The refill tests take
    // the difference between two readings, so the count is never reset.
    ++ranges;
    return _inner.Range(min, max);
  }
  void ShowStep(const std::string& info) override { _inner.ShowStep(info); }
  void RandomSeed() override { _inner.RandomSeed(); }
  int ranges = 0;

 private:
  // Declared ahead of the generator, whose initialiser takes it by reference.
  board_test::FixedTime _time;
  app::SeedRandom _inner{_time};
};

struct FakeDamageDoor : board_fakes::SilentDamageController {
  void Hit(IBlockModel& block, std::int32_t amount) {
    // Takes the health off first and announces it next, so the counters hear of the damage before
    // the block is destroyed.
    const BlockDamageInfo info = block.DealDamage(amount);
    OnBlockDamage.Raise(block, info);
    // Zero health ends the block only when no layer lies beneath. A hit of 2 on a box of health 2
    // around a chip removes the box and leaves the chip on the board.
    if (info.ModuleHealth == 0 && !info.HasSubmodule) block.Destroy();
  }
};

// The board of a level scene, composed by hand.
class Board {
 public:
  // The builders are owned by the unique pointers, and the controller gets plain pointers to them.
  // The controller is the last member, so it is destroyed before the builders it refers to.
  Board() {
    chips = std::make_unique<ChipLevelModelBuilder>(factory, canPosition, random);
    blockBuilders.push_back(std::make_unique<DonutLevelModelBuilder>(factory));
    blockBuilders.push_back(std::make_unique<BombLevelModelBuilder>(factory));
    blockBuilders.push_back(std::make_unique<BoxLevelModelBuilder>(factory));
    blockBuilders.push_back(std::make_unique<CupLevelModelBuilder>(factory));
    blockBuilders.push_back(std::make_unique<IceCreamLevelModelBuilder>(factory));
    blockBuilders.push_back(std::make_unique<ItemInBoxLevelModelBuilder>(factory));
    blockBuilders.push_back(std::make_unique<RainbowLevelModelBuilder>(factory));
    // Registered out of order on purpose: the controller sorts them.
    convertBuilders.push_back(std::make_unique<BoxWithItemLevelModelBuilder>(factory));
    convertBuilders.push_back(std::make_unique<ChainLevelModelBuilder>(factory));
    convertBuilders.push_back(std::make_unique<IceLevelModelBuilder>(factory));
    // Plain pointers are collected after the owning lists are complete. They point at the builders
    // themselves, not at slots of the vector.
    std::vector<ILevelModelBuilder*> b;
    for (auto& p : blockBuilders) b.push_back(p.get());
    std::vector<ILevelModelConvertBuilder*> c;
    for (auto& p : convertBuilders) c.push_back(p.get());
    controller =
        std::make_unique<LevelModelBuilderController>(std::vector<ILevelModelChipBuilder*>{chips.get()}, b, c, model);
  }

  // The board part of a level load.
  void Load(const LevelData& data) {
    // The seed has to be in place before any block is built, because the chip builder draws from
    // this generator. A level seed of 1 or more repeats the board; anything lower gives a fresh
    // one on each load.
    if (data.LevelSeed >= 1) {
      random.SetSeed(data.LevelSeed);
    } else {
      random.RandomSeed();
    }
    // The order counts: the old blocks go first, then the model takes the new frame, then the
    // builders fill it. The counters come last because they start from the finished board.
    model.Clear();
    model.InitializeLevel(data);
    controller->InitializeLevel(data);
    counters.OnLevelLoadingEnd();
  }

  // One token per cell, rows from the top.
  std::string Text() const {
    std::string out;
    const RectInt s = model.Size();
    // Runs from the highest row down, since y grows upwards, so that the printed text looks like
    // the board.
    for (std::int32_t y = s.y + s.height - 1; y >= s.y; --y) {
      for (std::int32_t x = s.x; x < s.x + s.width; ++x) {
        const IBlockModel* b = model.GetBlock({x, y});
        // A token is two letters of the topmost layer's type and the colour's number. Health and
        // bomb kind are left out, so boards that differ only in those give the same text.
        out += b == nullptr ? std::string(".")
                            : std::string(BlockTypeName(b->CurrentType())).substr(0, 2) +
                                  std::to_string(static_cast<int>(b->Chip()));
        out += ' ';
      }
      out += '\n';
    }
    return out;
  }

  BlockModelFactory factory{board_test::ContentBlocks().factory};
  // The position patterns, the generator, the model and the door are declared ahead of the members
  // that refer to them. As the members point at one another, a board has to stay where it was
  // built.
  SquarePositionPattern square;
  LinePositionPattern line;
  CanPositionController canPosition{{&square, &line}};
  CountingRandom random;
  LevelModel model;
  FakeDamageDoor door;
  LevelBlocksController counters{model, &door};
  std::unique_ptr<ChipLevelModelBuilder> chips;
  std::vector<std::unique_ptr<ILevelModelBuilder>> blockBuilders;
  std::vector<std::unique_ptr<ILevelModelConvertBuilder>> convertBuilders;
  std::unique_ptr<LevelModelBuilderController> controller;
};

// A full rectangle with its lower left cell at (0, 0) and no blocks. Red and yellow are left out
// of the fill colours, so a chip of either colour comes from a list the test wrote itself.
LevelData Rect(std::int32_t w, std::int32_t h) {
  LevelData data;
  for (std::int32_t x = 0; x < w; ++x)
    for (std::int32_t y = 0; y < h; ++y) data.Frame.push_back({x, y});
  data.Of<ChipLevelData>().ChipFillColors =
      std::vector<EChipType>{EChipType::BLUE, EChipType::CYAN, EChipType::GREEN, EChipType::ORANGE, EChipType::PURPLE};
  return data;
}

LevelData RandomBoard(std::int32_t w, std::int32_t h, std::int32_t seed) {
  LevelData data = Rect(w, h);
  data.LevelSeed = seed;
  // Marks each cell of the frame as a chip with its colour left to the draw, so a 3 x 2 board gets
  // six such entries.
  for (const Vector2Int& p : data.Frame) data.Of<ChipLevelData>().Chips.push_back({p, EChipType::NONE, true});
  return data;
}

// A line of three or a two-by-two square of one colour anywhere on the board.
bool HasReadyMatch(const LevelModel& model) {
  const RectInt s = model.Size();
  auto color = [&](std::int32_t x, std::int32_t y) {
    // Only the right and top edges need a guard, because the checks below look right and up and
    // never to the left or down.
    if (x >= s.x + s.width || y >= s.y + s.height) return EChipType::NONE;
    const IBlockModel* b = model.GetBlock({x, y});
    return b ? b->Chip() : EChipType::NONE;
  };
  // Each cell is tried as the lower left corner of a match. A line or a square has exactly one
  // such corner, so looking in two directions is enough to find them all.
  for (std::int32_t x = s.x; x < s.x + s.width; ++x) {
    for (std::int32_t y = s.y; y < s.y + s.height; ++y) {
      const EChipType c = color(x, y);
      // Empty cells and blocks without a colour all read as NONE; without this line three of them
      // in a row would pass for a match.
      if (c == EChipType::NONE) continue;
      if (color(x + 1, y) == c && color(x + 2, y) == c) return true;
      if (color(x, y + 1) == c && color(x, y + 2) == c) return true;
      if (color(x + 1, y) == c && color(x, y + 1) == c && color(x + 1, y + 1) == c) return true;
    }
  }
  return false;
}

BlockGrid GridOf(const LevelModel& model) {
  // The upper corner is one past the last cell. It serves as the grid's size because the grid
  // counts from zero, so the frame is expected to start at (0, 0).
  const Vector2Int max = model.Size().max();
  BlockGrid grid(max.x, max.y);
  for (std::int32_t x = 0; x < max.x; ++x)
    for (std::int32_t y = 0; y < max.y; ++y)
      if (IBlockModel* b = model.GetBlock({x, y})) grid.At(x, y) = b->shared_from_this();
  return grid;
}

TEST(LevelModelBuilding, SameSeedBuildsTheSameBoard) {
  Board first, second;
  first.Load(RandomBoard(9, 9, 1234));
  second.Load(RandomBoard(9, 9, 1234));
  EXPECT_EQ(first.Text(), second.Text());
  const std::string board = first.Text();
  // The same board object has already been used once, so this also shows that nothing of an
  // earlier load, neither blocks nor generator state, reaches the next one.
  first.Load(RandomBoard(9, 9, 1234));  // and on every load
  EXPECT_EQ(first.Text(), board);
  second.Load(RandomBoard(9, 9, 98765));
  EXPECT_NE(second.Text(), board);
}

TEST(LevelModelBuilding, RandomBoardsHaveNoReadyMatchAndOfferAMove) {
  // Seeded and unseeded (a fresh seed each load) boards of the largest and of small sizes.
  for (std::int32_t seed = -1; seed < 60; ++seed) {
    // With seeds from -1 to 59 this makes 61 x 3 = 183 boards. Seeds -1 and 0 take the fresh-seed
    // path.
    for (auto [w, h] : {std::pair{9, 11}, std::pair{5, 5}, std::pair{3, 6}}) {
      Board board;
      board.Load(RandomBoard(w, h, seed));
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(w) + " x " + std::to_string(h));
      EXPECT_FALSE(HasReadyMatch(board.model)) << board.Text();
      EXPECT_TRUE(ChipLevelModelBuilder::CheckMatch(GridOf(board.model), w, h)) << board.Text();
      std::size_t chips = 0;
      // Adds one for each cell that holds a block. A 9 x 11 board must come to 99, so a single
      // cell left empty is noticed.
      for (IBlockModel* b : board.model.IterateLevel()) chips += b != nullptr;
      EXPECT_EQ(chips, static_cast<std::size_t>(w * h));  // five colours always leave one that fits
    }
  }
}

TEST(LevelModelBuilding, LevelWithoutRandomChipsIsTheSameOnEveryLoad) {
  LevelData data = Rect(3, 3);
  data.Of<ChipLevelData>().Chips = {{{0, 0}, EChipType::RED, false}, {{1, 2}, EChipType::YELLOW, false}};
  // The first number is the box's health and the pair is its cell. Cells that no list names stay
  // empty, and as no entry leaves its colour open, the seed has no say in this board.
  data.Of<BoxLevelData>().Boxes = {{2, {2, 2}}};
  Board board;
  board.Load(data);
  const std::string first = board.Text();
  board.Load(data);
  EXPECT_EQ(board.Text(), first);
  EXPECT_EQ(board.model.GetBlock({0, 0})->Chip(), EChipType::RED);
  EXPECT_EQ(board.model.GetBlock({2, 2})->CurrentType(), EBlockType::BOX);
  EXPECT_EQ(board.model.GetBlock({2, 2})->ModuleHealth(), 2);
}

TEST(LevelModelBuilding, RandomColourAvoidsTheLineRule) {
  LevelData data = Rect(3, 1);
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::RED, EChipType::BLUE};
  data.Of<ChipLevelData>().Chips = {
      {{0, 0}, EChipType::RED, false}, {{1, 0}, EChipType::RED, false}, {{2, 0}, EChipType::NONE, true}};
  // Several seeds, so that the result does not rest on one lucky draw: red would make three in a
  // row, which leaves blue whichever colour is tried first.
  for (std::int32_t seed : {1, 2, 3, 4}) {
    data.LevelSeed = seed;
    Board board;
    board.Load(data);
    EXPECT_EQ(board.model.GetBlock({2, 0})->Chip(), EChipType::BLUE);
  }
}

TEST(LevelModelBuilding, RandomChipWithEveryColourRefusedStaysEmpty) {
  LevelData data = Rect(3, 1);
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::RED};
  data.Of<ChipLevelData>().Chips = {
      {{0, 0}, EChipType::RED, false}, {{1, 0}, EChipType::RED, false}, {{2, 0}, EChipType::NONE, true}};
  Board board;
  board.Load(data);
  // Red is the only colour on offer and would complete the line, so the cell is left empty rather
  // than given a ready match.
  EXPECT_EQ(board.model.GetBlock({2, 0}), nullptr);
  // The list is set but empty, which is not the same as leaving it unset: it offers no colour at
  // all, so there is nothing to try.
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{};
  board.Load(data);
  EXPECT_EQ(board.model.GetBlock({2, 0}), nullptr);
}

TEST(LevelModelBuilding, BoardWithoutAMoveIsRefilledFiveTimesKeepingFixedChips) {
  // Three cells in a row can never offer a swap: every attempt is made, the fifth stands.
  LevelData data = Rect(3, 1);
  data.LevelSeed = 7;
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::GREEN, EChipType::RED};
  data.Of<ChipLevelData>().Chips = {
      {{0, 0}, EChipType::RED, false}, {{1, 0}, EChipType::BLUE, false}, {{2, 0}, EChipType::NONE, true}};
  Board board;
  // The fill methods are called directly here, without the board's load, so the seed in the level
  // data is not applied and the generator has to be set by hand.
  board.random.SetSeed(7);
  BlockGrid grid(3, 1);
  // Places the two fixed chips only. The open cell is left to the random fill, which has to come
  // second because its colour checks look at the neighbours.
  board.chips->FillChipBuild(data, grid, 3, 1);
  IBlockModel* fixedRed = grid.Get(0, 0);
  // With one open cell an attempt makes one draw, so the number of draws made from here on equals
  // the number of attempts.
  const int before = board.random.ranges;
  board.chips->FillRandomChipBuild(data, grid, 3, 1);
  EXPECT_EQ(board.random.ranges - before, ChipLevelModelBuilder::MaxAttempts);  // one start colour per attempt
  // Compares addresses, not colours: the refills must leave the very same chip object in place,
  // not put an equal one there.
  EXPECT_EQ(grid.Get(0, 0), fixedRed);
  ASSERT_NE(grid.Get(2, 0), nullptr);
}

TEST(LevelModelBuilding, BoardWithAMoveIsFilledOnce) {
  LevelData data = Rect(3, 2);
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::GREEN};
  // R R . / . . R : a green at (2,0) leaves the red pair with a red above the odd cell.
  data.Of<ChipLevelData>().Chips = {{{0, 0}, EChipType::RED, false},
                                    {{1, 0}, EChipType::RED, false},
                                    {{2, 1}, EChipType::RED, false},
                                    {{2, 0}, EChipType::NONE, true}};
  Board board;
  BlockGrid grid(3, 2);
  board.chips->FillChipBuild(data, grid, 3, 2);
  const int before = board.random.ranges;
  board.chips->FillRandomChipBuild(data, grid, 3, 2);
  // Swapping the green at (2, 0) with the red above it at (2, 1) makes three reds in the lower
  // row. The move exists after the first fill, so a second attempt, and with it a second draw,
  // must not happen.
  EXPECT_EQ(board.random.ranges - before, 1);
  EXPECT_EQ(grid.Get(2, 0)->Chip(), EChipType::GREEN);
}

// One small board and the expected answer. A cell that is not listed stays empty, and a listed
// cell with the colour NONE becomes a box, so both kinds of gap can be written in the same list.
struct MoveCase {
  const char* name;
  std::vector<std::pair<Vector2Int, EChipType>> chips;
  std::int32_t width, height;
  bool move;
};

class CheckMatchCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CheckMatchCases, FindsASwapThatCompletesALine) {
  const MoveCase c = GetParam();
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  BlockGrid grid(c.width, c.height);
  for (const auto& [p, color] : c.chips)
    grid.At(p) = factory.CreateBlock(color == EChipType::NONE ? EBlockType::BOX : EBlockType::CHIP, p, 1, color,
                                     EBombType::NONE);
  // The check gets a bare grid with no level model behind it, so these cases depend on nothing but
  // the blocks placed above.
  EXPECT_EQ(ChipLevelModelBuilder::CheckMatch(grid, c.width, c.height), c.move);
}

// Short names keep a whole board on one line of the table below.
constexpr auto R = EChipType::RED;
constexpr auto B = EChipType::BLUE;
constexpr auto G = EChipType::GREEN;
// A move needs three cells in a row of which two match, and a chip of their colour beside the odd
// one, outside the row. In R B R with a red at (1, 1), swapping that red with the blue at (1, 0)
// gives R R R. Three equal chips are already a match and no move, and a box or an empty cell in
// the row offers nothing to swap.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMatchCases,
    ::testing::Values(
        MoveCase{"ThreeEqualIsNoMove", {{{0, 0}, R}, {{1, 0}, R}, {{2, 0}, R}}, 3, 2, false},
        MoveCase{"RedAboveTheOddBlue", {{{0, 0}, R}, {{1, 0}, B}, {{2, 0}, R}, {{1, 1}, R}}, 3, 2, true},
        MoveCase{"RedBelowTheOddBlue", {{{0, 1}, R}, {{1, 1}, R}, {{2, 1}, B}, {{2, 0}, R}}, 3, 2, true},
        MoveCase{"VerticalWindowLeftNeighbour", {{{1, 0}, G}, {{1, 1}, B}, {{1, 2}, G}, {{0, 1}, G}}, 2, 3, true},
        MoveCase{"NeighbourOfAnotherColour", {{{0, 0}, R}, {{1, 0}, B}, {{2, 0}, R}, {{1, 1}, G}}, 3, 2, false},
        MoveCase{"BoxBreaksTheWindow", {{{0, 0}, R}, {{1, 0}, EChipType::NONE}, {{2, 0}, R}, {{1, 1}, R}}, 3, 2, false},
        MoveCase{"EmptyCellBreaksTheWindow", {{{0, 0}, R}, {{2, 0}, R}, {{1, 1}, R}}, 3, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelModelBuilding, RandomChipsDrawFromTheirGenerator) {
  LevelData data = Rect(4, 1);
  // The fill colour differs from the generator's red, so the colour of a chip tells which of the
  // two it came from.
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::BLUE};
  GeneratorData generator;
  BlockSpawningData red;
  red.BlockType = EBlockType::CHIP;
  red.ChipType = EChipType::RED;
  red.RandomWeight = 5;
  BlockSpawningData ignoredBox;  // not a chip
  ignoredBox.BlockType = EBlockType::BOX;
  // Twenty times the weight of the red entry. If the box took part in the draw it would win about
  // 95 times in 100, and the red chips expected below would hardly ever appear.
  ignoredBox.RandomWeight = 100;
  generator.Blocks = {ignoredBox, red};
  data.Generators = {generator};
  data.Of<ChipLevelData>().RandomChips = {
      {{0, 0}, EChipType::NONE, 0}, {{1, 0}, EChipType::NONE, 0}, {{2, 0}, EChipType::NONE, 0}};
  Board board;
  board.Load(data);
  EXPECT_EQ(board.model.GetBlock({0, 0})->Chip(), EChipType::RED);
  EXPECT_EQ(board.model.GetBlock({1, 0})->Chip(), EChipType::RED);
  // A third red would complete a line: after ten refused draws the fill colours take over.
  EXPECT_EQ(board.model.GetBlock({2, 0})->Chip(), EChipType::BLUE);
}

TEST(LevelModelBuilding, RandomChipWithAnUnknownGeneratorFallsBackToFillColoursWithAWarning) {
  LevelData data = Rect(2, 1);
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::PURPLE};
  // The last number picks the generator by its index. This level has none, so index 3 leads
  // nowhere and the fill colour has to step in.
  data.Of<ChipLevelData>().RandomChips = {{{0, 0}, EChipType::NONE, 3}};
  std::vector<std::string> warnings;
  auto s = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  // Keeps the expected warning out of the test output. The subscriber above still receives it, as
  // this level concerns stderr alone.
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Board board;
  board.Load(data);
  // Set back before the checks, because a failed ASSERT leaves the test at once and would skip it,
  // leaving later tests with a quieter log.
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  EXPECT_EQ(board.model.GetBlock({0, 0})->Chip(), EChipType::PURPLE);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("generator 3"), std::string::npos);
}

// A fuzzed level put a chip far right of its frame: each fill attempt's colour checks read
// off the grid and logged an error for every cell they looked at.
TEST(LevelModelBuilding, ChipsOffTheBoardAreLeftOutWithOneWarningEach) {
  // Six proper cells, all random, to which three entries outside the frame are added: a fixed
  // chip, a random one and one bound to a generator. Together they take all three paths on which a
  // chip can enter the board.
  LevelData data = RandomBoard(3, 2, 4);
  data.Of<ChipLevelData>().Chips.push_back({{46, 0}, EChipType::RED, false});
  data.Of<ChipLevelData>().Chips.push_back({{46, 1}, EChipType::NONE, true});
  data.Of<ChipLevelData>().RandomChips = {{{-2, 7}, EChipType::NONE, 0}};
  std::vector<std::string> warnings;
  int errors = 0;
  auto s = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    // Filters by text, so an unrelated warning does not disturb the count.
    if (level == engine::LogLevel::Warning && line.find("off the board") != std::string::npos) warnings.push_back(line);
    if (level >= engine::LogLevel::Error) ++errors;
  });
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  Board board;
  board.Load(data);
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  EXPECT_EQ(errors, 0);
  // One warning for an entry, however many times the random fill is repeated.
  ASSERT_EQ(warnings.size(), 3u);
  // The warnings follow the lists: the chips come first in their order, and the generator's chip
  // comes last at index 2.
  EXPECT_NE(warnings[0].find("(46, 0)"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[2].find("(-2, 7)"), std::string::npos) << warnings[2];
  // The strays must not cost the real cells anything: all six are still filled.
  for (const Vector2Int& p : data.Frame) EXPECT_NE(board.model.GetBlock(p), nullptr) << p.x << "," << p.y;
  EXPECT_FALSE(HasReadyMatch(board.model));
}

TEST(LevelModelBuilding, EveryBlockListBecomesBlocksWithLayersInStackOrder) {
  LevelData data = Rect(6, 3);
  // The chip at (5, 2) shares its cell with a box listed below. The chips are placed first, so the
  // later block replaces it.
  data.Of<ChipLevelData>().Chips = {
      {{0, 0}, EChipType::RED, false}, {{1, 0}, EChipType::BLUE, false}, {{5, 2}, EChipType::RED, false}};
  data.Of<DonutLevelData>().Bears = {{2, 0}};
  data.Of<SpecialsLevelData>().Bombs = {{EBombType::HORIZONTAL, {3, 0}}};
  data.Of<BoxLevelData>().Boxes = {{2, {4, 0}}, {1, {5, 2}}};  // the box wins the chip's cell
  data.Of<CupLevelData>().Cups = {{3, {5, 0}}};
  data.Of<IceCreamLevelData>().RubbishCups = {{2, {0, 1}}};
  data.Of<ItemInBoxLevelData>().ItemInBox = {{1, 1}};
  data.Of<SpecialsLevelData>().Rainbows = {{2, 1}};
  // Two entries for (0, 0) do not add up: the layer gets health 1 from the first, not 3 or 4. An
  // entry over an empty cell has nothing to cover and creates no block.
  data.Of<IceLevelData>().Ice = {{{0, 0}, 1}, {{0, 0}, 3}, {{3, 2}, 2}};  // first entry wins; (3, 2) has no block
  data.Of<ChainLevelData>().Chain = {{{0, 0}, 2}};
  data.Of<BoxWithItemLevelData>().BoxWithItem = {{{1, 1}, 2}};
  Board board;
  board.Load(data);
  const auto& m = board.model;
  IBlockModel* chip = m.GetBlock({0, 0});
  // An ASSERT, because the next lines read indices 1 and 2 and would run past the end of a shorter
  // list.
  ASSERT_EQ(chip->Behaviours().size(), 3u);
  // Index 0 is the chip itself and the layers follow from the inside out. Ice lies under the chain
  // although the chain's builder was registered first.
  EXPECT_EQ(chip->Behaviours()[1]->Order(), EConvertBuilderOrder::Ice);
  EXPECT_EQ(chip->Behaviours()[1]->ModuleHealth(), 1);
  EXPECT_EQ(chip->Behaviours()[2]->Order(), EConvertBuilderOrder::Chain);
  // The outermost layer gives the block its type, so this red chip is counted as a chain. That is
  // why the count of red chips further down can be zero.
  EXPECT_EQ(chip->CurrentType(), EBlockType::CHAIN);
  EXPECT_EQ(m.GetBlock({2, 0})->CurrentType(), EBlockType::DONUT);
  EXPECT_EQ(m.GetBlock({3, 0})->Bomb(), EBombType::HORIZONTAL);
  EXPECT_EQ(m.GetBlock({4, 0})->ModuleHealth(), 2);
  EXPECT_EQ(m.GetBlock({5, 0})->CurrentType(), EBlockType::CUP);
  EXPECT_EQ(m.GetBlock({0, 1})->CurrentType(), EBlockType::ICE_CREAM);
  EXPECT_EQ(m.GetBlock({1, 1})->CurrentType(), EBlockType::BOX_WITH_ITEM);
  // The item block that was placed first stays at the bottom of the stack, and the layer that
  // covers it gives the type seen from outside.
  EXPECT_EQ(m.GetBlock({1, 1})->Behaviours().front()->CurrentType(), EBlockType::ITEM_IN_BOX);
  EXPECT_EQ(m.GetBlock({2, 1})->CurrentType(), EBlockType::RAINBOW);
  EXPECT_EQ(m.GetBlock({5, 2})->CurrentType(), EBlockType::BOX);
  EXPECT_EQ(m.GetBlock({3, 2}), nullptr);
  // The chip that lost its cell to the box is not counted.
  EXPECT_EQ(board.counters.GetCountAtLevel(EBlockType::CHIP, EChipType::RED, EBombType::NONE, 1), 0);
  // Counts are kept per health, so the box at (4, 0) with health 2 does not show up here.
  EXPECT_EQ(board.counters.GetCountAtLevel(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1), 1);
}

// ---- block counters ----

TEST(LevelBlocks, KeyWrapsLikeThe32BitSum) {
  // The four parts are added with the factors 1, 256, 65536 and 16777216, and health has the
  // largest. A kind of NONE counts as -1, which is where the subtraction comes from: 1280 - 65536
  // + 16777216 = 16712960.
  EXPECT_EQ(LevelBlocksController::Key(EBlockType::CHIP, EChipType::RED, EBombType::NONE, 1),
            5 * (1 << 8) - (1 << 16) + (1 << 24));
  // Health 200 times 16777216 is 3355443200, more than a signed 32-bit number holds, so the key
  // turns negative: -939589885. The expected value is worked out in unsigned numbers, where
  // wrapping is well defined.
  EXPECT_EQ(LevelBlocksController::Key(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 200),
            static_cast<std::int32_t>(3u - (1u << 8) - (1u << 16) + (200u << 24)));
}

TEST(LevelBlocks, CountsFollowPutDamageAndDestroy) {
  LevelData data = Rect(4, 1);
  data.Of<BoxLevelData>().Boxes = {{2, {0, 0}}, {2, {1, 0}}};
  data.Of<ChipLevelData>().Chips = {{{2, 0}, EChipType::RED, false}};
  Board board;
  board.Load(data);
  auto& c = board.counters;
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 2), 2);
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::CUP, EChipType::NONE, EBombType::NONE, 1), 0);  // never seen
  EXPECT_EQ(c.GetCountFull(EBlockType::CUP, EChipType::NONE, EBombType::NONE, 1), 0);

  // Damage moves the box from one key to another: the count for health 2 falls to 1 and the count
  // for health 1 rises to 1. The full counts only grow, so health 2 stays at 2 there.
  board.door.Hit(*board.model.GetBlock({0, 0}), 1);
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 2), 1);
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1), 1);
  EXPECT_EQ(c.GetCountFull(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1), 1);
  EXPECT_EQ(c.GetCountFull(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 2), 2);

  board.door.Hit(*board.model.GetBlock({2, 0}), 1);  // the chip is destroyed
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::CHIP, EChipType::RED, EBombType::NONE, 1), 0);
  EXPECT_EQ(c.GetCountFull(EBlockType::CHIP, EChipType::RED, EBombType::NONE, 1), 1);  // never decreases

  // A block put after the load is counted as well. The number now on the board goes back to 1,
  // while the full count reaches 2 because it still includes the destroyed chip.
  board.model.PutBlock(board.factory.CreateBlock(EBlockType::CHIP, {3, 0}, 1, EChipType::RED, EBombType::NONE));
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::CHIP, EChipType::RED, EBombType::NONE, 1), 1);
  EXPECT_EQ(c.GetCountFull(EBlockType::CHIP, EChipType::RED, EBombType::NONE, 1), 2);
}

TEST(LevelBlocks, ColourStaysAsPutWhenALayerIsDamaged) {
  LevelData data = Rect(1, 1);
  data.Of<ChipLevelData>().Chips = {{{0, 0}, EChipType::GREEN, false}};
  data.Of<BoxWithItemLevelData>().BoxWithItem = {{{0, 0}, 2}};
  Board board;
  board.Load(data);
  auto& c = board.counters;
  // While the box covers the chip, the block is filed without a colour, under the box's own
  // health.
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::BOX_WITH_ITEM, EChipType::NONE, EBombType::NONE, 2), 1);
  // Exactly the health of the box, so the layer goes and the chip beneath it is untouched.
  board.door.Hit(*board.model.GetBlock({0, 0}), 2);
  // The box is gone; the record keeps the colour seen when the block was put.
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::CHIP, EChipType::NONE, EBombType::NONE, 1), 1);
  EXPECT_EQ(c.GetCountAtLevel(EBlockType::CHIP, EChipType::GREEN, EBombType::NONE, 1), 0);
}

TEST(LevelBlocks, ReloadCountsExactlyTheNewBoard) {
  LevelData first = Rect(3, 1);
  first.Of<CupLevelData>().Cups = {{1, {0, 0}}, {1, {1, 0}}};
  // A smaller frame and no cups, so a cup still counted after the reload could only be left over
  // from the first level.
  LevelData second = Rect(2, 1);
  second.Of<BoxLevelData>().Boxes = {{1, {1, 0}}};
  Board board;
  board.Load(first);
  EXPECT_EQ(board.counters.GetCountFull(EBlockType::CUP, EChipType::NONE, EBombType::NONE, 1), 2);
  board.Load(second);
  EXPECT_EQ(board.counters.GetCountAtLevel(EBlockType::CUP, EChipType::NONE, EBombType::NONE, 1), 0);
  // A reload starts the full counts again too; they grow within one level, not across levels.
  EXPECT_EQ(board.counters.GetCountFull(EBlockType::CUP, EChipType::NONE, EBombType::NONE, 1), 0);
  EXPECT_EQ(board.counters.GetCountAtLevel(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1), 1);
  EXPECT_EQ(board.counters.GetCountFull(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1), 1);
}

TEST(LevelBlocks, AfterDisposalNothingIsCounted) {
  LevelData data = Rect(2, 1);
  Board board;
  board.Load(data);
  board.counters.Dispose();
  // The level itself has no blocks, so this box is the only thing that could be counted. It still
  // reaches the model, but the counters must no longer react to it.
  board.model.PutBlock(board.factory.CreateBlock(EBlockType::BOX, {0, 0}, 1, EChipType::NONE, EBombType::NONE));
  EXPECT_EQ(board.counters.GetCountAtLevel(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1), 0);
}

}  // namespace

// The colours a level's views are pre-warmed for: every list that names one, each once.
TEST(ChipColours, EveryListThatNamesAColourCounts) {
  using C = EChipType;
  struct Case {
    const char* what;
    // Fills in fresh, empty level data, so a case states only the lists it is about.
    std::function<void(LevelData&)> setup;
    std::vector<C> colours;
  };
  const std::vector<Case> cases = {
      {"no fill colours: the default ones", [](LevelData&) {}, {C::BLUE, C::CYAN, C::GREEN}},
      {"empty fill colours and nothing else", [](LevelData& d) { d.Of<ChipLevelData>().ChipFillColors.emplace(); }, {}},
      {"fill, placed chips and both generators",
       [](LevelData& d) {
         d.Of<ChipLevelData>().ChipFillColors = std::vector<C>{C::RED, C::BLUE};
         // The second chip is random and names no colour itself, so it must not add NONE to the
         // result.
         d.Of<ChipLevelData>().Chips = {{{0, 0}, C::YELLOW, false}, {{1, 0}, C::NONE, true}};
         BlockSpawningData spawned;
         spawned.ChipType = C::PURPLE;
         d.Generators.push_back({{spawned}, {}});
         BlockSpecialSpawningData special;
         // Red is already among the fill colours. Naming it again here checks that a colour found
         // in two lists is returned once.
         special.ChipType = C::RED;
         d.SpecialGenerators.push_back({{special}});
       },
       {C::BLUE, C::RED, C::PURPLE, C::YELLOW}},
  };
  for (const auto& c : cases) {
    LevelData data;
    c.setup(data);
    std::vector<C> expected = c.colours;
    // The comparison depends on order, and the result has to come in ascending enum order. Sorting
    // here lets the table list its colours in any order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ChipColoursOf(data), expected) << c.what;
  }
}
