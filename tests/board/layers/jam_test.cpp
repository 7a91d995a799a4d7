// Jam: it grows onto one free neighbour after every counted move that destroyed no jam,
// drawn with the level's seeded generator once the board has settled; the grown cell is
// held for the growth's 0.4 s and drawn when the new jam is put.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/layers/jam/jam_level_data.h"
#include "board/model/explosion_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "layers_test_support.h"

namespace {

using namespace layers_test;

// Counts the mechanic's growth signals in `grown`, so a test can tell a growth from jam that was
// on the board already.
class Jam : public LayerScope {
 protected:
  // The base SetUp has to run first: it builds the scope from which the jam mechanic is resolved
  // here.
  void SetUp() override {
    LayerScope::SetUp();
    _grown = scope.Resolve<IBlockJamMechanic>().OnBlockGrown.Subscribe([this] { ++grown; });
  }
  // The cells come out in the order IterateLevel walks the board, and the tests below compare the
  // whole vector, so their expected lists have to follow that order too.
  std::vector<Vector2Int> JamCells() {
    std::vector<Vector2Int> cells;
    for (IBlockModel* block : Model().IterateLevel())
      if (block != nullptr && block->CurrentType() == EBlockType::JAM) cells.push_back(block->Position());
    return cells;
  }
  int grown = 0;
  // Declared after `grown`, so it is destroyed first and the callback never outlives the counter
  // it raises.
  engine::Subscription _grown;
};

TEST_F(Jam, AMoveWithoutJamDestroyedGrowsOntoTheNeighbourTheSeedDraws) {
  Load(ChipBoard(3, 3, {{1, 1}}));
  // A second generator with the same seeds foretells the mechanic's draw. Both are seeded after
  // Load, so numbers drawn while the level was laid cannot put them out of step.
  app::SeedRandom twin{seedTime};
  random.SetSeed(77);
  twin.SetSeed(77);
  const Vector2Int order[] = {{2, 1}, {0, 1}, {1, 2}, {1, 0}};  // right, left, up, down
  // Range(0, 4) picks an index from 0 to 3. The array has to list the neighbours in the order the
  // mechanic gathers them, or the same number would point to another cell.
  const Vector2Int expected = order[twin.Range(0, 4)];

  Move();
  EXPECT_EQ(grown, 1);
  const auto cells = JamCells();
  EXPECT_EQ(cells.size(), 2u);
  EXPECT_NE(std::find(cells.begin(), cells.end(), expected), cells.end());
  // The twin has drawn once. Equal next values mean the mechanic drew once as well, since one draw
  // more or less would shift its sequence.
  EXPECT_EQ(random.value(), twin.value()) << "one number drawn";
  EXPECT_EQ(audio.played.size(), 0u) << "sounds are the sound handler's";
}

TEST_F(Jam, AMoveThatDestroyedJamGrowsNothingAndTheNextMoveGrowsAgain) {
  Load(ChipBoard(4, 1, {{0, 0}, {3, 0}}));
  // The damage is dealt inside the move, so the loss of the jam on (3, 0) counts against this
  // move's growth and not the next one's.
  Move([this] { Damage().DealDamage(Model().GetBlockOrDefault({3, 0}), 1); });
  EXPECT_EQ(grown, 0);
  EXPECT_EQ(JamCells(), (std::vector<Vector2Int>{{0, 0}}));
  // One cell can take the jam on each of these moves, (1, 0) and then (2, 0), so the result
  // doesn't depend on the seed.
  Move();
  EXPECT_EQ(grown, 1);
  EXPECT_EQ(JamCells(), (std::vector<Vector2Int>{{0, 0}, {1, 0}}));
  Move();
  EXPECT_EQ(grown, 2);
  EXPECT_EQ(JamCells(), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(Jam, NoNeighbourThatCanTakeItMeansNoGrowthAndNoNumberDrawn) {
  // `lay` fills the two cells beside the jam. `drawsANumber` tells whether those neighbours still
  // count as candidates for the draw.
  struct Case {
    const char* name;
    void (*lay)(LevelData&);
    bool drawsANumber;
  };
  const Case cases[] = {
      // A 3 x 1 board: jam in the middle, walls above and below.
      {"boxes",
       [](LevelData& d) {
         d.Of<BoxLevelData>().Boxes = {{1, {0, 0}}, {2, {2, 0}}};
       },
       false},
      {"more jam",
       [](LevelData& d) {
         // This replaces the list ChipBoard has laid, so the middle cell has to be named again.
         d.Of<JamLevelData>().Foam = {{1, 0}, {0, 0}, {2, 0}};
       },
       false},
      {"donuts",
       [](LevelData& d) {
         d.Of<DonutLevelData>().Bears = {{0, 0}, {2, 0}};
       },
       false},
      // A special is drawn but never swallowed.
      {"specials",
       [](LevelData& d) {
         d.Of<SpecialsLevelData>().Bombs = {{EBombType::SMALL, {0, 0}}, {EBombType::VERTICAL, {2, 0}}};
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both side cells are left without chips, so that each case can put its own blocks there.
    LevelData data = ChipBoard(3, 1, {{1, 0}}, {{0, 0}, {2, 0}});
    c.lay(data);
    Load(data);
    // Taken after Load because the starting jam differs: three cells in the "more jam" case, one
    // in the others.
    const auto before = JamCells();
    app::SeedRandom twin{seedTime};
    random.SetSeed(77);
    twin.SetSeed(77);
    grown = 0;
    Move();
    EXPECT_EQ(grown, 0);
    EXPECT_EQ(JamCells(), before);
    // The two specials are both candidates, so one number from a range of two is used up although
    // nothing grows. The twin draws it too, to stay level.
    if (c.drawsANumber) twin.Range(0, 2);
    EXPECT_EQ(random.value(), twin.value());
  }
}

TEST_F(Jam, AnEmptyPlayableCellTakesJamLikeAChip) {
  Load(ChipBoard(3, 1, {{0, 0}}, {{1, 0}}));
  Move();
  EXPECT_EQ(grown, 1);
  EXPECT_EQ(JamCells(), (std::vector<Vector2Int>{{0, 0}, {1, 0}}));
}

// Jam put on the board during the level grows like the jam the level started with.
TEST_F(Jam, JamPutOnABoardThatHadNoneGrowsAfterTheNextMove) {
  Load(ChipBoard(3, 1));
  Move();
  EXPECT_EQ(grown, 0);
  EXPECT_TRUE(JamCells().empty());
  // Put straight into the model, past the level data, so the mechanic has to find jam that no
  // loader told it about.
  Model().PutBlock(
      scope.Resolve<IBlockModelFactory>().CreateBlock(EBlockType::JAM, {0, 0}, 1, EChipType::NONE, EBombType::NONE));
  Move();
  EXPECT_EQ(grown, 1);
  EXPECT_EQ(JamCells(), (std::vector<Vector2Int>{{0, 0}, {1, 0}}));
}

TEST_F(Jam, TheGrowthHoldsItsCellAndTheBoardForFourTenthsAndIsDrawnThen) {
  Load(ChipBoard(2, 1, {{0, 0}}));
  auto* jam = JamDrawing();
  ASSERT_NE(jam, nullptr);
  auto& tilesOf = presentation_test::Tiles(*jam->Layer());
  EXPECT_EQ(tilesOf.Anchor().x, 0.0f);
  // One cell is drawn as four tiles, one on each of its corners: (0, 0), (1, 0), (0, 1) and (1,
  // 1).
  EXPECT_EQ(tilesOf.TileCount(), 4u);
  EXPECT_EQ(tilesOf.SpriteAt({1, 0}), "jam_0");

  // The counted move is played by hand, locking and freeing the held cell, because after Move()
  // the new jam is already on the board and the growth could not be watched halfway.
  Context().SetActionInput(true);
  Context().SetFrameState(kHeld, EModelState::Lock, nullptr);
  Step();
  Context().SetFrameState(kHeld, EModelState::Free, nullptr);
  // The limit of 20 steps ends the wait if no growth comes; the assertion after it then fails
  // instead of the test hanging.
  int steps = 0;
  while (grown == 0 && steps++ < 20) Step();
  ASSERT_EQ(grown, 1);
  // The shared pointer keeps the chip alive after the model lets it go, so that Destroyed() can
  // still be asked below.
  const auto chip = Model().GetBlockOrDefault({1, 0})->shared_from_this();
  EXPECT_EQ(Context().GetFrameState({1, 0}), EModelState::Lock);
  EXPECT_TRUE(scope.Resolve<IJamAnimator>().HaveAnimations());
  // 0.34 s stops short of the 0.4 s growth; the 0.08 s run further down brings the total to 0.42
  // s, just past it.
  Run(0.34f);
  EXPECT_EQ(Model().GetBlockOrDefault({1, 0}), chip.get()) << "the chip stays through the growth";
  EXPECT_EQ(tilesOf.SpriteAt({2, 0}), "") << "not drawn yet";
  EXPECT_NE(Context().StateMechanic(), EStateMechanic::Not);
  Run(0.08f);
  EXPECT_TRUE(chip->Destroyed());
  EXPECT_EQ(Model().GetBlockOrDefault({1, 0})->CurrentType(), EBlockType::JAM);
  EXPECT_EQ(Context().GetFrameState({1, 0}), EModelState::Free);
  // Corner (1, 0) now has jam on its left, mask 1, and on its right, mask 2. The sprite number is
  // the mask less one: 3 - 1 = 2.
  EXPECT_EQ(tilesOf.SpriteAt({1, 0}), "jam_2") << "the two cells join";
  EXPECT_EQ(tilesOf.SpriteAt({2, 0}), "jam_0");
  EXPECT_EQ(effects.asked, (std::vector<EVisualEffectType>{EVisualEffectType::JAM_SPAWN}));
  Settle();
}

class JamWithDelay : public Jam {
 protected:
  // Set in the constructor because SetUp hands jamData to the installer; a change made after that
  // could come too late.
  JamWithDelay() {
    jamData._destroyDelay = 0.3f;
    jamData._delayCondition = EBlockDamageCondition::BOMB_EXPLOSION_DIRECT;
  }
};

TEST_F(JamWithDelay, ClearedJamLeavesTheViewAtOnceOrAfterTheDesignersDelayForItsCause) {
  Load(ChipBoard(3, 1, {{0, 0}, {2, 0}}));
  auto& tilesOf = presentation_test::Tiles(*JamDrawing()->Layer());
  // Plain damage doesn't match the delay's condition. The two jams share no corner, so clearing
  // this one leaves the other's tiles as they were.
  Damage().DealDamage(Model().GetBlockOrDefault({0, 0}), 1);
  EXPECT_EQ(tilesOf.SpriteAt({0, 0}), "") << "a cause without delay: gone at once";
  const auto blast = std::make_shared<StartExplosionData>(Vector2Int{2, 0}, nullptr);
  IBlockModel* jam = Model().GetBlockOrDefault({2, 0});
  Damage().DealBombExplosionDamage(blast, {BlockExplosionData({2, 0}, {2, 0}, jam->shared_from_this(), {0, 0})}, false);
  EXPECT_EQ(tilesOf.SpriteAt({2, 0}), "jam_1");
  // 0.28 s is still inside the 0.3 s delay, and the next 0.04 s makes 0.32 s, past it.
  Run(0.28f);
  EXPECT_EQ(tilesOf.SpriteAt({2, 0}), "jam_1");
  Run(0.04f);
  EXPECT_EQ(tilesOf.TileCount(), 0u);
}

TEST(CornerTileMapView, ACellLaidLaterIsDrawnFourTenthsAfterwards) {
  presentation_test::World w;
  app::FiberManager fibers(w.scene);
  presentation_test::CodeLayers layers(w.scene);
  presentation_test::NumberedTiles tiles;
  auto& view = w.scene.CreateObject("Jam").AddComponent<JamView>();
  view.Initialize(layers, tiles);
  view.SetFiberManager(&fibers);
  auto& drawn = presentation_test::Tiles(*view.Layer());
  // No board takes part here: the view, its tile layer and the fibers that time the delay are run
  // alone. 0.38 s is too early for the tiles, 0.43 s in all is late enough.
  view.SetDelayed({0, 0}, true);
  w.Run(0.38f);
  EXPECT_EQ(drawn.TileCount(), 0u);
  w.Run(0.05f);
  EXPECT_EQ(drawn.TileCount(), 4u);
  view.SetDelayed({0, 0}, false);
  EXPECT_EQ(drawn.TileCount(), 0u) << "taken away at once";
}

}  // namespace
