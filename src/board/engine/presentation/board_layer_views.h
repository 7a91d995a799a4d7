#pragma once
// Board-layer drawings made from plain templates (collector paths, conveyor belts, board
// generators) show and hide with the field: each object gets a field view over its own
// "Show" and "Hide" clips, when it has them, registered with the field's registry. The
// collector paths and the conveyor belts lie on a background of corner tiles.
#include <optional>
#include <string>

#include "board/presentation/field/corner_tile_map_view.h"
#include "board/presentation/field/field_animation.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateProperties;
}

namespace board {

class IBlockViewFactory;
class ILevelViewTransform;

// The background of a path of cells: every cell given joins the path, which never
// shrinks, and its tiles are asked for as it is set (a template's "sortingLayer",
// "sortingOrder" and "color", the tint of white tiles).
class PathBackgroundView : public CornerTileMapView {
 public:
  explicit PathBackgroundView(ETilemapTileType tileType) : CornerTileMapView(tileType, "Frame", 10) {
    _loadOnSet = true;
    _keepDrawnCells = true;
  }
  std::optional<engine::Color> _color;

  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  void Set(Vector2Int index, bool) override { CornerTileMapView::Set(index, true); }
};

void ReadPathBackgroundProperties(PathBackgroundView& view, const engine::TemplateProperties& properties);

// The background of `templateName` under `parent`, initialised and placed at the level's
// tile origin; none (logged) when the template lacks one.
PathBackgroundView* CreatePathBackgroundView(IBlockViewFactory& factory, const std::string& templateName,
                                             engine::GameObject& parent, const ILevelViewTransform& viewTransform,
                                             ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider);

// Nothing without a registry (a scene without the field animation, the editor).
inline void ShowWithField(engine::GameObject& object, IAnimatedLayerController* animatedLayerController) {
  if (animatedLayerController == nullptr) return;
  auto& view = object.AddComponent<AbstractAnimatedView>();
  view.viewAnimation = object.GetComponentInChildren<engine::ClipPlayer>();
  if (view.viewAnimation != nullptr) {
    if (view.viewAnimation->HasClip("Show")) view.showAnimName = "Show";
    if (view.viewAnimation->HasClip("Hide")) view.hideAnimName = "Hide";
  }
  animatedLayerController->SubscribeView(view);
}

}  // namespace board
