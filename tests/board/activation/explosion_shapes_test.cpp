// The explosion shapes wave by wave on small boards, and the rocket lines they are built of.
#include "board/activation/explosion/explosion_shapes.h"

#include <gtest/gtest.h>

#include "board/activation/activation_test_support.h"

namespace {

using namespace activation_test;

// Every shape over one board, with the game's blocker list.
struct Shapes {
  // The shapes, the line controller and the pointer list all refer to other members of this
  // object, so it is used in place and not copied. Waves taken from a shape read the board as they
  // advance, so the object also has to outlive them.
  explicit Shapes(const std::vector<std::string>& rows) : board(rows) {}

  // Asks the shapes for their own type one after another, and hands out the fallback when none
  // matches, as for Hammer.
  const IBlockExplosionPattern& Get(EBlockExplosionPatternType type) {
    for (IBlockExplosionPattern* shape : all)
      if (shape->PatternType() == type) return *shape;
    return fallback;
  }

  TextBoard board;
  BlockStateDamageController holds;
  // The cup is the one blocker type. The holds are passed in too, because a line decides whether
  // to stop by the layer under which a block's damage is held.
  RocketExplosionPatternController lines{board.model, {EBlockType::CUP}, holds};
  DynamiteExplosionPattern airStart{board.model};
  BombExplosionPattern bomb{board.model};
  BigBombExplosionPattern bigBomb{board.model};
  RainbowExplosionPattern rainbow{board.model};
  HorizontalExplosionPattern horizontal{lines, board.model};
  VerticalExplosionPattern vertical{lines, board.model};
  CrossExplosionPattern cross{lines};
  BigCrossExplosionPattern bigCross{lines};
  AirplaneExplosionPattern airplane{board.model};
  Airplane2ExplosionPattern airplane2{board.model};
  DefaultPattern fallback;
  // Declared last, as it takes the addresses of the members above. The fallback is left out so
  // that a test reaches it only through a missing type.
  std::vector<IBlockExplosionPattern*> all{&airStart, &bomb,  &bigBomb,  &rainbow,  &horizontal,
                                           &vertical, &cross, &bigCross, &airplane, &airplane2};
};

// Each wave as its cells joined by spaces.
std::vector<std::string> Waves(ExplosionWaves waves) {
  // An empty wave becomes an empty string and is not dropped, because the pauses at the start and
  // end of a rocket run are part of what the tests compare.
  std::vector<std::string> out;
  while (waves.MoveNext()) {
    std::string text;
    // The space goes in front of the second and later cells only. Repeated cells are kept, so the
    // cross shows its centre as "1,1 1,1 1,1 1,1".
    for (const BlockExplosionData& entry : waves.Current()) text += (text.empty() ? "" : " ") + Cell(entry.Position);
    out.push_back(text);
  }
  return out;
}

std::vector<std::size_t> Sizes(ExplosionWaves waves) {
  std::vector<std::size_t> out;
  while (waves.MoveNext()) out.push_back(waves.Current().Entries().size());
  return out;
}

const std::vector<std::string> kOpen5 = {".....", ".....", ".....", ".....", "....."};

// The order inside a wave is compared as well as its cells, so a shape that visits its neighbours
// in another order fails here.
TEST(ExplosionShapes, EveryShapeListsItsCellsWaveByWave) {
  struct Case {
    const char* what;
    EBlockExplosionPatternType type;
    std::vector<std::string> rows;
    Vector2Int centre;
    std::vector<std::string> waves;
  };
  using T = EBlockExplosionPatternType;
  // The first string of a board is its top row: in the airplane landing square the '#' ends the
  // first of three rows, which makes it (2, 2), the one cell missing from the 3 by 3 square. Bomb
  // waves go by steps from the centre, and the third step leaves out its four tips: from (0, 0) it
  // gives (1, 2) and (2, 1) but not (0, 3) or (3, 0).
  const Case cases[] = {
      {"bomb in a corner", T::Bomb, kOpen5, {0, 0}, {"0,0", "0,1 1,0", "0,2 1,1 2,0", "1,2 2,1"}},
      {"bomb beside a hole: the hole is left out, the centre never",
       T::Bomb,
       {"...", ".#.", "..."},
       {1, 1},
       {"1,1", "0,1 1,2 1,0 2,1", "0,2 0,0 2,2 2,0", ""}},
      {"horizontal rocket on an open row", T::Horizontal, {"....."}, {2, 0}, {"2,0", "", "3,0 1,0", "4,0 0,0", ""}},
      {"horizontal rocket on the last column", T::Horizontal, {"..."}, {2, 0}, {"2,0", "", "1,0", "0,0", ""}},
      {"horizontal rocket stopped after a cup",
       T::Horizontal,
       {"..R.C.."},
       {2, 0},
       {"2,0", "", "3,0 1,0", "4,0 0,0", ""}},
      {"a cup under ice is no blocker",
       T::Horizontal,
       {"..R.K.."},
       {2, 0},
       {"2,0", "", "3,0 1,0", "4,0 0,0", "5,0", "6,0", ""}},
      {"vertical rocket", T::Vertical, {".", ".", ".", "."}, {0, 1}, {"0,1", "", "0,0 0,2", "0,3", ""}},
      {"cross hits its centre once per direction",
       T::Cross,
       {"...", "...", "..."},
       {1, 1},
       {"", "1,1 1,1 1,1 1,1", "1,0 1,2 2,1 0,1", ""}},
      {"rainbow rings up to the longer side", T::Rainbow, {"...", "..."}, {0, 0}, {"0,1 1,1 1,0", "2,0 2,1"}},
      {"airplane start plus, hole included", T::AirStart, {"...", ".#.", "..."}, {1, 0}, {"1,0 1,1 2,0 0,0"}},
      {"airplane landing off the frame", T::AirplaneFinish, {"#."}, {0, 0}, {""}},
      {"airplane landing square", T::Airplane2, {"..#", "...", "..."}, {1, 1}, {"1,1 1,2 0,2 1,0 0,0 2,0 2,1 0,1"}},
      {"no shape for the hammer here", T::Hammer, {"."}, {0, 0}, {""}},
  };
  for (const Case& c : cases) {
    // A new board for each case, kept in a variable because the waves read it while they are being
    // listed.
    Shapes shapes(c.rows);
    EXPECT_EQ(Waves(shapes.Get(c.type).GetBlocks(c.centre)), c.waves) << c.what;
  }
}

TEST(ExplosionShapes, AreaShapesCoverTheirWholeAreaOnAnOpenBoard) {
  Shapes shapes(std::vector<std::string>(9, "........."));
  using T = EBlockExplosionPatternType;
  // Three steps out there are 12 cells, and without the four tips 8 remain. The total of 21 is a 5
  // by 5 square without its corners.
  EXPECT_EQ(Sizes(shapes.Get(T::Bomb).GetBlocks({4, 4})), (std::vector<std::size_t>{1, 4, 8, 8}));
  // The same rule one step wider: 16 cells at four steps less four tips gives 12. The tips would
  // still fit on this 9 by 9 board, so it is the shape and not the edge that drops them.
  EXPECT_EQ(Sizes(shapes.Get(T::BigBomb).GetBlocks({4, 4})), (std::vector<std::size_t>{1, 4, 8, 12, 12}));
  // Index 1, because a run of lines opens with an empty wave. Three rows and three columns, each
  // shot both ways, make 12 lines.
  EXPECT_EQ(Sizes(shapes.Get(T::BigCross).GetBlocks({4, 4})).at(1), 12u) << "every line's start cell";
  Shapes wide(std::vector<std::string>(7, "........."));
  // The longer side is 9 and gives 8 waves, just as a side of 3 gives 2 in the table above. From
  // (4, 3) no cell is more than 4 rings away, so the count follows the board's size and not the
  // distance to its edge.
  EXPECT_EQ(Sizes(wide.Get(T::Rainbow).GetBlocks({4, 3})).size(), 8u) << "rings up to the longer side";
  ExplosionWaves rings = wide.Get(T::Rainbow).GetBlocks({4, 3});
  ASSERT_TRUE(rings.MoveNext());
  for (const BlockExplosionData& e : rings.Current()) EXPECT_EQ(e.StartPosition, e.Position) << "a ring's own cell";
}

TEST(ExplosionShapes, TheCrossEntriesCarryTheirLinesDirections) {
  Shapes shapes({"...", "...", "..."});
  ExplosionWaves waves = shapes.Get(EBlockExplosionPatternType::Cross).GetBlocks({1, 1});
  ASSERT_TRUE(waves.MoveNext());
  // The first wave is the empty opening one; the second holds the start cells. All four are (1,
  // 1), so only the direction tells the lines apart.
  ASSERT_TRUE(waves.MoveNext());
  std::vector<Vector2Int> directions;
  for (const BlockExplosionData& e : waves.Current()) directions.push_back(e.Direction);
  EXPECT_EQ(directions, (std::vector<Vector2Int>{{0, -1}, {0, 1}, {1, 0}, {-1, 0}}));
}

TEST(ExplosionShapes, EachWaveReadsTheBoardWhenItIsProduced) {
  Shapes shapes({"RRRRR"});
  ExplosionWaves waves = shapes.Get(EBlockExplosionPatternType::Horizontal).GetBlocks({0, 0});
  ASSERT_TRUE(waves.MoveNext());
  ASSERT_TRUE(waves.MoveNext());
  // Two waves are out by now, the centre and the empty pause. Had the blocks been gathered when
  // the run was created, the wave for (2, 0) would still carry this one.
  shapes.board.At({2, 0})->Destroy();
  ASSERT_TRUE(waves.MoveNext());  // (1, 0)
  ASSERT_TRUE(waves.MoveNext());  // (2, 0), emptied after the run began
  const std::vector<BlockExplosionData> entries = waves.Current().Entries();
  // The emptied cell stays in the wave, only without a block, so code that reads an entry has to
  // expect a null model.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].BlockModel, nullptr);
}

TEST(ExplosionShapes, ABombRingReadsTheBoardAgainAtEachEnumeration) {
  for (const auto type : {EBlockExplosionPatternType::Bomb, EBlockExplosionPatternType::BigBomb}) {
    SCOPED_TRACE(static_cast<int>(type));
    Shapes shapes({"RRRRR", "RRRRR", "RRRRR", "RRRRR", "RRRRR"});
    ExplosionWaves waves = shapes.Get(type).GetBlocks({2, 2});
    ASSERT_TRUE(waves.MoveNext());
    ASSERT_TRUE(waves.MoveNext());  // (1, 2), (2, 3), (2, 1), (3, 2)
    // A reference to the current wave, so the run must not be advanced while it is in use.
    const ExplosionWave& ring = waves.Current();
    // Walks the ring from its beginning on each call, which makes a second call a fresh reading of
    // the board. The raw pointers are only compared, never followed, so destroyed blocks do no
    // harm in them.
    const auto blocks = [&ring] {
      std::vector<IBlockModel*> out;
      for (const BlockExplosionData& entry : ring) out.push_back(entry.BlockModel.get());
      return out;
    };
    const std::vector<IBlockModel*> before = blocks();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0], shapes.board.At({1, 2}));
    // A hit in the middle of an enumeration shows in the entries made after it.
    auto it = ring.begin();
    // (2, 3) is the second cell of the ring and the iterator stands on the first. The entry
    // already made keeps its block, and the one made by the step forward finds the cell empty.
    shapes.board.At({2, 3})->Destroy();
    EXPECT_EQ(it->BlockModel.get(), before[0]);
    ++it;
    EXPECT_EQ(it->BlockModel, nullptr);
    shapes.board.At({1, 2})->Destroy();
    const std::vector<IBlockModel*> after = blocks();
    // The first two cells have been emptied, (1, 2) and (2, 3); the other two still give the same
    // blocks as before.
    EXPECT_EQ(after, (std::vector<IBlockModel*>{nullptr, nullptr, before[2], before[3]}));
  }
}

TEST(RocketLines, LinesRunSideBySideLastLineFirst) {
  Shapes shapes({"....", "....", "...."});
  std::vector<RocketLine> lines;
  lines.push_back(shapes.lines.CreateLine({0, 0}, {1, 0}));  // 4 cells
  lines.push_back(shapes.lines.CreateLine({3, 2}, {0, 1}));  // 1 cell
  // The line added last is listed first within a wave, hence "3,2 0,0". When the one-cell line has
  // ended the other goes on alone to (3, 0).
  EXPECT_EQ(Waves(shapes.lines.IterateLines(std::move(lines))),
            (std::vector<std::string>{"", "3,2 0,0", "1,0", "2,0", "3,0", ""}));
  std::vector<RocketLine> outside;
  outside.push_back(shapes.lines.CreateLine({-1, 0}, {-1, 0}));
  // A line that starts outside the board yields no cell, yet the run still has its opening and its
  // closing empty wave.
  EXPECT_EQ(Waves(shapes.lines.IterateLines(std::move(outside))), (std::vector<std::string>{"", ""}));
}

TEST(RocketLines, ACupStopsALineUnlessAnotherLayerOfItWasTheOneHit) {
  struct Case {
    const char* what;
    std::optional<EBlockType> heldAs;
    bool ignoring;
    std::string cells;
  };
  const Case cases[] = {
      {"a cup stops the line after itself", std::nullopt, false, "0,0 1,0 2,0"},
      {"a cup held as a cup still stops it", EBlockType::CUP, false, "0,0 1,0 2,0"},
      {"a cup held under another layer's type does not", EBlockType::ICE, false, "0,0 1,0 2,0 3,0 4,0"},
      {"a line ignoring blockers runs to the edge", std::nullopt, true, "0,0 1,0 2,0 3,0 4,0"},
  };
  for (const Case& c : cases) {
    Shapes shapes({"..C.C"});
    // The hold is placed on the cup at (2, 0) before the line is made. Under ICE the hit counts
    // for another layer, so the line passes on to (3, 0) and (4, 0).
    if (c.heldAs) shapes.holds.AddBlockDamage(*shapes.board.At({2, 0}), *c.heldAs);
    RocketLine line =
        c.ignoring ? shapes.lines.CreateLineIgnoringBlockers({0, 0}, {1, 0}) : shapes.lines.CreateLine({0, 0}, {1, 0});
    std::string cells;
    // A step of a line can come without a cell, so the current entry is tested before its position
    // is read.
    while (line.MoveNext())
      if (line.Current()) cells += (cells.empty() ? "" : " ") + Cell(line.Current()->Position);
    EXPECT_EQ(cells, c.cells) << c.what;
  }
}

TEST(ShapeProvider, HandsOutEveryBoundShapeAndTheEmptyFallbackForTheRest) {
  Shapes shapes({"..."});
  BlockExplosionPatternProvider provider(shapes.all);
  for (IBlockExplosionPattern* shape : shapes.all) EXPECT_EQ(&provider.GetPattern(shape->PatternType()), shape);
  // The last value, 42, is none of the types used here, so the provider must cope with a number it
  // has no shape for.
  for (const auto type : {EBlockExplosionPatternType::None, EBlockExplosionPatternType::Hammer,
                          static_cast<EBlockExplosionPatternType>(42)}) {
    const IBlockExplosionPattern& fallback = provider.GetPattern(type);
    EXPECT_EQ(fallback.PatternType(), EBlockExplosionPatternType::None);
    // The fallback gives one empty wave, not zero waves, so a caller can run it like any other
    // shape and simply hit nothing.
    EXPECT_EQ(Waves(fallback.GetBlocks({0, 0})), std::vector<std::string>{""});
  }
  // A later shape of one type replaces an earlier one.
  BombExplosionPattern other(shapes.board.model);
  BlockExplosionPatternProvider replaced({&shapes.bomb, &other});
  EXPECT_EQ(&replaced.GetPattern(EBlockExplosionPatternType::Bomb), &other);
}

}  // namespace
