#include "board/presentation/field/corner_tile_map_view.h"

#include <set>

#include "app/fibers.h"

namespace board {

void CornerTileMapView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  _tileProvider = &tileProvider;
  _layer = layerFactory.CreateAnimatedLayer();
  if (!_layer) return;
  _layer->Transform().SetParent(&Owner(), false);
  _layer->Transform().GetTransform().localPosition = {};
  _layer->SetTileMapAnchor({0.0f, 0.0f, 0.0f});
  _layer->SetSortingLayer(_sortingLayer);
  _layer->SetSortingOrder(_sortingOrder);
}

void CornerTileMapView::Set(Vector2Int index, bool value) {
  if (value)
    _backSet.insert(index);
  else
    _backSet.erase(index);
  Draw(index);
}

void CornerTileMapView::Draw(Vector2Int cell) {
  for (std::int32_t dx = 0; dx <= 1; ++dx)
    for (std::int32_t dy = 0; dy <= 1; ++dy) {
      const Vector2Int p{cell.x + dx, cell.y + dy};
      _map[p] = FieldViewData{CornerTileVariant(_backSet, p), p};
    }
}

void CornerTileMapView::SetDelayed(Vector2Int index, bool value) {
  // Taken away at once; laid at once without a runner.
  if (!value || _fiberManager == nullptr) {
    Set(index, value);
    StartLoadTiles();
    return;
  }
  _backSet.insert(index);
  // The view may go with its scene before the wait ends.
  auto self = Owner().Weak(this);
  app::IFiberManager* fibers = _fiberManager;
  fibers->StartAfterTimeout(DELAY, [self, fibers, index] {
    if (!self) return;
    self->Draw(index);
    fibers->StartOnNextFrame([self] {
      if (self) self->StartLoadTiles();
    });
  });
}

void CornerTileMapView::StartLoadTiles() {
  if (!_layer) return;
  const TileAsset none;
  std::set<std::int32_t> variants;
  for (const auto& [p, data] : _map) {
    if (data.Variant < 0)
      _layer->SetTile(p, none);
    else
      variants.insert(data.Variant);
  }
  if (!_tileProvider) return;
  // One request per variant: its callback fills every corner that shows it.
  for (const std::int32_t v : variants)
    _tileProvider->GetTile(_tileType, v, [this, v](const TileAsset* tile) { UpdateTiles(v, tile); });
}

void CornerTileMapView::UpdateTiles(std::int32_t variant, const TileAsset* tile) {
  if (!_layer || !tile) return;
  for (const auto& [p, data] : _map)
    if (data.Variant == variant) _layer->SetTile(p, *tile);
}

std::int32_t CornerTileMapView::CornerVariant(Vector2Int corner) const {
  const auto it = _map.find(corner);
  return it == _map.end() ? -1 : it->second.Variant;
}

void CornerTileMapView::SetColor(engine::Color color) {
  if (_layer) _layer->SetColor(color);
}

void CornerTileMapView::Clear() {
  _map.clear();
  _backSet.clear();
  if (_layer) _layer->Clear();
}

}  // namespace board
