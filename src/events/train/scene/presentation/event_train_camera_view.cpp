/*
 * Looks up the world camera on the view's own object at each call, and registers the view's
 * component type once, however often registration is asked for.
 */
#include "events/train/scene/presentation/event_train_camera_view.h"

#include "engine/scene/template_library.h"
#include "engine/world/world_camera.h"

namespace events {

engine::WorldCamera* EventTrainCameraView::Camera() const { return Owner().GetComponent<engine::WorldCamera>(); }

void RegisterEventTrainCameraComponents(engine::TemplateLibrary& templates) {
  if (templates.HasComponentType("EventTrainCameraView")) return;
  engine::RegisterPlainComponent<EventTrainCameraView>(templates, "EventTrainCameraView");
}

}  // namespace events
