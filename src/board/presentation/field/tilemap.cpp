#include "board/presentation/field/tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {
engine::TileCell Cell(Vector2Int p) { return {p.x, p.y}; }
}  // namespace

// ---- TilemapLayerView ----

void TilemapLayerView::Awake() {
  if (!_tilemap) _tilemap = Owner().GetComponent<engine::TileLayer>();
}

engine::Color TilemapLayerView::Color() const { return _tilemap ? _tilemap->Tint() : engine::Color{}; }

void TilemapLayerView::SetColor(engine::Color color) {
  if (_tilemap) _tilemap->SetTint(color);
}

void TilemapLayerView::SetSortingOrder(std::int32_t sortingOrder) {
  if (_tilemap) _tilemap->SetSortingOrder(sortingOrder);
}

void TilemapLayerView::SetSortingLayer(const std::string& sortingLayer) {
  if (!_tilemap) return;
  const auto value = _sortingLayers ? _sortingLayers(sortingLayer) : std::nullopt;
  if (!value) {
    engine::Log::Warning("TilemapLayerView: unknown sorting layer '" + sortingLayer + "'");
    return;
  }
  _tilemap->SetSortingLayer(*value);
}

void TilemapLayerView::SetMaterialLayer(const std::string& material) {
  if (_tilemap) _tilemap->SetEnabled(material != kMaskMaterial);
}

void TilemapLayerView::SetTile(Vector2Int index, const TileAsset& tile) {
  if (_tilemap) _tilemap->SetTile(Cell(index), tile);
}

void TilemapLayerView::SetTileRotation(Vector2Int index, const TileAsset& tile, float rotation) {
  if (!_tilemap) return;
  _tilemap->SetTile(Cell(index), tile);
  _tilemap->SetTileRotation(Cell(index), rotation);
}

void TilemapLayerView::SetTileMapAnchor(engine::Vec3 tileAnchor) {
  if (_tilemap) _tilemap->SetAnchor({tileAnchor.x, tileAnchor.y});
}

engine::Vec3 TilemapLayerView::GetCellCenterLocal(Vector2Int index) const {
  if (!_tilemap) return {};
  const auto c = _tilemap->CellCenterLocal(Cell(index));
  return {c.x, c.y, 0.0f};
}

void TilemapLayerView::Clear() {
  if (_tilemap) _tilemap->ClearAll();
}

void TilemapLayerView::SetColor(Vector2Int position, engine::Color color) {
  if (_tilemap) _tilemap->SetCellColor(Cell(position), color);
}

void TilemapLayerView::Destroy() {
  if (!_destroyed) Owner().Destroy();
}

bool TilemapLayerView::SetClipValue(std::string_view name, float value) {
  if (name != "alpha" || !_tilemap) return false;
  auto tint = _tilemap->Tint();
  tint.a = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  _tilemap->SetTint(tint);
  return true;
}

std::optional<float> TilemapLayerView::GetClipValue(std::string_view name) const {
  if (name != "alpha" || !_tilemap) return std::nullopt;
  return static_cast<float>(_tilemap->Tint().a) / 255.0f;
}

// ---- factories and provider ----

ITilemapLayerView* TileMapLayerFactory::CreateAnimatedLayer() {
  ITilemapLayerView* layer = _layerFactory(_animatedLayerView);
  if (auto* animated = dynamic_cast<AnimatedTilemapLayerView*>(layer); animated && _animatedLayerController)
    _animatedLayerController->SubscribeView(*animated);
  return layer;
}

LayerFactory TemplateLayerFactory(engine::TemplateLibrary& templates, engine::Scene& scene) {
  return [&templates, &scene](const std::string& templateName) -> ITilemapLayerView* {
    try {
      engine::GameObject& obj = templates.Instantiate(templateName, scene, nullptr);
      if (auto* animated = obj.GetComponent<AnimatedTilemapLayerView>()) return animated;
      if (auto* plain = obj.GetComponent<TilemapLayerView>()) return plain;
      engine::Log::Error("TileMapLayerFactory: template '" + templateName + "' has no tile layer view");
      obj.Destroy();
    } catch (const engine::TemplateError& e) {
      engine::Log::Error(std::string("TileMapLayerFactory: ") + e.what());
    }
    return nullptr;
  };
}

TilemapTileProvider::TilemapTileProvider(const TilemapTileDatabaseAsset& data) {
  for (const auto& entry : data.Tiles()) _tiles[entry.TileType()] = entry.TileReference();
}

void TilemapTileProvider::GetTile(ETilemapTileType tileType, std::int32_t tileVariant,
                                  const std::function<void(const TileAsset*)>& tileCallback) {
  if (!tileCallback) return;
  auto it = _tiles.find(tileType);
  if (it == _tiles.end() || tileVariant < 0 || tileVariant >= static_cast<std::int32_t>(it->second.size()) ||
      it->second[static_cast<std::size_t>(tileVariant)].empty()) {
    tileCallback(nullptr);
    return;
  }
  tileCallback(&it->second[static_cast<std::size_t>(tileVariant)]);
}

std::int32_t CornerTileVariant(const std::unordered_set<Vector2Int>& cells, Vector2Int p) {
  int mask = 0;
  if (cells.count({p.x - 1, p.y})) mask += 1;
  if (cells.count({p.x, p.y})) mask += 2;
  if (cells.count({p.x - 1, p.y - 1})) mask += 4;
  if (cells.count({p.x, p.y - 1})) mask += 8;
  return mask - 1;
}

void RegisterTilemapComponents(engine::TemplateLibrary& templates) {
  auto layers = [&templates](const std::string& name) { return templates.SortingLayers().ByName(name); };
  auto makeLayer = [layers](engine::GameObject& obj) -> TilemapLayerView& {
    auto* tiles = obj.GetComponent<engine::TileLayer>();
    if (!tiles) tiles = &obj.AddComponent<engine::TileLayer>();
    auto& view = obj.AddComponent<TilemapLayerView>(tiles);
    view._sortingLayers = layers;
    return view;
  };
  templates.RegisterComponent(
      "TilemapLayerView",
      [makeLayer](engine::GameObject& obj, const engine::TemplateProperties&) -> engine::Component& {
        return makeLayer(obj);
      });
  templates.RegisterComponent(
      "AnimatedTilemapLayerView",
      [makeLayer](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        TilemapLayerView& layer = makeLayer(obj);
        auto& view = obj.AddComponent<AnimatedTilemapLayerView>();
        view._layer = &layer;
        ReadAnimatedViewProperties(view, obj, p);
        return view;
      });
}

}  // namespace board
