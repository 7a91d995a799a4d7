/*
 * Applies an orthographic size to whichever world camera the scene has at the moment, and installs
 * the controller that chooses that size from a file. A requested zoom is kept, and each update
 * compares the present camera with the one last zoomed, so a late or replaced camera gets the size
 * without a new request.
 */
#include "events/common/event_camera_zoom.h"

#include <memory>

#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/world/world_camera.h"
#include "meta/camera/camera_data.h"
#include "meta/camera/presentation/camera_installer.h"

namespace events {

void WorldCameraZoom::SetZoom(float zoom) {
  _zoom = zoom;
  // Forgetting the last camera first means that, if none is found now, the next update that finds
  // one still zooms it.
  _zoomed = {};
  ZoomCamera();
}

void WorldCameraZoom::CustomUpdate(float) {
  // Until the first SetZoom there is no size to apply; this test also guards the dereference of
  // _zoom in ZoomCamera.
  if (_zoom && engine::FindWorldCamera(_scene) != _zoomed.Get()) ZoomCamera();
}

void WorldCameraZoom::ZoomCamera() {
  engine::WorldCamera* camera = engine::FindWorldCamera(_scene);
  if (!camera) return;
  camera->SetOrthographicSize(*_zoom);
  _zoomed = camera->Owner().Weak(camera);
}

void EventCameraZoomingInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& file,
                                 const std::string& installer) {
  auto config = engine::LoadFile(file, meta::ReadCameraZoomingConfig);
  if (!config) {
    // Returning before any binding leaves the scope as it was.
    engine::Log::Error(installer + ": " + config.Error().Text());
    return;
  }
  // A scene whose own camera zooms keeps it.
  if (!scope.HasBinding<board::IZoomableGameCamera>(false))
    scope.BindInstance(std::make_unique<WorldCameraZoom>(root.GetScene()))
        .As<board::IZoomableGameCamera, app::IUpdatable>();
  meta::CommonCameraZoomingInstaller(scope, std::move(*config));
}

}  // namespace events
