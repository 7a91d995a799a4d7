/*
 * Draws the ground of a level in tile layers. For the field, cells are turned into corner points,
 * each point gets a tile variant from the four cells around it, and tiles are then requested per
 * variant and painted when they arrive. The frame paints one shared tile per cell and repaints its
 * stored cells once that tile has loaded. The controllers create the views in InitView and refill
 * them in StartDraw, which clears the old level first.
 */
#include "board/presentation/field/field_view.h"

#include <algorithm>
#include <cmath>

#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- FieldView ----

ITilemapLayerView* FieldView::CreateLayer(const std::string& layerName, std::int32_t order, bool animated) {
  // The animated kind is also subscribed by TileMapLayerFactory for the field's show and hide
  // clips; the plain kind is not.
  ITilemapLayerView* layer = animated ? _layerFactory->CreateAnimatedLayer() : _layerFactory->CreateLayer();
  if (!layer) return nullptr;
  layer->Transform().SetParent(&Owner(), false);
  // Zeroed after parenting, so the layer follows the view's own position, which StartDraw moves
  // for each level.
  layer->Transform().GetTransform().localPosition = {};
  layer->SetSortingOrder(order);
  layer->SetSortingLayer(layerName);
  return layer;
}

void FieldView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  _fieldMap.clear();
  _backSet.clear();
  // Both pointers are stored before the first CreateLayer call, which uses the factory, and they
  // must outlive the view: SetMaskEnabled and StartLoadTiles use them later.
  _tileProvider = &tileProvider;
  _layerFactory = &layerFactory;
  _fieldLayer = CreateLayer(LAYER_NAME, FIELD_LAYER_ORDER, true);
  _fieldMaskLayer = CreateLayer(MASKLAYER_NAME, MASK_LAYER_ORDER, false);
  // With the default kMaskMaterial, TilemapLayerView switches this layer off; it still receives
  // the field's tiles.
  if (_fieldMaskLayer) _fieldMaskLayer->SetMaterialLayer(maskedMaterial);
}

void FieldView::SetMaskEnabled(bool active) {
  // The layer is made on first need and then kept. Passing false, or asking again, changes
  // nothing.
  if (!active || _maskLayer || !_layerFactory) return;
  _maskLayer = CreateLayer(LAYER_NAME, MASK_LAYER_ORDER, false);
  if (_maskLayer) _maskLayer->SetMaterialLayer(maskedMaterial);
}

// Records the cell without painting; StartLoadTiles does that once the cells are in. The set is
// updated first because the variants are computed from it. A lone cell (2,3) gives point (2,3)
// variant 1, (3,3) variant 0, (2,4) variant 7 and (3,4) variant 3. A point left with no cells
// stays in the map as variant -1, so that its old tile gets emptied.
void FieldView::Set(Vector2Int index, bool value) {
  if (value)
    _backSet.insert(index);
  else
    _backSet.erase(index);
  for (const Vector2Int p : {index, Vector2Int{index.x + 1, index.y}, Vector2Int{index.x, index.y + 1},
                             Vector2Int{index.x + 1, index.y + 1}})
    _fieldMap[p] = FieldViewData{CornerTileVariant(_backSet, p), p};
}

void FieldView::StartLoadTiles() {
  if (!_tileProvider) return;
  // One request per variant: its answer fills every point that shows it. Copied first: a
  // tile arriving at once may not change the map under the walk, but a later one may.
  std::vector<std::int32_t> variants;
  for (const auto& [p, data] : _fieldMap)
    if (std::find(variants.begin(), variants.end(), data.Variant) == variants.end()) variants.push_back(data.Variant);
  // A tile may arrive in a later frame, when the view may be gone.
  const auto self = Owner().Weak(this);
  // Both kinds are requested for each variant even without a mask layer; UpdateTiles then drops
  // the mask answer.
  for (const std::int32_t v : variants) {
    _tileProvider->GetTile(ETilemapTileType::Field, v, [self, v](const TileAsset* tile) {
      if (self) self->UpdateTiles(ETilemapTileType::Field, v, tile);
    });
    _tileProvider->GetTile(ETilemapTileType::FieldMask, v, [self, v](const TileAsset* tile) {
      if (self) self->UpdateTiles(ETilemapTileType::FieldMask, v, tile);
    });
  }
}

// Works on the map as it is when the tile arrives. A late answer from an earlier draw is still
// right, since a tile depends on kind and variant and not on the level.
void FieldView::UpdateTiles(ETilemapTileType kind, std::int32_t variant, const TileAsset* tile) {
  const TileAsset none;
  // A negative variant or a failed load puts an empty tile, which replaces what the point showed
  // before.
  const TileAsset& put = (variant < 0 || !tile) ? none : *tile;
  for (const auto& [p, data] : _fieldMap) {
    if (data.Variant != variant) continue;
    if (kind == ETilemapTileType::Field) {
      if (_fieldLayer) _fieldLayer->SetTile(data.Position, put);
      if (_fieldMaskLayer) _fieldMaskLayer->SetTile(data.Position, put);
    } else if (kind == ETilemapTileType::FieldMask && _maskLayer) {
      _maskLayer->SetTile(data.Position, put);
    }
  }
}

// The layers themselves survive and are reused for the next level.
void FieldView::Clear() {
  _fieldMap.clear();
  _backSet.clear();
  for (auto* layer : {_fieldLayer, _fieldMaskLayer, _maskLayer})
    if (layer) layer->Clear();
}

void FieldView::SetColor(engine::Color color) {
  // Tints the field layer alone; both mask layers keep their colour.
  if (_fieldLayer) _fieldLayer->SetColor(color);
}

// ---- FrameView ----

void FrameView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  _tilesMap.clear();
  _frameLayer = layerFactory.CreateAnimatedLayer();
  if (_frameLayer) {
    _frameLayer->Transform().SetParent(&Owner(), false);
    _frameLayer->Transform().GetTransform().localPosition = {};
    // One above FIELD_LAYER_ORDER in the same sorting layer, so the frame is drawn over the field.
    _frameLayer->SetSortingOrder(2);
    _frameLayer->SetSortingLayer(FRAME_LAYER_NAME);
  }
  // The tile may come after cells have been set. Until then they are painted empty but remembered,
  // and InitFrameColors paints them again. The weak reference covers a view destroyed in the
  // meantime.
  tileProvider.GetTile(ETilemapTileType::Frame, 0, [self = Owner().Weak(this)](const TileAsset* tile) {
    if (!self) return;
    // Copied, because the pointer is not kept past the callback. The copy also outlives Clear, so
    // later levels paint at once.
    self->_frameTile = tile ? std::optional<TileAsset>(*tile) : std::nullopt;
    self->InitFrameColors();
  });
}

void FrameView::Set(Vector2Int index, bool value) {
  _tilesMap[index] = value;
  // A cell's tile depends on nothing but the cell: the others stay as they are.
  PaintCell(index, value);
}

void FrameView::InitFrameColors() {
  for (const auto& [cell, on] : _tilesMap) PaintCell(cell, on);
}

void FrameView::PaintCell(Vector2Int cell, bool on) {
  if (!_frameLayer) return;
  const TileAsset none;
  _frameLayer->SetTile(cell, on && _frameTile ? *_frameTile : none);
  // Off by default. Switching it changes cells painted from then on, not those already there.
  if (!_enableLine) return;
  float shade = 1.0f;
  // Each even coordinate darkens the cell by one step, giving a checkered pattern of three shades:
  // (1,3) stays at 1.0, (2,3) gets 0.9, and (2,4) gets 0.8, which is 204 of 255. Negative
  // coordinates work too, since the test is for a zero remainder.
  if (cell.x % 2 == 0) shade -= CHANGE_COLOR;
  if (cell.y % 2 == 0) shade -= CHANGE_COLOR;
  const auto c = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
  _frameLayer->SetColor(cell, engine::Color{c, c, c, 255});
}

void FrameView::Clear() {
  _tilesMap.clear();
  if (_frameLayer) _frameLayer->Clear();
}

void FrameView::SetColor(engine::Color color) {
  if (_frameLayer) _frameLayer->SetColor(color);
}

// ---- controllers ----

void FieldViewController::InitView(ILevelViewTransform& root) {
  auto* view = CreateLayerView<FieldView>(_layerFactory, _template, root.ViewRoot());
  // Without a view the pointer stays null and StartDraw does nothing, so a level can run without
  // its field.
  if (!view) return;
  view->Initialize(_tileMapLayerFactory, _tileProvider);
  _field = view;
}

void FieldViewController::StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) {
  if (!_field) return;
  _field->Clear();
  // The half-unit shift places the tile of point p on the corner shared by the four cells that
  // CornerTileVariant reads.
  const engine::Vec3 at = positionForTilemap + _layerOffset;
  _field->Transform().SetWorldPosition({at.x, at.y});
  // The world position set above has just x and y, so depth is set separately, as a local value.
  _field->Transform().GetTransform().localPosition.z = at.z;
  _field->SetMaskEnabled(level.LevelWater() >= 0);
  if (const LevelData* data = level.CurrentData())
    for (const Vector2Int cell : data->Frame) _field->Set(cell, true);
  _field->StartLoadTiles();
}

void FrameViewController::InitView(ILevelViewTransform& root) {
  auto* view = CreateLayerView<FrameView>(_backgroundViewFactory, _template, root.ViewRoot());
  if (!view) return;
  view->Initialize(_tileMapLayerFactory, _tileProvider);
  _frameView = view;
}

void FrameViewController::StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) {
  if (!_frameView) return;
  _frameView->Clear();
  _frameView->Transform().SetWorldPosition({positionForTilemap.x, positionForTilemap.y});
  _frameView->Transform().GetTransform().localPosition.z = positionForTilemap.z;
  const RectInt size = level.Size();
  // The upper bounds are exclusive. Cells without a frame are set as well, with false, so every
  // cell of the level is stored and painted.
  for (std::int32_t x = size.x; x < size.max().x; ++x)
    for (std::int32_t y = size.y; y < size.max().y; ++y) _frameView->Set({x, y}, level.HasFrameAt({x, y}));
}

void RegisterFieldComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("FieldView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<FieldView>();
                                // An absent property keeps the view's own default.
                                view.maskedMaterial = p.GetString("maskedMaterial", view.maskedMaterial);
                                return view;
                              });
  templates.RegisterComponent("FrameView",
                              [](engine::GameObject& obj, const engine::TemplateProperties&) -> engine::Component& {
                                return obj.AddComponent<FrameView>();
                              });
  RegisterLayerAnimationComponent(templates);
}

}  // namespace board
