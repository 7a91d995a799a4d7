/*
 * Sends hand-made mouse touches to the level editing tools and compares the LevelData they leave
 * behind with records built by hand. A tool receives the level by reference at each touch, so what
 * one tool draws is what the next one meets. The controller test swaps the real tools for
 * recorders, which show which level each call was given and in what order. The last test follows
 * the whole path: touches, serialised text, the record read back from it, and the board printed
 * from a temporary file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/print_level.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/portal_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/block_edit_tool_controller.h"
#include "editor/tools/chip_edit_tools.h"
#include "editor/tools/frame_edit_tool.h"
#include "editor/ui/tool_palette.h"

namespace {

using namespace board;
using editor::EMouseButtonType;
using editor::MouseTouchData;

// The braces follow MouseTouchData's field order, cell, first flag, button, which is not the order
// of the parameters. A call that leaves out `first` is a press; the drags below pass it
// themselves.
MouseTouchData Touch(Vector2Int cell, EMouseButtonType button, bool first = true) { return {cell, first, button}; }

// Frame lists the cells that belong to the board, so filling it from IteratePositions() makes
// every cell of the w by h rectangle a board cell. It runs after Width and Height are set, as the
// positions depend on them.
LevelData Board(int w, int h) {
  LevelData level;
  level.Width = w;
  level.Height = h;
  level.Frame = level.IteratePositions();
  return level;
}

TEST(FrameEditTool, TheRightButtonAddsEachCellOnceInTheOrderEntered) {
  editor::BlockEditHelper helper;
  editor::FrameEditTool tool(helper);
  LevelData level;
  level.Width = level.Height = 4;
  // Frame starts empty here. The second 0 meets a cell already listed and adds nothing, so four
  // touches leave three cells, kept in the order entered and not sorted.
  for (int x : {2, 0, 1, 0}) tool.HandleTouch(level, Touch({x, 1}, EMouseButtonType::RIGHT, false));
  EXPECT_EQ(level.Frame, (std::vector<Vector2Int>{{2, 1}, {0, 1}, {1, 1}}));
  // The middle button neither adds nor erases, even on (3, 3), which is not in the frame yet.
  tool.HandleTouch(level, Touch({3, 3}, EMouseButtonType::MIDDLE));
  EXPECT_EQ(level.Frame.size(), 3u);
}

// Comparing whole records catches both mistakes: an object left behind on the erased cell, and one
// taken away that should have stayed.
TEST(FrameEditTool, TheLeftButtonErasesTheCellWithWhatMayOnlyLieOnABoardCell) {
  editor::BlockEditHelper helper;
  editor::FrameEditTool tool(helper);
  LevelData level = Board(5, 5);
  const Vector2Int cell{1, 1};
  level.Of<ChipLevelData>().Chips.push_back({cell, EChipType::RED, false});
  level.Of<IceLevelData>().Ice.push_back({cell, 1});
  level.Of<JellyLevelData>().Jelly.push_back({cell, 2});
  level.Of<CarpetLevelData>().Carpet.push_back(cell);
  level.Of<HoneyLevelData>().TurtleDough.push_back(cell);
  level.Spawners.push_back({cell, 0, false});
  level.Despawners.push_back(cell);
  level.DespawnersUP.push_back(cell);
  // The cell is only one of several here: the conveyor's middle, the ticket's first, the portal's
  // second end and the salver's second. Each of these objects is expected to go whole, not to be
  // shortened by a cell.
  level.Conveyors.push_back({{{0, 1}, cell, {2, 1}}});
  level.Of<TicketsLevelData>().Tickets.push_back({{cell, {1, 2}}});
  level.Of<PortalLevelData>().Portals.push_back({{4, 4}, cell});
  level.Of<SalverLevelData>().Salvers.push_back({2, {{0, 0}, cell}});
  // What stays on an erased cell.
  level.Of<PlaidLevelData>().Plaids.push_back({{cell}, EGoalType::Box, 1});
  level.Of<CollectorLevelData>().Holes.push_back({{cell}});
  level.BoostersSpawning.push_back({cell, true});
  level.SpecialSpawning.push_back({EIconType::None, cell, 0, 0, false});
  // Built before the touch, because the lists that stay are copied out of `level`. Copied
  // afterwards, they would agree with whatever the tool had left there.
  LevelData expected = Board(5, 5);
  // One of the 25 cells goes and the other 24 keep their order, which matters because Frame is
  // compared as a vector.
  std::erase(expected.Frame, cell);
  expected.Of<PlaidLevelData>().Plaids = level.Of<PlaidLevelData>().Plaids;
  expected.Of<CollectorLevelData>().Holes = level.Of<CollectorLevelData>().Holes;
  expected.BoostersSpawning = level.BoostersSpawning;
  expected.SpecialSpawning = level.SpecialSpawning;
  tool.HandleTouch(level, Touch(cell, EMouseButtonType::LEFT));
  EXPECT_EQ(level, expected);
}

TEST(ChipAndSpecialTools, PlaceOnlyOnFreeBoardCellsAndTakeOnlyTheirOwn) {
  editor::BlockEditHelper helper;
  editor::ChipEditToolRed red(helper);
  editor::ChipEditToolBlue blue(helper);
  editor::DynamiteEditTool dynamite(helper);
  editor::BombEditTool bomb(helper);
  editor::RainbowEditTool rainbow(helper);
  EXPECT_EQ(red.ToolType(), editor::EBlockEditToolType::ChipRed);
  EXPECT_EQ(dynamite.ToolType(), editor::EBlockEditToolType::Dynamite);
  EXPECT_EQ(bomb.ToolType(), editor::EBlockEditToolType::Bomb);
  LevelData level = Board(3, 3);
  level.Frame.erase(level.Frame.begin());  // (0, 0) is off the board
  // Both references are used to the end of the test, across later calls to Of() for the chain
  // layer, so they rely on a layer's data staying in place when another layer is asked for.
  auto& chips = level.Of<ChipLevelData>().Chips;
  auto& specials = level.Of<SpecialsLevelData>();

  red.HandleTouch(level, Touch({0, 0}, EMouseButtonType::LEFT));
  EXPECT_TRUE(chips.empty());
  red.HandleTouch(level, Touch({1, 1}, EMouseButtonType::LEFT));
  blue.HandleTouch(level, Touch({1, 1}, EMouseButtonType::LEFT));  // never over a block
  dynamite.HandleTouch(level, Touch({1, 1}, EMouseButtonType::LEFT));
  rainbow.HandleTouch(level, Touch({1, 1}, EMouseButtonType::LEFT));
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_TRUE(specials.Bombs.empty());
  EXPECT_TRUE(specials.Rainbows.empty());

  // A right click takes a chip only of the tool's own colour, so blue leaves the red one.
  blue.HandleTouch(level, Touch({1, 1}, EMouseButtonType::RIGHT));
  EXPECT_EQ(chips.size(), 1u);
  // The same red right click is made with the chain entry and again without it, so the chain alone
  // decides whether the chip can be taken.
  level.Of<ChainLevelData>().Chain.push_back({{1, 1}, 1});
  red.HandleTouch(level, Touch({1, 1}, EMouseButtonType::RIGHT));  // held by the chain
  EXPECT_EQ(chips.size(), 1u);
  level.Of<ChainLevelData>().Chain.clear();
  red.HandleTouch(level, Touch({1, 1}, EMouseButtonType::RIGHT));
  EXPECT_TRUE(chips.empty());

  chips.push_back({{2, 2}, EChipType::RED, true});
  red.HandleTouch(level, Touch({2, 2}, EMouseButtonType::RIGHT));  // a random colour stays
  EXPECT_EQ(chips.size(), 1u);
  // Placing needs a board cell but taking does not. The list goes from two chips to one, and the
  // one left is the random chip on (2, 2).
  chips.push_back({{0, 0}, EChipType::RED, false});
  red.HandleTouch(level, Touch({0, 0}, EMouseButtonType::RIGHT));  // off the board, still taken
  EXPECT_EQ(chips.size(), 1u);

  // Dynamite and bomb write to the same Bombs list and are told apart by the bomb type. Dynamite
  // places SMALL, which the bomb tool's right button must leave alone.
  dynamite.HandleTouch(level, Touch({2, 1}, EMouseButtonType::LEFT));
  bomb.HandleTouch(level, Touch({2, 1}, EMouseButtonType::RIGHT));
  EXPECT_EQ(specials.Bombs, (std::vector<BombPositionData>{{EBombType::SMALL, {2, 1}}}));
  dynamite.HandleTouch(level, Touch({2, 1}, EMouseButtonType::RIGHT));
  EXPECT_TRUE(specials.Bombs.empty());
  rainbow.HandleTouch(level, Touch({1, 2}, EMouseButtonType::LEFT));
  // Neither a second rainbow nor an erasure: the middle button leaves the count at one.
  rainbow.HandleTouch(level, Touch({1, 2}, EMouseButtonType::MIDDLE));
  EXPECT_EQ(specials.Rainbows.size(), 1u);
  rainbow.HandleTouch(level, Touch({1, 2}, EMouseButtonType::RIGHT));
  EXPECT_TRUE(specials.Rainbows.empty());
}

// Records what the controller tells a tool.
struct RecordingTool : editor::IBlockEditTool {
  editor::EBlockEditToolType type;
  std::vector<std::string> calls;
  explicit RecordingTool(editor::EBlockEditToolType t) : type(t) {}
  editor::EBlockEditToolType ToolType() const override { return type; }
  // Moves serves as a tag for the level passed in: 99 in the factory's level, 7 in the one set
  // later. The recorded text therefore tells which record a call was given.
  void HandleTouch(LevelData& level, const MouseTouchData&) override {
    calls.push_back("touch " + std::to_string(level.Moves));
  }
  void HandleSwitch(LevelData& level, bool on) override {
    calls.push_back(std::string(on ? "on " : "off ") + std::to_string(level.Moves));
  }
};

TEST(BlockEditToolIconProvider, ALaterIconOfAKindReplacesTheEarlierAndAKindWithoutOneHasNone) {
  using editor::EBlockEditToolType;
  editor::BlockEditToolIconDatabaseAsset asset;
  // Frame is listed twice with another kind in between, so the replacement cannot depend on the
  // two entries being neighbours.
  asset.ToolIcons = {{EBlockEditToolType::Frame, "frame_old"},
                     {EBlockEditToolType::ChipRed, "red"},
                     {EBlockEditToolType::Frame, "frame"}};
  const editor::BlockEditToolIconProvider icons(asset);
  // GetSprite() returns a pointer, null for a kind without an icon, so the ASSERT has to stop the
  // test before the dereference below.
  ASSERT_NE(icons.GetSprite(EBlockEditToolType::Frame), nullptr);
  EXPECT_EQ(*icons.GetSprite(EBlockEditToolType::Frame), "frame");
  ASSERT_NE(icons.GetSprite(EBlockEditToolType::ChipRed), nullptr);
  EXPECT_EQ(*icons.GetSprite(EBlockEditToolType::ChipRed), "red");
  EXPECT_EQ(icons.GetSprite(EBlockEditToolType::Portal), nullptr);
}

TEST(BlockEditToolController, OneToolAtATimeGetsTheTouchesAndEachTouchIsAnnounced) {
  board::CheckedLevelDataSerializer checked;
  editor::LevelDataFactory factory(checked);
  editor::LevelEditorModel model;
  model.SetLevelData(factory.CreateLevel());
  RecordingTool a(editor::EBlockEditToolType::Frame), b(editor::EBlockEditToolType::ChipRed);
  // The storage is given pointers to the two recorders, which are declared before it and so
  // outlive both it and the controller.
  editor::BlockEditToolStorage storage({&a, &b});
  editor::BlockEditToolController controller(model, storage);
  int used = 0;
  auto s = controller.OnToolUsed.Subscribe([&] { ++used; });

  // With no tool selected the touch reaches no one and is not announced either.
  controller.HandleTouch(Touch({0, 0}, EMouseButtonType::LEFT));
  EXPECT_EQ(used, 0);
  controller.Click(0, editor::EBlockEditToolType::Frame);
  // The middle button is announced as well: the controller counts a touch handed to a tool,
  // whatever the tool makes of it.
  controller.HandleTouch(Touch({0, 0}, EMouseButtonType::MIDDLE));
  EXPECT_EQ(used, 1);
  // Selecting another tool switches the first one off, hence "off 99" at the end of a's calls and
  // "on 99" at the start of b's.
  controller.Click(1, editor::EBlockEditToolType::ChipRed);
  EXPECT_EQ(controller.CurrentButton(), 1);
  auto next = factory.CreateLevel();
  next->Moves = 7;
  model.SetLevelData(next);                                  // the selected tool follows the new record
  controller.Click(1, editor::EBlockEditToolType::ChipRed);  // deselects
  EXPECT_EQ(controller.CurrentTool(), nullptr);
  controller.HandleTouch(Touch({0, 0}, EMouseButtonType::LEFT));
  EXPECT_EQ(used, 1);
  controller.Click(2, editor::EBlockEditToolType::Ice2Hp);  // no tool: nothing selected
  EXPECT_EQ(controller.CurrentButton(), -1);
  // When the record is replaced, b hears "off 7" and then "on 7": even the switching off is done
  // with the new level, not with the one it was switched on with. The last "off 7" comes from the
  // deselecting click.
  EXPECT_EQ(a.calls, (std::vector<std::string>{"on 99", "touch 99", "off 99"}));
  EXPECT_EQ(b.calls, (std::vector<std::string>{"on 99", "off 7", "on 7", "off 7"}));
}

// A level drawn by touches and saved is the level file it should equal.
TEST(EditTools, ALevelDrawnByTouchesSavesAsTheLevelFileItShouldEqual) {
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer(checked);
  editor::LevelDataFactory factory(checked);
  editor::BlockEditHelper helper;
  editor::FrameEditTool frame(helper);
  editor::ChipEditToolGreen green(helper);
  editor::AirplaneEditTool airplane(helper);
  auto level = factory.CreateLevel();
  // A left-button drag down column 10 erases its nine cells. Only the touch at y = 0 is marked as
  // the press, as in a real drag.
  for (int y = 0; y < 9; ++y) frame.HandleTouch(*level, Touch({10, y}, EMouseButtonType::LEFT, y == 0));
  for (int x = 0; x < 3; ++x) green.HandleTouch(*level, Touch({x, 0}, EMouseButtonType::LEFT, x == 0));
  airplane.HandleTouch(*level, Touch({5, 5}, EMouseButtonType::LEFT));
  // No tool draws goals, so this one is added by hand, on both sides of the comparison.
  level->Goals.push_back({EGoalType::ChipGreen, 10});
  const std::string text = serializer.Serialize(*level);

  auto expected = factory.CreateLevel();
  std::erase_if(expected->Frame, [](Vector2Int c) { return c.x == 10; });
  for (int x = 0; x < 3; ++x) expected->Of<ChipLevelData>().Chips.push_back({{x, 0}, EChipType::GREEN, false});
  expected->Of<SpecialsLevelData>().Bombs.push_back({EBombType::AIRPLANE, {5, 5}});
  expected->Goals.push_back({EGoalType::ChipGreen, 10});
  EXPECT_EQ(text, serializer.Serialize(*expected));
  const auto read = board::ReadLevelData(text, "drawn");
  // Reading may fail, so this stops the test before `**read`, which goes through the result and
  // then through the pointer it holds to the level.
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_EQ(**read, *expected);

  // Both build the same board, as a level load builds it, with the cells as drawn.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("drawn_level_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  // Writes the text to a file, prints the level from it and splits the output into rows of cells.
  // Both levels are printed with the same argument 7, so a difference can only come from their
  // text.
  auto built = [&](const std::string& name, const std::string& levelText) {
    const auto path = (dir / name).string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before PrintLevel opens it.
    std::ofstream(path, std::ios::binary) << levelText;
    std::ostringstream out, err;
    // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns void
    // and this lambda returns the rows.
    EXPECT_EQ(board::PrintLevel(path, 7, out, err, DINER_CONTENT_DIR), 0) << err.str();
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out.str());
    for (std::string row; std::getline(lines, row);) {
      std::istringstream cells(row);
      rows.emplace_back();
      // `>>` skips any run of blanks, so the padding between columns does not count.
      for (std::string cell; cells >> cell;) rows.back().push_back(cell);
    }
    return rows;
  };
  const auto drawn = built("drawn.json", text);
  EXPECT_EQ(drawn, built("expected.json", serializer.Serialize(*expected)));
  // Removed before the ASSERT below, which could otherwise leave the test early with the directory
  // still there.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(drawn.size(), 9u);
  // Rows are printed from the top, so cell y is found in row 8 - y: the chips at y = 0 are in row
  // 8 and the airplane at y = 5 is in row 3.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(drawn[8][x], "G");   // the bottom row, drawn green
  for (const auto& row : drawn) EXPECT_EQ(row.size(), 10u);  // the column taken out is off the board
  EXPECT_EQ(drawn[3][5], "Plan");                            // the airplane on 5,5
}

}  // namespace
