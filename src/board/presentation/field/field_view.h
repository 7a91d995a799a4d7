/*
 * Declares the two ground views and their controllers. A controller copies its view from a
 * template with CreateLayerView, keeps it as a plain interface pointer, and for each level clears
 * it, places it and sets its cells. The field view then needs StartLoadTiles to ask for its tiles,
 * while the frame view paints as cells are set. Both views remember their cells, because tiles can
 * arrive after the drawing call has returned.
 */
#pragma once
// The ground of the board under its blocks: the field (the playable area and its outline
// in corner tiles, with a mask layer in levels with a water line) and the frame (a tile
// on every playable cell), each with the controller that draws it for every level.

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "board/ports/level_view.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/log.h"

namespace board {

// A board-layer view copied from its template under `parent`; none (logged) when the
// template is missing or lacks the view its controller draws with.
template <typename V>
V* CreateLayerView(IBlockViewFactory& factory, const std::string& templateName, engine::GameObject& parent) {
  // The caller must test the result for null. The view is a component of the created object and
  // shares its lifetime; nothing is handed over.
  engine::GameObject* obj = factory.CreateCustomView(templateName, parent);
  if (!obj) return nullptr;
  V* view = obj->GetComponent<V>();
  if (!view) engine::Log::Error("template '" + templateName + "' lacks the view its controller draws with");
  return view;
}

// One corner point of the field. Variant runs from 0 to 14, and -1 means no cell touches the
// point, so it shows nothing. Position repeats the map key.
struct FieldViewData {
  std::int32_t Variant = -1;
  Vector2Int Position;
};

class IFieldView : public IBoolMapView {
 public:
  virtual void SetMaskEnabled(bool active) = 0;
  // Separate from Set so that tiles are requested once, after the whole level is in, and not for
  // each cell.
  virtual void StartLoadTiles() = 0;
};

class FieldView : public engine::Behaviour, public IFieldView {
 public:
  static constexpr const char* LAYER_NAME = "Frame";
  static constexpr const char* MASKLAYER_NAME = "Default";
  // The field is drawn above its masks: 1 against 0.
  static constexpr std::int32_t FIELD_LAYER_ORDER = 1;
  static constexpr std::int32_t MASK_LAYER_ORDER = 0;

  // Passed to SetMaterialLayer for both mask layers. TilemapLayerView does not apply it as a
  // material: the default turns the layer off, any other name turns it on.
  std::string maskedMaterial = kMaskMaterial;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  void Clear() override;
  void Set(Vector2Int index, bool value) override;
  void SetColor(engine::Color color) override;
  void SetMaskEnabled(bool active) override;
  void StartLoadTiles() override;

  const std::map<Vector2Int, FieldViewData, bool (*)(Vector2Int, Vector2Int)>& FieldMap() const { return _fieldMap; }
  ITilemapLayerView* FieldLayer() const { return _fieldLayer; }
  ITilemapLayerView* FieldMaskLayer() const { return _fieldMaskLayer; }
  ITilemapLayerView* MaskLayer() const { return _maskLayer; }

 private:
  ITilemapLayerView* CreateLayer(const std::string& layerName, std::int32_t order, bool animated);
  void UpdateTiles(ETilemapTileType kind, std::int32_t variant, const TileAsset* tile);
  // Row by row: y decides first, then x, so (5,1) comes before (0,2).
  static bool Less(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

  // The layer pointers do not own. They are null before Initialize, and stay null when the factory
  // fails, so each use tests them.
  ITilemapLayerView* _fieldLayer = nullptr;
  ITilemapLayerView* _fieldMaskLayer = nullptr;
  ITilemapLayerView* _maskLayer = nullptr;
  ITilemapTileProvider* _tileProvider = nullptr;
  ITileMapLayerFactory* _layerFactory = nullptr;
  // Holds cells, while _fieldMap holds the corner points around them. A filled block of 3 by 2
  // cells has 6 entries here and 4 by 3, that is 12, points there.
  std::unordered_set<Vector2Int> _backSet;
  // Ordered, so tiles are requested in the same order on every run.
  std::map<Vector2Int, FieldViewData, bool (*)(Vector2Int, Vector2Int)> _fieldMap{&FieldView::Less};
};

class FrameView : public engine::Behaviour, public IBoolMapView {
 public:
  static constexpr const char* FRAME_LAYER_NAME = "Frame";
  // Shade taken off for each even coordinate of a cell, while line colouring is enabled.
  static constexpr float CHANGE_COLOR = 0.1f;

  bool EnableLine() const { return _enableLine; }
  void SetEnableLine(bool enable) { _enableLine = enable; }

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  void Clear() override;
  void Set(Vector2Int index, bool value) override;
  void SetColor(engine::Color color) override;

  ITilemapLayerView* FrameLayer() const { return _frameLayer; }
  // Counts cells set to false as well as true ones.
  std::size_t StoredCells() const { return _tilesMap.size(); }

 private:
  void InitFrameColors();
  void PaintCell(Vector2Int cell, bool on);
  static bool Less(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

  ITilemapLayerView* _frameLayer = nullptr;
  // Empty until the tile has loaded, or when loading gave none; cells are then painted empty.
  std::optional<TileAsset> _frameTile;
  bool _enableLine = false;
  // Remembers each cell's state so that it can be repainted when the frame tile arrives.
  std::map<Vector2Int, bool, bool (*)(Vector2Int, Vector2Int)> _tilesMap{&FrameView::Less};
};

class IFieldViewController {
 public:
  virtual ~IFieldViewController() = default;
};
class IFrameViewController {
 public:
  virtual ~IFrameViewController() = default;
};

class FieldViewController : public IFieldViewController, public ILevelViewInitialize {
 public:
  FieldViewController(IBlockViewFactory& layerFactory, ITilemapTileProvider& tileProvider,
                      ITileMapLayerFactory& tileMapLayerFactory, std::string fieldViewTemplate)
      : _layerFactory(layerFactory),
        _tileProvider(tileProvider),
        _tileMapLayerFactory(tileMapLayerFactory),
        _template(std::move(fieldViewTemplate)) {}
  void InitView(ILevelViewTransform& root) override;
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  // Null until InitView has succeeded.
  IFieldView* Field() const { return _field; }

 private:
  // The factories and the provider are held by reference and must outlive the controller; the
  // views keep pointers to some of them too.
  IBlockViewFactory& _layerFactory;
  ITilemapTileProvider& _tileProvider;
  ITileMapLayerFactory& _tileMapLayerFactory;
  std::string _template;
  // Half a cell down each axis, because field tiles sit on cell corners. The frame has no such
  // shift.
  engine::Vec3 _layerOffset{-0.5f, -0.5f, 0.0f};
  IFieldView* _field = nullptr;
};

class FrameViewController : public IFrameViewController, public ILevelViewInitialize {
 public:
  FrameViewController(IBlockViewFactory& backgroundViewFactory, ITilemapTileProvider& tileProvider,
                      ITileMapLayerFactory& tileMapLayerFactory, std::string frameViewTemplate)
      : _backgroundViewFactory(backgroundViewFactory),
        _tileProvider(tileProvider),
        _tileMapLayerFactory(tileMapLayerFactory),
        _template(std::move(frameViewTemplate)) {}
  void InitView(ILevelViewTransform& root) override;
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  IBoolMapView* Frame() const { return _frameView; }

 private:
  IBlockViewFactory& _backgroundViewFactory;
  ITilemapTileProvider& _tileProvider;
  ITileMapLayerFactory& _tileMapLayerFactory;
  std::string _template;
  IBoolMapView* _frameView = nullptr;
};

// "FieldView" and "FrameView".
void RegisterFieldComponents(engine::TemplateLibrary& templates);

}  // namespace board
