// The spawners: refills by weight from the seeded generator, repeat avoidance at the cell
// and beside it, the board and level caps, goal blocks first, the water line, the spawner
// cell states, and the cell lock held for the whole drop-in.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "spawning_test_support.h"

namespace {

using namespace board;
using spawning_test::Chip;
using spawning_test::SpawningBoard;

class SpawnersTest : public ::testing::Test {
 protected:
  // Spawns at the cell, lets the drop end, and destroys the block: `n` times. The colours
  // come back in spawn order.
  std::vector<EChipType> Harvest(Vector2Int cell, int n) {
    std::vector<EChipType> colours;
    for (int i = 0; i < n; ++i) {
      IBlockModel* block = b.SettleAt(cell);
      if (block == nullptr) break;
      colours.push_back(block->Chip());
      Take(*block);
    }
    return colours;
  }
  // A block leaves the board as the damage door takes it: its cell is held for the destroy
  // clip, then freed.
  void Take(IBlockModel& block) {
    const Vector2Int cell = block.Position();
    block.Destroy();
    b.context.SetFrameState(cell, EModelState::Lock, nullptr);
    b.context.SetFrameState(cell, EModelState::Free, nullptr);
  }

  SpawningBoard b;
};

TEST_F(SpawnersTest, EntriesComeOutByTheirShareOfWeightAndASeedReplaysTheSameSpawns) {
  LevelData level = spawning_test::Board(1, 1);
  level.Spawners = {{{0, 0}, 0, false}};
  level.Generators = {{{Chip(EChipType::RED, 1), Chip(EChipType::BLUE, 3), Chip(EChipType::GREEN, 0)}, {}}};
  b.Load(level);
  const auto first = Harvest({0, 0}, 2000);
  ASSERT_EQ(first.size(), 2000u);
  std::map<EChipType, int> share;
  for (EChipType c : first) ++share[c];
  // Two entries to draw from: no repeat avoidance, a quarter and three quarters.
  EXPECT_NEAR(share[EChipType::RED], 500, 60);
  EXPECT_NEAR(share[EChipType::BLUE], 1500, 60);
  EXPECT_EQ(share[EChipType::GREEN], 0);

  b.random.SetSeed(11);
  b.Load(level);
  EXPECT_EQ(Harvest({0, 0}, 2000), first);
}

TEST_F(SpawnersTest, WithThreeEntriesOrMoreACellNeverRepeatsItsLastEntryWithTwoItMay) {
  struct Case {
    std::vector<BlockSpawningData> entries;
    bool repeats;
  };
  const std::vector<Case> cases = {
      {{Chip(EChipType::RED, 1), Chip(EChipType::BLUE, 1)}, true},
      {{Chip(EChipType::RED, 1), Chip(EChipType::BLUE, 1), Chip(EChipType::GREEN, 1)}, false},
      {{Chip(EChipType::RED, 5), Chip(EChipType::BLUE, 1), Chip(EChipType::GREEN, 1), Chip(EChipType::YELLOW, 1)},
       false},
  };
  for (const Case& c : cases) {
    LevelData level = spawning_test::Board(1, 1);
    level.Spawners = {{{0, 0}, 0, false}};
    level.Generators = {{c.entries, {}}};
    b.Load(level);
    const auto colours = Harvest({0, 0}, 300);
    int repeats = 0;
    for (std::size_t i = 1; i < colours.size(); ++i) repeats += colours[i] == colours[i - 1];
    EXPECT_EQ(repeats > 0, c.repeats) << c.entries.size() << " entries";
  }
}

// A level built in code is not held to the reader's bound on weights: an avoided entry of
// nearly all the weight gives way at once to the others, by their own weights.
TEST_F(SpawnersTest, AnAvoidedEntryOfNearlyAllTheWeightGivesWayToTheOthersByTheirWeights) {
  LevelData level = spawning_test::Board(1, 1);
  level.Spawners = {{{0, 0}, 0, false}};
  level.Generators = {{{Chip(EChipType::RED, std::numeric_limits<std::int32_t>::max()), Chip(EChipType::BLUE, 1),
                        Chip(EChipType::GREEN, 3)},
                       {}}};
  b.Load(level);
  const auto colours = Harvest({0, 0}, 400);
  ASSERT_EQ(colours.size(), 400u);
  std::map<EChipType, int> others;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (i > 0) {
      EXPECT_NE(colours[i], colours[i - 1]) << i;
    }
    if (colours[i] != EChipType::RED) ++others[colours[i]];
  }
  EXPECT_EQ(others[EChipType::BLUE] + others[EChipType::GREEN], 200);
  EXPECT_NEAR(others[EChipType::GREEN], 150, 25);
}

TEST_F(SpawnersTest, TheLeftNeighboursLastEntryIsMostlyAvoidedAndTheRightOnlyWithFourEntries) {
  // Two spawners side by side spawn in file order, left first: the right one draws knowing
  // what its left neighbour has just spawned, the left one knowing the right one's last.
  struct Case {
    std::int32_t entries;
    double leftLow, leftHigh;    // right cell equal to the left cell's new entry
    double rightLow, rightHigh;  // left cell equal to the right cell's last entry
  };
  for (const Case& c : {Case{3, 0.05, 0.16, 0.3, 0.6}, Case{4, 0.02, 0.12, 0.02, 0.14}}) {
    LevelData level = spawning_test::Board(2, 1);
    level.Spawners = {{{0, 0}, 0, false}, {{1, 0}, 0, false}};
    std::vector<BlockSpawningData> entries = {Chip(EChipType::RED, 1), Chip(EChipType::BLUE, 1),
                                              Chip(EChipType::GREEN, 1), Chip(EChipType::YELLOW, 1)};
    entries.resize(static_cast<std::size_t>(c.entries));
    level.Generators = {{entries, {}}};
    b.Load(level);
    int sameAsLeft = 0, sameAsRightBefore = 0;
    EChipType rightBefore = EChipType::NONE;
    const int passes = 600;
    for (int i = 0; i < passes; ++i) {
      IBlockModel* left = b.SettleAt({0, 0});
      IBlockModel* right = b.model.GetBlockOrDefault({1, 0});
      ASSERT_NE(left, nullptr);
      ASSERT_NE(right, nullptr);
      sameAsLeft += left->Chip() == right->Chip();
      sameAsRightBefore += left->Chip() == rightBefore;
      rightBefore = right->Chip();
      Take(*left);
      Take(*right);
    }
    const double leftShare = static_cast<double>(sameAsLeft) / passes;
    const double rightShare = static_cast<double>(sameAsRightBefore) / passes;
    EXPECT_GE(leftShare, c.leftLow) << c.entries << " entries";
    EXPECT_LE(leftShare, c.leftHigh) << c.entries << " entries";
    EXPECT_GE(rightShare, c.rightLow) << c.entries << " entries";
    EXPECT_LE(rightShare, c.rightHigh) << c.entries << " entries";
  }
}

TEST_F(SpawnersTest, TheBoardCapHoldsWhileTheBlocksStandAndTheLevelCapForTheWholeLevel) {
  LevelData level = spawning_test::Board(1, 4);
  level.Spawners = {{{0, 3}, 0, false}};
  BlockSpawningData red = Chip(EChipType::RED, 1000);
  red.RequiredAmount = 1;  // at most one on the board
  BlockSpawningData yellow = Chip(EChipType::YELLOW, 1000);
  yellow.CountInGame = 2;  // at most two in the level
  level.Generators = {{{red, yellow, Chip(EChipType::BLUE, 1)}, {}}};
  b.Load(level);
  std::vector<EChipType> colours = Harvest({0, 3}, 40);
  int yellows = 0;
  for (EChipType c : colours) yellows += c == EChipType::YELLOW;
  EXPECT_EQ(yellows, 2);

  // A red standing on the board keeps further reds out until it leaves.
  b.Load(level);
  auto red0 = b.factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  b.model.PutBlock(red0);
  colours = Harvest({0, 3}, 40);
  EXPECT_EQ(std::count(colours.begin(), colours.end(), EChipType::RED), 0);
  Take(*red0);
  colours = Harvest({0, 3}, 40);
  EXPECT_GT(std::count(colours.begin(), colours.end(), EChipType::RED), 0);
}

TEST_F(SpawnersTest, TheCellStaysLockedForTheDropAndIsFreedInTheFirstFixedStepOnTheCell) {
  b.settings._spawnSpeed = 10.0f;  // one cell in 0.1 s: five fixed steps
  LevelData level = spawning_test::Board(1, 1);
  level.Spawners = {{{0, 0}, 0, false}};
  level.Generators = {{{Chip(EChipType::RED, 1)}, {}}};
  b.Load(level);

  b.Step();  // the spawn pass, then the first 0.02 s of the drop
  IBlockModel* block = b.model.GetBlockOrDefault({0, 0});
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(b.clips.spawned.size(), 1u);
  auto* view = b.view.View(*block);
  EXPECT_NEAR(view->Position().y, 1.0f, 1e-3f);  // it started one cell above
  EXPECT_EQ(b.context.GetFrameState({0, 0}), EModelState::Lock);
  EXPECT_TRUE(b.spawners.IsWorkContext() || b.context.IsWorkContext());

  // Frame updates move the view but never report the arrival.
  b.time.now += 0.2;
  b.spawnAnimator.CustomUpdate(0.2f);
  EXPECT_EQ(view->Position().y, 0.0f);
  EXPECT_EQ(b.context.GetFrameState({0, 0}), EModelState::Lock);
  b.Step();
  EXPECT_EQ(b.context.GetFrameState({0, 0}), EModelState::Free);
  EXPECT_TRUE(b.clips.landed.empty());
  b.Step();  // the landing clip comes at the mechanic's next step
  ASSERT_EQ(b.clips.landed.size(), 1u);
  EXPECT_EQ(b.clips.landed[0], block);
}

TEST_F(SpawnersTest, ADropOfOneCellTakesOneOverTheSpawnSpeedSeconds) {
  b.settings._spawnSpeed = 10.0f;
  LevelData level = spawning_test::Board(1, 1);
  level.Spawners = {{{0, 0}, 0, false}};
  level.Generators = {{{Chip(EChipType::RED, 1)}, {}}};
  b.Load(level);
  b.Step();  // spawned at t = 0.02; lands at t = 0.12
  int steps = 1;
  while (b.context.GetFrameState({0, 0}) != EModelState::Free && steps < 50) {
    b.Step();
    ++steps;
  }
  EXPECT_EQ(steps, 6);
}

TEST_F(SpawnersTest, ABlockDestroyedWhileItDropsFreesItsCellAtOnceAndGetsNoLandingClip) {
  LevelData level = spawning_test::Board(1, 1);
  level.Spawners = {{{0, 0}, 0, false}};
  level.Generators = {{{Chip(EChipType::RED, 1)}, {}}};
  b.Load(level);
  b.Step();
  IBlockModel* block = b.model.GetBlockOrDefault({0, 0});
  ASSERT_NE(block, nullptr);
  auto* view = b.view.View(*block);
  const float y = view->Position().y;
  block->Destroy();
  EXPECT_EQ(b.context.GetFrameState({0, 0}), EModelState::Free);
  EXPECT_EQ(view->Position().y, y);
  b.Step();  // a new block is spawned in the freed cell
  EXPECT_TRUE(b.clips.landed.empty());
  EXPECT_NE(b.model.GetBlockOrDefault({0, 0}), nullptr);
}

TEST_F(SpawnersTest, ABlockLockedAgainBeforeTheNextStepGetsNoLandingClip) {
  LevelData level = spawning_test::Board(1, 1);
  level.Spawners = {{{0, 0}, 0, false}};
  level.Generators = {{{Chip(EChipType::RED, 1)}, {}}};
  b.Load(level);
  b.settings._spawnSpeed = 1000.0f;
  b.time.now += 1.0;
  b.spawners.Execute();
  b.spawnAnimator.CustomFixedUpdate(SpawningBoard::kStep);  // arrives
  b.context.SetFrameState({0, 0}, EModelState::Lock, nullptr);
  b.spawners.Execute();
  EXPECT_TRUE(b.clips.landed.empty());
}

TEST_F(SpawnersTest, SpawnersFeedOnlyTheirSideOfTheWaterLine) {
  // Water two rows high on a board of four: rows 0 and 1 lie under it.
  struct Case {
    Vector2Int cell;
    bool up;
    std::int32_t water;
    bool spawns;
  };
  const std::vector<Case> cases = {
      {{0, 3}, false, 2, true}, {{0, 2}, false, 2, true},  {{0, 1}, false, 2, false}, {{0, 1}, true, 2, true},
      {{0, 2}, true, 2, false}, {{0, 0}, true, -1, false}, {{0, 0}, false, -1, true},
  };
  for (const Case& c : cases) {
    LevelData level = spawning_test::Board(1, 4);
    level.LevelCoffee = c.water;
    level.Spawners = {{c.cell, 0, c.up}};
    level.Generators = {{{Chip(EChipType::RED, 1)}, {}}};
    b.Load(level);
    b.model.SetLevelWater(c.water);
    b.Step();
    EXPECT_EQ(b.model.GetBlockOrDefault(c.cell) != nullptr, c.spawns)
        << "(" << c.cell.x << ", " << c.cell.y << ") up " << c.up << " water " << c.water;
    if (c.spawns && c.up) {
      IBlockModel* block = b.model.GetBlockOrDefault(c.cell);
      EXPECT_TRUE(b.clips.spawned.back().second);
      EXPECT_LT(b.view.View(*block)->Position().y, static_cast<float>(c.cell.y));  // it rises from below
    }
  }
}

TEST_F(SpawnersTest, GoalBlocksOfZeroWeightAreKeptOnTheBoardWhileTheGoalsNeedThem) {
  LevelData level = spawning_test::Board(1, 4);
  level.Spawners = {{{0, 3}, 0, false}};
  BlockSpawningData donut;
  donut.BlockType = EBlockType::DONUT;
  donut.Health = 1;
  donut.RequiredAmount = 2;
  level.Generators = {{{donut, Chip(EChipType::RED, 1)}, {}}};
  b.goals.wanted = 5;
  b.Load(level);
  // Refill the column from the top; blocks are moved down by hand, as gravity would.
  std::vector<EBlockType> kinds;
  for (std::int32_t y = 0; y < 4; ++y) {
    IBlockModel* block = b.SettleAt({0, 3});
    ASSERT_NE(block, nullptr);
    kinds.push_back(block->CurrentType());
    if (y == 3) break;
    block->SetPosition({0, y});
    b.context.SetFrameState({0, 3}, EModelState::Lock, nullptr);
    b.context.SetFrameState({0, 3}, EModelState::Free, nullptr);
  }
  EXPECT_EQ(kinds, (std::vector<EBlockType>{EBlockType::DONUT, EBlockType::DONUT, EBlockType::CHIP, EBlockType::CHIP}));
  // Goal blocks raise no spawn event (no generator feedback).
  int events = 0;
  auto sub = b.states.OnSpawnPostion.Subscribe([&events](Vector2Int) { ++events; });
  Take(*b.model.GetBlockOrDefault({0, 0}));  // a donut leaves
  Take(*b.model.GetBlockOrDefault({0, 3}));
  EXPECT_EQ(b.SettleAt({0, 3})->CurrentType(), EBlockType::DONUT);
  EXPECT_EQ(events, 0);

  // Goals that need no more than stand there: no goal block.
  b.goals.wanted = 0;
  b.Load(level);
  EXPECT_EQ(b.SettleAt({0, 3})->CurrentType(), EBlockType::CHIP);
}

TEST_F(SpawnersTest, ADrawnOverlayIsWornByTheSpawnedBlock) {
  LevelData level = spawning_test::Board(1, 1);
  level.Spawners = {{{0, 0}, 0, false}};
  BlockSpawningData iced = Chip(EChipType::RED, 1);
  iced.ModifierData = {{EModifierType::Ice2, 1}};
  level.Generators = {{{iced}, {}}};
  b.Load(level);
  IBlockModel* block = b.SettleAt({0, 0});
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->CurrentType(), EBlockType::ICE);
  EXPECT_EQ(block->ModuleHealth(), 2);
  EXPECT_EQ(block->Chip(), EChipType::RED);
}

TEST(StateSpawnersControllerTest, CellsReadNeitherWorkingNorDisabledUntilSetAndAfterClear) {
  StateSpawnersController states;
  EXPECT_FALSE(states.GetStateWork({1, 1}));
  EXPECT_FALSE(states.GetIsDisable({1, 1}));
  states.SetStateWork({1, 1}, false, true);
  EXPECT_FALSE(states.GetStateWork({1, 1}));
  EXPECT_TRUE(states.GetIsDisable({1, 1}));
  states.SetStateWork({1, 1}, true, false);
  EXPECT_TRUE(states.GetStateWork({1, 1}));
  EXPECT_FALSE(states.GetIsDisable({1, 1}));
  states.Clear();
  EXPECT_FALSE(states.GetStateWork({1, 1}));
}

}  // namespace
