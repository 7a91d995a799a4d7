#pragma once
// Drawing a floor layer on corner tiles: a cell laid during play shows its tiles a moment
// after its spawn effect. Carpet is drawn here; other floor layers by twins of these classes.

#include <string>

#include "app/fibers.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/corner_tile_map_view.h"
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

// Over the field and its frame tiles, under the blocks; a drawn cell stays until Clear.
class CarpetView : public CornerTileMapView {
 public:
  CarpetView() : CornerTileMapView(ETilemapTileType::Carpet, "Frame", 3) {
    _loadOnSet = true;
    _keepDrawnCells = true;
  }
};

// What the two layers' view controllers share: the view made once from its template and
// placed on the board's tile origin at every level's end of loading.
class CornerTileViewController : public ILevelViewInitialize, public engine::IDisposable {
 public:
  void InitView(ILevelViewTransform& root) override;
  // Clears what the previous level showed; the new level's cells are being drawn already.
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  void Dispose() override { _subscription.Reset(); }
  CornerTileMapView* View() const { return _view; }

 protected:
  CornerTileViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                           ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                           std::string viewTemplate, bool loadOnStartDraw);
  // Draws every cell the layer gains.
  template <typename Model>
  void Follow(engine::Event<Model&, Vector2Int>& changes) {
    _subscription = changes.Subscribe([this](Model& model, Vector2Int) {
      if (_view) _view->SetDelayed(model.Position(), true);
    });
  }

 private:
  app::IFiberManager& _fibers;
  IBlockViewFactory& _blockViewFactory;
  ITileMapLayerFactory& _tileMapLayerFactory;
  ITilemapTileProvider& _tileProvider;
  std::string _template;
  bool _loadOnStartDraw;
  CornerTileMapView* _view = nullptr;
  engine::Subscription _subscription;
};

// The carpet's view template (CoreCarpetInstaller's designer field _carpetView), bound in
// the scene as an instance; its controller makes the scene's copy.
struct CarpetViewTemplate {
  std::string Name;
};

// Makes the carpet's view for the scene and draws every cell the layer gains.
class CarpetViewController : public CornerTileViewController {
 public:
  CarpetViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                       ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                       ICarpetLevelDataModel& level, const CarpetViewTemplate& view);
};

// The spawn effect of a newly laid cell, shown at once (other floor layers show it too).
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
