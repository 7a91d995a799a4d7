#pragma once
// The event scenes' world camera zoomed by the screen's shape: the designers' table of
// aspects (content/events/<event>/camera_zooming.json) gives its orthographic size, so a
// room or the chain's map shows as much of its width on a tall phone as on a tablet.

#include <optional>
#include <string>

#include "app/main_loop.h"
#include "board/input/camera.h"
#include "engine/scene/scene.h"

namespace engine {
class WorldCamera;
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

// The scene's world camera, looked up at each zoom: the scene's content makes it. A room
// built from its blueprint after the first frame's zoom brings its camera later, so a
// camera that shows up after a zoom (or a new one in its place) takes that zoom once.
class WorldCameraZoom : public board::IZoomableGameCamera, public app::IUpdatable {
 public:
  explicit WorldCameraZoom(engine::Scene& scene) : _scene(scene) {}
  void SetZoom(float zoom) override;
  void CustomUpdate(float deltaTime) override;

 private:
  void ZoomCamera();

  engine::Scene& _scene;
  std::optional<float> _zoom;
  engine::WeakRef<engine::WorldCamera> _zoomed;
};

// Binds WorldCameraZoom over `root`'s scene (unless the scope binds its own zoomable
// camera) and the zooming controller with the table of
// `file`. A file that does not load is logged (`installer`, file, field, reason) and binds
// nothing: the camera keeps its template's size.
void EventCameraZoomingInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& file,
                                 const std::string& installer);

}  // namespace events
