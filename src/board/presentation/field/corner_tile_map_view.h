#pragma once
// A layer of cells drawn as corner tiles of one kind (carpet, honey, jam and any other
// area that covers cells): one animated tile layer under the view with its tile anchor at
// zero, so a tile set at (x, y) sits on the lower-left corner of cell (x, y), and the four
// cells around a corner choose one of 15 tiles. Set records a cell and its four corners;
// StartLoadTiles draws what was recorded (Set does too with _loadOnSet). SetDelayed draws
// a cell laid during play only once its laying has been seen.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "board/presentation/field/field_view.h"
#include "board/presentation/field/tilemap.h"

namespace app {
class IFiberManager;
}

namespace engine {
class TemplateProperties;
}

namespace board {

class CornerTileMapView : public engine::Behaviour, public IDelayedBoolMapView, public ILoadableTileView {
 public:
  static constexpr float DELAY = 0.4f;

  CornerTileMapView(ETilemapTileType tileType, std::string sortingLayer, std::int32_t sortingOrder)
      : _sortingLayer(std::move(sortingLayer)), _sortingOrder(sortingOrder), _tileType(tileType) {}

  // Seconds a cell laid with SetDelayed waits before it is drawn (a template's "drawDelay").
  float _drawDelay = DELAY;
  // Read by Initialize (a template's "sortingLayer" and "sortingOrder").
  std::string _sortingLayer;
  std::int32_t _sortingOrder;
  // Set draws at once instead of waiting for StartLoadTiles.
  bool _loadOnSet = false;
  // A floor layer keeps what it has drawn until Clear; Set(false) changes nothing, and a
  // tile answered after Clear is still set.
  bool _keepDrawnCells = false;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  void Set(Vector2Int index, bool value) override;
  // Draws the cell _drawDelay seconds later (at once without a runner, SetFiberManager);
  // a cell taken away goes at once.
  void SetDelayed(Vector2Int index, bool value) override;
  // Requests every recorded tile; an answer for a tile whose variant changed since is
  // dropped.
  void StartLoadTiles() override;
  void SetColor(engine::Color color) override;
  void Clear() override;
  void SetFiberManager(app::IFiberManager* fiberManager) { _fiberManager = fiberManager; }
  void SetFiberManager(app::IFiberManager& fiberManager) { _fiberManager = &fiberManager; }

  ITilemapLayerView* Layer() const { return _layer; }
  // The variant each tile should show, by tile position.
  const std::map<Vector2Int, std::int32_t>& TileMap() const { return _tileMap; }
  // The recorded variant of a grid corner; -1 for none.
  std::int32_t CornerVariant(Vector2Int corner) const;

 private:
  void Draw(Vector2Int cell);
  void TryUpdateTile(Vector2Int tile, std::int32_t variant, const TileAsset* asset);

  ETilemapTileType _tileType;
  ITilemapLayerView* _layer = nullptr;
  ITilemapTileProvider* _tileProvider = nullptr;
  app::IFiberManager* _fiberManager = nullptr;
  std::unordered_set<Vector2Int> _backSet;
  // Ordered, so tiles are requested in the same order on every run.
  std::map<Vector2Int, std::int32_t> _tileMap;
  // Tiles left without a variant since the last StartLoadTiles: erased then.
  std::set<Vector2Int> _gone;
};

// "drawDelay", "sortingLayer" and "sortingOrder" of a template's layer view.
void ReadCornerTileMapProperties(CornerTileMapView& view, const engine::TemplateProperties& properties);

}  // namespace board
