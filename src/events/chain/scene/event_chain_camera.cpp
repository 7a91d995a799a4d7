/*
 * Wraps the WorldCamera on the component's own owner: zoom and position go straight to it, while
 * Source looks up the scene's main camera instead.
 */
#include "events/chain/scene/event_chain_camera.h"

#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_camera.h"

namespace events {

engine::Camera* EventChainCamera::Source() { return engine::FindMainCamera(Owner().GetScene()); }

void EventChainCamera::SetZoom(float zoom) {
  if (engine::WorldCamera* camera = Camera()) camera->SetOrthographicSize(zoom);
}

engine::Vec3 EventChainCamera::Position() const {
  const engine::WorldCamera* camera = Camera();
  return camera ? camera->Position() : engine::Vec3{};
}

void EventChainCamera::SetPosition(engine::Vec3 position) {
  if (engine::WorldCamera* camera = Camera()) camera->SetPosition(position);
}

// Looked up on each call and null when the owner has no such component; the setters then do
// nothing and Position returns a default vector.
engine::WorldCamera* EventChainCamera::Camera() const { return Owner().GetComponent<engine::WorldCamera>(); }

void RegisterEventChainCameraComponent(engine::TemplateLibrary& templates) {
  if (!templates.HasComponentType("EventChainCamera"))
    engine::RegisterPlainComponent<EventChainCamera>(templates, "EventChainCamera");
}

}  // namespace events
