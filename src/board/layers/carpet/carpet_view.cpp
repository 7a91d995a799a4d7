/*
 * Turns the cells announced by the level's OnCarpetChange event into tiles on a tilemap layer. The
 * controller hands each cell to the view, which waits, adds it to its set of cells, works out the
 * variants of the four tiles around it and then asks the provider for the assets; each answer is
 * checked against the map before it reaches the layer. InitView has to succeed first, since
 * without a view the controller ignores cells, and StartDraw then empties and places that same
 * view for a level. The spawn effect takes its own path and does not wait for the tiles.
 */
#include "board/layers/carpet/carpet_view.h"

#include <vector>

#include "board/presentation/effects/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- the tile drawing ----

void CornerTileLayerView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  // Stored before the layer is made: with no layer the view still keeps its cells and variants,
  // and the code that touches the layer checks for null.
  _tileProvider = &tileProvider;
  _backSet.clear();
  _tileMap.clear();
  _layer = layerFactory.CreateAnimatedLayer();
  if (!_layer) return;
  _layer->Transform().SetParent(&Owner(), false);
  _layer->Transform().GetTransform().localPosition = {};
  _layer->SetSortingLayer(_sortingLayer);
  _layer->SetSortingOrder(_sortingOrder);
  // Each tile on the lower-left corner of its cell: the point four cells share.
  _layer->SetTileMapAnchor({0.0f, 0.0f, 0.0f});
}

// The layer object, the provider and the runner are kept, so the view can be filled again without
// another Initialize. Routines already waiting in DelayedDraw are not stopped; their cells are
// drawn into the emptied map.
void CornerTileLayerView::Clear() {
  _tileMap.clear();
  _backSet.clear();
  if (_layer) _layer->Clear();
}

// The cell goes into the set first, because the variants are computed from the set. Tiles sit on
// lower-left corners, so cell (2, 3) touches tiles (2, 3), (3, 3), (2, 4) and (3, 4); a
// neighbour's earlier variant for a shared tile is overwritten here.
void CornerTileLayerView::Draw(Vector2Int cell) {
  _backSet.insert(cell);
  for (const Vector2Int t :
       {cell, Vector2Int{cell.x + 1, cell.y}, Vector2Int{cell.x, cell.y + 1}, Vector2Int{cell.x + 1, cell.y + 1}}) {
    const std::int32_t variant = CornerTileVariant(_backSet, t);
    // A negative variant means there is no tile to show, so it gets no entry and is not requested.
    if (variant >= 0) _tileMap[t] = variant;
  }
}

void CornerTileLayerView::Set(Vector2Int index, bool value) {
  if (!value) return;
  Draw(index);
  if (_loadOnSet) StartLoadTiles();
}

// Static, with its arguments by value: the routine outlives the call that started it, so it may
// hold neither a plain this nor references to the caller's cell.
engine::Routine CornerTileLayerView::DelayedDraw(engine::WeakRef<CornerTileLayerView> self, Vector2Int cell,
                                                 float delay) {
  co_await engine::WaitForSeconds{delay};
  // The scene may have gone meanwhile.
  if (CornerTileLayerView* view = self.Get()) {
    view->Draw(cell);
    view->StartLoadTiles();
  }
}

void CornerTileLayerView::SetDelayed(Vector2Int index, bool value) {
  if (!value) return;
  if (!_fibers) {
    engine::Log::Error("CornerTileLayerView: no routine runner; the cell (" + std::to_string(index.x) + ", " +
                       std::to_string(index.y) + ") is drawn at once");
    Draw(index);
    StartLoadTiles();
    return;
  }
  // The delay is read now, so a later change of _drawDelay affects only cells set after it.
  _fibers->StartFiber(DelayedDraw(Owner().Weak(this), index, _drawDelay));
}

void CornerTileLayerView::SetColor(engine::Color color) {
  if (_layer) _layer->SetColor(color);
}

void CornerTileLayerView::StartLoadTiles() {
  // Without a provider, as before Initialize, the map is still kept but nothing is requested.
  if (!_tileProvider) return;
  // Copied: a tile provider may answer inside the call, and a later answer may meet a
  // changed map.
  const std::vector<std::pair<Vector2Int, std::int32_t>> wanted(_tileMap.begin(), _tileMap.end());
  // An answer may arrive after the view is gone; the weak reference then yields null and the
  // answer is dropped.
  const engine::WeakRef<CornerTileLayerView> self = Owner().Weak(this);
  for (const auto& [tile, variant] : wanted)
    _tileProvider->GetTile(_tileType, variant, [self, tile = tile, variant = variant](const TileAsset* asset) {
      if (CornerTileLayerView* view = self.Get()) view->TryUpdateTile(tile, variant, asset);
    });
}

// Compares the variant asked for with the one wanted now. If a tile was requested as variant 1 and
// a neighbouring cell has since made it 3, the answer for 1 is ignored.
void CornerTileLayerView::TryUpdateTile(Vector2Int tile, std::int32_t variant, const TileAsset* asset) {
  const auto it = _tileMap.find(tile);
  // A newer request for the tile sets it.
  if (it != _tileMap.end() && it->second != variant) return;
  // A null asset blanks the tile instead of leaving the old picture there.
  if (_layer) _layer->SetTile(tile, asset ? *asset : TileAsset{});
}

// ---- controllers ----

CornerTileViewController::CornerTileViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                                                   ITileMapLayerFactory& tileMapLayerFactory,
                                                   ITilemapTileProvider& tileProvider, std::string viewTemplate,
                                                   bool loadOnStartDraw)
    : _fibers(fibers),
      _blockViewFactory(blockViewFactory),
      _tileMapLayerFactory(tileMapLayerFactory),
      _tileProvider(tileProvider),
      _template(std::move(viewTemplate)),
      _loadOnStartDraw(loadOnStartDraw) {}

// On either failure _view stays null, and StartDraw and Add then do nothing, so the level runs
// without this layer's tiles.
void CornerTileViewController::InitView(ILevelViewTransform& root) {
  engine::GameObject* object = _blockViewFactory.CreateCustomView(_template, root.ViewRoot());
  if (!object) return;
  _view = object->GetComponent<CornerTileLayerView>();
  if (!_view) {
    engine::Log::Error("template '" + _template + "' lacks the layer view its controller draws with");
    return;
  }
  // SetDelayed needs the runner; without it cells would be drawn at once with an error logged.
  _view->SetFiberManager(_fibers);
  _view->Initialize(_tileMapLayerFactory, _tileProvider);
}

void CornerTileViewController::StartDraw(const ILevelModel&, engine::Vec3 positionForTilemap) {
  if (!_view) return;
  _view->Clear();
  _view->Transform().SetWorldPosition({positionForTilemap.x, positionForTilemap.y});
  // Unlike x and y, z is written as a local coordinate, so it counts from the parent.
  _view->Transform().GetTransform().localPosition.z = positionForTilemap.z;
  if (_loadOnStartDraw) _view->StartLoadTiles();
}

// Passes false for loadOnStartDraw, as each delayed draw requests the tiles itself.
CarpetViewController::CarpetViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                                           ITileMapLayerFactory& tileMapLayerFactory,
                                           ITilemapTileProvider& tileProvider, ICarpetLevelDataModel& level)
    : CornerTileViewController(fibers, blockViewFactory, tileMapLayerFactory, tileProvider, Template, false) {
  // The handler captures this, so Dispose has to reset the subscription before the controller goes
  // away.
  _subscription =
      level.OnCarpetChange.Subscribe([this](ICarpetModel& model, Vector2Int position) { AddCarpet(model, position); });
}

void CarpetViewController::AddCarpet(ICarpetModel& model, Vector2Int) { Add(model.Position()); }

// When the pool gives no effect, the cell simply appears without one.
void CarpetSpreaderView::Draw(Vector2Int position) {
  if (PoolableVisualEffect* effect = _blockVisual.CreateFromPool(EVisualEffectType::CARPET_SPAWN, true))
    effect->SetPosition(_levelView.TransformPosition(position));
}

// Each current value serves as its own fallback, so an absent property keeps the member's default,
// such as 0.4 seconds. The sorting values must be read before Initialize, which copies them to the
// layer.
void ReadCornerTileLayerProperties(CornerTileLayerView& view, const engine::TemplateProperties& p) {
  view._drawDelay = p.GetFloat("drawDelay", view._drawDelay);
  view._sortingLayer = p.GetString("sortingLayer", view._sortingLayer);
  view._sortingOrder = p.GetInt("sortingOrder", view._sortingOrder);
}

void RegisterCarpetComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("CarpetView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<CarpetView>();
                                ReadCornerTileLayerProperties(view, p);
                                return view;
                              });
}

}  // namespace board
