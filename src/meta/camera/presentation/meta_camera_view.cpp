/*
 * Connects the camera interface to a WorldCamera in the scene. MetaCameraView is a component on
 * the camera's own object and moves it; MetaCameraViewController reaches that component through a
 * weak reference and adds zoom, screen size and point conversion. Once the camera is gone, writes
 * do nothing and reads return fixed fallbacks. Queries that depend on the window first copy its
 * size into the camera.
 */
#include "meta/camera/presentation/meta_camera_view.h"

#include <memory>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace meta {

using engine::Vec3;

// Finds or adds the component, so repeated calls for one camera return the same view; each call
// points it at the given camera again.
MetaCameraView& MetaCameraView::On(engine::WorldCamera& camera) {
  engine::GameObject& owner = camera.Owner();
  MetaCameraView* view = owner.GetComponent<MetaCameraView>();
  if (!view) view = &owner.AddComponent<MetaCameraView>();
  view->_camera = owner.Weak(&camera);
  return *view;
}

// The camera's point is its object's world point.
Vec3 MetaCameraView::Position() const {
  const engine::WorldCamera* camera = Source();
  return camera ? camera->Position() : Vec3{};
}

void MetaCameraView::SetPosition(Vec3 position) {
  if (engine::WorldCamera* camera = Source()) camera->SetPosition(position);
}

MetaCameraViewController::MetaCameraViewController(engine::WorldCamera& camera, const engine::IPlatform* platform)
    : _platform(platform) {
  MetaCameraView& view = MetaCameraView::On(camera);
  _view = camera.Owner().Weak(&view);
  SyncScreenSize();
}

void MetaCameraViewController::SetCameraDebug(const MetaCameraData& metaCameraData, Vec3 newPosition) {
  if (MetaCameraView* view = _view.Get()) view->SetCameraDebug(metaCameraData, newPosition);
}

// Const because the queries call it: it changes the camera, not this object. A width or height of
// 0 is ignored, so the camera keeps its last usable size and Aspect has no zero height to divide
// by.
void MetaCameraViewController::SyncScreenSize() const {
  engine::WorldCamera* camera = Source();
  if (!camera || !_platform) return;
  const int w = _platform->ScreenWidth();
  const int h = _platform->ScreenHeight();
  if (w > 0 && h > 0) camera->SetScreenSize(w, h);
}

Vec3 MetaCameraViewController::Position() const {
  const MetaCameraView* view = _view.Get();
  return view ? view->Position() : Vec3{};
}

void MetaCameraViewController::SetPosition(Vec3 position) {
  if (MetaCameraView* view = _view.Get()) view->SetPosition(position);
}

float MetaCameraViewController::Zoom() const {
  const engine::WorldCamera* camera = Source();
  return camera ? camera->OrthographicSize() : 0.0f;
}

// SetZoom raises OnChangeZoom after this even when the camera is gone; listeners then receive the
// 0 that Zoom falls back to.
void MetaCameraViewController::WriteZoom(float zoom) {
  if (engine::WorldCamera* camera = Source()) camera->SetOrthographicSize(zoom);
}

float MetaCameraViewController::Aspect() const {
  // Syncing here means a window resized since the last update already counts in this answer.
  SyncScreenSize();
  const engine::WorldCamera* camera = Source();
  return camera ? camera->Aspect() : 1.0f;
}

engine::Vec2 MetaCameraViewController::ScreenSize() const {
  SyncScreenSize();
  const engine::WorldCamera* camera = Source();
  return camera ? camera->ScreenSize() : engine::Vec2{};
}

Vec3 MetaCameraViewController::ScreenToWorldPoint(Vec3 screen) const {
  SyncScreenSize();
  const engine::WorldCamera* camera = Source();
  return camera ? camera->ScreenToWorldPoint(screen) : Vec3{};
}

Vec3 MetaCameraViewController::WorldToScreenPoint(Vec3 world) const {
  SyncScreenSize();
  const engine::WorldCamera* camera = Source();
  return camera ? camera->WorldToScreen(world) : Vec3{};
}

CameraRay MetaCameraViewController::ScreenPointToRay(Vec3 screen) const {
  SyncScreenSize();
  const engine::WorldCamera* camera = Source();
  // The fallback points straight down from the origin. Its y of -1 is not zero, so meeting the
  // ground plane y = 0 still has an answer, the origin itself.
  if (!camera) return {{}, {0.0f, -1.0f, 0.0f}};
  const engine::Ray ray = camera->ScreenToRay({screen.x, screen.y});
  return {ray.origin, ray.direction};
}

// Keeps the camera's size in step with the window on frames where nobody asks a screen question.
void MetaCameraViewController::CustomUpdate(float) { SyncScreenSize(); }

}  // namespace meta
