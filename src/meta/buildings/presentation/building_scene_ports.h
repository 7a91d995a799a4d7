#pragma once
// What the scene's buildings ask of their neighbours, answered by them: the long-press
// ring finds the tappable views under the finger through the object touch controller's
// ray and places itself through the camera's view; the first-edit build effect hears the
// design window.

#include <vector>

#include "engine/di/container.h"
#include "meta/buildings/presentation/building_controller.h"
#include "meta/buildings/presentation/building_icon.h"

namespace meta {

class IBuildingWindow;
class IMetaCameraView;
class IObjectTouchController;

class ObjectTouchIconPicker : public IBuildingIconPicker {
 public:
  ObjectTouchIconPicker(IObjectTouchController& touches, IMetaCameraView& camera)
      : _touches(touches), _camera(camera) {}
  std::vector<IInteractableObjectView*> ViewsAt(engine::Vec3 screenPosition) override;
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 screenPosition) override;

 private:
  IObjectTouchController& _touches;
  IMetaCameraView& _camera;
};

class BuildingWindowFirstEdits : public IBuildingFirstEditSource, public engine::IDisposable {
 public:
  explicit BuildingWindowFirstEdits(IBuildingWindow& window);
  void Dispose() override;

 private:
  engine::Subscription _edited;
};

}  // namespace meta
