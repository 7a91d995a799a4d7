// Board generators: a fixed list emitted in order for a number of rounds, then the cell
// turns into a working spawner cell or is closed for good.
#include <gtest/gtest.h>

#include "board/model/level_model_builders.h"
#include "spawning_test_support.h"

namespace {

using namespace board;
using spawning_test::Chip;
using spawning_test::SpawningBoard;

BlockSpecialSpawningData Emit(EChipType colour) { return {EBlockType::CHIP, colour, EBombType::NONE, 1}; }

class BoardGeneratorsTest : public ::testing::Test {
 protected:
  // Up to `n` blocks taken from the cell as they land; their colours in order.
  std::vector<EChipType> Harvest(Vector2Int cell, int n) {
    std::vector<EChipType> colours;
    for (int i = 0; i < n; ++i) {
      IBlockModel* block = b.SettleAt(cell, 20);
      if (block == nullptr) break;
      colours.push_back(block->Chip());
      block->Destroy();
      b.context.SetFrameState(cell, EModelState::Lock, nullptr);
      b.context.SetFrameState(cell, EModelState::Free, nullptr);
    }
    return colours;
  }

  // A generator on the top cell of a one-cell board, with a spawner of yellow on that cell.
  LevelData Level(std::int32_t countCircle, bool enable, std::vector<BlockSpecialSpawningData> list) {
    LevelData level = spawning_test::Board(1, 1);
    level.Spawners = {{{0, 0}, 0, false}};
    level.Generators = {{{Chip(EChipType::YELLOW, 1)}, {}}};
    level.SpecialSpawning = {{EIconType::None, {0, 0}, 0, countCircle, enable}};
    level.SpecialGenerators = {{std::move(list)}};
    return level;
  }

  SpawningBoard b;
};

TEST_F(BoardGeneratorsTest, RoundsInListOrderThenTheCellWorksAsASpawnerOrIsClosed) {
  const std::vector<BlockSpecialSpawningData> list = {Emit(EChipType::RED), Emit(EChipType::GREEN),
                                                      Emit(EChipType::BLUE)};
  using C = EChipType;
  struct Case {
    bool enable;
    std::vector<EChipType> expected;
  };
  const std::vector<Case> cases = {
      {true, {C::RED, C::GREEN, C::BLUE, C::RED, C::GREEN, C::BLUE, C::YELLOW, C::YELLOW}},
      {false, {C::RED, C::GREEN, C::BLUE, C::RED, C::GREEN, C::BLUE}},
  };
  for (const Case& c : cases) {
    b.Load(Level(2, c.enable, list));
    EXPECT_FALSE(b.states.GetStateWork({0, 0}));  // the spawner waits while the generator runs
    EXPECT_EQ(Harvest({0, 0}, 8), c.expected) << "enable " << c.enable;
    EXPECT_TRUE(b.generators.Work(0).Stoped);
    EXPECT_EQ(b.states.GetStateWork({0, 0}), c.enable);
    EXPECT_EQ(b.states.GetIsDisable({0, 0}), !c.enable);
  }
}

TEST_F(BoardGeneratorsTest, RoundsWithoutEndNoneForANegativeCountAndAnEmptyListEndsAfterItsPasses) {
  const std::vector<BlockSpecialSpawningData> two = {Emit(EChipType::RED), Emit(EChipType::GREEN)};
  b.Load(Level(0, true, two));
  const auto endless = Harvest({0, 0}, 9);
  EXPECT_EQ(endless.size(), 9u);
  EXPECT_EQ(endless.back(), EChipType::RED);
  EXPECT_FALSE(b.generators.Work(0).Stoped);

  b.Load(Level(-1, true, two));
  EXPECT_TRUE(Harvest({0, 0}, 3).empty());
  EXPECT_FALSE(b.generators.Work(0).Stoped);

  // An empty list with two rounds is done after two passes that find the cell free.
  b.Load(Level(2, true, {}));
  b.Step();
  EXPECT_FALSE(b.generators.Work(0).Stoped);
  b.context.SetFrameState({0, 0}, EModelState::Lock, nullptr);
  b.context.SetFrameState({0, 0}, EModelState::Free, nullptr);
  b.Step();
  EXPECT_TRUE(b.generators.Work(0).Stoped);
  EXPECT_TRUE(b.states.GetStateWork({0, 0}));
}

TEST_F(BoardGeneratorsTest, GeneratorsSharingAListEachKeepTheirOwnPlaceAndIgnoreTheWaterLine) {
  LevelData level = spawning_test::Board(2, 2);
  level.LevelCoffee = 2;  // the whole board is under water
  level.SpecialSpawning = {{EIconType::Donut, {0, 1}, 0, 1, false}, {EIconType::Donut, {1, 1}, 0, 1, false}};
  level.SpecialGenerators = {{{Emit(EChipType::RED), Emit(EChipType::GREEN)}}};
  b.Load(level);
  std::vector<Vector2Int> spawnedAt;
  auto sub = b.states.OnSpawnPostion.Subscribe([&spawnedAt](Vector2Int cell) { spawnedAt.push_back(cell); });
  b.Step();
  ASSERT_NE(b.model.GetBlockOrDefault({0, 1}), nullptr);
  ASSERT_NE(b.model.GetBlockOrDefault({1, 1}), nullptr);
  EXPECT_EQ(b.model.GetBlockOrDefault({0, 1})->Chip(), EChipType::RED);
  EXPECT_EQ(b.model.GetBlockOrDefault({1, 1})->Chip(), EChipType::RED);
  EXPECT_EQ(spawnedAt, (std::vector<Vector2Int>{{0, 1}, {1, 1}}));
  EXPECT_FALSE(b.clips.spawned.front().second);  // always from above
}

TEST_F(BoardGeneratorsTest, ALevelWithGeneratorsAsksForTheirTutorialOnce) {
  struct Tutorials : ISoftTutorialDataController {
    void SetTutorialMechanica(EMechanicaType m) override { asked.push_back(m); }
    std::vector<EMechanicaType> asked;
  } tutorials;
  SpecialSpawningLevelModelBuilder builder(&tutorials);
  EXPECT_TRUE(builder.Build(Level(1, true, {Emit(EChipType::RED)})).empty());
  EXPECT_TRUE(builder.Build(spawning_test::Board(1, 1)).empty());
  EXPECT_EQ(tutorials.asked, std::vector<EMechanicaType>{EMechanicaType::SpecialSpawning});
  SpecialSpawningLevelModelBuilder without(nullptr);
  EXPECT_TRUE(without.Build(Level(1, true, {Emit(EChipType::RED)})).empty());
}

}  // namespace
