/*
 * Connects the board's tile layers to the engine. Layer views forward to an engine tile layer and
 * do nothing without one. The factories build them from templates and subscribe animated ones for
 * show and hide. Tiles take a path of their own: CornerTileVariant gives a variant, the provider
 * maps kind and variant to a reference, and the loader, fed by the source from TileSprites,
 * answers through a callback, possibly at once.
 */
#include "board/presentation/field/tilemap.h"

#include <algorithm>
#include <cmath>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/log.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {
engine::TileCell Cell(Vector2Int p) { return {p.x, p.y}; }
}  // namespace

// ---- TilemapLayerView ----

void TilemapLayerView::Awake() {
  // A layer handed over at construction, as makeLayer does, takes precedence over the lookup.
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
  // Without a lookup function each name counts as unknown. The layer then keeps its present
  // sorting layer.
  const auto value = _sortingLayers ? _sortingLayers(sortingLayer) : std::nullopt;
  if (!value) {
    engine::Log::Warning("TilemapLayerView: unknown sorting layer '" + sortingLayer + "'");
    return;
  }
  _tilemap->SetSortingLayer(*value);
}

void TilemapLayerView::SetMaterialLayer(const std::string& material) {
  // The material is not applied; its name just decides whether the layer is enabled. kMaskMaterial
  // turns it off, any other name on.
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

// Lets a clip fade the layer through "alpha", leaving red, green and blue alone. False tells the
// caller that the value was not taken.
bool TilemapLayerView::SetClipValue(std::string_view name, float value) {
  if (name != "alpha" || !_tilemap) return false;
  auto tint = _tilemap->Tint();
  // Clamped first, because a value such as 1.2 would give 306, beyond what the byte can hold. 0.5
  // gives 127.5, stored as 128, and GetClipValue then reads back about 0.502.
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
  ITilemapLayerView* layer = _layerFactory.Create(_animatedLayerView);
  // A null or plain layer fails the cast and is returned without being subscribed.
  if (auto* animated = dynamic_cast<AnimatedTilemapLayerView*>(layer); animated && _animatedLayerController)
    _animatedLayerController->SubscribeView(*animated);
  return layer;
}

ITilemapLayerView* LayerFactory::Create(const std::string& templateName) {
  try {
    // Made without a parent; the caller attaches the layer where it belongs.
    engine::GameObject& obj = _templates.Instantiate(templateName, _scene, nullptr);
    // Must be asked for first. An animated layer's object carries both views, so looking for the
    // plain one first would find it and lose the animation.
    if (auto* animated = obj.GetComponent<AnimatedTilemapLayerView>()) return animated;
    if (auto* plain = obj.GetComponent<TilemapLayerView>()) return plain;
    engine::Log::Error("TileMapLayerFactory: template '" + templateName + "' has no tile layer view");
    // The object is of no use without a layer view, so it is removed before null is returned.
    obj.Destroy();
  } catch (const engine::TemplateError& e) {
    // A template failure becomes a logged null, which callers test for; other exceptions pass
    // through.
    engine::Log::Error(std::string("TileMapLayerFactory: ") + e.what());
  }
  return nullptr;
}

TilemapTileProvider::TilemapTileProvider(const TilemapTileDatabaseAsset& data,
                                         TileAssetLoader& assetReferenceLoadController)
    : _assetReferenceLoadController(assetReferenceLoadController) {
  // When a tile type is listed twice, the later entry replaces the earlier one.
  for (const auto& entry : data.Tiles()) _tiles[entry.TileType()] = entry.TileReference();
}

void TilemapTileProvider::GetTile(ETilemapTileType tileType, std::int32_t tileVariant,
                                  const std::function<void(const TileAsset*)>& tileCallback) {
  auto it = _tiles.find(tileType);
  // An unknown type, a variant outside the list or an empty reference is answered with null before
  // this call returns. Variant -1, a corner point without cells, takes this way, and FieldView
  // then empties the point.
  if (it == _tiles.end() || tileVariant < 0 || tileVariant >= static_cast<std::int32_t>(it->second.size()) ||
      it->second[static_cast<std::size_t>(tileVariant)].empty()) {
    if (tileCallback) tileCallback(nullptr);
    return;
  }
  _assetReferenceLoadController.Load(it->second[static_cast<std::size_t>(tileVariant)],
                                     [tileCallback](const std::shared_ptr<TileSprite>& tile) {
                                       // The pointer leads into the loaded tile, so a receiver
                                       // that wants it later should copy the value, as FrameView
                                       // does.
                                       if (tileCallback) tileCallback(tile ? &tile->Sprite : nullptr);
                                     });
}

namespace {
// "sprites/<atlas>/<sprite>"; nothing for a name outside an atlas.
std::optional<contracts::AssetReferenceAtlasedSprite> AtlasedSpriteOf(const TileAsset& reference) {
  static constexpr std::string_view kPrefix = "sprites/";
  if (reference.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  const auto slash = reference.find('/', kPrefix.size());
  // Refuses a missing second slash, an empty atlas and an empty sprite name. For
  // "sprites/ground/edge" the prefix is 8 long and the slash is at 14, giving atlas "ground" and
  // sprite "edge". Further slashes stay in the sprite name.
  if (slash == std::string::npos || slash == kPrefix.size() || slash + 1 >= reference.size()) return std::nullopt;
  return contracts::AssetReferenceAtlasedSprite{reference.substr(kPrefix.size(), slash - kPrefix.size()),
                                                reference.substr(slash + 1)};
}
}  // namespace

contracts::AssetReferenceLoadController<TileSprite>::Source TileSprites(
    contracts::IFetchablesAtlasedController* sprites) {
  using Loader = contracts::AssetReferenceLoadController<TileSprite>;
  Loader::Source source;
  source.load = [sprites](const std::string& reference, Loader::Done done) {
    const auto atlased = AtlasedSpriteOf(reference);
    if (!sprites || !atlased) {
      // A reference outside an atlas, or the lack of a sprite controller, needs no fetch: the
      // reference itself becomes the tile, at once.
      done(std::make_shared<TileSprite>(TileSprite{reference}));
      return;
    }
    // The loader's stand-in picture is no tile: only the real sprite answers, once.
    auto answered = std::make_shared<bool>(false);
    sprites->Load(*atlased, [done = std::move(done), answered](const std::string& sprite) {
      // The flag is shared, so copies of this callback see the same state, and it is set before
      // done runs, so a nested call cannot answer again. If the real sprite does not come, the
      // request stays unanswered.
      if (*answered || sprite == contracts::IFetchablesAtlasedController::DefaultSprite) return;
      *answered = true;
      done(std::make_shared<TileSprite>(TileSprite{sprite}));
    });
  };
  source.release = [sprites](const std::string& reference) {
    // Mirrors the load: references that were answered directly fetched nothing, so nothing is
    // unloaded for them.
    if (const auto atlased = AtlasedSpriteOf(reference); sprites && atlased) sprites->Unload(*atlased);
  };
  return source;
}

// Weighs the four cells that meet at point p and subtracts one, giving -1 for none and 14 for all
// four. With cells (1,3) and (2,3), point (2,3) gets 1 + 2 = 3, so variant 2. The weights fix the
// order of the tile lists, so changing them would mismatch the tile data.
std::int32_t CornerTileVariant(const std::unordered_set<Vector2Int>& cells, Vector2Int p) {
  int mask = 0;
  if (cells.count({p.x - 1, p.y})) mask += 1;
  if (cells.count({p.x, p.y})) mask += 2;
  if (cells.count({p.x - 1, p.y - 1})) mask += 4;
  if (cells.count({p.x, p.y - 1})) mask += 8;
  return mask - 1;
}

void RegisterTilemapComponents(engine::TemplateLibrary& templates) {
  // Captures the library by reference and is copied into each view, so the library must outlive
  // the views. Names are looked up when a sorting layer is set, not at registration.
  auto layers = [&templates](const std::string& name) { return templates.SortingLayers().ByName(name); };
  auto makeLayer = [layers](engine::GameObject& obj) -> TilemapLayerView& {
    auto* tiles = obj.GetComponent<engine::TileLayer>();
    // Reuses a tile layer that is already on the object, so that one set up earlier in the
    // template is not doubled.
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
        // The animated view is linked to the plain one on the same object, which must therefore be
        // made first.
        view._layer = &layer;
        ReadAnimatedViewProperties(view, obj, p);
        return view;
      });
}

}  // namespace board
