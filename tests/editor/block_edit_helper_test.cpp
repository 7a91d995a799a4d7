/*
 * Checks, from a table of level contents, what the editor's helper answers about one cell and what
 * its remover takes away from it. Each case fills a fresh base level, compares the four content
 * checks with the flags in its row, then removes at kCell and compares the whole level with an
 * expected one. Because the comparison covers the whole level, a rule that disturbs a neighbour or
 * another layer fails as well. A last test asks the same questions about a cell outside the frame.
 */
#include "editor/tools/block_edit_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/portal_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "board/objects/specials/specials_level_data.h"

namespace {

using namespace board;

// Lies inside the 6 by 6 base level, so the frame check holds in every case.
constexpr Vector2Int kCell{2, 3};

// Rows fill this aggregate by position, so reordering the fields would silently swap the expected
// answers, the four bools above all.
struct SharingCase {
  const char* name;
  // Puts things on the level; the touched cell is kCell.
  std::function<void(LevelData&)> place;
  // Expected answers, in order, of CheckAnySolidBlockAt, CheckAnySolidMultiBlockAt,
  // CheckAnyBlockAugmentationAt and CheckNotGravityBlockAt.
  bool solid, multiBlock, augmentation, stopsFall;
  // What RemoveSolidBlocksAt(kCell) leaves, added to a level with nothing placed.
  std::function<void(LevelData&)> afterRemove;
  // The remover leaves the level as placed.
  bool keeps = false;
};

LevelData Base() {
  LevelData level;
  // The size is set before the positions are listed into the frame, which then holds (2,3) but not
  // (7,7).
  level.Width = level.Height = 6;
  level.Frame = level.IteratePositions();
  // A neighbour that no rule may touch.
  level.Of<ChipLevelData>().Chips.push_back({{0, 0}, EChipType::RED, false});
  return level;
}

// The table is built on the first call and shared afterwards. An empty afterRemove with keeps left
// false means that removal must bring the level back to Base().
const std::vector<SharingCase>& Cases() {
  static const std::vector<SharingCase> cases{
      {"chip under ice",
       [](LevelData& l) {
         // The chip makes the cell solid and the ice makes it augmented. Ice does not stop the
         // fall, and one removal takes both.
         l.Of<ChipLevelData>().Chips.push_back({kCell, EChipType::BLUE, false});
         l.Of<IceLevelData>().Ice.push_back({kCell, 2});
       },
       true,
       false,
       true,
       false,
       {}},
      {"box under a chain",
       [](LevelData& l) {
         // Differs from the iced chip in that this cell stops the fall; box and chain still go in
         // a single call.
         l.Of<BoxLevelData>().Boxes.push_back({1, kCell});
         l.Of<ChainLevelData>().Chain.push_back({kCell, 1});
       },
       true,
       false,
       true,
       true,
       {}},
      {"a mark alone",
       [](LevelData& l) { l.Of<MarkGeneratorLevelData>().Marks.push_back(kCell); },
       false,
       false,
       true,
       false,
       {}},
      {"box with item on a random chip",
       [](LevelData& l) {
         // The chip sits in RandomChips rather than Chips, so the remover has to clear that list
         // too, along with the box over it.
         l.Of<ChipLevelData>().RandomChips.push_back({kCell, EChipType::NONE, 0});
         l.Of<BoxWithItemLevelData>().BoxWithItem.push_back({kCell, 1});
       },
       true,
       false,
       true,
       true,
       {}},
      {"the own cell of a hole",
       [](LevelData& l) {
         // The first segment is the hole's own cell. It counts as a solid multi-cell block, yet
         // the remover leaves the hole in place.
         l.Of<CollectorLevelData>().Holes.push_back({{kCell, {2, 2}, {2, 1}}});
       },
       true,
       true,
       false,
       true,
       {},
       true},
      {"a later segment of a hole",
       [](LevelData& l) {
         // Here kCell is the third segment, and the same kind of hole answers no to all four
         // content checks: only the first segment occupies its cell.
         l.Of<CollectorLevelData>().Holes.push_back({{{2, 5}, {2, 4}, kCell}});
       },
       false,
       false,
       false,
       false,
       {},
       true},
      {"a roulette's head",
       [](LevelData& l) {
         // The head is solid and stops the fall but is not reported as a multi-cell block, and
         // removal does not touch the roulette.
         l.Of<RouletteLevelData>().Curtains.push_back({{1, 0}, kCell, {{3, 3}, {4, 3}}});
       },
       true,
       false,
       false,
       true,
       {},
       true},
      {"a roulette's tape",
       [](LevelData& l) {
         // Now kCell is a tape cell and the head is at (1,3); the answers match those for the
         // head.
         l.Of<RouletteLevelData>().Curtains.push_back({{1, 0}, {1, 3}, {kCell, {3, 3}}});
       },
       true,
       false,
       false,
       true,
       {},
       true},
      {"one cell of a salver of four",
       [](LevelData& l) {
         // Touching one of the four cells removes the whole salver, leaving no three-cell
         // remainder.
         l.Of<SalverLevelData>().Salvers.push_back({3, {kCell, {2, 2}, {3, 3}, {3, 2}}});
       },
       true,
       true,
       false,
       true,
       {}},
      {"one ribbon of a chain of five",
       [](LevelData& l) {
         // The touched ribbon is the middle one of five. The entire chain goes; it is not split
         // into two pairs.
         l.Of<RibbonLevelData>().RibbonChains.push_back(
             {{{{0, 3}, 1}, {{1, 3}, 1}, {kCell, 2}, {{3, 3}, 1}, {{4, 3}, 1}}});
       },
       true,
       true,
       false,
       true,
       {}},
      {"a mark generator",
       [](LevelData& l) {
         // The touched cell is the second of the generator's two, and it still counts as solid,
         // unlike a later segment of a hole. A lone entry in Marks is only an augmentation.
         l.Of<MarkGeneratorLevelData>().MarkGenerators.push_back({{{1, 3}, kCell}, 3, 2});
       },
       true,
       true,
       false,
       true,
       {}},
      {"a marshmallow",
       [](LevelData& l) {
         // Marshmallows, old donuts and coffee machines share the WaterBlocks list, but the first
         // two fall.
         l.Of<CoffeeLevelData>().WaterBlocks.push_back({EBlockType::MARSHMALLOW, kCell, 1});
       },
       true,
       false,
       false,
       false,
       {}},
      {"an old donut",
       [](LevelData& l) {
         l.Of<CoffeeLevelData>().WaterBlocks.push_back({EBlockType::DONUT_OLD, kCell, 1});
       },
       true,
       false,
       false,
       false,
       {}},
      {"a coffee machine",
       [](LevelData& l) {
         // Stops the fall although it is in the same list as the marshmallow, so being in
         // WaterBlocks does not settle the gravity answer by itself.
         l.Of<CoffeeLevelData>().WaterBlocks.push_back({EBlockType::COFFEEMACHINE, kCell, 3});
       },
       true,
       false,
       false,
       true,
       {}},
      {"a donut", [](LevelData& l) { l.Of<DonutLevelData>().Bears.push_back(kCell); }, true, false, false, false, {}},
      {"a special",
       [](LevelData& l) {
         l.Of<SpecialsLevelData>().Bombs.push_back({EBombType::AIRPLANE, kCell});
       },
       true,
       false,
       false,
       false,
       {}},
      {"a rainbow",
       [](LevelData& l) { l.Of<SpecialsLevelData>().Rainbows.push_back(kCell); },
       true,
       false,
       false,
       false,
       {}},
      {"an item in a box",
       [](LevelData& l) { l.Of<ItemInBoxLevelData>().ItemInBox.push_back(kCell); },
       true,
       false,
       false,
       false,
       {}},
      {"an ice time bomb",
       [](LevelData& l) {
         // An ice time bomb is a solid block in its own right, not an augmentation like the
         // entries in Ice.
         l.Of<IceBombLevelData>().IceBombs.push_back({kCell, EChipType::RED, 5, 1, false});
       },
       true,
       false,
       false,
       false,
       {}},
      {"a cup",
       [](LevelData& l) {
         l.Of<CupLevelData>().Cups.push_back({2, kCell});
       },
       true,
       false,
       false,
       true,
       {}},
      {"a rubbish cup",
       [](LevelData& l) {
         l.Of<IceCreamLevelData>().RubbishCups.push_back({1, kCell});
       },
       true,
       false,
       false,
       true,
       {}},
      {"pancakes", [](LevelData& l) { l.Of<HoneyLevelData>().Turtles.push_back(kCell); }, true, false, false, true, {}},
      {"jam", [](LevelData& l) { l.Of<JamLevelData>().Foam.push_back(kCell); }, true, false, false, true, {}},
      {"a chocolate duck",
       [](LevelData& l) {
         l.Of<ChocolateDuckLevelData>().Nut.push_back({kCell, 2});
       },
       true,
       false,
       false,
       true,
       {}},
      {"a coconut with a chip beside it",
       [](LevelData& l) {
         // The chip at (2,4) is one step from kCell and must outlive the coconut.
         l.Of<CocosLevelData>().Cocoses.push_back({kCell, 2});
         l.Of<ChipLevelData>().Chips.push_back({{2, 4}, EChipType::GREEN, false});
       },
       true, false, false, true,
       [](LevelData& l) {
         // Added after the base chip at (0,0), the same order in which place listed it.
         l.Of<ChipLevelData>().Chips.push_back({{2, 4}, EChipType::GREEN, false});
       }},
      {"two chips listed on one cell: one goes per call",
       [](LevelData& l) {
         // Blue is listed first and is the one removed; red stays, so clearing this cell would
         // take a second call.
         l.Of<ChipLevelData>().Chips.push_back({kCell, EChipType::BLUE, false});
         l.Of<ChipLevelData>().Chips.push_back({kCell, EChipType::RED, false});
       },
       true, false, false, false,
       [](LevelData& l) {
         l.Of<ChipLevelData>().Chips.push_back({kCell, EChipType::RED, false});
       }},
      {"a plaid and nothing under it",
       [](LevelData& l) {
         // A plaid alone does not make its cells solid, and the remover leaves it whole.
         l.Of<PlaidLevelData>().Plaids.push_back({{kCell, {3, 3}}, EGoalType::Box, 2});
       },
       false,
       false,
       false,
       false,
       {},
       true},
      {"floor layers, paths and spawners",
       [](LevelData& l) {
         // None of these seven entries makes the cell solid or stops the fall, and removal must
         // leave each of them as it was.
         l.Of<JellyLevelData>().Jelly.push_back({kCell, 1});
         l.Of<CarpetLevelData>().Carpet.push_back(kCell);
         l.Of<HoneyLevelData>().TurtleDough.push_back(kCell);
         l.Of<TicketsLevelData>().Tickets.push_back({{kCell}});
         l.Conveyors.push_back({{kCell, {3, 3}}});
         l.Of<PortalLevelData>().Portals.push_back({kCell, {5, 5}});
         l.Spawners.push_back({kCell, 0, false});
       },
       false,
       false,
       false,
       false,
       {},
       true},
  };
  return cases;
}

TEST(CellSharingRules, EachKindOfContentAnswersItsChecksAndLeavesAsTheTableSays) {
  const editor::BlockEditHelper helper;
  for (const SharingCase& c : Cases()) {
    // Adds the row's name to failure messages, since all rows share the same expectations below.
    SCOPED_TRACE(c.name);
    LevelData level = Base();
    c.place(level);
    EXPECT_TRUE(helper.CheckAnyFrameAt(level, kCell));
    EXPECT_EQ(helper.CheckAnySolidBlockAt(level, kCell), c.solid);
    EXPECT_EQ(helper.CheckAnySolidMultiBlockAt(level, kCell), c.multiBlock);
    EXPECT_EQ(helper.CheckAnyBlockAugmentationAt(level, kCell), c.augmentation);
    EXPECT_EQ(helper.CheckNotGravityBlockAt(level, kCell), c.stopsFall);
    LevelData expected = Base();
    // Copies the filled level before the remover runs; taken later, the copy would hide any
    // unwanted change.
    if (c.keeps) expected = level;
    if (c.afterRemove) c.afterRemove(expected);
    helper.RemoveSolidBlocksAt(level, kCell);
    EXPECT_EQ(level, expected);
  }
}

TEST(CellSharingRules, AnEmptyCellOffTheFrameAnswersNoToEverything) {
  const editor::BlockEditHelper helper;
  LevelData level = Base();
  // Both coordinates are past the last index, 5.
  const Vector2Int off{7, 7};
  EXPECT_FALSE(helper.CheckAnyFrameAt(level, off));
  EXPECT_FALSE(helper.CheckAnySolidBlockAt(level, off));
  EXPECT_FALSE(helper.CheckAnySolidMultiBlockAt(level, off));
  EXPECT_FALSE(helper.CheckAnyBlockAugmentationAt(level, off));
  EXPECT_FALSE(helper.CheckNotGravityBlockAt(level, off));
  // A hole of no segments stands nowhere.
  level.Of<CollectorLevelData>().Holes.push_back({});
  // A hole is judged by its first segment, so an empty segment list has to be handled before that
  // segment is read.
  EXPECT_FALSE(helper.CheckAnySolidBlockAt(level, off));
  const LevelData before = level;
  // The hole without segments must also stay in its list, as the comparison with the earlier copy
  // shows.
  helper.RemoveSolidBlocksAt(level, off);
  EXPECT_EQ(level, before);
}

}  // namespace
