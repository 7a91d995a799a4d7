#pragma once
// Drawing a floor layer: one tile layer with its tile anchor at zero, so a tile sits on
// every grid corner and the four cells around the corner choose one of 15 tiles (the
// corner-tile rule of the field). A cell laid during play shows its tiles a moment after
// its spawn effect. Carpet is drawn here; honey by twins of these classes.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include "app/fibers.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
class TemplateProperties;
}  // namespace engine

namespace board {

class IBlockViewFactory;
class IVisualEffectsFactory;

// The tile drawing both floor layers share; they differ in their tile set and in whether
// Set loads the tiles at once.
class CornerTileLayerView : public engine::Behaviour, public IDelayedBoolMapView, public ILoadableTileView {
 public:
  CornerTileLayerView(ETilemapTileType tileType, bool loadOnSet) : _tileType(tileType), _loadOnSet(loadOnSet) {}

  // Seconds between SetDelayed and the drawing (the template's "drawDelay").
  float _drawDelay = 0.4f;
  // Over the field and its frame tiles, under the blocks.
  std::string _sortingLayer = "Frame";
  std::int32_t _sortingOrder = 3;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  void SetFiberManager(app::IFiberManager& manager) { _fibers = &manager; }
  void Clear() override;
  // A drawn cell is never erased but by Clear.
  void Set(Vector2Int index, bool value) override;
  void SetDelayed(Vector2Int index, bool value) override;
  void SetColor(engine::Color color) override;
  // Requests every tile of the map again; answers for tiles whose variant changed since
  // are dropped.
  void StartLoadTiles() override;

  ITilemapLayerView* Layer() const { return _layer; }
  // The variant each tile should show, by tile position.
  const std::map<Vector2Int, std::int32_t>& TileMap() const { return _tileMap; }

 private:
  void Draw(Vector2Int cell);
  void TryUpdateTile(Vector2Int tile, std::int32_t variant, const TileAsset* asset);
  static engine::Routine DelayedDraw(engine::WeakRef<CornerTileLayerView> self, Vector2Int cell, float delay);

  ETilemapTileType _tileType;
  bool _loadOnSet;
  ITilemapLayerView* _layer = nullptr;
  app::IFiberManager* _fibers = nullptr;
  ITilemapTileProvider* _tileProvider = nullptr;
  std::unordered_set<Vector2Int> _backSet;
  // Ordered, so tiles are requested in the same order on every run.
  std::map<Vector2Int, std::int32_t> _tileMap;
};

class CarpetView : public CornerTileLayerView {
 public:
  CarpetView() : CornerTileLayerView(ETilemapTileType::Carpet, true) {}
};

// The template properties both layer views read.
void ReadCornerTileLayerProperties(CornerTileLayerView& view, const engine::TemplateProperties& properties);

// What the two layers' view controllers share: the view made once from its template and
// placed on the board's tile origin at every level's end of loading.
class CornerTileViewController : public ILevelViewInitialize, public engine::IDisposable {
 public:
  void InitView(ILevelViewTransform& root) override;
  // Clears what the previous level showed; the new level's cells are being drawn already.
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  void Dispose() override { _subscription.Reset(); }
  CornerTileLayerView* View() const { return _view; }

 protected:
  CornerTileViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                           ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                           std::string viewTemplate, bool loadOnStartDraw);
  void Add(Vector2Int position) {
    if (_view) _view->SetDelayed(position, true);
  }
  engine::Subscription _subscription;

 private:
  app::IFiberManager& _fibers;
  IBlockViewFactory& _blockViewFactory;
  ITileMapLayerFactory& _tileMapLayerFactory;
  ITilemapTileProvider& _tileProvider;
  std::string _template;
  bool _loadOnStartDraw;
  CornerTileLayerView* _view = nullptr;
};

// Makes the carpet's view for the scene and draws every cell the layer gains.
class CarpetViewController : public CornerTileViewController {
 public:
  static constexpr const char* Template = "board/layers/carpet_view";

  CarpetViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                       ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                       ICarpetLevelDataModel& level);

 private:
  void AddCarpet(ICarpetModel& model, Vector2Int position);
};

// The spawn effect of a newly laid cell, shown at once (honey uses the same effect).
class CarpetSpreaderView : public ICarpetSpreaderViewController {
 public:
  CarpetSpreaderView(ILevelViewTransform& levelView, IVisualEffectsFactory& blockVisual)
      : _levelView(levelView), _blockVisual(blockVisual) {}
  void Draw(Vector2Int position) override;

 private:
  ILevelViewTransform& _levelView;
  IVisualEffectsFactory& _blockVisual;
};

// "CarpetView" ("drawDelay": seconds, "sortingLayer", "sortingOrder"; its tiles come from
// the tile set "Carpet").
void RegisterCarpetComponents(engine::TemplateLibrary& templates);

}  // namespace board
