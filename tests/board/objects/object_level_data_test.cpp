// The level reader keeps the board objects as the file holds them: a bomb, item, duck,
// coconut or rubbish cup off the board, a colour that names no colour, objects sharing a
// cell, healths below 1 and a fixed bomb without a chip colour; building puts the later
// list's block over the earlier one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/loading/level_data_serializer.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"

namespace {

using namespace board;

// Builds one small level with every object kind under test, spoils a copy, writes it to text,
// reads it back and compares the result with the spoiled level. Equality with what was written is
// the whole check, so a reader that clamped a value, dropped an entry or merged duplicates would
// fail. Every case starts from a fresh level, so no change carries over into the next.
LevelData SmallLevel() {
  LevelData level;
  level.Moves = 10;
  level.Goals = {{EGoalType::ItemInBox, 1}};
  // Sixteen cells, x and y each from 0 to 3; the off-board cases below are measured against these
  // bounds.
  for (std::int32_t x = 0; x < 4; ++x)
    for (std::int32_t y = 0; y < 4; ++y) level.Frame.push_back({x, y});
  level.Of<ChipLevelData>().Chips = {{{0, 0}, EChipType::RED, false}};
  // The two bombs differ in colour and in the last flag; the one without a colour has the flag
  // set.
  level.Of<IceBombLevelData>().IceBombs = {{{1, 0}, EChipType::BLUE, 5, 1, false},
                                           {{2, 0}, EChipType::NONE, 5, 1, true}};
  level.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::RED, EChipType::BLUE};
  level.Of<IceBombLevelData>().IceChipFillColors = {EChipType::RED, EChipType::BLUE};
  level.Of<ItemInBoxLevelData>().ItemInBox = {{1, 1}};
  // The box shares cell {1, 1} with the item above, so even the unspoiled level has two objects in
  // one cell.
  level.Of<BoxWithItemLevelData>().BoxWithItem = {{{1, 1}, 2}};
  level.Of<ChocolateDuckLevelData>().Nut = {{{2, 2}, 3}};
  level.Of<CocosLevelData>().Cocoses = {{{3, 3}, 2}};
  level.Of<IceCreamLevelData>().RubbishCups = {{1, {0, 3}}};
  return level;
}

// The baseline for the tests below: if this one fails, their failures say nothing about the
// spoiled values.
TEST(BoardObjectLevelData, ASoundLevelWithEveryObjectReads) {
  auto read = ReadLevelData(WriteLevelData(SmallLevel()), "QZ_77.json");
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_EQ(**read, SmallLevel());
}

TEST(BoardObjectLevelData, ObjectsOffTheBoardAndUnknownColoursReadAsWritten) {
  struct Case {
    std::function<void(LevelData&)> spoil;
    // Only labels the failure trace; the read is expected to succeed, so no error text is compared
    // with it.
    const char* field;
  };
  const Case cases[] = {
      {[](LevelData& l) {
         l.Of<IceBombLevelData>().IceBombs[0].Position = {7, 0};
       },
       "IceBombs[0].Position"},
      {[](LevelData& l) { l.Of<IceBombLevelData>().IceChipFillColors = {static_cast<EChipType>(9)}; },
       "IceChipFillColors[0]"},
      {[](LevelData& l) {
         // Covers both sides of the range at once: x is below 0 and y is above 3.
         l.Of<ItemInBoxLevelData>().ItemInBox[0] = {-1, 5};
       },
       "ItemInBox[0]"},
      {[](LevelData& l) {
         l.Of<BoxWithItemLevelData>().BoxWithItem[0].Position = {9, 9};
       },
       "BoxWithItem[0].Position"},
      {[](LevelData& l) {
         // The nearest miss: x = 4 is one past the last column while y = 3 is still on the board.
         l.Of<CocosLevelData>().Cocoses[0].Position = {4, 3};
       },
       "Cocoses[0].Position"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    LevelData level = SmallLevel();
    c.spoil(level);
    auto read = ReadLevelData(WriteLevelData(level), "QZ_77.json");
    ASSERT_TRUE(read) << read.Error().Text();
    // Compared with the spoiled level, not with a fresh one, so a reader that repaired the value
    // would fail here.
    EXPECT_EQ(**read, level);
  }
}

// The editor may write what a designer chose: the record keeps it.
TEST(BoardObjectLevelData, HealthsBelowOneAndABombWithoutColourReadAsWritten) {
  // The healths cover both 0 and a negative value, so a reader that raised either to 1 would be
  // caught.
  const std::function<void(LevelData&)> cases[] = {
      [](LevelData& l) { l.Of<IceBombLevelData>().IceBombs[0].Color = EChipType::NONE; },
      [](LevelData& l) { l.Of<BoxWithItemLevelData>().BoxWithItem[0].Hp = 0; },
      [](LevelData& l) { l.Of<ChocolateDuckLevelData>().Nut[0].Hp = 0; },
      [](LevelData& l) { l.Of<CocosLevelData>().Cocoses[0].Hp = -1; },
      [](LevelData& l) { l.Of<IceCreamLevelData>().RubbishCups[0].Health = 0; },
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    LevelData level = SmallLevel();
    cases[i](level);
    auto read = ReadLevelData(WriteLevelData(level), "QZ_77.json");
    ASSERT_TRUE(read) << i << ": " << read.Error().Text();
    EXPECT_EQ(**read, level) << i;
  }
}

TEST(BoardObjectLevelData, ObjectsSharingACellReadAsWritten) {
  const std::function<void(LevelData&)> cases[] = {
      [](LevelData& l) {
        // Moves the colourless bomb from {2, 0}; the coloured one stays at {1, 0}.
        l.Of<IceBombLevelData>().IceBombs[1].Position = {0, 0};
      },  // on the chip
      [](LevelData& l) {
        // The list now holds two equal entries, and both must come back: one entry fewer makes the
        // levels unequal.
        l.Of<ItemInBoxLevelData>().ItemInBox.push_back({1, 1});
      },  // the item twice
      [](LevelData& l) {
        // This cell already holds the item and the box, so three objects now share it.
        l.Of<ChocolateDuckLevelData>().Nut[0].Position = {1, 1};
      },  // on the item
      [](LevelData& l) {
        l.Of<ChipLevelData>().Chips.push_back({{0, 3}, EChipType::RED, false});
      },  // under a cup
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    LevelData level = SmallLevel();
    cases[i](level);
    auto read = ReadLevelData(WriteLevelData(level), "QZ_77.json");
    ASSERT_TRUE(read) << i << ": " << read.Error().Text();
    EXPECT_EQ(**read, level) << i;
  }
}

}  // namespace
