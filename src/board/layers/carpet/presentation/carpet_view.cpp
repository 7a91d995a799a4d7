/*
 * Creates the carpet's view from a template, places it for each level and shows the spawn effect
 * of new cells. The template name comes from the installer's settings, and the component
 * registered at the end of the file is what lets a template carry the view that InitView looks
 * for. InitView must run before StartDraw can have any effect.
 */
#include "board/layers/carpet/presentation/carpet_view.h"

#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- controllers ----

CornerTileViewController::CornerTileViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                                                   ITileMapLayerFactory& tileMapLayerFactory,
                                                   ITilemapTileProvider& tileProvider, std::string viewTemplate,
                                                   bool loadOnStartDraw)
    : _fibers(fibers),
      _blockViewFactory(blockViewFactory),
      _tileMapLayerFactory(tileMapLayerFactory),
      _tileProvider(tileProvider),
      _template(std::move(viewTemplate)),
      _loadOnStartDraw(loadOnStartDraw) {}

// The view is looked up on the created object and _view remains null if the object or the
// component is missing; StartDraw checks for that and returns.
void CornerTileViewController::InitView(ILevelViewTransform& root) {
  engine::GameObject* object = _blockViewFactory.CreateCustomView(_template, root.ViewRoot());
  if (!object) return;
  _view = object->GetComponent<CornerTileMapView>();
  if (!_view) {
    engine::Log::Error("template '" + _template + "' lacks the layer view its controller draws with");
    return;
  }
  // The runner and the tile sources are handed over here, once for the view; StartDraw does not
  // repeat it for later levels.
  _view->SetFiberManager(_fibers);
  _view->Initialize(_tileMapLayerFactory, _tileProvider);
}

void CornerTileViewController::StartDraw(const ILevelModel&, engine::Vec3 positionForTilemap) {
  if (!_view) return;
  // Old content goes before the view moves, so the previous level's tiles are not carried to the
  // new origin.
  _view->Clear();
  _view->Transform().SetWorldPosition({positionForTilemap.x, positionForTilemap.y});
  // Set after the world position and as a local value, so the depth is relative to the view's
  // parent.
  _view->Transform().GetTransform().localPosition.z = positionForTilemap.z;
  if (_loadOnStartDraw) _view->StartLoadTiles();
}

// Only view.Name is used from the template settings. The false leaves StartDraw without a tile
// request of its own.
CarpetViewController::CarpetViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                                           ITileMapLayerFactory& tileMapLayerFactory,
                                           ITilemapTileProvider& tileProvider, ICarpetLevelDataModel& level,
                                           const CarpetViewTemplate& view)
    : CornerTileViewController(fibers, blockViewFactory, tileMapLayerFactory, tileProvider, view.Name, false) {
  Follow(level.OnCarpetChange);
}

// The cell is converted to a position by the level view, so the effect lands where the board is
// placed; with no effect from the pool nothing is shown.
void CarpetSpreaderView::Draw(Vector2Int position) {
  if (PoolableVisualEffect* effect = _blockVisual.CreateFromPool(EVisualEffectType::CARPET_SPAWN, true))
    effect->SetPosition(_levelView.TransformPosition(position));
}

// The string is the component name templates use, so renaming it here breaks the templates that
// carry it. Properties are read as the component is added, before InitView initializes the view.
void RegisterCarpetComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("CarpetView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<CarpetView>();
                                ReadCornerTileMapProperties(view, p);
                                return view;
                              });
}

}  // namespace board
