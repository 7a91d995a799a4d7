/*
 * Builds and drives the drawing of a collector path from templates placed under the path's root
 * object. HoleView draws the tiles, then the spots, the finish marker and the collector, and later
 * hides spots by cell index as steps are made. The views hold weak references to their scene
 * objects, so each call first checks that its object still exists.
 */
#include "board/objects/collector/presentation/collector_views.h"

#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"

namespace board {

engine::Vec3 CollectorView::Position() const {
  // A vanished object reads as the origin; otherwise depth is dropped and z is 0.
  if (!_object) return {};
  const auto p = _object->WorldPosition();
  return {p.x, p.y, 0.0f};
}

void CollectorView::SetPosition(engine::Vec3 position) {
  if (_object) _object->SetWorldPosition({position.x, position.y});
}

void CollectorView::SetTrigger(const std::string& trigger) {
  if (!_object) return;
  if (auto* clips = _object->GetComponentInChildren<engine::ClipPlayer>(); clips != nullptr && clips->HasClip(trigger))
    clips->Play(trigger);
}

// The flag makes IsDestroyed true at once, whatever the state of the weak reference.
void CollectorView::Destroy() {
  _isDestroyed = true;
  if (_object) _object->Destroy();
}

HoleView::HoleView(IHoleModel& holeModel, ILevelViewTransform& levelViewTransform, IBlockViewFactory& factory,
                   ITilemapTileProvider& tileProvider, ITileMapLayerFactory& layerFactory, engine::GameObject& root,
                   IAnimatedLayerController* animatedLayerController, const HoleViewBlueprints& blueprints)
    : _root(root.Weak()) {
  const auto& cells = holeModel.Segments();
  _background = DrawPathBackground<HoleBackgroundView>(factory, CollectorTemplates::Background, root,
                                                       levelViewTransform, layerFactory, tileProvider, cells);
  // A one-cell path gets no collector view, so CollectorView() returns null and callers must check
  // for it.
  if (cells.size() > 1) {
    DrawSpots(cells, levelViewTransform, factory, animatedLayerController, blueprints._spotBlueprint);
    // A template that yields no object leaves its part out; the rest of the path is still drawn.
    if (engine::GameObject* finish = factory.CreateCustomView(blueprints._finishBlueprint, root)) {
      const auto p = levelViewTransform.TransformPosition(cells.back());
      finish->SetWorldPosition({p.x, p.y});
      ShowWithField(*finish, animatedLayerController);
      _finish = std::make_unique<FinishView>(*finish);
    }
    if (engine::GameObject* collector = factory.CreateCustomView(blueprints._collectorBlueprint, root)) {
      _collectorView = std::make_unique<board::CollectorView>(*collector);
      _collectorView->SetPosition(levelViewTransform.TransformPosition(cells.front()));
      ShowWithField(*collector, animatedLayerController);
    }
  }
}

void HoleView::DrawSpots(const std::vector<Vector2Int>& segments, ILevelViewTransform& levelViewTransform,
                         IBlockViewFactory& factory, IAnimatedLayerController* animatedLayerController,
                         const std::string& spotBlueprint) {
  if (!_root) return;
  // The inner cells: the collector stands on the first, the finish marks the last.
  for (std::size_t i = 1; i + 1 < segments.size(); ++i) {
    engine::GameObject* spot = factory.CreateCustomView(spotBlueprint, *_root);
    // All spots share one template, so the first failure ends the drawing.
    if (!spot) return;
    const auto p = levelViewTransform.TransformPosition(segments[i]);
    spot->SetWorldPosition({p.x, p.y});
    ShowWithField(*spot, animatedLayerController);
    // The id is the cell's index in the path, the same number HideSpot receives: 5 cells give
    // spots 1, 2 and 3, and 2 cells give none.
    const auto id = static_cast<std::int32_t>(i);
    auto view = std::make_unique<SpotView>(*spot);
    view->Initialize(id);
    _spots.insert_or_assign(id, std::move(view));
  }
}

// The first and last cells have no entry, so a step onto the finish hides nothing.
void HoleView::HideSpot(std::int32_t index) {
  if (auto it = _spots.find(index); it != _spots.end()) it->second->HideSpot();
}

void HoleView::SetBackgroundColor(engine::Color color) {
  if (_background) _background->SetColor(color);
}

// After the clip starts the object stays active, since switching it off would cut the clip short.
void SpotView::HideSpot() {
  if (!_object) return;
  if (auto* clips = _object->GetComponentInChildren<engine::ClipPlayer>(); clips != nullptr && clips->HasClip("Hide")) {
    clips->Play("Hide");
    return;
  }
  _object->SetActive(false);
}

void SpotView::Destroy() {
  if (_object) _object->Destroy();
}

void FinishView::Destroy() {
  if (_object) _object->Destroy();
}

// The collector goes first, through its own Destroy, so its view is marked destroyed before the
// root is.
HoleView::~HoleView() {
  if (_collectorView) _collectorView->Destroy();
  // The tiles, the spots and the finish marker go with the path's root.
  if (_root) _root->Destroy();
}

// Must run before a template naming this component is used. The template's properties are read
// into the view as it is added.
void RegisterCollectorViewComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("HoleBackgroundView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<HoleBackgroundView>();
                                ReadPathBackgroundProperties(view, p);
                                return view;
                              });
}

}  // namespace board
