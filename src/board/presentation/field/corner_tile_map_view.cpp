#include "board/presentation/field/corner_tile_map_view.h"

#include <vector>

#include "app/fibers.h"
#include "engine/scene/template_library.h"

namespace board {

void CornerTileMapView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  _tileProvider = &tileProvider;
  _backSet.clear();
  _tileMap.clear();
  _gone.clear();
  _layer = layerFactory.CreateAnimatedLayer();
  if (!_layer) return;
  _layer->Transform().SetParent(&Owner(), false);
  _layer->Transform().GetTransform().localPosition = {};
  // Each tile on the lower-left corner of its cell: the point four cells share.
  _layer->SetTileMapAnchor({0.0f, 0.0f, 0.0f});
  _layer->SetSortingLayer(_sortingLayer);
  _layer->SetSortingOrder(_sortingOrder);
}

void CornerTileMapView::Set(Vector2Int index, bool value) {
  if (!value && _keepDrawnCells) return;
  if (value)
    _backSet.insert(index);
  else
    _backSet.erase(index);
  Draw(index);
  if (_loadOnSet) StartLoadTiles();
}

void CornerTileMapView::Draw(Vector2Int cell) {
  for (std::int32_t dx = 0; dx <= 1; ++dx)
    for (std::int32_t dy = 0; dy <= 1; ++dy) {
      const Vector2Int t{cell.x + dx, cell.y + dy};
      const std::int32_t variant = CornerTileVariant(_backSet, t);
      if (variant >= 0) {
        _tileMap[t] = variant;
        _gone.erase(t);
      } else if (_tileMap.erase(t) > 0) {
        _gone.insert(t);
      }
    }
}

void CornerTileMapView::SetDelayed(Vector2Int index, bool value) {
  // Taken away at once; laid at once without a runner.
  if (!value || _fiberManager == nullptr) {
    Set(index, value);
    StartLoadTiles();
    return;
  }
  // The view may go with its scene before the wait ends.
  auto self = Owner().Weak(this);
  _fiberManager->StartAfterTimeout(_drawDelay, [self, index] {
    if (!self) return;
    self->_backSet.insert(index);
    self->Draw(index);
    self->StartLoadTiles();
  });
}

void CornerTileMapView::StartLoadTiles() {
  if (!_layer) return;
  for (const Vector2Int t : _gone) _layer->SetTile(t, TileAsset{});
  _gone.clear();
  if (!_tileProvider) return;
  // Copied: a tile provider may answer inside the call, and a later answer may meet a
  // changed map.
  const std::vector<std::pair<Vector2Int, std::int32_t>> wanted(_tileMap.begin(), _tileMap.end());
  const auto self = Owner().Weak(this);
  for (const auto& [tile, variant] : wanted)
    _tileProvider->GetTile(_tileType, variant, [self, tile = tile, variant = variant](const TileAsset* asset) {
      if (self) self->TryUpdateTile(tile, variant, asset);
    });
}

void CornerTileMapView::TryUpdateTile(Vector2Int tile, std::int32_t variant, const TileAsset* asset) {
  const auto it = _tileMap.find(tile);
  // A newer request for the tile sets it. A floor layer loses its tiles only to Clear, and
  // an answer that comes after it is still set; elsewhere a tile gone since stays empty.
  if (it == _tileMap.end() ? !_keepDrawnCells : it->second != variant) return;
  if (_layer) _layer->SetTile(tile, asset ? *asset : TileAsset{});
}

std::int32_t CornerTileMapView::CornerVariant(Vector2Int corner) const {
  const auto it = _tileMap.find(corner);
  return it == _tileMap.end() ? -1 : it->second;
}

void CornerTileMapView::SetColor(engine::Color color) {
  if (_layer) _layer->SetColor(color);
}

void CornerTileMapView::Clear() {
  _tileMap.clear();
  _backSet.clear();
  _gone.clear();
  if (_layer) _layer->Clear();
}

void ReadCornerTileMapProperties(CornerTileMapView& view, const engine::TemplateProperties& p) {
  view._drawDelay = p.GetFloat("drawDelay", view._drawDelay);
  view._sortingLayer = p.GetString("sortingLayer", view._sortingLayer);
  view._sortingOrder = p.GetInt("sortingOrder", view._sortingOrder);
}

}  // namespace board
