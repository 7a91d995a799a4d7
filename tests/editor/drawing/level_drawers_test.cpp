// The drawers, installed as the editor scene binds them, over the board's own templates,
// tiles and layers: per family the cells or objects a small level gives, and a redraw
// after a change that repaints without leftovers. DINER_EDITOR_DRAWING_SHOT names a PNG
// file to keep the drawing of a shipped level (QZ_120, or DINER_EDITOR_DRAWING_LEVEL) as a
// picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/jelly/presentation/jelly_view.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/mechanics/conveyors/presentation/conveyor_views.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/portal_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/collector/presentation/collector_views.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "editor/drawing/drawers_visibility.h"
#include "editor/drawing/drawing_rig.h"
#include "editor/drawing/map_view_drawers.h"
#include "editor/drawing/mechanic_view_drawers.h"
#include "editor/drawing/plaid_move_time_drawers.h"
#include "editor/drawing/tile_layer_drawers.h"
#include "editor/ui/drawing_widgets.h"
#include "editor/ui/edit_tool_panel_views.h"
#include "editor/ui/editor_widgets.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tile_layer.h"
#include "fakes/software_window.h"

namespace editor {
namespace {

using board::LevelData;
using board::Vector2Int;
using testing::DrawingRig;

const engine::TileLayer& TilesOf(const board::ITilemapLayerView& layer) {
  if (const auto* animated = dynamic_cast<const board::AnimatedTilemapLayerView*>(&layer))
    return *animated->Layer()._tilemap;
  return *dynamic_cast<const board::TilemapLayerView&>(layer)._tilemap;
}
std::string SpriteAt(const board::ITilemapLayerView& layer, Vector2Int cell) {
  const std::string& s = TilesOf(layer).SpriteAt({cell.x, cell.y});
  const auto slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

LevelData& Sized(DrawingRig& rig, std::int32_t w, std::int32_t h) {
  LevelData& level = rig.model.Level();
  level.Width = w;
  level.Height = h;
  return level;
}

TEST(TileLayerDrawers, PaintOneBlockPerCellOfTheRectangleAndRepaintAfterAnEdit) {
  DrawingRig rig;
  LevelData& level = Sized(rig, 5, 4);
  auto& chips = level.Of<board::ChipLevelData>().Chips;
  chips.push_back({{0, 0}, board::EChipType::RED, false});
  chips.push_back({{7, 7}, board::EChipType::RED, false});  // beside the board: not drawn
  level.Of<board::BoxLevelData>().Boxes = {{1, {0, 0}}, {3, {1, 0}}};
  level.Of<board::IceBombLevelData>().IceBombs.push_back({{2, 0}, board::EChipType::NONE, 3, 1, true});
  level.Of<board::CocosLevelData>().Cocoses.push_back({{3, 0}, 2});
  // The editor's own markers for what the file leaves to chance.
  chips.push_back({{4, 0}, board::EChipType::NONE, true});
  level.Of<board::ChipLevelData>().RandomChips.push_back({{4, 1}, board::EChipType::NONE, 1});
  level.Of<board::IceLevelData>().Ice = {{{0, 1}, 1}, {{0, 1}, 3}};  // the first record decides
  rig.Redraw();

  const auto& blocks = rig.Drawer<BlockDrawer>().Layer();
  EXPECT_EQ(SpriteAt(blocks, {0, 0}), "chip_red");  // the chip over the box of its cell
  EXPECT_EQ(SpriteAt(blocks, {1, 0}), "box_3");
  EXPECT_EQ(SpriteAt(blocks, {2, 0}), "ice_bomb_random");  // an ice bomb of random colour: variant 7
  EXPECT_EQ(SpriteAt(blocks, {3, 0}), "cocos");
  EXPECT_EQ(SpriteAt(blocks, {4, 0}), "random_chip");
  EXPECT_EQ(SpriteAt(blocks, {4, 1}), "random_chip_generator_1");
  EXPECT_EQ(TilesOf(blocks).TileCount(), 6u);
  EXPECT_EQ(SpriteAt(rig.Drawer<IceDrawer>().Layer(), {0, 1}), "ice_1");
  // Hidden until the visibility controller shows the groups.
  EXPECT_EQ(TilesOf(blocks).Tint(), kDrawerClear);
  rig.scope.Resolve<ILevelDrawersVisibilityController>().Initialize();
  EXPECT_EQ(TilesOf(blocks).Tint(), kDrawerWhite);

  chips.erase(chips.begin());
  level.Of<board::CocosLevelData>().Cocoses.clear();
  rig.Redraw();
  EXPECT_EQ(SpriteAt(blocks, {0, 0}), "box_1");
  EXPECT_EQ(SpriteAt(blocks, {3, 0}), "");
  EXPECT_EQ(TilesOf(blocks).TileCount(), 5u);
  // The layers sit on the tile origin of the current size.
  const auto at = blocks.Transform().WorldPosition();
  EXPECT_FLOAT_EQ(at.x, 37.5f);
  EXPECT_FLOAT_EQ(at.y, -22.0f);
}

TEST(TileLayerDrawers, PaintMarkersPerRecordWhereverTheyLie) {
  DrawingRig rig;
  LevelData& level = Sized(rig, 4, 4);
  level.Spawners = {{{0, 3}, 0, false}, {{1, 3}, 3, false}, {{2, 3}, -1, true}, {{9, 9}, 1, false}};
  level.Of<board::RouletteLevelData>().Curtains = {
      {{0, 1}, {0, 0}, {{0, 1}}}, {{1, 0}, {2, 0}, {{3, 0}}}, {{0, -1}, {3, 3}, {}}};
  rig.Redraw();

  const auto& spawners = rig.Drawer<SpawnerDrawer>();
  ASSERT_EQ(spawners.Layers().size(), 3u);
  EXPECT_EQ(SpriteAt(*spawners.Layers()[0], {0, 3}), "generator");
  EXPECT_EQ(SpriteAt(*spawners.Layers()[1], {9, 9}), "generator");  // outside the board, still drawn
  EXPECT_EQ(TilesOf(*spawners.Layers()[0]).Tint(), (engine::Color{255, 0, 0, 255}));
  // Ids outside the colours go on the untinted layer.
  EXPECT_EQ(SpriteAt(spawners.WhiteLayer(), {1, 3}), "generator");
  EXPECT_EQ(SpriteAt(spawners.WhiteLayer(), {2, 3}), "generator");

  const auto& curtains = TilesOf(rig.Drawer<RouletteDrawer>().Layer());
  EXPECT_EQ(curtains.SpriteAt({0, 0}), "sprites/board/roulette_head");
  EXPECT_EQ(curtains.SpriteAt({0, 1}), "sprites/board/roulette_tape");
  EXPECT_FLOAT_EQ(curtains.GetTile({0, 0})->rotation, 0.0f);   // up
  EXPECT_FLOAT_EQ(curtains.GetTile({3, 0})->rotation, 90.0f);  // right
  EXPECT_FLOAT_EQ(curtains.GetTile({3, 3})->rotation, 180.0f);
  EXPECT_FLOAT_EQ(RouletteDrawer::Rotation({1, 1}), 0.0f);
  EXPECT_FLOAT_EQ(RouletteDrawer::Rotation({-1, 0}), -90.0f);

  level.Spawners.erase(level.Spawners.begin());
  rig.Redraw();
  EXPECT_EQ(TilesOf(*spawners.Layers()[0]).TileCount(), 0u);
}

TEST(MapViewDrawers, DrawTheFrameFieldLayersAndJellyFromTheLevelsLists) {
  DrawingRig rig;
  LevelData& level = Sized(rig, 3, 2);
  level.Frame = {{0, 0}, {1, 0}, {0, 0}, {2, 1}, {5, 5}};  // twice, and one beside the board
  level.Of<board::CarpetLevelData>().Carpet = {{1, 0}};
  level.Of<board::JellyLevelData>().Jelly = {{{0, 0}, 2}, {{0, 0}, 1}};
  rig.scope.Resolve<ILevelDrawersVisibilityController>();
  rig.Redraw();

  board::FrameView& frame = *rig.Drawer<FrameDrawer>().View();
  EXPECT_TRUE(frame.EnableLine());
  EXPECT_EQ(TilesOf(*frame.FrameLayer()).TileCount(), 3u);  // the rectangle's frame cells only
  board::FieldView& field = *rig.Drawer<FieldDrawer>().View();
  EXPECT_TRUE(field.FieldMap().count({5, 5}));  // the field takes the listed cells as they are
  EXPECT_EQ(field.MaskLayer(), nullptr);        // no coffee line
  board::CornerTileMapView& carpet = *rig.Drawer<CarpetDrawer>().View();
  EXPECT_EQ(carpet.TileMap().size(), 4u);  // the four corners of its one cell
  board::JellyView& jelly = *rig.Drawer<JellyDrawer>().View();
  EXPECT_EQ(TilesOf(*jelly.SecondPointLayer()).TileCount(), 1u);  // two points on (0, 0)

  // Hidden and redrawn: repainted, still invisible.
  rig.Drawer<CarpetDrawer>().SetVisible(false);
  level.Of<board::CarpetLevelData>().Carpet = {{0, 1}, {2, 1}};
  level.Of<board::JellyLevelData>().Jelly = {{{1, 1}, 1}};
  level.LevelCoffee = 0;
  rig.Redraw();
  EXPECT_EQ(carpet.TileMap().size(), 8u);
  EXPECT_FALSE(carpet.TileMap().count({1, 0}));
  EXPECT_EQ(TilesOf(*carpet.Layer()).Tint(), kDrawerClear);
  EXPECT_EQ(TilesOf(*jelly.SecondPointLayer()).TileCount(), 0u);
  EXPECT_NE(field.MaskLayer(), nullptr);
}

// Live children, not those a redraw has just destroyed.
std::size_t LiveChildren(const engine::GameObject& root) {
  std::size_t n = 0;
  for (const auto& child : root.Children()) n += !child->IsDestroying();
  return n;
}

TEST(MechanicViewDrawers, RebuildTheBoardsViewsOfEveryRecordOnEveryRedraw) {
  DrawingRig rig;
  LevelData& level = Sized(rig, 6, 6);
  level.Conveyors = {{{{0, 0}, {1, 0}}}, {{{0, 2}, {1, 2}}}, {{{0, 4}, {1, 4}}}};
  level.Of<board::PortalLevelData>().Portals = {{{0, 5}, {5, 5}}, {{1, 5}, {4, 0}}};
  level.Of<board::SalverLevelData>().Salvers = {{3, {{3, 3}, {4, 3}}}};
  level.Of<board::RibbonLevelData>().RibbonChains = {{{{{2, 2}, 1}, {{3, 2}, 0}}}};
  level.Of<board::CollectorLevelData>().Holes = {{{{5, 0}, {5, 1}, {5, 2}}}, {{{4, 0}}}};
  level.Of<board::TicketsLevelData>().Tickets = {{{{2, 4}, {3, 4}}}};
  level.Of<board::MarkGeneratorLevelData>().MarkGenerators = {{{{2, 0}, {3, 0}}, 3, 2}};
  rig.scope.Resolve<ILevelDrawersVisibilityController>();
  rig.Redraw();

  auto& conveyors = rig.Drawer<ConveyorDrawer>();
  ASSERT_EQ(conveyors.Views().size(), 3u);
  const std::vector<engine::Color> hues = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(conveyors.Views()[i]->Background()->Layer()->Color(), hues[i]) << "belt " << i;
  auto& portals = rig.Drawer<PortalDrawer>();
  EXPECT_EQ(portals.ViewCount(), 4u);
  ASSERT_EQ(LiveChildren(portals.DrawerRoot()), 4u);
  const auto exit = portals.DrawerRoot().Child(1)->WorldPosition();
  const auto centre = rig.Drawing().TransformPosition({5, 5});
  EXPECT_FLOAT_EQ(exit.x, centre.x);
  EXPECT_FLOAT_EQ(exit.y, centre.y);
  auto& salvers = rig.Drawer<SalverDrawer>();
  EXPECT_EQ(LiveChildren(salvers.DrawerRoot()), 1u);
  auto& ribbons = rig.Drawer<RibbonChainDrawer>();
  EXPECT_EQ(SpriteAt(ribbons.Ribbons(), {2, 2}), "ribbon_knot");
  EXPECT_EQ(SpriteAt(ribbons.Ribbons(), {3, 2}), "");  // no hit points: no tile, the line still shows
  auto& holes = rig.Drawer<HoleDrawer>();
  ASSERT_EQ(holes.Views().size(), 2u);
  EXPECT_EQ(holes.Views()[1]->Background()->Layer()->Color(), (engine::Color{0, 255, 255, 255}));
  EXPECT_NE(holes.Views()[0]->CollectorView(), nullptr);  // drawn from its template, no collector block
  EXPECT_EQ(holes.Views()[1]->CollectorView(), nullptr);  // a path of one cell: its tile only
  auto& tickets = rig.Drawer<TicketDrawer>();
  EXPECT_EQ(LiveChildren(tickets.DrawerRoot()), 1u);
  auto& generators = rig.Drawer<MarkGeneratorDrawer>();
  EXPECT_EQ(LiveChildren(generators.DrawerRoot()), 1u);

  // The first belt goes: the others take its colours over; nothing of the old views stays.
  level.Conveyors.erase(level.Conveyors.begin());
  level.Of<board::PortalLevelData>().Portals.pop_back();
  level.Of<board::SalverLevelData>().Salvers.clear();
  level.Of<board::MarkGeneratorLevelData>().MarkGenerators.clear();
  rig.Redraw();
  ASSERT_EQ(conveyors.Views().size(), 2u);
  EXPECT_EQ(conveyors.Views()[0]->Background()->Layer()->Color(), (engine::Color{255, 0, 0, 255}));
  EXPECT_EQ(conveyors.Views()[1]->Background()->Layer()->Color(), (engine::Color{0, 255, 255, 255}));
  EXPECT_EQ(LiveChildren(conveyors.DrawerRoot()), 2u);
  EXPECT_EQ(LiveChildren(portals.DrawerRoot()), 2u);
  EXPECT_EQ(LiveChildren(salvers.DrawerRoot()), 0u);
  EXPECT_EQ(LiveChildren(generators.DrawerRoot()), 0u);
  EXPECT_EQ(LiveChildren(tickets.DrawerRoot()), 1u);

  // A hidden group's new views are made under its inactive root.
  conveyors.SetVisible(false);
  rig.Redraw();
  EXPECT_EQ(LiveChildren(conveyors.DrawerRoot()), 2u);
  EXPECT_FALSE(conveyors.DrawerRoot().Child(0)->ActiveInHierarchy());
}

TEST(PlaidAndMoveTimeDrawers, KeepTheWidgetOfEveryRecordThatStaysAndOnlyThat) {
  DrawingRig rig;
  LevelData& level = Sized(rig, 6, 6);
  auto& plaids = level.Of<board::PlaidLevelData>().Plaids;
  plaids = {{{{0, 0}, {1, 0}}, board::EGoalType::None, 3}, {{{3, 3}}, board::EGoalType::None, 1}};
  level.AutomatedGoals = board::GoalAutomationData{{}, {{1, 0}}};
  auto& bombs = level.Of<board::IceBombLevelData>().IceBombs;
  bombs = {{{0, 5}, board::EChipType::RED, 3, 1, false}, {{2, 5}, board::EChipType::RED, 5, 1, false}};
  rig.Redraw();

  auto& plaidDrawer = rig.Drawer<PlaidDrawer>();
  ASSERT_EQ(rig.ui.plaids.size(), 2u);
  EXPECT_TRUE(rig.ui.plaids[0]->automated);  // one of its cells is automated
  EXPECT_FALSE(rig.ui.plaids[1]->automated);
  std::vector<const board::PlaidData*> toggled;
  auto sub = plaidDrawer.OnPlaidAutomationToggled.Subscribe([&](const board::PlaidData& p) { toggled.push_back(&p); });
  rig.ui.plaids[1]->OnAutomationButtonClicked.Raise();
  ASSERT_EQ(toggled.size(), 1u);
  EXPECT_EQ(toggled[0], &plaids[1]);

  // In place: the same widgets, refreshed.
  level.AutomatedGoals->Plaids.push_back({3, 3});
  bombs[0].Time = 4;
  rig.Redraw();
  EXPECT_EQ(rig.ui.plaids.size(), 2u);
  EXPECT_TRUE(rig.ui.plaids[1]->automated);
  EXPECT_EQ(rig.ui.plaids[1]->redraws, 2);
  auto& moveTime = rig.Drawer<MoveTimeDrawer>();
  const auto& labels = *rig.ui.moveTimes.at(0);
  EXPECT_EQ(labels.made, 2);
  EXPECT_EQ(moveTime.LabelOf({0, 5})->GetComponent<engine::TextRenderer>()->Text(), "4");
  EXPECT_EQ(rig.ui.plaids[1]->initializations, 1);  // kept views are only redrawn

  // The first of each goes, and exactly its widget: the other's stays, though its record moved.
  engine::GameObject* secondLabel = moveTime.LabelOf({2, 5});
  plaids.erase(plaids.begin());
  bombs.erase(bombs.begin());
  rig.Redraw();
  EXPECT_EQ(plaidDrawer.ViewCount(), 1u);
  EXPECT_TRUE(rig.ui.plaids[0]->disposed);
  EXPECT_FALSE(rig.ui.plaids[1]->disposed);
  EXPECT_EQ(plaidDrawer.ViewOf(plaids[0]), rig.ui.plaids[1].get());
  EXPECT_EQ(rig.ui.plaids[1]->plaid, &plaids[0]);  // it draws the record where it is now
  rig.ui.plaids[1]->OnAutomationButtonClicked.Raise();
  EXPECT_EQ(toggled.back(), &plaids[0]);
  EXPECT_EQ(moveTime.LabelCount(), 1u);
  EXPECT_EQ(moveTime.LabelOf({2, 5}), secondLabel);
  EXPECT_EQ(LiveChildren(*labels.grid), 1u);
  EXPECT_EQ(labels.made, 2);

  // Another level: its bomb elsewhere gets a label of its own, the old label goes.
  auto other = std::make_shared<LevelData>(level);
  other->Of<board::IceBombLevelData>().IceBombs = {{{4, 4}, board::EChipType::NONE, 7, 1, true}};
  rig.model.SetLevelData(other);
  rig.Redraw();
  EXPECT_EQ(moveTime.LabelCount(), 1u);
  EXPECT_EQ(LiveChildren(*labels.grid), 1u);
  EXPECT_EQ(moveTime.LabelOf({4, 4})->Name(), "7");
  EXPECT_EQ(plaidDrawer.ViewCount(), 1u);
}

// The whole drawing of a shipped level in a real window's software renderer: something of
// every layer shows on the board.
TEST(LevelDrawing, DrawsAShippedLevelInTheWindow) {
  std::string error;
  auto window = fakes::SoftwareGameWindow(error);
  if (!window) GTEST_SKIP() << "no software window: " << error;
  engine::SdlPlatform* sdl = window.get();
  DrawingRig rig(std::move(window));
  // DINER_EDITOR_DRAWING_LEVEL names another shipped level to look at.
  const char* name = std::getenv("DINER_EDITOR_DRAWING_LEVEL");
  auto level = testing::ShippedLevel(name ? name : "QZ_120");
  ASSERT_TRUE(level);
  rig.model.SetLevelData(level);
  rig.scope.Resolve<ILevelDrawersVisibilityController>();
  auto& camera = rig.app.GetScene().CreateObject("EditorCamera");
  camera.GetTransform().localPosition = LevelDrawingController::kRootPosition;
  camera.AddComponent<engine::Camera>().SetOrthographicSize(static_cast<float>(level->Height) + 2.0f);
  rig.Redraw();
  rig.app.Step(2);
  const engine::Image frame = sdl->CaptureFrame(rig.app.GetScene());
  if (const char* shot = std::getenv("DINER_EDITOR_DRAWING_SHOT")) {
    sdl->RequestScreenshot(shot);
    sdl->Render(rig.app.GetScene());
  }
  ASSERT_GT(frame.width, 0);
  // The board's middle is drawn on, its corners of the window are not.
  const engine::Color corner = frame.At(1, 1);
  int drawn = 0;
  for (int y = frame.height / 3; y < 2 * frame.height / 3; y += 8)
    for (int x = frame.width / 4; x < 3 * frame.width / 4; x += 8) drawn += frame.At(x, y) != corner;
  EXPECT_GT(drawn, 100);
}

TEST(PortalEditView, ThePendingEndsAreTheBoardsPortalViewsParkedFarAwayWhileUnset) {
  DrawingRig rig;
  Sized(rig, 6, 6);
  rig.Redraw();
  RegisterEditorWidgets(rig.templates);
  const UIElementsDatabaseAsset database;
  LevelEditorUIElementsFactory widgets(rig.templates, rig.app.GetScene(), database);
  PortalEditView view(rig.app.GetScene(), rig.scope.Resolve<ILevelDrawingRoot>(), widgets, rig.portals);
  ASSERT_NE(view.PendingIn(), nullptr);
  ASSERT_NE(view.PendingOut(), nullptr);
  EXPECT_NE(view.PendingIn()->GetComponent<board::BlockPortalView>(), nullptr);
  EXPECT_NE(view.PendingOut()->GetComponent<board::BlockPortalView>(), nullptr);
  const auto parked = [](const engine::GameObject* end) {
    return end->WorldPosition().x == PortalEditView::HiddenPosition.x &&
           end->WorldPosition().y == PortalEditView::HiddenPosition.y;
  };
  EXPECT_TRUE(parked(view.PendingIn()));
  EXPECT_TRUE(parked(view.PendingOut()));

  view.ShowPendingIn(board::Vector2Int{2, 5});
  const auto at = rig.Drawing().TransformPosition({2, 5});
  EXPECT_FLOAT_EQ(view.PendingIn()->WorldPosition().x, at.x);
  EXPECT_FLOAT_EQ(view.PendingIn()->WorldPosition().y, at.y);
  EXPECT_TRUE(parked(view.PendingOut()));
  view.ShowPendingIn(std::nullopt);
  EXPECT_TRUE(parked(view.PendingIn()));

  view.ShowMarkers({{{2, 5}, "0", -0.5f}, {{2, 1}, "0", 0.5f}});
  EXPECT_EQ(view.MarkerTexts(), (std::vector<std::string>{"0", "0"}));
  view.Dispose();
  EXPECT_TRUE(view.Disposed());
}

// A tile provider that answers when told to, as one that loads its tiles does.
class LateTiles : public board::ITilemapTileProvider {
 public:
  explicit LateTiles(board::ITilemapTileProvider& tiles) : _tiles(tiles) {}
  void GetTile(board::ETilemapTileType type, std::int32_t variant,
               const std::function<void(const board::TileAsset*)>& callback) override {
    _pending.push_back([this, type, variant, callback] { _tiles.GetTile(type, variant, callback); });
  }
  void Answer() {
    for (auto& answer : std::exchange(_pending, {})) answer();
  }

 private:
  board::ITilemapTileProvider& _tiles;
  std::vector<std::function<void()>> _pending;
};

// The factory's plaid and timer views come from their templates without a parent. A plaid
// view paints its cells on a layer of its own when its tile comes, shows its goal over the
// middle of its cells, and takes its layer along when disposed; a tile that comes after
// that changes nothing. A timer label is a copy of the text template on its cell.
TEST(EditorDrawingViews, ThePlaidViewPaintsItsOwnLayerAndTheTimerViewCopiesItsTextTemplate) {
  DrawingRig rig;
  Sized(rig, 6, 6);
  RegisterEditorWidgets(rig.templates);
  RegisterDrawingViews(rig.templates);
  const UIElementsDatabaseAsset database;
  LevelEditorUIElementsFactory widgets(rig.templates, rig.app.GetScene(), database);
  LateTiles tiles(rig.boardTiles);

  auto& view = dynamic_cast<EditorPlaidView&>(widgets.CreateEditorPlaidView());
  EXPECT_EQ(view.Transform().Parent(), nullptr);
  const board::PlaidData plaid{{{1, 1}, {2, 1}}, board::EGoalType::None, 7};
  view.Initialize(plaid, rig.goalIcons, rig.Drawing(), rig.layers, tiles);
  view.Redraw(plaid, false);
  ASSERT_NE(view.Layer(), nullptr);
  EXPECT_EQ(TilesOf(*view.Layer()).TileCount(), 0u);  // the tile has not come yet
  tiles.Answer();
  EXPECT_EQ(TilesOf(*view.Layer()).TileCount(), 2u);
  EXPECT_FALSE(SpriteAt(*view.Layer(), {1, 1}).empty());
  EXPECT_EQ(SpriteAt(*view.Layer(), {2, 1}), SpriteAt(*view.Layer(), {1, 1}));
  const engine::Vec3 a = rig.Drawing().TransformPosition({1, 1}), b = rig.Drawing().TransformPosition({2, 1});
  EXPECT_FLOAT_EQ(view.Transform().WorldPosition().x, (a.x + b.x) / 2);
  auto* icon = view.Transform().Find("GoalIcon")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(icon->Sprite(), "sprites/level_flow/goal_box");
  EXPECT_EQ(view.Transform().Find("Amount")->GetComponent<engine::TextRenderer>()->Text(), "7");

  auto layer = view.Layer()->Transform().Weak();
  auto& second = dynamic_cast<EditorPlaidView&>(widgets.CreateEditorPlaidView());
  second.Initialize(plaid, rig.goalIcons, rig.Drawing(), rig.layers, tiles);
  second.Dispose();
  view.Dispose();
  rig.app.GetScene().FlushDestroyed();
  EXPECT_EQ(layer.Get(), nullptr);
  tiles.Answer();  // the disposed view's tile

  auto& timers = widgets.CreateEditorMoveTimeView();
  EXPECT_EQ(timers.Transform().Parent(), nullptr);
  engine::GameObject& label = timers.AddTextInfo({2, 3}, 5);
  EXPECT_EQ(label.Parent(), &timers.TransformTile());
  EXPECT_FLOAT_EQ(label.GetTransform().localPosition.x, 2.0f);
  EXPECT_FLOAT_EQ(label.GetTransform().localPosition.y, 3.0f);
  EXPECT_EQ(label.GetComponentInChildren<engine::TextRenderer>()->Text(), "5");
}

}  // namespace
}  // namespace editor
