/*
 * Creates the tiled background of a path from a template, sets it up and places it at the level's
 * tile origin. The optional colour read from the template's properties waits in the view until
 * Initialize applies it.
 */
#include "board/loop/presentation/board_layer_views.h"

#include "board/ports/level_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

void PathBackgroundView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  CornerTileMapView::Initialize(layerFactory, tileProvider);
  // Applied after the base class has been set up; without a colour in the template, the base's own
  // tint stays.
  if (_color) SetColor(*_color);
}

void ReadPathBackgroundProperties(PathBackgroundView& view, const engine::TemplateProperties& properties) {
  ReadCornerTileMapProperties(view, properties);
  view._color = properties.GetOptionalColor("color");
}

PathBackgroundView* CreatePathBackgroundView(IBlockViewFactory& factory, const std::string& templateName,
                                             engine::GameObject& parent, const ILevelViewTransform& viewTransform,
                                             ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  engine::GameObject* object = factory.CreateCustomView(templateName, parent);
  if (!object) return nullptr;
  auto* view = object->GetComponent<PathBackgroundView>();
  if (!view) {
    engine::Log::Error("template '" + templateName + "' lacks the background view of its path");
    return nullptr;
  }
  // Comes before the view is returned, because DrawPathBackground starts setting cells on it
  // straight away.
  view->Initialize(layerFactory, tileProvider);
  const engine::Vec3 origin = viewTransform.PositionForTilemap();
  object->SetWorldPosition({origin.x, origin.y});
  // Depth is relative to the parent, unlike x and y, and is written last so that the world
  // placement cannot replace it.
  object->GetTransform().localPosition.z = origin.z;
  return view;
}

}  // namespace board
