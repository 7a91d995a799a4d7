/*
 * Connects the room scene to the home scene's camera and tap code. The camera view forwards each
 * call to a meta camera controller that it creates on first use, and answers with fixed fallback
 * values while its owner has no WorldCamera. The tappable object storage follows the scene
 * controller's events: a loaded room adds its views in bulk, then single buildings come and go.
 */
#include "events/room/scene/room_building.h"

#include "engine/core/log.h"
#include "engine/render/renderable.h"
#include "engine/world/world_camera.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_scene_controller.h"
#include "meta/camera/presentation/meta_camera_view.h"

namespace events {

// A null scene controller is accepted: nothing is subscribed then.
EventRoomBuildingController::EventRoomBuildingController(IEventRoomSceneController* eventRoomSceneController) {
  if (eventRoomSceneController)
    _roomLoaded = eventRoomSceneController->OnRoomLoaded.Subscribe([] { engine::Log::Info("Room Loaded"); });
}

// ---- camera ----

EventRoomCameraView::~EventRoomCameraView() { OnChangeZoom.Clear(); }

// Looked up on each call and not kept here.
engine::Camera* EventRoomCamera::Source() { return engine::FindMainCamera(_view.Owner().GetScene()); }

// Only a successful lookup is cached: without a WorldCamera the next call tries again. The view
// keeps ownership of the result.
meta::IMetaCameraView* EventRoomCameraView::Camera() const {
  if (!_camera)
    if (auto* camera = Owner().GetComponent<engine::WorldCamera>())
      _camera = std::make_unique<meta::MetaCameraViewController>(*camera, _platform);
  return _camera.get();
}

engine::Vec3 EventRoomCameraView::Position() const {
  meta::IMetaCameraView* camera = Camera();
  return camera ? camera->Position() : engine::Vec3{};
}

// Without a camera the position is dropped, not kept for later.
void EventRoomCameraView::SetPosition(engine::Vec3 position) {
  if (meta::IMetaCameraView* camera = Camera()) camera->SetPosition(position);
}

void EventRoomCameraView::WriteZoom(float zoom) {
  if (meta::IMetaCameraView* camera = Camera()) camera->SetZoom(zoom);
}

float EventRoomCameraView::Zoom() const {
  meta::IMetaCameraView* camera = Camera();
  return camera ? camera->Zoom() : 0.0f;
}

// The fallback is 1, a square view, so dividing by it stays valid.
float EventRoomCameraView::Aspect() const {
  meta::IMetaCameraView* camera = Camera();
  return camera ? camera->Aspect() : 1.0f;
}

engine::Vec2 EventRoomCameraView::ScreenSize() const {
  meta::IMetaCameraView* camera = Camera();
  return camera ? camera->ScreenSize() : engine::Vec2{};
}

engine::Vec3 EventRoomCameraView::ScreenToWorldPoint(engine::Vec3 screen) const {
  meta::IMetaCameraView* camera = Camera();
  return camera ? camera->ScreenToWorldPoint(screen) : engine::Vec3{};
}

engine::Vec3 EventRoomCameraView::WorldToScreenPoint(engine::Vec3 world) const {
  meta::IMetaCameraView* camera = Camera();
  return camera ? camera->WorldToScreenPoint(world) : engine::Vec3{};
}

// The fallback ray starts at the origin and points straight down, so its direction is never zero.
meta::CameraRay EventRoomCameraView::ScreenPointToRay(engine::Vec3 screen) const {
  meta::IMetaCameraView* camera = Camera();
  return camera ? camera->ScreenPointToRay(screen) : meta::CameraRay{{}, {0.0f, -1.0f, 0.0f}};
}

// ---- tappable objects ----

EventRoomInteractableObjectViewStorage::EventRoomInteractableObjectViewStorage(
    IEventRoomSceneController& sceneController)
    : _sceneController(sceneController) {
  // The room is read when the event fires, and may be null.
  _subscriptions += sceneController.OnRoomLoaded.Subscribe([this] {
    if (EventRoomLocationView* room = _sceneController.CurrentRoom())
      for (meta::IInteractableObjectView* view : room->InteractableObjects()) AddView(*view);
  });
  _subscriptions +=
      sceneController.OnBuildingCreated.Subscribe([this](meta::IInteractableObjectView& view) { AddView(view); });
  _subscriptions +=
      sceneController.OnBuildingDestroyed.Subscribe([this](meta::IInteractableObjectView& view) { RemoveView(view); });
}

// Unsubscribes first, so that no room event can add a view once the base has been disposed.
void EventRoomInteractableObjectViewStorage::Dispose() {
  _subscriptions.Clear();
  InteractableObjectViewStorage::Dispose();
}

}  // namespace events
