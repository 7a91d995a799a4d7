/*
 * Paints a level's cell lists onto tilemap views made from board templates. Initialize stores the
 * drawing root and makes the view through MakeView; Redraw then clears it, places it and hands it
 * to the subclass's Paint, so a Redraw before Initialize does nothing. Each subclass keeps a typed
 * pointer to the same view that the base holds as an ITilemapView, and Paint and SetColor use that
 * pointer without a check because the base calls them after testing its own. Carpet, jam and
 * turtle dough share one painter and differ in template, drawer type and the function that picks
 * their list.
 */
#include "editor/drawing/map_view_drawers.h"

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/carpet/presentation/carpet_view.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/honey/presentation/honey_view.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jam/presentation/jam_installer.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/jelly/presentation/jelly_installer.h"
#include "board/layers/jelly/presentation/jelly_view.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/tile_layer_drawers.h"

namespace editor {

using board::LevelData;
using board::Vector2Int;

// The board's own templates of these views.
namespace {
constexpr const char* kFrameViewTemplate = "board/field/frame_view";
constexpr const char* kFieldViewTemplate = "board/field/field_view";
}  // namespace

// The template name is just stored here. The view has to wait for Initialize, since MakeView is
// virtual and a base constructor cannot reach the subclass's override.
MapViewDrawer::MapViewDrawer(Factories factories, std::string viewTemplate, bool hideable, engine::Vec3 layerOffset)
    : _factories(factories), _template(std::move(viewTemplate)), _hideable(hideable), _layerOffset(layerOffset) {}

// The remembered visibility is applied as soon as the view exists, so a SetVisible that came
// earlier is not lost. With no such call _visible is false, and a hideable layer starts with the
// clear tint. When MakeView returns null the drawer stays without a view, and Redraw and
// SetVisible then leave the view alone.
void MapViewDrawer::Initialize(ILevelDrawingRoot& root) {
  _root = &root;
  _view = MakeView(root.ViewRoot());
  if (_view && _hideable) SetColor(_visible ? kDrawerWhite : kDrawerClear);
}

// Hiding changes the tint and leaves the cells set, so showing the layer again needs no Redraw. A
// drawer that is not hideable returns before _visible changes.
void MapViewDrawer::SetVisible(bool isVisible) {
  if (!_hideable) return;
  _visible = isVisible;
  if (_view) SetColor(isVisible ? kDrawerWhite : kDrawerClear);
}

// The root's tilemap position is read again on each call, so a root that has moved is followed at
// the next Redraw. Clear has to come before Paint, because the field and corner painters set just
// the listed cells and would leave the previous level's cells in place.
void MapViewDrawer::Redraw(const LevelData& level) {
  if (!_view || !_root) return;
  _view->Clear();
  PlaceAtWorld(_view->Transform(), _root->PositionForTilemap() + _layerOffset);
  Paint(level);
}

// ---- the frame and the field ----

FrameDrawer::FrameDrawer(board::IBlockViewFactory& backgroundViewFactory,
                         board::ITilemapTileProvider& frameTileProvider,
                         board::ITileMapLayerFactory& tileMapLayerFactory)
    : MapViewDrawer({backgroundViewFactory, frameTileProvider, tileMapLayerFactory}, kFrameViewTemplate, false) {}

// The lambda runs before the view's Initialize, so the line setting is already on when the view is
// set up.
board::ITilemapView* FrameDrawer::MakeView(engine::GameObject& parent) {
  // Neighbouring cells are told apart by a shade of their own.
  _frame = MakeViewOf<board::FrameView>(parent, [](board::FrameView& view) { view.SetEnableLine(true); });
  return _frame;
}

// The list goes into a hash set first, so each cell costs one lookup instead of a scan of the
// list. Unlisted cells are set to false explicitly, and a listed cell that IteratePositions does
// not yield is left out.
void FrameDrawer::Paint(const LevelData& level) {
  const std::unordered_set<Vector2Int> frame(level.Frame.begin(), level.Frame.end());
  for (const Vector2Int cell : level.IteratePositions()) _frame->Set(cell, frame.count(cell) != 0);
}

FieldDrawer::FieldDrawer(board::IBlockViewFactory& layerFactory, board::ITilemapTileProvider& tileProvider,
                         board::ITileMapLayerFactory& tileMapLayerFactory)
    // Its corner tiles sit on the cells' corners: half a cell left and down of the tile origin.
    : MapViewDrawer({layerFactory, tileProvider, tileMapLayerFactory}, kFieldViewTemplate, false,
                    {-0.5f, -0.5f, 0.0f}) {}

// A failed template gives null for both the typed pointer and the returned one, so Redraw stops
// before Paint could use _field.
board::ITilemapView* FieldDrawer::MakeView(engine::GameObject& parent) {
  _field = MakeViewOf<board::FieldView>(parent);
  return _field;
}

void FieldDrawer::Paint(const LevelData& level) {
  // A value of 0 also turns the mask on; a negative value turns it off.
  _field->SetMaskEnabled(level.LevelCoffee >= 0);
  // In list order, each cell once.
  _backSet.clear();
  // insert reports false in second for a cell already seen, so a list of (1,1), (2,1), (1,1) sets
  // two cells. Walking the list rather than the set keeps the order the same from run to run.
  for (const Vector2Int cell : level.Frame)
    if (_backSet.insert(cell).second) _field->Set(cell, true);
  _field->StartLoadTiles();
}

// ---- the spreading layers ----

CornerLayerDrawer::CornerLayerDrawer(Factories factories, std::string viewTemplate, ELevelDrawerType type, Cells cells)
    : MapViewDrawer(factories, std::move(viewTemplate), true), _type(type), _cells(cells) {}

board::ITilemapView* CornerLayerDrawer::MakeView(engine::GameObject& parent) {
  // The tiles are asked for once, after every cell is set, not at every cell.
  _layer =
      MakeViewOf<board::CornerTileMapView>(parent, [](board::CornerTileMapView& view) { view._loadOnSet = false; });
  return _layer;
}

// Listed cells are set in IteratePositions order, whatever their order in the list. Duplicates
// collapse in _listed, and a listed cell outside that range is not drawn.
void CornerLayerDrawer::Paint(const LevelData& level) {
  // The picker returns a reference into the level, so the list is read in place and is not kept
  // after this call.
  const auto& cells = _cells(level);
  _listed.clear();
  _listed.insert(cells.begin(), cells.end());
  // After the view's Clear an unlisted cell changes nothing: only the listed are set.
  for (const Vector2Int cell : level.IteratePositions())
    if (_listed.count(cell)) _layer->Set(cell, true);
  _layer->StartLoadTiles();
}

// The picker lambda captures nothing, which lets it convert to the plain function pointer Cells.
// Its written return type matters: without it the lambda would return the vector by value and no
// longer match that pointer type.
CarpetDrawer::CarpetDrawer(board::IBlockViewFactory& backgroundViewFactory,
                           board::ITilemapTileProvider& backgroundTileProvider,
                           board::ITileMapLayerFactory& tileMapLayerFactory, const board::CarpetViewTemplate& view)
    : CornerLayerDrawer(
          {backgroundViewFactory, backgroundTileProvider, tileMapLayerFactory}, view.Name, ELevelDrawerType::Carpet,
          [](const LevelData& l) -> const std::vector<Vector2Int>& { return l.Of<board::CarpetLevelData>().Carpet; }) {}

// The template name comes from a default-made installer data object, so this drawer takes no view
// template argument, unlike carpet and turtle dough.
JamDrawer::JamDrawer(board::IBlockViewFactory& backgroundViewFactory,
                     board::ITilemapTileProvider& backgroundTileProvider,
                     board::ITileMapLayerFactory& tileMapLayerFactory)
    : CornerLayerDrawer(
          {backgroundViewFactory, backgroundTileProvider, tileMapLayerFactory},
          board::CoreBlockJamInstallerData{}._frameView, ELevelDrawerType::Jam,
          [](const LevelData& l) -> const std::vector<Vector2Int>& { return l.Of<board::JamLevelData>().Foam; }) {}

// The cells come from the TurtleDough list inside the honey level data. The view template is read
// for its Name during construction and is not kept.
TurtleDoughDrawer::TurtleDoughDrawer(board::IBlockViewFactory& backgroundViewFactory,
                                     board::ITilemapTileProvider& backgroundTileProvider,
                                     board::ITileMapLayerFactory& tileMapLayerFactory,
                                     const board::HoneyViewTemplate& view)
    : CornerLayerDrawer({backgroundViewFactory, backgroundTileProvider, tileMapLayerFactory}, view.Name,
                        ELevelDrawerType::TurtleDough, [](const LevelData& l) -> const std::vector<Vector2Int>& {
                          return l.Of<board::HoneyLevelData>().TurtleDough;
                        }) {}

// ---- the jelly ----

JellyDrawer::JellyDrawer(board::IBlockViewFactory& backgroundViewFactory,
                         board::ITilemapTileProvider& backgroundTileProvider,
                         board::ITileMapLayerFactory& tileMapLayerFactory)
    : MapViewDrawer({backgroundViewFactory, backgroundTileProvider, tileMapLayerFactory},
                    board::CoreJellyInstallerData{}._jellyView, true) {}

board::ITilemapView* JellyDrawer::MakeView(engine::GameObject& parent) {
  _jelly = MakeViewOf<board::JellyView>(parent);
  return _jelly;
}

// Defined here because the header only forward-declares JellyView, and the call needs the full
// type.
void JellyDrawer::SetColor(engine::Color color) { _jelly->SetColor(color); }

void JellyDrawer::Paint(const LevelData& level) {
  // The first record of a cell gives its hit points.
  std::unordered_map<Vector2Int, std::int32_t> hp;
  // emplace leaves an existing key alone, so records of 2 and then 1 hit points on one cell show
  // 2.
  for (const auto& jelly : level.Of<board::JellyLevelData>().Jelly) hp.emplace(jelly.Position, jelly.Hp);
  // Each cell gets a number rather than a flag: 0 where there is no jelly, otherwise the recorded
  // hit points. A record outside the iterated cells is not shown.
  for (const Vector2Int cell : level.IteratePositions()) {
    const auto it = hp.find(cell);
    _jelly->Set(cell, it == hp.end() ? 0 : it->second);
  }
}

}  // namespace editor
