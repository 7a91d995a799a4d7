#pragma once
// Tile layers of the board (field, frame, belts, paths ...): one engine tile layer behind
// ITilemapLayerView, a factory of plain and animated layers from two templates, the tile
// provider by kind and variant, the small interfaces of board-layer views, and the
// corner-tile rule by which an area and its outline are drawn from 15 variants.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/model/vector2_int.h"
#include "board/presentation/field/field_animation.h"
#include "contracts/fetchables/asset_reference_loader.h"
#include "engine/anim/clip.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace contracts {
class IFetchablesAtlasedController;
}

namespace engine {
class TemplateLibrary;
class TileLayer;
}  // namespace engine

namespace board {

enum class ETilemapTileType : std::int32_t {
  None = 0,
  Frame = 1,
  Jelly1HP = 2,
  Carpet = 3,
  Plaid = 4,
  Jam = 5,
  Conveyor = 6,
  Hole = 7,
  BackLight = 8,
  Field = 9,
  FieldMask = 10,
  TurtleDough = 11,
  Jelly2HP = 12,
  FieldDebug = 13,
};

// A tile asset is a sprite name; empty is none.
using TileAsset = std::string;

struct TilemapTileData {
  ETilemapTileType _tileType = ETilemapTileType::None;
  std::vector<TileAsset> _tileReference;
  ETilemapTileType TileType() const { return _tileType; }
  const std::vector<TileAsset>& TileReference() const { return _tileReference; }
};

struct TilemapTileDatabaseAsset {
  std::vector<TilemapTileData> _tiles;
  const std::vector<TilemapTileData>& Tiles() const { return _tiles; }
};

// {"TilemapTileDatabaseAsset": {"_tiles": [{"_tileType": "Field", "_tileReference": [...]}]}}.
engine::Result<TilemapTileDatabaseAsset> ParseTilemapTileDatabase(const std::string& text, const std::string& source);

class ITilemapLayerView {
 public:
  virtual ~ITilemapLayerView() = default;
  virtual engine::GameObject& Transform() const = 0;
  virtual engine::Color Color() const = 0;
  virtual void SetColor(engine::Color color) = 0;
  virtual void SetSortingOrder(std::int32_t sortingOrder) = 0;
  virtual void SetSortingLayer(const std::string& sortingLayer) = 0;
  virtual void SetMaterialLayer(const std::string& material) = 0;
  virtual void SetTile(Vector2Int index, const TileAsset& tile) = 0;
  virtual void SetTileRotation(Vector2Int index, const TileAsset& tile, float rotation) = 0;
  virtual void SetTileMapAnchor(engine::Vec3 tileAnchor) = 0;
  virtual engine::Vec3 GetCellCenterLocal(Vector2Int index) const = 0;
  virtual void Clear() = 0;
  virtual void SetColor(Vector2Int position, engine::Color color) = 0;
  virtual void Destroy() = 0;
};

// The material of mask layers: they shape what is drawn through them and show nothing
// themselves, so a layer given it draws no colour.
inline constexpr const char* kMaskMaterial = "Mask";

// Drives the engine tile layer on its own object. Clips may fade it through the custom
// value "alpha".
class TilemapLayerView : public engine::Behaviour, public ITilemapLayerView, public engine::IClipValueTarget {
 public:
  explicit TilemapLayerView(engine::TileLayer* tilemap = nullptr) : _tilemap(tilemap) {}
  engine::TileLayer* _tilemap;
  // Resolves the names of sorting layers.
  std::function<std::optional<int>(const std::string&)> _sortingLayers;

  engine::GameObject& Transform() const override { return Owner(); }
  engine::Color Color() const override;
  void SetColor(engine::Color color) override;
  void SetSortingOrder(std::int32_t sortingOrder) override;
  void SetSortingLayer(const std::string& sortingLayer) override;
  void SetMaterialLayer(const std::string& material) override;
  void SetTile(Vector2Int index, const TileAsset& tile) override;
  void SetTileRotation(Vector2Int index, const TileAsset& tile, float rotation) override;
  void SetTileMapAnchor(engine::Vec3 tileAnchor) override;
  engine::Vec3 GetCellCenterLocal(Vector2Int index) const override;
  void Clear() override;
  void SetColor(Vector2Int position, engine::Color color) override;
  void Destroy() override;

  bool SetClipValue(std::string_view name, float value) override;
  std::optional<float> GetClipValue(std::string_view name) const override;

 protected:
  void Awake() override;
  void OnDestroy() override { _destroyed = true; }

 private:
  bool _destroyed = false;
};

// A tile layer that shows and hides with the field.
class AnimatedTilemapLayerView : public AbstractAnimatedView, public ITilemapLayerView {
 public:
  TilemapLayerView& Layer() const { return *_layer; }
  engine::GameObject& Transform() const override { return Owner(); }
  engine::Color Color() const override { return _layer->Color(); }
  void SetColor(engine::Color color) override { _layer->SetColor(color); }
  void SetSortingOrder(std::int32_t sortingOrder) override { _layer->SetSortingOrder(sortingOrder); }
  void SetSortingLayer(const std::string& sortingLayer) override { _layer->SetSortingLayer(sortingLayer); }
  void SetMaterialLayer(const std::string& material) override { _layer->SetMaterialLayer(material); }
  void SetTile(Vector2Int index, const TileAsset& tile) override { _layer->SetTile(index, tile); }
  void SetTileRotation(Vector2Int index, const TileAsset& tile, float rotation) override {
    _layer->SetTileRotation(index, tile, rotation);
  }
  void SetTileMapAnchor(engine::Vec3 tileAnchor) override { _layer->SetTileMapAnchor(tileAnchor); }
  engine::Vec3 GetCellCenterLocal(Vector2Int index) const override { return _layer->GetCellCenterLocal(index); }
  void Clear() override { _layer->Clear(); }
  void SetColor(Vector2Int position, engine::Color color) override { _layer->SetColor(position, color); }
  void Destroy() override { _layer->Destroy(); }
  TilemapLayerView* _layer = nullptr;
};

class ITileMapLayerFactory {
 public:
  virtual ~ITileMapLayerFactory() = default;
  virtual ITilemapLayerView* CreateLayer() = 0;
  virtual ITilemapLayerView* CreateAnimatedLayer() = 0;
};

// The container's factory from a layer template to its tile layer: the template is made
// at the scene root; one that fails is logged and gives none.
class LayerFactory {
 public:
  LayerFactory(engine::TemplateLibrary& templates, engine::Scene& scene) : _templates(templates), _scene(scene) {}
  virtual ~LayerFactory() = default;
  virtual ITilemapLayerView* Create(const std::string& templateName);

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
};

class TileMapLayerFactory : public ITileMapLayerFactory {
 public:
  TileMapLayerFactory(LayerFactory& layerFactory, IAnimatedLayerController* animatedLayerController,
                      std::string layerView, std::string animatedLayerView)
      : _layerFactory(layerFactory),
        _animatedLayerController(animatedLayerController),
        _layerView(std::move(layerView)),
        _animatedLayerView(std::move(animatedLayerView)) {}
  ITilemapLayerView* CreateLayer() override { return _layerFactory.Create(_layerView); }
  ITilemapLayerView* CreateAnimatedLayer() override;

 private:
  LayerFactory& _layerFactory;
  IAnimatedLayerController* _animatedLayerController;
  std::string _layerView;
  std::string _animatedLayerView;
};

class ITilemapTileProvider {
 public:
  virtual ~ITilemapTileProvider() = default;
  // Calls back with the tile, or with none, at once or later.
  virtual void GetTile(ETilemapTileType tileType, std::int32_t tileVariant,
                       const std::function<void(const TileAsset*)>& tileCallback) = 0;
};

// A loaded tile: the sprite it draws.
struct TileSprite {
  TileAsset Sprite;
};
// The loader of tile assets, one per level scene.
using TileAssetLoader = contracts::IAssetReferenceLoadController<TileSprite>;

// Hands each request of a kind and variant to the tile loader, which answers in the call
// or in a later frame; a kind, variant or reference it lacks is answered with none at once.
class TilemapTileProvider : public ITilemapTileProvider {
 public:
  TilemapTileProvider(const TilemapTileDatabaseAsset& data, TileAssetLoader& assetReferenceLoadController);
  void GetTile(ETilemapTileType tileType, std::int32_t tileVariant,
               const std::function<void(const TileAsset*)>& tileCallback) override;

 private:
  std::map<ETilemapTileType, std::vector<TileAsset>> _tiles;
  TileAssetLoader& _assetReferenceLoadController;
};

// Tiles are sprites of the atlas their reference names ("sprites/board/field_0"): the
// scene's sprite loader answers those built with the game in the call and those of a
// content pack once the pack has given them. Without a sprite loader (board tests and
// benchmarks) every tile is the built-in sprite of its name.
contracts::AssetReferenceLoadController<TileSprite>::Source TileSprites(
    contracts::IFetchablesAtlasedController* sprites);

// Board-layer views, by what they keep per cell.
class ITilemapView {
 public:
  virtual ~ITilemapView() = default;
  virtual engine::GameObject& Transform() const = 0;
  virtual void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) = 0;
  virtual void Clear() = 0;
};

class IBoolMapView : public ITilemapView {
 public:
  virtual void Set(Vector2Int index, bool value) = 0;
  virtual void SetColor(engine::Color color) = 0;
};

class IIntMapView : public ITilemapView {
 public:
  virtual void Set(Vector2Int index, std::int32_t value) = 0;
  virtual void SetColor(engine::Color color) = 0;
};

class IDelayedBoolMapView : public IBoolMapView {
 public:
  virtual void SetDelayed(Vector2Int index, bool value) = 0;
};

class ILoadableTileView {
 public:
  virtual ~ILoadableTileView() = default;
  virtual void StartLoadTiles() = 0;
};

// The corner-tile variant of point p for the set of cells that are on: the mask of the
// four cells around p (1 up-left, 2 up-right, 4 down-left, 8 down-right) minus 1; -1 when
// none is on.
std::int32_t CornerTileVariant(const std::unordered_set<Vector2Int>& cells, Vector2Int point);

// "TilemapLayerView" ("anchor") and "AnimatedTilemapLayerView" ("animation": the child
// path of its clip player, "showAnimName", "hideAnimName"), each over the "TileLayer" of
// its object.
void RegisterTilemapComponents(engine::TemplateLibrary& templates);

}  // namespace board
