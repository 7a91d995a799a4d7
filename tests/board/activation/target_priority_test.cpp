// Where an airplane aims: the best cell by the game's priority table, ties drawn with the
// level's seed, taken, locked, held and covered cells never chosen, falling objects' paths.
#include "board/activation/airplane/target_priority.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/activation/airplane_test_support.h"
#include "board/fakes/goal_fakes.h"
#include "board/layers/honey/honey_model.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/goal_data_controller.h"

namespace {

using namespace airplane_test;

// Turns a null choice into the word none, so a failed comparison prints readable text instead of
// dereferencing null.
std::string CellOf(const IBlockModel* block) { return block ? Cell(block->Position()) : "none"; }

TEST(TargetPriority, TheBestCellWinsAndTiesAreDrawnInScanOrderWithTheSeed) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::string expected;
  };
  // Boxes of 2 health (6 - 1) beat chips (1); of two boxes the draw picks, index 0 being the
  // first in the column-by-column scan.
  const std::vector<std::string> twoBoxes{"RRRX", "RGRR", "XRRR"};
  // Rows are written top first while y counts upwards, so the X in the last row is cell 0,0 and
  // the X at the end of the first row is 3,2. Column 0 is scanned first, which gives 0,0 index 0.
  const std::string firstBox = "0,0", secondBox = "3,2";
  // The expected box is worked out by asking Draw for the same choice of two, so the case follows
  // the seed and need not be edited when the seed changes.
  const std::vector<Case> cases = {
      {"one box", {"RGB", "GXR", "BRG"}, "1,1"},
      {"two boxes", twoBoxes, PriorityScene::Draw(2) == 0 ? firstBox : secondBox},
  };
  for (const auto& c : cases) {
    PriorityScene scene(c.rows);
    EXPECT_EQ(CellOf(scene.priority.GetPriorityBlock(nullptr, {0, 0}, false)), c.expected) << c.name;
  }
}

TEST(TargetPriority, TakenLockedHeldAndCoveredCellsAreNeverChosen) {
  const std::vector<std::string> rows{"RRRX", "RGRR", "XRRR"};
  // Each case takes box a in a different way and leaves box b as the single best cell, so no draw
  // affects the result.
  const Vector2Int a{0, 0}, b{3, 2};
  struct Case {
    const char* name;
    std::function<void(PriorityScene&)> take;
  };
  const std::vector<Case> cases = {
      {"target of a flying airplane", [&](PriorityScene& s) { s.targets.AddTarget(a); }},
      {"locked cell", [&](PriorityScene& s) { s.context.SetFrameState(a, EModelState::Lock, nullptr); }},
      {"held block", [&](PriorityScene& s) { s.holds.AddBlockDamage(*s.At(a), EBlockType::BOX); }},
      {"immune block", [&](PriorityScene& s) { s.ignores.AddBlockIgnoreDamage(*s.At(a), IgnoreType::Damage); }},
      {"covered by a start explosion", [&](PriorityScene& s) { s.targets.AddIgnoreTarget({a}); }},
  };
  for (const auto& c : cases) {
    PriorityScene scene(rows);
    c.take(scene);
    EXPECT_EQ(CellOf(scene.priority.GetPriorityBlock(nullptr, {0, 0}, false)), Cell(b)) << c.name;
    // LevelPriority is read after GetPriorityBlock, which fills it. The taken cell has to be
    // absent from the table altogether; an entry with a low value would fail too.
    const auto table = scene.priority.LevelPriority();
    EXPECT_TRUE(std::none_of(table.begin(), table.end(), [&](const auto& e) { return e.first == a; })) << c.name;
  }
  // Both boxes taken: the chips share priority 1 and one of them is drawn.
  PriorityScene scene(rows);
  // These cells are excluded through the first argument for this call alone, with nothing
  // registered in the scene's targets.
  const CellSet both{a, b};
  const auto* chip = scene.priority.GetPriorityBlock(&both, {0, 0}, false);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->CurrentType(), EBlockType::CHIP);
}

TEST(TargetPriority, NothingWorthHittingGivesNoneAndTheRandomCellIsAlwaysPlayable) {
  // A dot is a playable cell without a block and # is no cell at all, so there is nothing to aim
  // at, yet GetRandomPosition still has cells to return.
  PriorityScene scene({"..#", "#..", "..."});
  EXPECT_EQ(scene.priority.GetPriorityBlock(nullptr, {0, 0}, false), nullptr);
  EXPECT_TRUE(scene.priority.GetPriorityBlocks(nullptr, 3, {0, 0}, false).empty());
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(scene.board.model.HasFrameAt(scene.priority.GetRandomPosition()));
}

TEST(TargetPriority, TheRandomCellIsDrawnUntilAPlayableOneComesHoweverSparseTheBoard) {
  // Two playable corners of a 200 by 200 rectangle: the draws take thousands of tries.
  std::vector<std::string> rows(200, std::string(200, '#'));
  rows.front().back() = '.';
  rows.back().front() = '.';
  PriorityScene scene(rows);
  board_test::FixedTime time;
  // A second generator with the same seed replays the draws. It stays in step only while the
  // controller draws x, then y, both over 0 to 199, and uses no other random number in between.
  app::SeedRandom same(time);
  same.SetSeed(kSeed);
  for (int i = 0; i < 3; ++i) {
    Vector2Int drawn;
    // Values in a braced list are evaluated left to right, so x is drawn before y. With 2 playable
    // cells among 40,000, one try in 20,000 succeeds on average.
    do drawn = {same.Range(0, 200), same.Range(0, 200)};
    while (!scene.board.model.HasFrameAt(drawn));
    EXPECT_EQ(scene.priority.GetRandomPosition(), drawn) << i;
  }
}

TEST(TargetPriority, AFallingDonutIsNoTargetButTheCellsOnItsPathAre) {
  // A donut (7, falls one row a step) over a column of chips: its own cell gets the lock
  // value, the chips below it 6, 5, 4 (each keeping the larger of its own 1 and the path's).
  PriorityScene scene({"DR", "RR", "RR", "RR"});
  // This call also builds the table that is read below. It starts from 1,0, and the cell right
  // under the donut wins with 6.
  ASSERT_EQ(CellOf(scene.priority.GetPriorityBlock(nullptr, {1, 0}, false)), "0,2");
  std::map<std::string, std::int32_t> table;
  for (const auto& [cell, value] : scene.priority.LevelPriority()) table[Cell(cell)] = value;
  EXPECT_EQ(table["0,3"], BlockPriorityController::LockPriority);
  EXPECT_EQ(table["0,2"], 6);
  EXPECT_EQ(table["0,1"], 5);
  EXPECT_EQ(table["0,0"], 4);
  // The chip beside the donut is not on the falling path and keeps its own value of 1.
  EXPECT_EQ(table["1,3"], 1);
  // Best first, without a draw.
  const auto best = scene.priority.GetPriorityBlocks(nullptr, 2, {1, 0}, false);
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(CellOf(best[0]), "0,2");
  EXPECT_EQ(CellOf(best[1]), "0,1");
}

// Makes red chips the only open goal. The using lines bring back the base overloads of the same
// names, which the overrides here would otherwise hide.
struct PriorityGoals : board::testing::GoalDataControllerStub {
  using GoalDataControllerStub::IsBlockCountToGoal;
  using GoalDataControllerStub::IsBlockToGoal;
  bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType, bool) const override {
    return block == EBlockType::CHIP && chip == EChipType::RED;
  }
  bool IsBlockCountToGoal(EBlockType, EChipType, EBombType, std::int32_t, bool) const override { return false; }
};

// Health 2 is lower than the number of parts, 3, so one part is left over that no airplane needs
// to visit.
struct FakeSalver : ISalverModel {
  std::int32_t Health() const override { return health; }
  const std::vector<Vector2Int>& Parts() const override { return parts; }
  void Destroy() override {}
  std::int32_t health = 2;
  std::vector<Vector2Int> parts{{0, 0}, {1, 0}, {2, 0}};
};

struct FakeSalvers : ILevelDataModel<ISalverModel> {
  void Put(std::shared_ptr<ISalverModel> model) override { all.insert(std::move(model)); }
  const std::unordered_set<std::shared_ptr<ISalverModel>>& AllData() const override { return all; }
  std::unordered_set<std::shared_ptr<ISalverModel>> all;
};

TEST(TargetPriority, OpenGoalsDrawAirplanesAndASalverOnlyToItsFirstCellsWhileItsHealthIsLow) {
  // A red chip that a goal still needs (1 + 20) outweighs a box (5).
  PriorityGoals goals;
  PriorityScene withGoals({"GXG", "GRG"}, {.goals = &goals});
  EXPECT_EQ(CellOf(withGoals.priority.GetPriorityBlock(nullptr, {0, 0}, false)), "1,0");

  // A salver of health 2 over three cells: its third cell gets no salver priority.
  FakeSalvers salvers;
  salvers.Put(std::make_shared<FakeSalver>());
  PriorityScene withSalver({"GGG", "GGG"}, {.salvers = &salvers});
  for (std::int32_t x = 0; x < 3; ++x)
    withSalver.board.model.PutBlock(
        withSalver.board.factory.CreateBlock(EBlockType::SALVER, {x, 0}, 1, EChipType::NONE, EBombType::NONE));
  // The returned block is not needed; the call is made so that LevelPriority has values to read.
  withSalver.priority.GetPriorityBlock(nullptr, {0, 1}, false);
  std::map<std::string, std::int32_t> table;
  for (const auto& [cell, value] : withSalver.priority.LevelPriority()) table[Cell(cell)] = value;
  EXPECT_EQ(table["0,0"], 6 - 1);
  EXPECT_EQ(table["1,0"], 6 - 1);
  // Reading a missing key from the map gives 0, so this check accepts both a cell stored with 0
  // and a cell that is not in the table.
  EXPECT_EQ(table["2,0"], 0);
}

// Only pancakes count as a goal here. The chips are not goals themselves, so a higher value on a
// chip comes from the honey rules and not from its own goal bonus.
struct PancakeGoals : board::testing::GoalDataControllerStub {
  using GoalDataControllerStub::IsBlockToGoal;
  bool IsBlockToGoal(EBlockType block, EChipType, EBombType, bool) const override {
    return block == EBlockType::PANCAKES;
  }
};

TEST(TargetPriority, WhilePancakesAreAGoalTheAirplanesStartAndLoadSteerItByHoney) {
  // Chips of worth 1; honey under 2,0. The honey bonus is 4 and a goal's 20.
  struct Case {
    const char* name;
    Vector2Int start;
    bool isBomb;
    std::int32_t honeyCell, plainCell;
  };
  // For the carrying airplane from an open cell the division is in integers: 1 + 20 is 21, 21 / 10
  // is 2, 21 - 2 is 19, and the honey bonus makes 23. Starting from honey turns it round: the
  // honey cell drops to 0 and the plain cell gets 1 + 4 = 5.
  const std::vector<Case> cases = {
      {"plain airplane from an open cell", {0, 0}, false, 1, 1},
      {"special-carrying airplane from an open cell seeks honey", {0, 0}, true, (1 + 20) - (1 + 20) / 10 + 4, 1},
      {"special-carrying airplane from honey avoids it", {2, 0}, true, 0, 1 + 4},
      {"plain airplane from honey, no pancakes near", {2, 0}, false, 1, 1},
  };
  for (const auto& c : cases) {
    PancakeGoals goals;
    HoneyLevelDataModel honey;
    honey.SetHoneyDough({2, 0}, true);
    PriorityScene scene({"GGG"}, {.honey = &honey, .goals = &goals});
    scene.priority.GetPriorityBlock(nullptr, c.start, c.isBomb);
    std::map<std::string, std::int32_t> table;
    for (const auto& [cell, value] : scene.priority.LevelPriority()) table[Cell(cell)] = value;
    EXPECT_EQ(table["2,0"], c.honeyCell) << c.name;
    EXPECT_EQ(table["0,0"], c.plainCell) << c.name;
  }
  // Without the goal honey changes nothing.
  HoneyLevelDataModel honey;
  honey.SetHoneyDough({2, 0}, true);
  PriorityScene scene({"GGG"}, {.honey = &honey});
  // Same start and load as the case that avoids honey, so the missing goal is the only reason all
  // values stay 1.
  scene.priority.GetPriorityBlock(nullptr, {2, 0}, true);
  for (const auto& [cell, value] : scene.priority.LevelPriority()) EXPECT_EQ(value, 1) << Cell(cell);
}

// Answers with the full list of cells when asked about one of them, and with nullopt for a cell
// outside it, which leaves that target a single cell.
struct FakeRoulette : ITargetCustomPriorityController {
  std::optional<std::vector<Vector2Int>> GetFullTarget(Vector2Int target) override {
    for (const auto cell : cells)
      if (cell == target) return cells;
    return std::nullopt;
  }
  std::vector<Vector2Int> cells{{1, 1}, {1, 2}, {2, 2}};
};

TEST(TargetPriority, ARouletteTargetTakesAndReleasesEveryCellOfIt) {
  PriorityScene scene({"RRR", "RRR", "RRR"});
  FakeRoulette roulette;
  // Registered before the first target, so that AddTarget of 1,2 can be widened to the three
  // cells. The target 0,0 is outside the roulette and stays alone.
  scene.targets.Register(roulette);
  scene.targets.AddTarget({1, 2});
  scene.targets.AddTarget({0, 0});
  auto taken = scene.targets.GetIgnoreTargetAll();
  // Sorted first, so the comparison does not depend on the order in which the taken cells come
  // back.
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<Vector2Int>{{0, 0}, {1, 1}, {1, 2}, {2, 2}}));
  // Releasing the one cell that was aimed at has to free all three; otherwise 1,1 and 2,2 would
  // stay closed to later airplanes.
  scene.targets.RemoveTarget({1, 2});
  EXPECT_EQ(scene.targets.GetIgnoreTargetAll(), (std::vector<Vector2Int>{{0, 0}}));
  // The covered area of a start explosion: its shape's cells with a block, and the bomb's cell.
  EXPECT_EQ(scene.targets.GetIgnoreExplosion(EBlockExplosionPatternType::None, *scene.At({1, 1})), (CellSet{{1, 1}}));
  // From the corner 0,0 the shape keeps only the cells to the right and above, next to the bomb's
  // own cell; what falls outside the board is left out.
  EXPECT_EQ(scene.targets.GetIgnoreExplosion(EBlockExplosionPatternType::AirStart, *scene.At({0, 0})),
            (CellSet{{0, 0}, {1, 0}, {0, 1}}));
}

TEST(TargetPriority, TheTableRefusesABlockTypeNamedTwice) {
  // The two BOX rows disagree, 3 against 4, so keeping either one silently would hide a mistake in
  // the data. The error names both the repeated row and the earlier one.
  const auto read = ParseBlockPriorityDatabaseAsset(
      R"({"BlockPriorityDatabaseAsset": {"_defoultBlockPriorityData": {"Type": "CHIP", "Priority": 1},
          "_blockPriorityDatas": [{"Type": "BOX", "Priority": 3}, {"Type": "BOX", "Priority": 4}]}})",
      "priority.json");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error().Text(),
            "priority.json: _blockPriorityDatas[1].Type: BOX already has a row at "
            "_blockPriorityDatas[0]");
  // The game's own table has to pass the same reader, so a repeated type in the content file fails
  // here as well.
  EXPECT_TRUE(LoadBlockPriorityDatabaseAsset(std::string(DINER_CONTENT_DIR) + "/board/priority.json"));
}

}  // namespace
