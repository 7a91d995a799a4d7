#pragma once
// Board-layer drawings made from plain templates (collector paths, conveyor belts, board
// generators) show and hide with the field: each object gets a field view over its own
// "Show" and "Hide" clips, when it has them, registered with the field's registry. The
// collector paths and the conveyor belts lie on a background of corner tiles.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/presentation/field/corner_tile_map_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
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

// The background of `templateName` with every cell of the path laid; none when the template
// lacks a background of that kind.
template <typename Background>
Background* DrawPathBackground(IBlockViewFactory& factory, const std::string& templateName, engine::GameObject& parent,
                               const ILevelViewTransform& viewTransform, ITileMapLayerFactory& layerFactory,
                               ITilemapTileProvider& tileProvider, const std::vector<Vector2Int>& cells) {
  auto* background = dynamic_cast<Background*>(
      CreatePathBackgroundView(factory, templateName, parent, viewTransform, layerFactory, tileProvider));
  if (background)
    for (const Vector2Int cell : cells) background->Set(cell, true);
  return background;
}

// The drawings of the paths a level puts (collectors' paths, conveyors' belts): one View
// per model, made under a root of its own as the model is put, destroyed with the model.
// View is made as View(model, levelView, factory, tiles, layers, root, animatedLayers,
// blueprints), the blueprints being the view's designer fields.
template <typename Model, typename View, typename Blueprints>
class PathViews {
 public:
  PathViews(ILevelDataModel<Model>& level, IBlockViewFactory& blockViewFactory, ITilemapTileProvider& tileProvider,
            ITileMapLayerFactory& tileMapLayerFactory, IAnimatedLayerController* animatedLayerController,
            std::string rootName, Blueprints blueprints)
      : _blueprints(std::move(blueprints)),
        _blockViewFactory(blockViewFactory),
        _tileProvider(tileProvider),
        _tileMapLayerFactory(tileMapLayerFactory),
        _animatedLayerController(animatedLayerController),
        _rootName(std::move(rootName)) {
    _subscriptions += level.OnPut.Subscribe([this](Model& model) { Create(model); });
    _subscriptions += level.OnDestroy.Subscribe([this](Model& model) { _views.erase(&model); });
  }

  View* Get(const Model& model) const {
    const auto it = _views.find(&model);
    return it == _views.end() ? nullptr : it->second.get();
  }
  void SetLevelView(ILevelViewTransform& root) { _levelViewTransform = &root; }
  void Clear() {
    _subscriptions.Clear();
    _views.clear();
  }

 private:
  void Create(Model& model) {
    // Paths come only after the level view has initialised; without it nothing is drawn.
    if (_levelViewTransform == nullptr) return;
    engine::GameObject& root = _levelViewTransform->ViewRoot().CreateChild(_rootName);
    _views[&model] = std::make_unique<View>(model, *_levelViewTransform, _blockViewFactory, _tileProvider,
                                            _tileMapLayerFactory, root, _animatedLayerController, _blueprints);
  }

  Blueprints _blueprints;

  IBlockViewFactory& _blockViewFactory;
  ITilemapTileProvider& _tileProvider;
  ITileMapLayerFactory& _tileMapLayerFactory;
  IAnimatedLayerController* _animatedLayerController;
  std::string _rootName;
  ILevelViewTransform* _levelViewTransform = nullptr;
  std::unordered_map<const Model*, std::unique_ptr<View>> _views;
  engine::SubscriptionBag _subscriptions;
};

// Nothing without a registry (a scene without the field animation, the editor).
template <typename View = AbstractAnimatedView>
void ShowWithField(engine::GameObject& object, IAnimatedLayerController* animatedLayerController) {
  if (animatedLayerController == nullptr) return;
  auto& view = object.AddComponent<View>();
  view.viewAnimation = object.GetComponentInChildren<engine::ClipPlayer>();
  if (view.viewAnimation != nullptr) {
    if (view.viewAnimation->HasClip("Show")) view.showAnimName = "Show";
    if (view.viewAnimation->HasClip("Hide")) view.hideAnimName = "Hide";
  }
  animatedLayerController->SubscribeView(view);
}

}  // namespace board
