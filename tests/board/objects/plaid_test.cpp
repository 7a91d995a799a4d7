// Plaid covers: what lies under one is out of play and hidden; its own goal counts down
// beside the level's, and when it is met the plaid is lifted, cell by cell, while its
// cloth fades out under a badge that showed the amount.
#include <gtest/gtest.h>

#include "board/fakes/board_view_fakes.h"
#include "board/model/explosion_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "engine/anim/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tile_layer.h"
#include "salver_plaid_support.h"

namespace {

using namespace objects_test;

// Loads small boards with plaids, counts their goals down directly through TryModifyGoalAmount,
// and checks the block model, the cell locks and the views after each change. The count that
// reaches zero lifts the plaid within that same call, so the model checks follow without a step;
// only the timed locks and the fading cloth need the loop to run. The flags here are those a
// covered block must lack and an uncovered chip must have again.
constexpr EBlockState kOutOfPlay = EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED |
                                   EBlockState::USES_GRAVITY | EBlockState::CAN_BE_FREEZE;

class PlaidBoard : public SalverPlaidScope {
 protected:
  // The cast is to a reference, so a controller of another type throws std::bad_cast rather than
  // giving null. Callers check the returned view itself.
  PlaidView* ViewOf(const IPlaidModel& plaid) {
    return dynamic_cast<PlaidViewController&>(scope.Resolve<IPlaidViewController>()).View(plaid);
  }
};

TEST_F(PlaidBoard, ACoveredBlockIsOutOfPlayUntilThePlaidIsLiftedCellByCell) {
  // Two red chips under the plaid's four cells, one cell of it empty.
  LevelData data = layers_test::ChipBoard(3, 3, {}, {{1, 1}});
  data.Of<PlaidLevelData>().Plaids = {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, EGoalType::ChipRed, 2}};
  Load(data);
  ASSERT_EQ(PlaidList().size(), 1u);
  IPlaidModel& plaid = *PlaidList().front();
  IBlockModel* chip = Model().GetBlockOrDefault({0, 0});
  // While covered, the block reports no colour of its own. Its first behaviour is still the
  // chip's, so the colour is taken there and compared after the lift.
  const EChipType colour = chip->Behaviours().front()->Chip();
  EXPECT_EQ(chip->CurrentType(), EBlockType::PLAID);
  EXPECT_EQ(chip->Chip(), EChipType::NONE);
  EXPECT_EQ(chip->Bomb(), EBombType::NONE);
  // Compared with NONE so that a single remaining flag fails; the check after the lift compares
  // with the whole mask, so a single missing flag fails there.
  EXPECT_EQ(chip->State() & kOutOfPlay, EBlockState::NONE);
  IBlockModel* bare = Model().GetBlockOrDefault({1, 1});
  ASSERT_NE(bare, nullptr) << "an empty cell under a plaid holds a bare plaid block";
  EXPECT_EQ(bare->Behaviours().size(), 1u);

  // Blasts and matches beside it do not reach under the cloth.
  Blast({{0, 0}, {1, 0}});
  Damage().DealMatchDamage({Model().GetBlockOrDefault({2, 0})});
  EXPECT_EQ(Model().GetBlockOrDefault({0, 0}), chip);
  EXPECT_EQ(chip->CurrentType(), EBlockType::PLAID);

  // The test hides this view by hand, so the later checks show when the plaid makes it visible:
  // not at the first count, only at the lift.
  auto& hidden = view.AddView(*chip, {0, 0});
  hidden.SetVisible(false);
  EXPECT_TRUE(plaid.TryModifyGoalAmount(EGoalType::ChipRed, -1));
  EXPECT_EQ(plaid.GetGoalAmountLeft(EGoalType::ChipRed), 1);
  EXPECT_EQ(Played(ECoreAudio::PLAID_ITEM_GOAL), 1);
  EXPECT_FALSE(hidden.Visible());
  EXPECT_FALSE(plaid.TryModifyGoalAmount(EGoalType::ChipBlue, -1)) << "not the plaid's kind";

  // The amount goes from 1 to 0, which takes the plaid out of both lists. The reference to it is
  // not used after this call.
  plaid.TryModifyGoalAmount(EGoalType::ChipRed, -1);
  EXPECT_EQ(Played(ECoreAudio::PLAID_ITEM_GOAL), 2);
  EXPECT_TRUE(Plaids().AllData().empty());
  EXPECT_TRUE(PlaidList().empty());
  EXPECT_TRUE(hidden.Visible());
  EXPECT_EQ(chip->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(chip->Chip(), colour);
  EXPECT_EQ(chip->State() & kOutOfPlay, kOutOfPlay);
  EXPECT_EQ(Model().GetBlockOrDefault({1, 1}), nullptr) << "the bare plaid block goes";
  // All four cells are locked, including {1, 1}, whose bare block has already gone.
  for (Vector2Int c : {Vector2Int{0, 0}, Vector2Int{1, 0}, Vector2Int{0, 1}, Vector2Int{1, 1}})
    EXPECT_TRUE(Context().IsLockFrameOnTime(c));
  EXPECT_TRUE(StateDamage().IsBlockTypeDamage(*chip, EBlockType::PLAID));

  // Two extra steps leave room for the time being counted in whole steps of kStep. Both the cell
  // lock and the damage mark on the chip must have ended by then.
  Run(Timings()._plaidTime + 2 * kStep);
  EXPECT_FALSE(Context().IsLockFrameOnTime({0, 0}));
  EXPECT_FALSE(StateDamage().IsBlockDamage(*chip));
}

TEST_F(PlaidBoard, PlaidsOverOneCellEachCountTheSameKindAndAreLiftedOnTheirOwn) {
  LevelData data = layers_test::ChipBoard(3, 1);
  data.Of<PlaidLevelData>().Plaids = {{{{0, 0}, {1, 0}}, EGoalType::ChipRed, 1},
                                      {{{1, 0}, {2, 0}}, EGoalType::ChipRed, 2}};
  Load(data);
  ASSERT_EQ(PlaidList().size(), 2u);
  // Both references are taken before any lift, because the list shrinks when the first plaid goes
  // and index 1 would then be out of range.
  IPlaidModel& first = *PlaidList()[0];
  IPlaidModel& second = *PlaidList()[1];
  // One behaviour for the chip and one for each of the two plaids.
  EXPECT_EQ(Model().GetBlockOrDefault({1, 0})->Behaviours().size(), 3u) << "a chip under two plaids";

  // As the goal counting hands one red chip to every plaid that still needs it.
  first.TryModifyGoalAmount(EGoalType::ChipRed, -1);
  // Both plaids get the same chip: the first goes from 1 to 0 and is lifted, the second from 2 to
  // 1 and stays. Cell {0, 0} is therefore free while {1, 0} is still covered.
  second.TryModifyGoalAmount(EGoalType::ChipRed, -1);
  ASSERT_EQ(PlaidList().size(), 1u);
  EXPECT_EQ(Model().GetBlockOrDefault({0, 0})->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(Model().GetBlockOrDefault({1, 0})->CurrentType(), EBlockType::PLAID) << "still under the second";
  EXPECT_EQ(Model().GetBlockOrDefault({2, 0})->CurrentType(), EBlockType::PLAID);

  PlaidList().front()->TryModifyGoalAmount(EGoalType::ChipRed, -1);
  EXPECT_TRUE(PlaidList().empty());
  for (std::int32_t x = 0; x < 3; ++x) EXPECT_EQ(Model().GetBlockOrDefault({x, 0})->CurrentType(), EBlockType::CHIP);
}

TEST_F(PlaidBoard, ASalverReachingUnderAPlaidIsHiddenUntilThePlaidIsLifted) {
  // The salver's two cells are left without chips. The plaid covers only {1, 0} of them, yet the
  // whole tray must be hidden.
  LevelData data = layers_test::ChipBoard(3, 2, {}, {{1, 0}, {2, 0}});
  data.Of<SalverLevelData>().Salvers = {{3, {{1, 0}, {2, 0}}}};
  data.Of<PlaidLevelData>().Plaids = {{{{0, 0}, {1, 0}}, EGoalType::ChipBlue, 1}};
  Load(data);
  ISalverModel* salver = OnlySalver();
  ASSERT_NE(salver, nullptr);
  engine::GameObject& tray = scope.Resolve<ISalverViewController>().GetSalverView(*salver)->Transform();
  EXPECT_FALSE(tray.ActiveSelf());
  // The cloth takes the damage meant for the salver cell under it: no coin.
  Damage().DealDamage(Model().GetBlockOrDefault({1, 0}), 1);
  // Had the damage reached the salver, its health would be 2.
  EXPECT_EQ(salver->Health(), 3);
  PlaidList().front()->TryModifyGoalAmount(EGoalType::ChipBlue, -1);
  EXPECT_TRUE(tray.ActiveSelf());
  // The cell shows what lay beneath the cloth, here the salver and not a chip.
  EXPECT_EQ(Model().GetBlockOrDefault({1, 0})->CurrentType(), EBlockType::SALVER);
}

TEST_F(PlaidBoard, TheBadgeCountsDownAndTheClothFadesOutWhenThePlaidIsLifted) {
  LevelData data = layers_test::ChipBoard(3, 3);
  data.Of<PlaidLevelData>().Plaids = {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, EGoalType::ChipGreen, 2}};
  Load(data);
  IPlaidModel& plaid = *PlaidList().front();
  PlaidView* badge = ViewOf(plaid);
  ASSERT_NE(badge, nullptr);
  ASSERT_NE(badge->GoalAmountText(), nullptr);
  EXPECT_EQ(badge->GoalAmountText()->Text(), "2");
  EXPECT_EQ(badge->GoalSprite()->Sprite(), BuiltinGoalSprite(EGoalType::ChipGreen));
  EXPECT_FLOAT_EQ(badge->Owner().GetTransform().localScale.x, 1.2f);
  // The badge sits at the middle of the covered cells: x and y run from 0 to 1, so the centre is
  // 0.5 on both axes.
  EXPECT_FLOAT_EQ(badge->Owner().WorldPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(badge->Owner().WorldPosition().y, 0.5f);
  const engine::Vec3 centre = badge->GetGoalCenter(EGoalType::ChipGreen);
  const auto icon = badge->GoalSprite()->Owner().WorldPosition();
  // The goal centre follows the icon in x and y, but its z is set to 0 whatever depth the icon
  // has.
  EXPECT_EQ(centre, (engine::Vec3{icon.x, icon.y, 0.0f}));
  EXPECT_EQ(badge->GetGoalIndex(EGoalType::ChipGreen), -1);
  ITilemapLayerView* cloth = badge->TilemapLayer();
  ASSERT_NE(cloth, nullptr);
  auto& tiles = presentation_test::Tiles(*cloth);
  EXPECT_EQ(tiles.TileCount(), 4u);
  EXPECT_FALSE(tiles.SpriteAt({1, 1}).empty());

  plaid.TryModifyGoalAmount(EGoalType::ChipGreen, -1);
  EXPECT_EQ(badge->GoalAmountText()->Text(), "1");
  EXPECT_TRUE(badge->viewAnimation->IsPlaying("PlaidBadgeUpdate"));

  plaid.TryModifyGoalAmount(EGoalType::ChipGreen, -1);
  EXPECT_TRUE(PlaidList().empty());
  EXPECT_TRUE(badge->viewAnimation->IsPlaying("PlaidBadgeComplete"));
  EXPECT_FALSE(badge->Owner().IsDestroying()) << "the view outlives its plaid while the cloth fades";
  // Opaque for a frame and the delay, then fading to nothing over the duration.
  RunWithViews(kStep + badge->_layerFadeOutDelay);
  EXPECT_EQ(cloth->Color().a, 255);
  // Halfway through the fade the alpha must lie strictly between 0 and 255, which rules out a
  // cloth that vanishes in one jump.
  RunWithViews(badge->_laterFadeOutDuration / 2);
  EXPECT_LT(cloth->Color().a, 255);
  EXPECT_GT(cloth->Color().a, 0);
  // The weak handle is taken while the view still exists; after the next run the badge pointer
  // must not be used, and only the handle can tell that the object is gone.
  const auto gone = badge->Owner().Weak();
  RunWithViews(badge->_laterFadeOutDuration / 2 + 2 * kStep);
  EXPECT_FALSE(gone) << "the view is gone once the cloth has faded";
}

TEST_F(PlaidBoard, TheBadgeScalesWithTheExtentThroughItsFirstCell) {
  struct Case {
    std::vector<Vector2Int> cells;
    float scale;
  };
  // One cell gives 0.6, two by two 1.2 and three by three 1.5. The row of four stays at 0.6, so
  // length in one direction alone does not enlarge the badge. The L has only five cells but
  // reaches three both ways from its corner, so it matches the full square of nine.
  const Case cases[] = {
      {{{0, 0}}, 0.6f},
      {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1.2f},
      {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 1.5f},
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.6f},
      // An L whose first cell is the corner: both arms count.
      {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, 1.5f},
  };
  for (const auto& c : cases) {
    LevelData data = layers_test::ChipBoard(4, 3);
    data.Of<PlaidLevelData>().Plaids = {{c.cells, EGoalType::ChipRed, 3}};
    // Every case loads into the same scope, so the plaid and its badge are looked up again after
    // each load; front() must be the new plaid.
    Load(data);
    PlaidView* badge = ViewOf(*PlaidList().front());
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(badge->Owner().GetTransform().localScale.x, c.scale) << c.cells.size();
  }
}

}  // namespace
