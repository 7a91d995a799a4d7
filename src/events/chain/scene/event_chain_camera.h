#pragma once
// The chain scene's camera: the scene's own camera, which draws the map and the canvases
// in its space and which the designers' table of screen shapes zooms.

#include "events/common/event_camera_zoom.h"
#include "ui/canvas/ui_camera.h"

namespace events {

class EventChainCamera : public WorldCameraZoom, public ui::IUICamera {
 public:
  explicit EventChainCamera(engine::Scene& scene) : WorldCameraZoom(scene), _scene(scene) {}
  // nullptr while the scene has no camera.
  engine::Camera* Source() override;

 private:
  engine::Scene& _scene;
};

}  // namespace events
