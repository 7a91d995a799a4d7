/*
 * Builds the drawing of a collector path when the path is put on the level and removes it when the
 * path is destroyed. The controller keeps one HoleView per model, keyed by the model's address,
 * and each view draws under a root object of its own. InitView has to come before a path is put,
 * or that path gets no view. Scene objects are held by weak references and tested before use,
 * since the scene may drop them first.
 */
#include "board/engine/collectors/presentation/collector_views.h"

#include "board/engine/presentation/board_layer_views.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/clip_player.h"

namespace board {

engine::Vec3 CollectorView::Position() const {
  // With the object gone the answer is a default Vec3, which looks like any other position;
  // IsDestroyed tells the two apart.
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

void CollectorView::Destroy() {
  // The flag alone makes IsDestroyed true, so the answer does not depend on when the weak
  // reference empties.
  _isDestroyed = true;
  if (_object) _object->Destroy();
}

HoleView::HoleView(IHoleModel& holeModel, ILevelViewTransform& levelViewTransform, IBlockViewFactory& factory,
                   engine::GameObject& root, IAnimatedLayerController* animatedLayerController)
    : _root(root.Weak()) {
  const auto& cells = holeModel.Segments();
  for (const Vector2Int cell : cells) {
    if (engine::GameObject* tile = factory.CreateCustomView(CollectorTemplates::PathTile, root)) {
      const auto p = levelViewTransform.TransformPosition(cell);
      tile->SetWorldPosition({p.x, p.y});
      ShowWithField(*tile, animatedLayerController);
    }
  }
  // An empty path fails this test too, so front() and back() are only reached with cells present.
  if (cells.size() > 1) {
    if (engine::GameObject* finish = factory.CreateCustomView(CollectorTemplates::Finish, root)) {
      const auto p = levelViewTransform.TransformPosition(cells.back());
      finish->SetWorldPosition({p.x, p.y});
      ShowWithField(*finish, animatedLayerController);
    }
    if (engine::GameObject* collector = factory.CreateCustomView(CollectorTemplates::Collector, root)) {
      _collectorView = std::make_unique<board::CollectorView>(*collector);
      _collectorView->SetPosition(levelViewTransform.TransformPosition(cells.front()));
      ShowWithField(*collector, animatedLayerController);
    }
  }
}

HoleView::~HoleView() {
  if (_collectorView) _collectorView->Destroy();
  // The tiles and the finish marker go with the path's root.
  if (_root) _root->Destroy();
}

HoleViewController::HoleViewController(ILevelDataModel<IHoleModel>& level, IBlockViewFactory& blockViewFactory,
                                       IAnimatedLayerController* animatedLayerController)
    : _blockViewFactory(blockViewFactory), _animatedLayerController(animatedLayerController) {
  _subscriptions += level.OnPut.Subscribe([this](IHoleModel& model) { CreateHoleView(model); });
  // Erasing the entry runs the HoleView destructor, which takes the scene objects down; a path
  // that never got a view is simply not found.
  _subscriptions += level.OnDestroy.Subscribe([this](IHoleModel& model) { _holeViewCash.erase(&model); });
}

IHoleView* HoleViewController::GetHoleView(const IHoleModel& model) const {
  auto it = _holeViewCash.find(&model);
  return it == _holeViewCash.end() ? nullptr : it->second.get();
}

void HoleViewController::CreateHoleView(IHoleModel& model) {
  // Paths come only after the level view has initialised; without it nothing is drawn.
  if (_levelViewTransform == nullptr) return;
  engine::GameObject& root = _levelViewTransform->ViewRoot().CreateChild("_Hole");
  // If the same model is put twice, the new view is built first and the assignment then destroys
  // the earlier one.
  _holeViewCash[&model] =
      std::make_unique<HoleView>(model, *_levelViewTransform, _blockViewFactory, root, _animatedLayerController);
}

void HoleViewController::Dispose() {
  // Unsubscribing first keeps a late OnPut from adding a view to the map that is being emptied.
  _subscriptions.Clear();
  _holeViewCash.clear();
}

}  // namespace board
