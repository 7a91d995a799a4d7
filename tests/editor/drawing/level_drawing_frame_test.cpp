// The drawing's frame: cells to world points and back over the edited level's current
// size, the drawers initialised and redrawn in the configured order, the storage by type,
// the editor's tile lookups and asset, and the drawer groups' buttons.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/drawing/drawers_visibility.h"
#include "editor/drawing/drawing_rig.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/level_tiles.h"
#include "editor/tools/hp_block_edit_tools.h"
#include "editor/tools/multi_cell_edit_tools.h"

namespace editor {
namespace {

using board::Vector2Int;
using testing::FakeEditorModel;

// Records what the frame and the visibility controller ask of it.
class RecordingDrawer : public ILevelDrawer {
 public:
  // The log is borrowed by reference and shared by the drawers of a rig, so that one list shows
  // the order of calls across drawers. It has to outlive the drawer.
  RecordingDrawer(ELevelDrawerType type, std::vector<std::string>& log) : _type(type), _log(log) {}
  ELevelDrawerType DrawerType() const override { return _type; }
  void Initialize(ILevelDrawingRoot&) override { _log.push_back("init " + Name()); }
  void Redraw(const board::LevelData&) override { _log.push_back("redraw " + Name()); }
  void SetVisible(bool isVisible) override { _log.push_back(std::string(isVisible ? "show " : "hide ") + Name()); }
  std::string Name() const { return std::to_string(static_cast<int>(_type)); }

 private:
  ELevelDrawerType _type;
  std::vector<std::string>& _log;
};

// Holds what a LevelDrawingController is built from, so a test declares the rig before the
// controller and keeps it until the controller is gone. Drawers are added to the list before Make,
// which collects them once. The log is declared ahead of the drawers that refer to it, so it is
// destroyed after them.
struct FrameRig {
  explicit FrameRig(std::int32_t width = 11, std::int32_t height = 9) {
    model.Level().Width = width;
    model.Level().Height = height;
  }
  // Builds the storage from the drawers present at that moment and passes the configured order on.
  // Drawers absent from the order still land in the storage, and an order of {} is enough for the
  // coordinate tests. A second call replaces the storage that the earlier controller was given.
  LevelDrawingController Make(const std::vector<ELevelDrawerType>& order) {
    std::vector<ILevelDrawer*> all;
    for (auto& d : drawers) all.push_back(d.get());
    storage = std::make_unique<LevelDrawerStorage>(all);
    return LevelDrawingController(model, *storage, order, app.GetScene());
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  FakeEditorModel model;
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordingDrawer>> drawers;
  std::unique_ptr<LevelDrawerStorage> storage;
};

void ExpectNear(engine::Vec3 got, engine::Vec3 want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

TEST(LevelDrawingFrame, MapsCellsOfTheDefaultLevelAroundTheRoot) {
  FrameRig rig;
  auto drawing = rig.Make({});
  EXPECT_EQ(drawing.ViewRoot().Name(), "_LevelView");
  // The numbers place the board's centre at (40, -20) with cells of side 1: for 11 by 9 the first
  // cell is at 40 - (11 - 1) / 2 = 35 and -20 - (9 - 1) / 2 = -24, and cell (10, 8) is 10 and 8
  // further.
  ExpectNear(drawing.TransformPosition({0, 0}), {35.0f, -24.0f, 0.0f});
  ExpectNear(drawing.TransformPosition({10, 8}), {45.0f, -16.0f, 0.0f});
  // A cell's position is its centre, while the tilemap starts at the cell's lower-left corner,
  // half a cell less on both axes: 35 - 0.5 and -24 - 0.5.
  ExpectNear(drawing.PositionForTilemap(), {34.5f, -24.5f, 0.0f});
}

TEST(LevelDrawingFrame, TurnsWorldPointsIntoCellsUnclampedAndHalvesToEven) {
  struct Case {
    std::int32_t width;
    engine::Vec3 point;
    Vector2Int cell;
  };
  // With width 11 cell 0 is at x = 35, so 35.4 is 0.4 away and rounds to 0, while 34.4 gives -0.6
  // and so -1. With width 10 cell 0 is at 35.5: x = 40 gives 4.5, a tie that goes to 4, 40.01
  // gives 4.51 and so 5, and 50 gives 14.5, again a tie, and so 14, though the last cell is 9.
  const std::vector<Case> cases = {
      {11, {35.4f, -23.6f, 0.0f}, {0, 0}},  {11, {34.4f, -24.0f, 0.0f}, {-1, 0}},  // beside the board: not clamped
      {11, {35.0f, -24.0f, 7.0f}, {0, 0}},                                         // z is ignored
      {10, {40.0f, -24.0f, 0.0f}, {4, 0}},  // on the border of cells 4 and 5: the even one
      {10, {40.01f, -24.0f, 0.0f}, {5, 0}}, {10, {50.0f, -24.0f, 0.0f}, {14, 0}},
  };
  for (const Case& c : cases) {
    FrameRig rig(c.width, 9);
    auto drawing = rig.Make({});
    EXPECT_EQ(drawing.InverseTransformPosition(c.point), c.cell) << "width " << c.width << " x " << c.point.x;
  }
}

TEST(LevelDrawingFrame, ReadsTheLevelSizeAtEveryCall) {
  FrameRig rig;
  auto drawing = rig.Make({});
  const engine::Vec3 point{35.0f, -24.0f, 0.0f};
  EXPECT_EQ(drawing.InverseTransformPosition(point), (Vector2Int{0, 0}));
  // Growing to 13 by 11 about the fixed centre moves cell (0, 0) to (34, -25), so the same point
  // (35, -24) is now one cell in on both axes. A size stored when the controller was built would
  // still give (0, 0).
  rig.model.Level().Width = 13;
  rig.model.Level().Height = 11;
  EXPECT_EQ(drawing.InverseTransformPosition(point), (Vector2Int{1, 1}));
  // A replaced record is followed too.
  auto other = std::make_shared<board::LevelData>();
  other->Width = 3;
  other->Height = 3;
  rig.model.SetLevelData(other);
  // In a 3 by 3 level cell (1, 1) is the middle one and lands on the centre (40, -20) itself.
  ExpectNear(drawing.TransformPosition({1, 1}), {40.0f, -20.0f, 0.0f});
}

TEST(LevelDrawingFrame, SkipsNoneDrawsADoubledDrawerTwiceAndNeverTheLeftOut) {
  FrameRig rig;
  // Ice gets a drawer but no place in the order, and Carpet a place but no drawer; neither may
  // leave a trace in the log.
  for (auto type : {ELevelDrawerType::Frame, ELevelDrawerType::Block, ELevelDrawerType::Ice})
    rig.drawers.push_back(std::make_unique<RecordingDrawer>(type, rig.log));
  auto drawing = rig.Make({ELevelDrawerType::Block, ELevelDrawerType::None, ELevelDrawerType::Frame,
                           ELevelDrawerType::Block, ELevelDrawerType::Carpet});
  drawing.Redraw();
  // Initialisation happens while the controller is built, redrawing only on Redraw, and both walk
  // the order, in which Block (5) stands on both sides of Frame (1).
  EXPECT_EQ(rig.log, (std::vector<std::string>{"init 5", "init 1", "init 5", "redraw 5", "redraw 1", "redraw 5"}));
}

TEST(LevelDrawingFrame, StorageKeepsTheLaterDrawerOfATypeAndAnswersNoneForAMissingOne) {
  std::vector<std::string> log;
  RecordingDrawer first(ELevelDrawerType::Ice, log), second(ELevelDrawerType::Ice, log);
  LevelDrawerStorage storage({&first, &second});
  EXPECT_EQ(storage.Get(ELevelDrawerType::Ice), &second);
  EXPECT_EQ(storage.Get(ELevelDrawerType::Chain), nullptr);
}

// Three box variants, four of one special, one chip, one bomb, two ice bomb colours and a jelly
// entry with no tiles at all: small enough that a hit can be told by its name and each kind of
// miss can be provoked.
LevelTileDatabaseAsset SmallTiles() {
  LevelTileDatabaseAsset asset;
  asset._blockTiles.push_back({board::EBlockType::BOX, {"box_1", "box_2", "box_3"}});
  asset._specialTiles.push_back({ESpecialBlockTileType::RANDOM_CHIP2, {"g0", "g1", "g2", "g3"}});
  asset._chipTiles.push_back({board::EChipType::RED, "red"});
  asset._bombTiles.push_back({board::EBombType::AIRPLANE, "plane"});
  asset._blockTiles.push_back({board::EBlockType::ICETIMEBOMB, {"ice_blue", "ice_cyan"}});
  asset._blockTiles.push_back({board::EBlockType::JELLY, {}});
  return asset;
}

TEST(LevelTiles, LooksVariantsUpWithoutFallback) {
  const LevelTileProvider tiles(SmallTiles());
  struct Case {
    const board::TileAsset* got;
    const char* want;  // none: no tile
  };
  const std::vector<Case> cases = {
      {tiles.GetBlockTile(board::EBlockType::BOX, 2), "box_3"},
      {tiles.GetBlockTile(board::EBlockType::BOX, 3), nullptr},
      {tiles.GetBlockTile(board::EBlockType::BOX, -1), nullptr},  // a record with 0 hit points
      {tiles.GetBlockTile(board::EBlockType::CUP, 0), nullptr},
      {tiles.GetSpecialTile(ESpecialBlockTileType::RANDOM_CHIP2, 3), "g3"},
      {tiles.GetSpecialTile(ESpecialBlockTileType::RANDOM_CHIP2, 4), nullptr},
      {tiles.GetChipTile(board::EChipType::RED), "red"},
      {tiles.GetChipTile(board::EChipType::BLUE), nullptr},
      {tiles.GetBombTile(board::EBombType::BIG), nullptr},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (!cases[i].want) {
      EXPECT_EQ(cases[i].got, nullptr) << "case " << i;
      continue;
    }
    ASSERT_NE(cases[i].got, nullptr) << "case " << i;
    EXPECT_EQ(*cases[i].got, cases[i].want) << "case " << i;
  }
}

// The generator panels' pictures: a chip by its colour, a special by its kind, an ice time
// bomb by its colour, anything else by its hit points minus one; none out of range.
TEST(LevelTiles, TheBlockIconsAreTheTilesByColourKindOrHitPoints) {
  const BlockIconProvider icons(BlockIconsOf(SmallTiles()));
  struct Case {
    board::EBlockType type;
    std::int32_t variant;
    const char* want;  // none: no picture
  };
  const std::vector<Case> cases = {
      {board::EBlockType::CHIP, static_cast<std::int32_t>(board::EChipType::RED), "red"},
      {board::EBlockType::CHIP, static_cast<std::int32_t>(board::EChipType::BLUE), nullptr},
      {board::EBlockType::BOMB, static_cast<std::int32_t>(board::EBombType::AIRPLANE), "plane"},
      {board::EBlockType::BOMB, static_cast<std::int32_t>(board::EBombType::BIG), nullptr},
      {board::EBlockType::ICETIMEBOMB, static_cast<std::int32_t>(board::EChipType::CYAN), "ice_cyan"},
      {board::EBlockType::BOX, 0, "box_1"},
      {board::EBlockType::BOX, 3, nullptr},
      {board::EBlockType::BOX, -1, nullptr},
      {board::EBlockType::JELLY, 0, nullptr},  // an empty list of pictures
      {board::EBlockType::CUP, 0, nullptr},    // a kind without an entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.variant);
    const std::string* got = icons.GetSprite(c.type, c.variant);
    if (!c.want) {
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(*got, c.want);
  }
}

TEST(LevelTiles, RefusesAnAssetThatListsAKindTwice) {
  // The first BOX at index 0 is accepted and the second, at index 2, is the one reported; ICE
  // between them shows that the field names the repeating entry and not merely the next one.
  const std::string text = R"({"LevelDrawingAsset": {"_tilesDatabaseAsset": {"_blockTiles": [
      {"BlockType": "BOX", "Tiles": ["a"]}, {"BlockType": "ICE", "Tiles": ["b"]}, {"BlockType": "BOX", "Tiles": ["c"]}]}}})";
  const auto read = ParseLevelDrawingAsset(text, "test.json");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error().file, "test.json");
  EXPECT_EQ(read.Error().field, "LevelDrawingAsset._tilesDatabaseAsset._blockTiles[2]");
}

// The shipped asset draws every drawer, gives every drawer a group, and has the chip,
// ice-bomb and marker tiles the drawers ask for.
TEST(LevelTiles, ShippedAssetListsEveryDrawerInTheOrderAndInAGroup) {
  const auto read = LoadLevelDrawingAsset(DINER_CONTENT_DIR);
  ASSERT_TRUE(read) << read.Error().Text();
  // Counting per type, not just noting presence, lets a drawer listed twice in the order fail as
  // well. A type that is missing reads as 0, since operator[] adds an entry with value 0.
  std::map<ELevelDrawerType, int> drawn, grouped;
  for (auto type : read->_drawers) ++drawn[type];
  for (const auto& group : read->_drawerGroups)
    for (auto type : group.GroupDrawers()) ++grouped[type];
  // The order has to hold a drawer exactly once, because a doubled one would be drawn twice; in
  // the groups a drawer may appear more than once.
  for (int t = 1; t <= 25; ++t) {
    EXPECT_EQ(drawn[static_cast<ELevelDrawerType>(t)], 1) << "drawer " << t;
    EXPECT_GE(grouped[static_cast<ELevelDrawerType>(t)], 1) << "drawer " << t;
  }
  const LevelTileProvider tiles(read->_tilesDatabaseAsset);
  for (int c = 0; c <= 6; ++c) {
    EXPECT_NE(tiles.GetChipTile(static_cast<board::EChipType>(c)), nullptr) << "chip " << c;
    EXPECT_NE(tiles.GetBlockTile(board::EBlockType::ICETIMEBOMB, c), nullptr) << "ice bomb " << c;
  }
  EXPECT_NE(tiles.GetBlockTile(board::EBlockType::ICETIMEBOMB, 7), nullptr);
  for (int k = 0; k <= 8; ++k)
    EXPECT_NE(tiles.GetSpecialTile(static_cast<ESpecialBlockTileType>(k), 0), nullptr) << "marker " << k;
}

// Offers drawers of the types Carpet, Jam and Ice and leaves out Hole, so that a group can name a
// type the storage has no drawer for.
struct VisibilityRig {
  VisibilityRig() {
    for (auto type : {ELevelDrawerType::Carpet, ELevelDrawerType::Jam, ELevelDrawerType::Ice})
      drawers.push_back(std::make_unique<RecordingDrawer>(type, log));
    std::vector<ILevelDrawer*> all;
    for (auto& d : drawers) all.push_back(d.get());
    storage = std::make_unique<LevelDrawerStorage>(all);
  }
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordingDrawer>> drawers;
  std::unique_ptr<LevelDrawerStorage> storage;
  testing::FakeGroupButtons panel;
};

TEST(DrawerGroups, ShowEveryGroupedDrawerOnceAndToggleItsGroupBackAndForth) {
  VisibilityRig rig;
  LevelDrawerGroupIconDatabaseAsset icons{{{ELevelDrawerGroupType::Carpet, "carpet_icon"}}};
  LevelDrawerGroupIconProvider iconProvider(icons);
  const std::vector<LevelDrawerGroupData> groups = {
      {ELevelDrawerGroupType::Carpet, {ELevelDrawerType::Carpet, ELevelDrawerType::Hole, ELevelDrawerType::Jam}},
      {ELevelDrawerGroupType::Layer, {ELevelDrawerType::Ice}}};
  // The drawers are shown as soon as the controller is built: the log already holds the two of the
  // first group and the one of the second. Hole has no drawer and is passed over.
  LevelDrawersVisibilityController visibility(rig.panel, iconProvider, groups, *rig.storage);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"show 2", "show 4", "show 6"}));
  ASSERT_EQ(rig.panel.buttons.size(), 2u);
  EXPECT_EQ(rig.panel.buttons[0]->icon, "carpet_icon");
  EXPECT_EQ(rig.panel.buttons[1]->icon, "");  // a group without an icon gets no picture
  EXPECT_EQ(rig.panel.buttons[0]->color, LevelDrawersVisibilityController::NormalColor);

  // Clearing the log leaves only what the click causes; the Ice drawer of the other group must not
  // appear.
  rig.log.clear();
  rig.panel.buttons[0]->OnClick.Raise();
  EXPECT_EQ(rig.log, (std::vector<std::string>{"hide 2", "hide 4"}));  // nothing is redrawn
  EXPECT_EQ(rig.panel.buttons[0]->color, LevelDrawersVisibilityController::DisabledColor);
  EXPECT_FALSE(visibility.Groups()[0].Enabled);
  rig.panel.buttons[0]->OnClick.Raise();
  EXPECT_EQ(rig.log, (std::vector<std::string>{"hide 2", "hide 4", "show 2", "show 4"}));
  EXPECT_EQ(rig.panel.buttons[0]->color, LevelDrawersVisibilityController::NormalColor);
}

TEST(DrawerGroups, WithoutGroupsMakeNoButtonAndShowNothing) {
  VisibilityRig rig;
  LevelDrawerGroupIconProvider iconProvider({});
  LevelDrawersVisibilityController visibility(rig.panel, iconProvider, {}, *rig.storage);
  EXPECT_TRUE(rig.panel.buttons.empty());
  EXPECT_TRUE(rig.log.empty());
}

}  // namespace
}  // namespace editor

// Every block the editor's tools make shows its tile at every hit point a tool gives it:
// a missing variant paints an empty cell.
TEST(ShippedLevelTiles, EveryBlockAToolMakesHasATileAtEachOfItsHitPoints) {
  const auto asset = editor::LoadLevelDrawingAsset(DINER_CONTENT_DIR);
  ASSERT_TRUE(asset) << asset.Error().Text();
  const editor::LevelTileProvider tiles(asset->_tilesDatabaseAsset);
  using board::EBlockType;
  // Pairs a block kind with the highest hit points a tool gives it. Where a tool class publishes
  // MaxLive the table takes it from there, so raising that limit without adding tiles fails here;
  // the last three limits are written out.
  const std::pair<EBlockType, std::int32_t> made[] = {
      {EBlockType::BOX, editor::BoxEditTool::MaxLive},
      {EBlockType::CUP, editor::CupEditTool::MaxLive},
      {EBlockType::ICE_CREAM, editor::RubbishCupEditTool::MaxLive},
      {EBlockType::CHOCOLATEDUCK, editor::ChocolateDuckEditTool::MaxLive},
      {EBlockType::ICE, editor::IceEditTool::MaxLive},
      {EBlockType::CHAIN, editor::ChainEditTool::MaxLive},
      {EBlockType::BOX_WITH_ITEM, editor::BoxWithItemEditTool::MaxLive},
      {EBlockType::RIBBON, editor::RibbonChainEditTool::MaxLive},
      {EBlockType::DONUT_OLD, 1},
      {EBlockType::MARSHMALLOW, 1},
      {EBlockType::COFFEEMACHINE, 3},
  };
  // Tiles are indexed by hit points minus one: a maximum of 3 asks for tiles 0, 1 and 2.
  for (const auto& [type, maxLive] : made)
    for (std::int32_t hp = 1; hp <= maxLive; ++hp)
      EXPECT_NE(tiles.GetBlockTile(type, hp - 1), nullptr)
          << "block " << static_cast<int>(type) << " at " << hp << " hit points";
}
