/*
 * Turns jelly health into tiles on two layers and plays an effect when a point is lost. The
 * controller creates and initialises the view in InitView, fills it from the model in StartDraw,
 * and from then on passes on single changes. The view remembers the health of its cells and the
 * outline variant of their corners, because tiles are asked for through callbacks: an answer is
 * checked against that memory before it is drawn.
 */
#include "board/layers/jelly/presentation/jelly_view.h"

#include <set>

#include "board/mechanics/board_layer_models.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/field/field_view.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- JellyView ----

ITilemapLayerView* JellyView::MakeLayer(ITileMapLayerFactory& layerFactory, std::int32_t order) {
  ITilemapLayerView* layer = layerFactory.CreateAnimatedLayer();
  if (!layer) return nullptr;
  layer->Transform().SetParent(&Owner(), false);
  // With no offset of its own the layer follows the view, so StartDraw places both layers by
  // moving the view alone.
  layer->Transform().GetTransform().localPosition = {};
  layer->SetSortingLayer(LAYER_NAME);
  layer->SetSortingOrder(order);
  return layer;
}

void JellyView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  _tileProvider = &tileProvider;
  _layer = MakeLayer(layerFactory, OUTLINE_ORDER);
  if (_layer) _layer->SetTileMapAnchor({0.0f, 0.0f, 0.0f});
  // Both layers are made before the tile is requested, so its callback finds them even if it runs
  // at once.
  _layer2HP = MakeLayer(layerFactory, SECOND_POINT_ORDER);
  // Tiles may arrive in a later frame, when the view may be gone.
  tileProvider.GetTile(ETilemapTileType::Jelly2HP, 0, [self = Owner().Weak(this)](const TileAsset* tile) {
    if (!self) return;
    self->_tile2HP = tile ? std::optional<TileAsset>(*tile) : std::nullopt;
    self->InitJellyVariants();
  });
}

void JellyView::Set(Vector2Int index, std::int32_t value) {
  _tilesMap[index] = value;
  // Only this cell and the four corners around it change: the rest stays drawn.
  DrawCell(index, value);
  if (!_layer || !_tileProvider) return;
  for (std::int32_t dx = 0; dx <= 1; ++dx)
    for (std::int32_t dy = 0; dy <= 1; ++dy) {
      // Cell (3, 5) touches corners (3, 5), (3, 6), (4, 5) and (4, 6).
      const Vector2Int corner{index.x + dx, index.y + dy};
      const std::int32_t variant = CornerVariant(corner);
      // A negative variant means no outline here, so an empty tile wipes whatever was drawn
      // before.
      if (variant < 0) {
        _layer->SetTile(corner, TileAsset{});
        continue;
      }
      // After Clear a corner reads as -1, so an answer still on its way draws nothing on the
      // emptied field.
      _tileProvider->GetTile(ETilemapTileType::Jelly1HP, variant,
                             [self = Owner().Weak(this), corner, variant](const TileAsset* tile) {
                               // A newer change of the corner brings its own tile.
                               if (self && self->CornerVariant(corner) == variant)
                                 self->_layer->SetTile(corner, tile ? *tile : TileAsset{});
                             });
    }
}

// Brings the sets and the second layer in line with the health, then recomputes the corners.
// Draw1HP has to come last, since it reads _backSet. A cell with two points is in both sets: it
// keeps its outline under the second tile.
void JellyView::DrawCell(Vector2Int cell, std::int32_t health) {
  const TileAsset none;
  if (health < 1) {
    _backSet.erase(cell);
    _backSet2.erase(cell);
    if (_layer2HP) _layer2HP->SetTile(cell, none);
  } else if (health == 2) {
    _backSet.insert(cell);
    _backSet2.insert(cell);
    // Until the tile has arrived the cell gets an empty one; InitJellyVariants draws it again
    // afterwards.
    if (_layer2HP) _layer2HP->SetTile(cell, _tile2HP ? *_tile2HP : none);
  } else {
    if (health == 1) _backSet.insert(cell);
    _backSet2.erase(cell);
    if (_layer2HP) _layer2HP->SetTile(cell, none);
  }
  Draw1HP(cell);
}

// Runs when the answer for the two-point tile comes, to redraw the cells set before it. The
// outline is wiped and requested anew as well. DrawCell does not touch _tilesMap, so the loop over
// it stays valid.
void JellyView::InitJellyVariants() {
  for (const auto& [cell, health] : _tilesMap) DrawCell(cell, health);
  if (_layer) _layer->Clear();
  if (!_tileProvider) return;
  // One request per variant: its callback fills every corner that shows it.
  std::set<std::int32_t> variants;
  for (const auto& [corner, variant] : _jellyTilesMap)
    if (variant >= 0) variants.insert(variant);
  for (const std::int32_t v : variants)
    _tileProvider->GetTile(ETilemapTileType::Jelly1HP, v, [self = Owner().Weak(this), v](const TileAsset* tile) {
      if (self) self->UpdateTiles(v, tile);
    });
}

void JellyView::Draw1HP(Vector2Int cell) {
  for (std::int32_t dx = 0; dx <= 1; ++dx)
    for (std::int32_t dy = 0; dy <= 1; ++dy) {
      const Vector2Int p{cell.x + dx, cell.y + dy};
      _jellyTilesMap[p] = CornerTileVariant(_backSet, p);
    }
}

// Goes by the variants as they are now, not as they were when the tile was requested, so a corner
// that has changed since is passed over. Without a tile the corners are left as they are.
void JellyView::UpdateTiles(std::int32_t variant, const TileAsset* tile) {
  if (!_layer || !tile) return;
  for (const auto& [corner, v] : _jellyTilesMap)
    if (v == variant) _layer->SetTile(corner, *tile);
}

std::int32_t JellyView::CornerVariant(Vector2Int corner) const {
  const auto it = _jellyTilesMap.find(corner);
  return it == _jellyTilesMap.end() ? -1 : it->second;
}

void JellyView::SetColor(engine::Color color) {
  if (_layer) _layer->SetColor(color);
  if (_layer2HP) _layer2HP->SetColor(color);
}

// The layers and the loaded two-point tile are kept, so the view can be filled again without
// another Initialize.
void JellyView::Clear() {
  _tilesMap.clear();
  _jellyTilesMap.clear();
  _backSet.clear();
  _backSet2.clear();
  if (_layer) _layer->Clear();
  if (_layer2HP) _layer2HP->Clear();
}

// ---- JellyViewController ----

JellyViewController::JellyViewController(IBlockViewFactory& backgroundViewFactory,
                                         ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                                         IJellyLevelDataModel& level, IVisualEffectsFactory& effects,
                                         std::string jellyView)
    : _backgroundViewFactory(backgroundViewFactory),
      _tileMapLayerFactory(tileMapLayerFactory),
      _tileProvider(tileProvider),
      _level(level),
      _effects(effects),
      _template(std::move(jellyView)) {
  // Listening starts before there is a view. Changes made until InitView stay in the model, and
  // StartDraw picks them up from there.
  _subscriptions +=
      level.OnJellyChange.Subscribe([this](IJellyModel& jelly, bool damage) { UpdateJelly(jelly, damage); });
}

void JellyViewController::InitView(ILevelViewTransform& levelViewTransform) {
  _levelViewTransform = &levelViewTransform;
  _jellyView = CreateLayerView<JellyView>(_backgroundViewFactory, _template, levelViewTransform.ViewRoot());
  if (_jellyView) _jellyView->Initialize(_tileMapLayerFactory, _tileProvider);
}

void JellyViewController::StartDraw(const ILevelModel&, engine::Vec3 positionForTilemap) {
  if (!_jellyView) return;
  _jellyView->Clear();
  _jellyView->Transform().SetWorldPosition({positionForTilemap.x, positionForTilemap.y});
  // The depth goes into the local position, apart from the world x and y set above.
  _jellyView->Transform().GetTransform().localPosition.z = positionForTilemap.z;
  for (const IJellyModel* jelly : _level.AllData()) _jellyView->Set(jelly->Position(), jelly->Hp());
}

void JellyViewController::UpdateJelly(IJellyModel& jelly, bool damage) {
  // The model already holds the new health here: going from 2 to 1 plays JELLY_DAMAGE2, from 1 to
  // 0 JELLY_DAMAGE. Cells laid by the builder come with `damage` off and play nothing.
  if (damage && _levelViewTransform && (jelly.Hp() == 0 || jelly.Hp() == 1)) {
    const auto kind = jelly.Hp() == 0 ? EVisualEffectType::JELLY_DAMAGE : EVisualEffectType::JELLY_DAMAGE2;
    if (PoolableVisualEffect* effect = _effects.CreateFromPool(kind, true))
      effect->SetPosition(_levelViewTransform->TransformPosition(jelly.Position()));
  }
  if (_jellyView) _jellyView->Set(jelly.Position(), jelly.Hp());
}

void RegisterJellyComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("JellyView",
                              [](engine::GameObject& obj, const engine::TemplateProperties&) -> engine::Component& {
                                return obj.AddComponent<JellyView>();
                              });
}

}  // namespace board
