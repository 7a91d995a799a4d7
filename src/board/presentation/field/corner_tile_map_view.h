#pragma once
// A layer of cells drawn as corner tiles of one kind (jam, and any other area that covers
// cells): one animated tile layer under the view with its tile anchor at zero, so a tile
// set at (x, y) sits on the lower-left corner of cell (x, y). Set records a cell and its
// four corners; StartLoadTiles draws what was recorded. SetDelayed draws a cell laid
// during play only once its laying has been seen.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include "board/presentation/field/field_view.h"
#include "board/presentation/field/tilemap.h"

namespace app {
class IFiberManager;
}

namespace board {

class CornerTileMapView : public engine::Behaviour, public IDelayedBoolMapView, public ILoadableTileView {
 public:
  // Seconds a cell laid with SetDelayed waits before it is drawn.
  static constexpr float DELAY = 0.4f;

  CornerTileMapView(ETilemapTileType tileType, std::string sortingLayer, std::int32_t sortingOrder)
      : _tileType(tileType), _sortingLayer(std::move(sortingLayer)), _sortingOrder(sortingOrder) {}

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  // Records the cell and its corners; draws nothing.
  void Set(Vector2Int index, bool value) override;
  // Draws the cell DELAY seconds later (at once without a runner, SetFiberManager); a
  // cell taken away goes at once.
  void SetDelayed(Vector2Int index, bool value) override;
  void StartLoadTiles() override;
  void SetColor(engine::Color color) override;
  void Clear() override;
  void SetFiberManager(app::IFiberManager* fiberManager) { _fiberManager = fiberManager; }

  ITilemapLayerView* Layer() const { return _layer; }
  // The recorded variant of a grid corner; -1 for none.
  std::int32_t CornerVariant(Vector2Int corner) const;

 private:
  static bool Less(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
  void Draw(Vector2Int cell);
  void UpdateTiles(std::int32_t variant, const TileAsset* tile);

  ETilemapTileType _tileType;
  std::string _sortingLayer;
  std::int32_t _sortingOrder;
  ITilemapLayerView* _layer = nullptr;
  ITilemapTileProvider* _tileProvider = nullptr;
  app::IFiberManager* _fiberManager = nullptr;
  std::unordered_set<Vector2Int> _backSet;
  // Ordered, so tiles are requested in the same order on every run.
  std::map<Vector2Int, FieldViewData, bool (*)(Vector2Int, Vector2Int)> _map{&CornerTileMapView::Less};
};

}  // namespace board
