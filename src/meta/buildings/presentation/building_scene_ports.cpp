/*
 * Small adapters that pass the icon's questions to the touch controller and the camera, and the
 * design window's first-edit event on to listeners of its own.
 */
#include "meta/buildings/presentation/building_scene_ports.h"

#include <utility>

#include "meta/buildings/building_window.h"
#include "meta/camera/meta_camera.h"
#include "meta/interaction/object_touch.h"

namespace meta {

std::vector<IInteractableObjectView*> ObjectTouchIconPicker::ViewsAt(engine::Vec3 screenPosition) {
  std::vector<std::pair<engine::GameObject*, IInteractableObjectView*>> found;
  _touches.Raycast(screenPosition, found);
  std::vector<IInteractableObjectView*> views;
  views.reserve(found.size());
  // Keeps the ray's order and drops the hit objects, which the icon does not need.
  for (const auto& [object, view] : found) views.push_back(view);
  return views;
}

engine::Vec3 ObjectTouchIconPicker::ScreenToWorldPoint(engine::Vec3 screenPosition) {
  return _camera.ScreenToWorldPoint(screenPosition);
}

BuildingWindowFirstEdits::BuildingWindowFirstEdits(IBuildingWindow& window) {
  _edited = window.OnBuildingEditedFirstTime.Subscribe([this](EBuildingId id) { OnBuildingEditedFirstTime.Raise(id); });
}

void BuildingWindowFirstEdits::Dispose() {
  // Cut off from the window first, so no edit is forwarded while the listeners are cleared.
  _edited.Reset();
  OnBuildingEditedFirstTime.Clear();
}

}  // namespace meta
