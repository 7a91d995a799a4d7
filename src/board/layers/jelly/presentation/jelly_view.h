#pragma once
// Drawing the jelly: an outline layer of corner tiles over every cell with jelly (its tile
// anchor at zero, so tile (x, y) sits on the lower-left corner of cell (x, y)) and a
// second layer with one tile on every cell that still has two points. The view controller
// redraws on every jelly change and plays the splash of a lost point.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "board/ports/level_view.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"

namespace board {

class IBlockViewFactory;
class IJellyLevelDataModel;
class IJellyModel;
class IVisualEffectsFactory;

class JellyView : public engine::Behaviour, public IIntMapView {
 public:
  static constexpr const char* LAYER_NAME = "Frame";
  static constexpr std::int32_t OUTLINE_ORDER = 20;
  static constexpr std::int32_t SECOND_POINT_ORDER = 21;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  // The cell's health as last set; the cell and its four corners are redrawn.
  void Set(Vector2Int index, std::int32_t value) override;
  void SetColor(engine::Color color) override;
  void Clear() override;

  ITilemapLayerView* OutlineLayer() const { return _layer; }
  ITilemapLayerView* SecondPointLayer() const { return _layer2HP; }
  // The outline variant of a grid corner; -1 for none.
  std::int32_t CornerVariant(Vector2Int corner) const;

 private:
  static bool Less(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
  ITilemapLayerView* MakeLayer(ITileMapLayerFactory& layerFactory, std::int32_t order);
  void InitJellyVariants();
  void DrawCell(Vector2Int cell, std::int32_t health);
  void Draw1HP(Vector2Int cell);
  void UpdateTiles(std::int32_t variant, const TileAsset* tile);

  ITilemapLayerView* _layer = nullptr;
  ITilemapLayerView* _layer2HP = nullptr;
  ITilemapTileProvider* _tileProvider = nullptr;
  std::unordered_set<Vector2Int> _backSet;
  std::unordered_set<Vector2Int> _backSet2;
  std::optional<TileAsset> _tile2HP;
  // Ordered, so tiles are requested in the same order on every run.
  std::map<Vector2Int, std::int32_t, bool (*)(Vector2Int, Vector2Int)> _tilesMap{&JellyView::Less};
  std::map<Vector2Int, std::int32_t, bool (*)(Vector2Int, Vector2Int)> _jellyTilesMap{&JellyView::Less};
};

class IJellyViewController {
 public:
  virtual ~IJellyViewController() = default;
};

class JellyViewController : public IJellyViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  JellyViewController(IBlockViewFactory& backgroundViewFactory, ITileMapLayerFactory& tileMapLayerFactory,
                      ITilemapTileProvider& tileProvider, IJellyLevelDataModel& level, IVisualEffectsFactory& effects,
                      std::string jellyView);
  void InitView(ILevelViewTransform& levelViewTransform) override;
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  void Dispose() override { _subscriptions.Clear(); }

  JellyView* View() const { return _jellyView; }

 private:
  void UpdateJelly(IJellyModel& jelly, bool damage);

  IBlockViewFactory& _backgroundViewFactory;
  ITileMapLayerFactory& _tileMapLayerFactory;
  ITilemapTileProvider& _tileProvider;
  IJellyLevelDataModel& _level;
  IVisualEffectsFactory& _effects;
  std::string _template;
  ILevelViewTransform* _levelViewTransform = nullptr;
  JellyView* _jellyView = nullptr;
  engine::SubscriptionBag _subscriptions;
};

// "JellyView".
void RegisterJellyComponents(engine::TemplateLibrary& templates);

}  // namespace board
