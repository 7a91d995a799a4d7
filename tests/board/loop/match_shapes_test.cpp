// The shape table on small boards: which shape a match through the origin forms, which blocks
// it takes and which special block it creates; and the cell the special block is made in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/loop/loop_installer.h"
#include "board/loop/match/block_match_finder.h"
#include "engine/di/container.h"
#include "engine_test_support.h"

namespace {

using namespace board;
using engine_test::TextBoard;

// Checks the match search and the choice of the special's cell without carrying a match out.
// ShapeSearch draws a board and binds the search through the installer; ShapeTable then compares
// the first result with the expected cells and, through MadeBy, with the expected special. Later
// tests cover the order of the table's rows, the dropping of answers with held or ignored blocks,
// and GetBonusPosition, where a second generator with the same seed predicts the draw.
enum class Made { Nothing, Plain, Rainbow, BigBomb, HorizontalRocket, VerticalRocket, Airplane };

// The bomb type is looked at first, and the block type decides only when no listed bomb fits,
// which is how a rainbow is told apart. Nothing here means an unknown special: the table test
// returns early for cases expecting Nothing, so such a result fails its comparison.
Made MadeBy(const BlockMatchResultData& result) {
  if (!result.Bonus) return Made::Plain;
  switch (result.Bonus->BombType) {
    case EBombType::BIG: return Made::BigBomb;
    case EBombType::HORIZONTAL: return Made::HorizontalRocket;
    case EBombType::VERTICAL: return Made::VerticalRocket;
    case EBombType::AIRPLANE: return Made::Airplane;
    default: return result.Bonus->BlockType == EBlockType::RAINBOW ? Made::Rainbow : Made::Nothing;
  }
}

// Rows of the drawing run from top to bottom while y counts upward, so in a board of three strings
// the locked cell {0, 2} is the first letter of the first string. The default for locked lets most
// cases leave it out.
struct ShapeCase {
  const char* name;
  std::vector<std::string> board;     // lower case: the origin
  std::vector<std::string> expected;  // x: the blocks of the first match
  Made made;
  std::vector<Vector2Int> locked = {};
};

// Searches through the origin with the engine's own bindings over the drawn board.
class ShapeSearch {
 public:
  // The model and the damage hold are bound as instances the test owns, so a test can change them
  // after Build and the resolved search sees the change.
  explicit ShapeSearch(const std::vector<std::string>& rows) : board(rows) {
    scope.BindInstance<ILevelModel>(board.model);
    scope.BindInstance<IBlockStateDamageController>(hold);
    scope.Bind<InteractionContext>().As<IInteractionContext>();
    CoreBlockMatchInstaller(scope);
    scope.Build();
  }
  ~ShapeSearch() { scope.Dispose(); }

  TextBoard board;
  engine_test::FakeDamageHold hold;
  // Declared after board and hold, which it refers to, so it is destroyed before them.
  engine::di::Scope scope{"CoreLevel"};
};

std::vector<Vector2Int> Sorted(std::vector<Vector2Int> cells) {
  std::sort(cells.begin(), cells.end());
  return cells;
}

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, FirstMatchThroughTheOrigin) {
  const ShapeCase& c = GetParam();
  ShapeSearch search(c.board);
  ASSERT_NE(search.board.origin, nullptr) << "the board names no origin";
  auto& context = search.scope.Resolve<IInteractionContext>();
  // Locks are set before the search, which reads cell states as it collects lines.
  for (Vector2Int cell : c.locked) context.SetFrameState(cell, EModelState::Lock, nullptr);

  // The null second argument means that no blocks are ignored.
  const auto results = search.scope.Resolve<IBlockMatchPatternMediator>().FindMatches(*search.board.origin, nullptr);
  if (c.made == Made::Nothing) {
    EXPECT_TRUE(results.empty());
    return;
  }
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(MadeBy(results.front()), c.made);
  std::vector<Vector2Int> cells;
  for (const auto& block : results.front().Blocks) cells.push_back(block->Position());
  EXPECT_EQ(cells.size(), Sorted(cells).size());
  // Both sides are sorted because the order of blocks within a result is not part of what is
  // checked.
  EXPECT_EQ(Sorted(cells), Sorted(TextBoard::Marked(c.expected)));
}

// Several pairs pin down which shape wins when more than one fits. A row of four crossed at x = 1
// is a T with all six blocks, but crossed at x = 2 it is a plain row of four and the crossing
// stays out. With seven in a row and the origin at x = 0, cells 0 to 4 are taken and 5 and 6 are
// left. Locking (1, 0) in a row of five leaves cells 2 to 4, a match without a special.
const ShapeCase kShapes[] = {
    {"FiveInARowOriginInTheMiddle", {"RRrRR"}, {"xxxxx"}, Made::Rainbow},
    {"SevenInARowTakesTheOriginAndFourToItsRight", {"rRRRRRR"}, {"xxxxx.."}, Made::Rainbow},
    {"FiveCrossedThroughATakenBlockJoinsTheCrossingLine",
     {"..R..", "..R..", "RRrRR"},
     {"..x..", "..x..", "xxxxx"},
     Made::Rainbow},
    {"ACrossingLineBeyondTheTakenFiveStaysOut",
     {".....R", ".....R", "rRRRRR"},
     {"......", "......", "xxxxx."},
     Made::Rainbow},
    {"AnLOfTwoLinesOfThree", {"R..", "R..", "rRR"}, {"x..", "x..", "xxx"}, Made::BigBomb},
    {"ATWhoseCrossingEndsOneLine", {"RrR", ".R.", ".R."}, {"xxx", ".x.", ".x."}, Made::BigBomb},
    {"APlusOfFiveIsAPlainMatchOfTheRow", {".R.", "RrR", ".R."}, {"...", "xxx", "..."}, Made::Plain},
    {"FourCrossedAtTheirSecondBlockIsAT", {".R..", "RrRR", ".R.."}, {".x..", "xxxx", ".x.."}, Made::BigBomb},
    {"FourCrossedAtTheirThirdBlockIsARowOfFour",
     {"..R.", "RRrR", "..R."},
     {"....", "xxxx", "...."},
     Made::VerticalRocket},
    {"AColumnOfFourMakesAHorizontalRocket", {"R", "R", "r", "R"}, {"x", "x", "x", "x"}, Made::HorizontalRocket},
    {"ARowOfFourMakesAVerticalRocket", {"RrRR"}, {"xxxx"}, Made::VerticalRocket},
    {"FourAndThreeSharingAnEndBlockIsAnL", {"R...", "R...", "rRRR"}, {"x...", "x...", "xxxx"}, Made::BigBomb},
    {"ASquare", {"GRR", "GrR"}, {".xx", ".xx"}, Made::Airplane},
    {"TwoByThreeIsASquareWithOneMore", {"RR", "RR", "rR"}, {"x.", "xx", "xx"}, Made::Airplane},
    {"ARowOfFourBeatsTheSquareInsideIt", {".RR.", "RrRR"}, {"....", "xxxx"}, Made::VerticalRocket},
    {"AnOriginOutsideAnyShapeMatchesAnotherLineOfItsGroup", {"RRR", "rGG"}, {"xxx", "..."}, Made::Plain},
    {"TwoAloneMatchNothing", {"Rr", "GB"}, {}, Made::Nothing},
    {"AnOtherColourEndsTheLine", {"RrRGR"}, {"xxx.."}, Made::Plain},
    {"ALockedCellEndsTheLine", {"RRrRR"}, {"..xxx"}, Made::Plain, {{1, 0}}},
    // The square's extension stands locked: the shape is dropped whole, and no plain square is
    // offered; the free column matches.
    {"ASquareWhoseExtensionIsLockedGivesWayToALineOfThree",
     {"RR", "RR", "rR"},
     {".x", ".x", ".x"},
     Made::Plain,
     {{0, 2}}},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// a case's name must be written without spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Order decides the answer when shapes overlap: a row of five also contains rows of four and
// three, so the five has to be tried first and the three last.
TEST(ShapeTableRows, SixRowsInTheirOrderOfPriority) {
  const auto rows = PrepareData();
  std::vector<EBlockMatchPatternType> order;
  for (const auto& row : rows) order.push_back(row.Pattern);
  EXPECT_EQ(order,
            (std::vector<EBlockMatchPatternType>{EBlockMatchPatternType::Match5, EBlockMatchPatternType::TMatch,
                                                 EBlockMatchPatternType::Vertical4, EBlockMatchPatternType::Horizontal4,
                                                 EBlockMatchPatternType::Square, EBlockMatchPatternType::Match3}));
  for (const auto& row : rows) {
    // A row without a special describes a plain match, so it has no health or colour to check.
    if (!row.Bonus) continue;
    EXPECT_EQ(row.Bonus->Health, 1);
    EXPECT_EQ(row.Bonus->ChipType, EChipType::NONE);
  }
}

TEST(ShapeSearchChecks, AnswersWithAnIgnoredOrHeldBlockAreDroppedAndTheNextRowAnswers) {
  ShapeSearch search({"RRrRR"});
  auto& mediator = search.scope.Resolve<IBlockMatchPatternMediator>();
  IBlockModel* left = search.board.model.GetBlock({0, 0});
  // The left end is held: five in a row is dropped, and no line of three is left whole...
  search.hold.held.insert(left);
  EXPECT_TRUE(mediator.FindMatches(*search.board.origin, nullptr).empty());
  // Released so that the next check depends on the ignored list alone. The last call, with neither
  // in force, shows that the same board does match.
  search.hold.held.clear();
  // ...nor when it is ignored.
  const std::vector<IBlockModel*> ignored{left};
  EXPECT_TRUE(mediator.FindMatches(*search.board.origin, &ignored).empty());
  EXPECT_EQ(mediator.FindMatches(*search.board.origin, nullptr).size(), 1u);
}

// random goes to the code under test and twin is its reference: seeded alike, they give the same
// numbers as long as both have drawn equally often.
class SpecialCell : public ::testing::Test {
 protected:
  std::shared_ptr<IBlockModel> Chip(Vector2Int at) {
    return factory.CreateBlock(EBlockType::CHIP, at, 1, EChipType::RED, EBombType::NONE);
  }
  board_test::FixedTime time;
  app::SeedRandom random{time};
  app::SeedRandom twin{time};
  BlockModelFactory factory{board_test::ContentBlocks().factory};
};

TEST_F(SpecialCell, TheOriginsCellWhenTheOriginIsAOneHealthBlockOfTheMatchWithoutADraw) {
  auto origin = Chip({2, 0});
  std::vector<std::shared_ptr<IBlockModel>> match{Chip({0, 0}), Chip({1, 0}), origin, Chip({3, 0})};
  random.SetSeed(11);
  twin.SetSeed(11);
  EXPECT_EQ(GetBonusPosition(*origin, match, random), (Vector2Int{2, 0}));
  // Had GetBonusPosition drawn a number, random would be one step ahead of twin and the two values
  // would be expected to differ.
  EXPECT_EQ(random.Next(), twin.Next()) << "no number was drawn";
}

TEST_F(SpecialCell, ASeededDrawAmongTheOneHealthBlocksOtherwise) {
  // The origin wears ice, and so does another block: neither leaves its cell to the special.
  auto origin = factory.CreateBlockWithModel(Chip({0, 0}), EBlockType::ICE, 1);
  std::vector<std::shared_ptr<IBlockModel>> match{
      origin, Chip({1, 0}), factory.CreateBlockWithModel(Chip({2, 0}), EBlockType::ICE, 1), Chip({3, 0}), Chip({4, 0})};
  // Listed in the order of the match, because the drawn number is an index into the blocks that
  // qualify: a draw of 1 gives (3, 0), not (1, 0).
  const std::vector<Vector2Int> oneHealth{{1, 0}, {3, 0}, {4, 0}};
  for (std::int32_t seed = 1; seed <= 20; ++seed) {
    // Both generators are seeded again on each pass, so a pass does not depend on how many numbers
    // the one before it used.
    random.SetSeed(seed);
    twin.SetSeed(seed);
    EXPECT_EQ(GetBonusPosition(*origin, match, random), oneHealth[twin.Range(0, 3)]) << "seed " << seed;
  }
}

// With ice on both blocks, one layer and two, there is no candidate, and the answer is nullopt
// even though the origin belongs to the match. A caller must handle this before it reads a cell.
TEST_F(SpecialCell, NoCellWhenNoBlockOfTheMatchLeavesItsCell) {
  auto origin = factory.CreateBlockWithModel(Chip({0, 0}), EBlockType::ICE, 1);
  std::vector<std::shared_ptr<IBlockModel>> match{origin,
                                                  factory.CreateBlockWithModel(Chip({1, 0}), EBlockType::ICE, 2)};
  EXPECT_EQ(GetBonusPosition(*origin, match, random), std::nullopt);
}

}  // namespace
