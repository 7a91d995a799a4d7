/*
 * Draws one marker object for each despawner cell of the current level. InitView must come first,
 * as it stores the level view and makes the root object; StartDraw then removes the old markers
 * and has the factory make new ones, which are placed, turned and registered with the
 * animated-layer controller when there is one. Markers are held by weak references, since the
 * scene can destroy their objects independently.
 */
#include "board/loop/movement/presentation/despawner_views.h"

#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "engine/scene/template_library.h"

namespace board {

void BlockDespawnerView::Dispose() {
  // An object already being destroyed is left alone, so Dispose can also be called during its
  // teardown.
  if (!Owner().IsDestroying()) Owner().Destroy();
}

BlockDespawnerViewFactory::BlockDespawnerViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                                     std::string blockDespawnerView)
    : _templates(templates), _scene(scene), _blockDespawnerView(std::move(blockDespawnerView)) {}

engine::WeakRef<BlockDespawnerView> BlockDespawnerViewFactory::CreateView() {
  engine::GameObject& object = _templates.Instantiate(_blockDespawnerView, _scene);
  auto* view = object.GetComponent<BlockDespawnerView>();
  // A template without the component still yields a usable marker.
  if (view == nullptr) view = &object.AddComponent<BlockDespawnerView>();
  return object.Weak(view);
}

void DespawnViewController::InitView(ILevelViewTransform& root) {
  _levelView = &root;
  _despawnersRoot = root.ViewRoot().CreateChild("_Despawners").Weak();
  _despawners.clear();
}

void DespawnViewController::StartDraw(const ILevelModel& level, engine::Vec3) {
  for (auto& marker : _despawners)
    if (BlockDespawnerView* view = marker.Get()) {
      // The view leaves the registry before its object is destroyed, while the reference to it is
      // still valid.
      if (_animatedLayerController != nullptr) _animatedLayerController->UnsubscribeView(*view);
      view->Dispose();
    }
  _despawners.clear();
  const LevelData* data = level.CurrentData();
  // The old markers are gone by now, so a level without data ends up with none.
  if (data == nullptr || _levelView == nullptr) return;
  for (Vector2Int cell : data->Despawners) CreateDespawner(cell, false);
  for (Vector2Int cell : data->DespawnersUP) CreateDespawner(cell, true);
}

void DespawnViewController::CreateDespawner(Vector2Int cell, bool reverseUp) {
  auto marker = _despawnerViewFactory.CreateView();
  BlockDespawnerView* view = marker.Get();
  if (view == nullptr) return;
  engine::GameObject& object = view->Object();
  // Parented before it is placed, so the world position set below is not shifted by a later change
  // of parent.
  object.SetParent(_despawnersRoot.Get(), false);
  const engine::Vec3 p = _levelView->TransformPosition(cell);
  object.SetWorldPosition({p.x, p.y});
  object.GetTransform().localEulerAngles = {0.0f, 0.0f, reverseUp ? 180.0f : 0.0f};
  if (_animatedLayerController != nullptr) _animatedLayerController->SubscribeView(*view);
  _despawners.push_back(std::move(marker));
}

}  // namespace board
