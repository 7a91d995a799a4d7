// The weighted spawn draw: entries by weight within the board and level caps, overlays by
// weight within the generator's overlay caps, every number from the seeded generator.
#include "board/loop/spawning/weighted_random_block_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "app/seed_random.h"
#include "board/model/level_blocks_controller.h"
#include "engine_test_support.h"

namespace {

using namespace board;

// Stands in for the two tallies the caps read. Both maps are keyed by type, colour, bomb and
// health together, so a tally for another health is a different kind. A kind nobody has written
// reads as 0, which leaves its caps open.
class Counts : public ILevelBlocksController {
 public:
  using Kind = std::tuple<EBlockType, EChipType, EBombType, std::int32_t>;
  // The tests set `onBoard` for the cap that `RequiredAmount` sets, and `put` for the one that
  // `CountInGame` sets.
  std::int32_t GetCountAtLevel(EBlockType t, EChipType c, EBombType b, std::int32_t h) const override {
    auto it = onBoard.find({t, c, b, h});
    return it == onBoard.end() ? 0 : it->second;
  }
  std::int32_t GetCountFull(EBlockType t, EChipType c, EBombType b, std::int32_t h) const override {
    auto it = put.find({t, c, b, h});
    return it == put.end() ? 0 : it->second;
  }
  std::map<Kind, std::int32_t> onBoard, put;
};

BlockSpawningData Entry(EChipType colour, std::int32_t weight, EBlockType type = EBlockType::CHIP) {
  BlockSpawningData entry;
  entry.BlockType = type;
  entry.ChipType = colour;
  entry.Health = 1;
  entry.RandomWeight = weight;
  return entry;
}

Counts::Kind KindOf(const BlockSpawningData& e) { return {e.BlockType, e.ChipType, e.BombType, e.Health}; }

class GeneratorTest : public ::testing::Test {
 protected:
  // The same seed gives both generators the same sequence for as long as each is asked for the
  // same numbers. One extra or missing draw inside the code under test would therefore put the two
  // out of step.
  void SetUp() override {
    random.SetSeed(7);
    twin.SetSeed(7);
  }
  // How many of `draws` draws gave the colour.
  int Share(WeightedRandomBlockGenerator& generator, EChipType colour, int draws) {
    int hits = 0;
    for (int i = 0; i < draws; ++i) {
      const BlockSpawningData* drawn = generator.TryGetRandomBlock();
      // The null check comes first because a generator whose entries are all capped returns no
      // block. Such a draw counts as a miss for the colour.
      hits += drawn != nullptr && drawn->ChipType == colour;
    }
    return hits;
  }

  // Declared before both random generators because members are built in this order and each of
  // them takes it.
  board_test::FixedTime time;
  app::SeedRandom random{time};
  app::SeedRandom twin{time};
  Counts counts;
};

TEST_F(GeneratorTest, ASingleCandidateComesOutWithoutADraw) {
  GeneratorData source;
  // Weights 0 and -1 take red and green out of the draw, so blue is the one candidate left.
  source.Blocks = {Entry(EChipType::RED, 0), Entry(EChipType::BLUE, 5), Entry(EChipType::GREEN, -1)};
  WeightedRandomBlockGenerator generator(source, counts, random);
  EXPECT_EQ(generator.GetLastBlockCount(), 1);
  EXPECT_EQ(generator.TryGetRandomBlock()->ChipType, EChipType::BLUE);
  // Had the single candidate cost a draw, `random` would be one number ahead of `twin` here.
  EXPECT_EQ(random.Next(), twin.Next());
}

TEST_F(GeneratorTest, EachEntryComesOutByItsShareOfTheWeightOneDrawPerEntryPassed) {
  GeneratorData source;
  source.Blocks = {Entry(EChipType::RED, 1), Entry(EChipType::BLUE, 3)};
  WeightedRandomBlockGenerator generator(source, counts, random);
  int red = 0;
  for (int i = 0; i < 4000; ++i) {
    // The weights 1 and 3 sum to 4, so the twin draws from 0 to 3: a 0 means red, while 1, 2 and 3
    // mean blue. One number settles each block, since blue as the last entry takes whatever red
    // leaves.
    const bool expectRed = twin.Range(0, 4) < 1;
    const BlockSpawningData* drawn = generator.TryGetRandomBlock();
    ASSERT_EQ(drawn->ChipType, expectRed ? EChipType::RED : EChipType::BLUE) << "draw " << i;
    red += expectRed;
  }
  // `red` counts the twin's forecasts, which the assert has already matched with the real draws.
  // Over 4000 draws the standard deviation of the share is about 0.007, so 0.03 is a wide margin.
  EXPECT_NEAR(red / 4000.0, 0.25, 0.03);
}

TEST_F(GeneratorTest, TheBoardCapHoldsWhileTheBlocksStandAndTheLevelCapForGood) {
  GeneratorData source;
  source.Blocks = {Entry(EChipType::RED, 1), Entry(EChipType::BLUE, 1)};
  // Red is limited by how many stand on the board, blue by how many were put in the whole level.
  source.Blocks[0].RequiredAmount = 2;
  source.Blocks[1].CountInGame = 5;
  WeightedRandomBlockGenerator generator(source, counts, random);
  const auto red = KindOf(source.Blocks[0]), blue = KindOf(source.Blocks[1]);

  // Two of two stand, so red is shut out and blue is the only candidate of the last draw.
  counts.onBoard[red] = 2;
  EXPECT_EQ(Share(generator, EChipType::RED, 50), 0);
  EXPECT_EQ(generator.GetLastBlockCount(), 1);
  // The generator is not rebuilt, so this passes only if the tallies are read again as it draws.
  counts.onBoard[red] = 1;
  EXPECT_GT(Share(generator, EChipType::RED, 50), 0) << "back once one of them left";

  // Five of five were put. The empty board tally beside it shows that removing the blocks does not
  // reopen this cap.
  counts.put[blue] = 5;
  counts.onBoard[blue] = 0;
  EXPECT_EQ(Share(generator, EChipType::BLUE, 50), 0) << "five were put: none for the rest of the level";
  // Now both entries are capped, and the draw gives null instead of falling back on one of them.
  counts.onBoard[red] = 2;
  EXPECT_EQ(generator.TryGetRandomBlock(), nullptr);
  EXPECT_EQ(generator.GetLastBlockCount(), 0);
}

TEST_F(GeneratorTest, TheChipBuildersGeneratorDrawsChipsOnlyWhateverTheCounts) {
  GeneratorData source;
  source.Blocks = {Entry(EChipType::NONE, 9, EBlockType::DONUT), Entry(EChipType::RED, 1), Entry(EChipType::BLUE, 1)};
  // Five reds against a cap of 1 would shut red out, but this constructor takes no tallies, so red
  // still comes.
  source.Blocks[1].RequiredAmount = 1;
  counts.onBoard[KindOf(source.Blocks[1])] = 5;
  WeightedRandomBlockGenerator generator(source, random);
  EXPECT_EQ(generator.GetLastBlockCount(), 2);
  EXPECT_GT(Share(generator, EChipType::RED, 50), 0);
  // The donut is the only entry without a colour. With weight 9 of 11 it would fill most draws if
  // it were not left out for its type.
  EXPECT_EQ(Share(generator, EChipType::NONE, 50), 0);
  EXPECT_TRUE(generator.ModifierMaxDatas().empty());
}

class ModifierTest : public GeneratorTest {
 protected:
  ModifierTest() : board({"RRRR", "RRRR"}) {}
  // The base set-up seeds the generators, so it must still be called from here.
  void SetUp() override {
    GeneratorTest::SetUp();
    source.Blocks = {Entry(EChipType::RED, 1)};
  }
  // Puts an overlay on the chip at the cell.
  void Overlay(Vector2Int cell, EBlockType layer, std::int32_t health) {
    board.factory.CreateBlockWithModel(board.model.GetBlock(cell)->shared_from_this(), layer, health);
  }
  std::map<EModifierType, int> Draws(int n) {
    // Built anew in each call, so rows and caps changed between calls take effect. `random` is not
    // seeded again and carries on from the last call.
    WeightedRandomBlockGenerator generator(source, counts, random);
    std::map<EModifierType, int> seen;
    for (int i = 0; i < n; ++i) {
      const BlockModifierData* m = generator.TryGetRandomModifier(&source.Blocks[0], board.model);
      // A bare block is tallied under `None`, whether it comes as null or as a row of that kind.
      ++seen[m == nullptr ? EModifierType::None : m->ModifierType];
    }
    return seen;
  }

  engine_test::TextBoard board;
  GeneratorData source;
};

TEST_F(ModifierTest, AWeightedNoneRowIsTheChanceOfABareBlockAndACapStopsItsOverlay) {
  // Weights 3 and 1 make a bare block 3 draws in 4, or 0.75.
  source.Blocks[0].ModifierData = {{EModifierType::None, 3}, {EModifierType::Ice1, 1}};
  source.ModifierMaxDatas = {{EModifierType::Ice1, 2}};
  // One ice of strength 1 against a cap of 2 leaves room. If the strength 2 ice counted as well,
  // the cap would be met and the bare share would be 1.0 instead of 0.75.
  Overlay({0, 0}, EBlockType::ICE, 1);
  Overlay({1, 0}, EBlockType::ICE, 2);  // another strength: not counted
  auto seen = Draws(4000);
  EXPECT_NEAR(seen[EModifierType::None] / 4000.0, 0.75, 0.03);

  // The second ice of strength 1 meets the cap. Its chance goes to the bare block, not to another
  // overlay.
  Overlay({2, 0}, EBlockType::ICE, 1);
  seen = Draws(200);
  EXPECT_EQ(seen[EModifierType::Ice1], 0);
  EXPECT_EQ(seen[EModifierType::None], 200);
}

TEST_F(ModifierTest, ACappedRowPassesItsChanceOnButTheLastRowOnlyWhenItsOwnCapAllows) {
  source.ModifierMaxDatas = {{EModifierType::Ice1, 1}, {EModifierType::Chain, 5}};
  Overlay({0, 0}, EBlockType::ICE, 1);

  // The ice row is capped and comes first, so its half passes on to the chain row, which then
  // takes all 200 draws.
  source.Blocks[0].ModifierData = {{EModifierType::Ice1, 1}, {EModifierType::Chain, 1}};
  EXPECT_EQ(Draws(200)[EModifierType::Chain], 200);

  // With the order turned round, the chain wins its half and the other half reaches the ice row.
  // That row is last and capped, so those draws end bare and are not handed back to the chain,
  // whose share stays 0.5.
  source.Blocks[0].ModifierData = {{EModifierType::Chain, 1}, {EModifierType::Ice1, 1}};
  EXPECT_NEAR(Draws(4000)[EModifierType::Chain] / 4000.0, 0.5, 0.03);
}

TEST_F(ModifierTest, TheChainCapCountsBothStrengthsAndTheStrongChainCapOnlyItsOwn) {
  // One chain of each strength makes 2 of 2 for `Chain`, which is shut, but only 1 of 2 for
  // `Chain2`, which stays open.
  Overlay({0, 1}, EBlockType::CHAIN, 1);
  Overlay({1, 1}, EBlockType::CHAIN, 2);
  source.ModifierMaxDatas = {{EModifierType::Chain, 2}, {EModifierType::Chain2, 2}};
  source.Blocks[0].ModifierData = {{EModifierType::Chain, 1}};
  EXPECT_EQ(Draws(20)[EModifierType::Chain], 0);
  source.Blocks[0].ModifierData = {{EModifierType::Chain2, 1}};
  EXPECT_EQ(Draws(20)[EModifierType::Chain2], 20);
}

TEST_F(ModifierTest, NoOverlayWithoutRowsOfPositiveWeightOrForAnUnknownKind) {
  source.Blocks[0].ModifierData = {{EModifierType::Ice1, 0}};
  EXPECT_EQ(Draws(10)[EModifierType::None], 10);
  // The value 9 stands for a kind the generator does not know. Its positive weight alone does not
  // earn it an overlay.
  source.Blocks[0].ModifierData = {{static_cast<EModifierType>(9), 1}};
  EXPECT_EQ(Draws(10)[EModifierType::None], 10);
  WeightedRandomBlockGenerator generator(source, counts, random);
  EXPECT_EQ(generator.TryGetRandomModifier(nullptr, board.model), nullptr);
}

}  // namespace
