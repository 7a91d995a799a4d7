#pragma once
// Drawers that show the level's cell maps with the board's own map views: the playing
// field, the frame, and the spreading layers (carpet, jam, honey, jelly), each a copy of
// the board's view template made with the board's view factory, cleared and set from one
// list of the level on every Redraw. The views are made when the drawer joins the drawing
// (Initialize), so a drawer left out of the drawing order makes nothing.

#include <string>
#include <unordered_set>

#include "board/presentation/field/corner_tile_map_view.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "editor/drawing/level_drawing.h"

namespace board {
struct CarpetViewTemplate;
struct HoneyViewTemplate;
}  // namespace board

namespace board {
class JellyView;
}

namespace editor {

class MapViewDrawer : public ILevelDrawer {
 public:
  void Initialize(ILevelDrawingRoot& root) override;
  void Redraw(const board::LevelData& level) override;
  // The spreading layers and the jelly show by tint; the field and the frame always.
  void SetVisible(bool isVisible) override;

 protected:
  struct Factories {
    board::IBlockViewFactory& backgroundViewFactory;
    board::ITilemapTileProvider& backgroundTileProvider;
    board::ITileMapLayerFactory& tileMapLayerFactory;
  };
  MapViewDrawer(Factories factories, std::string viewTemplate, bool hideable, engine::Vec3 layerOffset = {});
  // Makes the view under `parent` and initialises it; none when the template fails.
  virtual board::ITilemapView* MakeView(engine::GameObject& parent) = 0;
  virtual void SetColor(engine::Color color) = 0;
  virtual void Paint(const board::LevelData& level) = 0;
  // The board's view of the template; `prepare` runs before its Initialize.
  template <typename V, typename Prepare = void (*)(V&)>
  V* MakeViewOf(
      engine::GameObject& parent, Prepare prepare = [](V&) {}) {
    V* view = board::CreateLayerView<V>(_factories.backgroundViewFactory, _template, parent);
    if (!view) return nullptr;
    prepare(*view);
    view->Initialize(_factories.tileMapLayerFactory, _factories.backgroundTileProvider);
    return view;
  }

  Factories _factories;
  ILevelDrawingRoot* _root = nullptr;

 private:
  std::string _template;
  bool _hideable;
  bool _visible = false;
  engine::Vec3 _layerOffset;
  board::ITilemapView* _view = nullptr;
};

class FrameDrawer : public MapViewDrawer {
 public:
  FrameDrawer(board::IBlockViewFactory& backgroundViewFactory, board::ITilemapTileProvider& frameTileProvider,
              board::ITileMapLayerFactory& tileMapLayerFactory);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Frame; }
  board::FrameView* View() const { return _frame; }

 protected:
  board::ITilemapView* MakeView(engine::GameObject& parent) override;
  void SetColor(engine::Color) override {}
  void Paint(const board::LevelData& level) override;

 private:
  board::FrameView* _frame = nullptr;
};

// The frame cells as listed, also those outside the rectangle; its mask on coffee levels.
class FieldDrawer : public MapViewDrawer {
 public:
  FieldDrawer(board::IBlockViewFactory& layerFactory, board::ITilemapTileProvider& tileProvider,
              board::ITileMapLayerFactory& tileMapLayerFactory);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Field; }
  board::FieldView* View() const { return _field; }

 protected:
  board::ITilemapView* MakeView(engine::GameObject& parent) override;
  void SetColor(engine::Color) override {}
  void Paint(const board::LevelData& level) override;

 private:
  board::FieldView* _field = nullptr;
  std::unordered_set<board::Vector2Int> _backSet;
};

// A spreading layer of corner tiles over the cells one list holds.
class CornerLayerDrawer : public MapViewDrawer {
 public:
  ELevelDrawerType DrawerType() const override { return _type; }
  board::CornerTileMapView* View() const { return _layer; }

 protected:
  using Cells = const std::vector<board::Vector2Int>& (*)(const board::LevelData&);
  CornerLayerDrawer(Factories factories, std::string viewTemplate, ELevelDrawerType type, Cells cells);
  board::ITilemapView* MakeView(engine::GameObject& parent) override;
  void SetColor(engine::Color color) override { _layer->SetColor(color); }
  void Paint(const board::LevelData& level) override;

 private:
  ELevelDrawerType _type;
  Cells _cells;
  board::CornerTileMapView* _layer = nullptr;
  std::unordered_set<board::Vector2Int> _listed;
};

class CarpetDrawer : public CornerLayerDrawer {
 public:
  CarpetDrawer(board::IBlockViewFactory& backgroundViewFactory, board::ITilemapTileProvider& backgroundTileProvider,
               board::ITileMapLayerFactory& tileMapLayerFactory, const board::CarpetViewTemplate& view);
};
class JamDrawer : public CornerLayerDrawer {
 public:
  JamDrawer(board::IBlockViewFactory& backgroundViewFactory, board::ITilemapTileProvider& backgroundTileProvider,
            board::ITileMapLayerFactory& tileMapLayerFactory);
};
class TurtleDoughDrawer : public CornerLayerDrawer {
 public:
  TurtleDoughDrawer(board::IBlockViewFactory& backgroundViewFactory,
                    board::ITilemapTileProvider& backgroundTileProvider,
                    board::ITileMapLayerFactory& tileMapLayerFactory, const board::HoneyViewTemplate& view);
};

class JellyDrawer : public MapViewDrawer {
 public:
  JellyDrawer(board::IBlockViewFactory& backgroundViewFactory, board::ITilemapTileProvider& backgroundTileProvider,
              board::ITileMapLayerFactory& tileMapLayerFactory);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Jelly; }
  board::JellyView* View() const { return _jelly; }

 protected:
  board::ITilemapView* MakeView(engine::GameObject& parent) override;
  void SetColor(engine::Color color) override;
  void Paint(const board::LevelData& level) override;

 private:
  board::JellyView* _jelly = nullptr;
};

}  // namespace editor
