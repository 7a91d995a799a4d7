// Jelly: the damage rule through the real damage door (a point per destroyed chip or
// special, at most one per cell in one blast, none for boxes or plaids), the builder, and
// the corner tiles of its two layers.
#include <gtest/gtest.h>

#include "board/layers/jelly/jelly_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/explosion_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "layers_test_support.h"

namespace {

using namespace layers_test;

class JellyCells : public LayerScope {};

TEST_F(JellyCells, AChipDestroyedOnTwoPointsTakesThemOneAtATimeAndNothingAfterward) {
  LevelData data = ChipBoard(3, 1);
  data.Of<JellyLevelData>().Jelly = {{{1, 0}, 2}};
  Load(data);
  // Each hit destroys the chip, so a new one is put on the empty cell before the next. Health goes
  // 2, 1, 0, and the third hit finds nothing left to take.
  for (int i = 0; i < 3; ++i) {
    auto* chip = Model().GetBlockOrDefault({1, 0});
    if (chip == nullptr) {
      Model().PutBlock(world.Chip({1, 0}));
      chip = Model().GetBlockOrDefault({1, 0});
    }
    Damage().DealDamage(chip, 1);
  }
  // Two changes for three hits: a hit on a cell with no points left sends no signal.
  EXPECT_EQ(changes, (std::vector<JellyChange>{{{1, 0}, 1, true}, {{1, 0}, 0, true}}));
  EXPECT_EQ(Jelly().GetJelly({1, 0}), 0);
  ASSERT_EQ(Jelly().AllData().size(), 1u) << "a cleared cell keeps its model";
  EXPECT_EQ(Jelly().AllData().front()->Hp(), 0);
  // The effect follows the point that was lost: JELLY_DAMAGE2 for the step from 2 to 1,
  // JELLY_DAMAGE for the step from 1 to 0.
  EXPECT_EQ(effects.asked,
            (std::vector<EVisualEffectType>{EVisualEffectType::JELLY_DAMAGE2, EVisualEffectType::JELLY_DAMAGE}));
}

TEST_F(JellyCells, WhatStandsOnTheCellDecidesWhetherItsDestructionTakesAPoint) {
  // Each case starts with two points of jelly on (1, 0), deals `hits` single hits to what stands
  // there and expects `hpAfter` points to be left.
  struct Case {
    const char* name;
    void (*lay)(LevelData&);
    int hits;
    std::int32_t hpAfter;
  };
  const Case cases[] = {
      {"a box",
       [](LevelData& d) {
         d.Of<BoxLevelData>().Boxes = {{1, {1, 0}}};
       },
       1, 2},
      {"a cup",
       [](LevelData& d) {
         d.Of<CupLevelData>().Cups = {{1, {1, 0}}};
       },
       1, 2},
      {"ice of two over a chip, hit once",
       [](LevelData& d) {
         // The one hit only brings the ice from two to one. Nothing is destroyed, so the jelly
         // keeps both points.
         d.Of<IceLevelData>().Ice = {{{1, 0}, 2}};
       },
       1, 2},
      // The ice breaks and the chip stays: the jelly is freed all the same.
      {"ice of two over a chip, hit twice",
       [](LevelData& d) {
         d.Of<IceLevelData>().Ice = {{{1, 0}, 2}};
       },
       2, 1},
      {"a chain over a chip, broken",
       [](LevelData& d) {
         d.Of<ChainLevelData>().Chain = {{{1, 0}, 1}};
       },
       1, 1},
      {"a bomb",
       [](LevelData& d) {
         d.Of<SpecialsLevelData>().Bombs = {{EBombType::SMALL, {1, 0}}};
       },
       1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData data = ChipBoard(3, 1, {}, {{1, 0}});
    // The case's name decides here whether a chip is laid under the ice or chain, so renaming a
    // case can change what it tests.
    if (std::string(c.name).find("chip") != std::string::npos)
      data.Of<ChipLevelData>().Chips.push_back({{1, 0}, EChipType::RED, false});
    data.Of<JellyLevelData>().Jelly = {{{1, 0}, 2}};
    c.lay(data);
    Load(data);
    // The block is looked up anew for every hit, since the one before may have changed what stands
    // on the cell.
    for (int i = 0; i < c.hits; ++i) Damage().DealDamage(Model().GetBlockOrDefault({1, 0}), 1);
    EXPECT_EQ(Jelly().GetJelly({1, 0}), c.hpAfter);
  }
}

TEST_F(JellyCells, OneBlastTakesOnePointPerCellAndTheNextBlastAnother) {
  LevelData data = ChipBoard(4, 1);
  data.Of<JellyLevelData>().Jelly = {{{1, 0}, 2}, {{2, 0}, 2}, {{3, 0}, 2}};
  Load(data);
  // The block that fires stands on (1, 0).
  auto bomb = Model().GetBlockOrDefault({1, 0})->shared_from_this();
  // The limit of one point per cell belongs to this object: the same pointer goes to the
  // announcement, the activation and every wave of the blast.
  const auto blast = std::make_shared<StartExplosionData>(Vector2Int{1, 0}, bomb);
  // The cell is looked up when the entry is made, so a chip put back between two waves is the one
  // the next wave hits. An empty cell gives an entry with a null block.
  auto entry = [this](Vector2Int cell) {
    IBlockModel* block = Model().GetBlockOrDefault(cell);
    return BlockExplosionData({1, 0}, cell, block ? block->shared_from_this() : nullptr, {0, 0});
  };
  // Announced before any damage, because the limit holds only for an announced blast. The call
  // with `false` further down ends it.
  Context().CallOnBlocksExplodeStart(blast, true);
  // The bomb's own cell loses its point as the wave starts; the wave takes nothing more there.
  Damage().ActivationDamage(blast, *bomb);
  // Cell (1, 0) has gone from 2 to 1 by the activation and stays there, while (2, 0) goes from 2
  // to 1 by this wave.
  Damage().DealBombExplosionDamage(blast, {entry({1, 0}), entry({2, 0})}, false);
  // A chip put back on a reached cell and hit again in the same blast: still one point.
  Model().PutBlock(world.Chip({2, 0}));
  Damage().DealBombExplosionDamage(blast, {entry({2, 0})}, false);
  Context().CallOnBlocksExplodeStart(blast, false);
  EXPECT_EQ(Jelly().GetJelly({1, 0}), 1);
  EXPECT_EQ(Jelly().GetJelly({2, 0}), 1);
  EXPECT_EQ(Jelly().GetJelly({3, 0}), 2);

  // A new blast starts with no cells marked, so (2, 0) can lose its second point, 1 to 0, and (3,
  // 0) its first, 2 to 1.
  const auto second = std::make_shared<StartExplosionData>(Vector2Int{3, 0}, nullptr);
  Context().CallOnBlocksExplodeStart(second, true);
  Model().PutBlock(world.Chip({2, 0}));
  Damage().DealBombExplosionDamage(second, {entry({2, 0}), entry({3, 0})}, false);
  Context().CallOnBlocksExplodeStart(second, false);
  EXPECT_EQ(Jelly().GetJelly({2, 0}), 0);
  EXPECT_EQ(Jelly().GetJelly({3, 0}), 1);

  // A blast that was never announced is not guarded: each hit takes its point.
  const auto unannounced = std::make_shared<StartExplosionData>(Vector2Int{3, 0}, nullptr);
  // Both cells lost their chips to the blasts above and need new ones, since only a destroyed
  // block takes a point.
  Model().PutBlock(world.Chip({3, 0}));
  Model().PutBlock(world.Chip({1, 0}));
  Damage().DealBombExplosionDamage(unannounced, {entry({1, 0}), entry({3, 0})}, false);
  EXPECT_EQ(Jelly().GetJelly({1, 0}), 0);
  EXPECT_EQ(Jelly().GetJelly({3, 0}), 0);
}

TEST_F(JellyCells, TheBuilderLaysTheListAndAsksForItsTutorialOnlyWhenThereIsJelly) {
  LevelData data = ChipBoard(2, 1);
  // Three entries for two cells: (0, 0) is listed with 1 and then with 2, so two models are
  // expected and the later health wins.
  data.Of<JellyLevelData>().Jelly = {{{0, 0}, 1}, {{1, 0}, 2}, {{0, 0}, 2}};
  Load(data);
  EXPECT_EQ(Jelly().GetJelly({0, 0}), 2) << "a cell listed twice keeps the later health";
  EXPECT_EQ(Jelly().AllData().size(), 2u);
  EXPECT_EQ(tutorials.asked, (std::vector<EMechanicaType>{EMechanicaType::Jelly}));

  Load(ChipBoard(2, 1));
  EXPECT_TRUE(Jelly().AllData().empty()) << "the next level starts without the old jelly";
  // The recorder is not emptied by Load, so a count still at one means that the level without
  // jelly asked for nothing.
  EXPECT_EQ(tutorials.asked.size(), 1u);
}

TEST_F(JellyCells, TheOutlineIsCornerTilesOnGridCornersAndTheSecondPointATileOnItsCell) {
  LevelData data = ChipBoard(4, 3);
  data.Of<JellyLevelData>().Jelly = {{{1, 1}, 2}};
  Load(data);
  auto* jelly = JellyDrawing();
  ASSERT_NE(jelly, nullptr);
  auto& outline = presentation_test::Tiles(*jelly->OutlineLayer());
  auto& second = presentation_test::Tiles(*jelly->SecondPointLayer());
  EXPECT_EQ(outline.Anchor().x, 0.0f);
  EXPECT_EQ(outline.Anchor().y, 0.0f);
  EXPECT_EQ(second.Anchor().x, 0.5f) << "the second point's tiles stay centred on their cells";
  // One cell: masks 2, 1, 8, 4 at its corners.
  EXPECT_EQ(outline.SpriteAt({1, 1}), "jelly_1");
  // A corner adds up the cells with jelly around it: 1 for the upper left, 2 for the upper right,
  // 4 for the lower left, 8 for the lower right. The sprite number is that sum less one, so mask 1
  // is drawn as jelly_0.
  EXPECT_EQ(outline.SpriteAt({2, 1}), "jelly_0");
  EXPECT_EQ(outline.SpriteAt({1, 2}), "jelly_7");
  EXPECT_EQ(outline.SpriteAt({2, 2}), "jelly_3");
  EXPECT_EQ(outline.TileCount(), 4u);
  EXPECT_EQ(second.SpriteAt({1, 1}), "jelly2_0");

  // A neighbour shares the corners of the common edge.
  Jelly().SetJelly({2, 1}, 1, false);
  // Two cells have eight corners between them, but the two on the common edge are shared, which
  // leaves six tiles.
  EXPECT_EQ(outline.TileCount(), 6u);
  EXPECT_EQ(outline.SpriteAt({2, 1}), "jelly_2") << "mask 1 + 2";
  EXPECT_EQ(outline.SpriteAt({2, 2}), "jelly_11") << "mask 4 + 8";
  // The new neighbour has a single point, so it adds to the outline but gets no tile on the second
  // layer.
  EXPECT_EQ(second.TileCount(), 1u);

  // The hit takes the cell from 2 to 1: the second point's tile goes, and the outline stays
  // because it shows any jelly at all.
  Damage().DealDamage(Model().GetBlockOrDefault({1, 1}), 1);
  EXPECT_EQ(second.TileCount(), 0u) << "down to one point";
  EXPECT_EQ(outline.TileCount(), 6u);
  Model().PutBlock(world.Chip({1, 1}));
  Damage().DealDamage(Model().GetBlockOrDefault({1, 1}), 1);
  EXPECT_EQ(outline.TileCount(), 4u) << "only the other cell is left";
  // With its left cell cleared, the shared corner falls from mask 3 back to 2, which is jelly_1.
  EXPECT_EQ(outline.SpriteAt({2, 1}), "jelly_1");
}

}  // namespace
