/*
 * Checks the rules that stop a placed chip from completing a line of three or a two-by-two square
 * of its own colour, then the starting values of the explosion data. The table test builds a small
 * grid per case and asks a controller holding both patterns, while a further test asks the
 * patterns directly. The two levels answer in opposite senses: a pattern returns true to forbid
 * the cell, the controller returns true to allow it.
 */
#include "board/model/position_patterns.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "board/model/block_model_factory.h"
#include "board/model/explosion_data.h"
#include "board_test_support.h"

namespace {

using namespace board;

struct PlacementCase {
  const char* name;
  std::vector<Vector2Int> reds;
  Vector2Int cell;
  EChipType color;
  bool allowed;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, AnswersWhetherTheColourMayStand) {
  const PlacementCase c = GetParam();
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  BlockGrid grid(5, 5);
  // The box and the blue chip below are written after the reds, so a case listing (4,4) or (4,3)
  // as red would lose that chip.
  for (Vector2Int p : c.reds) grid.At(p) = factory.CreateBlock(EBlockType::CHIP, p, 1, EChipType::RED, EBombType::NONE);
  // A box (no colour) and a blue chip never count.
  grid.At(4, 4) = factory.CreateBlock(EBlockType::BOX, {4, 4}, 1, EChipType::NONE, EBombType::NONE);
  grid.At(4, 3) = factory.CreateBlock(EBlockType::CHIP, {4, 3}, 1, EChipType::BLUE, EBombType::NONE);
  SquarePositionPattern square;
  LinePositionPattern line;
  CanPositionController controller({&square, &line});
  // The 4, 4 are the last column and row indexes of the 5x5 grid, not its size; the 3x3 grid
  // further down goes with 2, 2.
  EXPECT_EQ(controller.CanPosition(grid, 4, 4, c.color, c.cell.x, c.cell.y), c.allowed);
}

// The allowed reds are near misses. In ThreeStepsAwayAllowed the cell (3,0) touches a red at
// (2,0), but (1,0) is empty, so the run is only two long. In EdgeLooksInwardOnly the corner has
// one red on each axis, and (1,1) is missing for a square.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(PlacementCase{"LeftPairRefusesRed", {{0, 0}, {1, 0}}, {2, 0}, EChipType::RED, false},
                      PlacementCase{"LeftPairAllowsBlue", {{0, 0}, {1, 0}}, {2, 0}, EChipType::BLUE, true},
                      PlacementCase{"RightPairRefusesRed", {{3, 2}, {4, 2}}, {2, 2}, EChipType::RED, false},
                      PlacementCase{"MiddleOfLineRefused", {{0, 0}, {2, 0}}, {1, 0}, EChipType::RED, false},
                      PlacementCase{"MiddleOfColumnRefused", {{1, 1}, {1, 3}}, {1, 2}, EChipType::RED, false},
                      PlacementCase{"PairBelowRefused", {{2, 0}, {2, 1}}, {2, 2}, EChipType::RED, false},
                      PlacementCase{"PairAboveRefused", {{0, 3}, {0, 4}}, {0, 2}, EChipType::RED, false},
                      PlacementCase{"SquareRefused", {{0, 0}, {1, 0}, {0, 1}}, {1, 1}, EChipType::RED, false},
                      PlacementCase{"TwoOfSquareAllowed", {{0, 0}, {0, 1}}, {1, 1}, EChipType::RED, true},
                      PlacementCase{"UpperRightSquareRefused", {{3, 3}, {2, 3}, {3, 2}}, {2, 2}, EChipType::RED, false},
                      PlacementCase{"ThreeStepsAwayAllowed", {{0, 0}, {2, 0}}, {3, 0}, EChipType::RED, true},
                      PlacementCase{"EdgeLooksInwardOnly", {{1, 0}, {0, 1}}, {0, 0}, EChipType::RED, true},
                      PlacementCase{"DiagonalsAllowed", {{0, 0}, {2, 2}}, {1, 1}, EChipType::RED, true},
                      PlacementCase{"EmptyGridAllowed", {}, {2, 2}, EChipType::RED, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PositionPatterns, PatternsAnswerTrueToForbid) {
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  BlockGrid grid(3, 3);
  for (Vector2Int p : {Vector2Int{0, 0}, Vector2Int{1, 0}})
    grid.At(p) = factory.CreateBlock(EBlockType::CHIP, p, 1, EChipType::RED, EBombType::NONE);
  // Reds at (0,0) and (1,0) make (2,0) the third in a row, so the line pattern forbids it; row 1
  // is empty, so no square can form.
  EXPECT_TRUE(LinePositionPattern().CanPosition(grid, 2, 2, EChipType::RED, 2, 0));
  EXPECT_FALSE(SquarePositionPattern().CanPosition(grid, 2, 2, EChipType::RED, 2, 0));
}

TEST(ExplosionData, NewActivationIsADirectBlast) {
  const StartExplosionData data({1, 2}, nullptr);
  // The flag is negated: false means the blast is direct.
  EXPECT_FALSE(data.IsNotExplosionDirect);
  EXPECT_EQ(data.ToolActivatedType, EToolType::NONE);
  EXPECT_EQ(data.FinishAirplaneBlocType, EBlockType::CHIP);
  EXPECT_EQ(data.StartPosition, (Vector2Int{1, 2}));
  const BlockExplosionData cell({1, 2}, {1, 3}, nullptr, {0, 1});
  EXPECT_EQ(cell.Direction, (Vector2Int{0, 1}));
  EXPECT_EQ(cell.BlockModel, nullptr);
}

}  // namespace
