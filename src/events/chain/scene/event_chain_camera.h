#pragma once
// The chain scene's camera: a component of the scene's camera template, beside the world
// camera that draws the map. The interface draws with the scene's own camera; the
// designers' table of screen shapes zooms the world camera.

#include "board/input/camera.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "ui/canvas/ui_camera.h"

namespace engine {
class TemplateLibrary;
class WorldCamera;
}  // namespace engine

namespace events {

class EventChainCamera : public engine::Component, public ui::IUICamera, public board::IZoomableGameCamera {
 public:
  // nullptr while the scene has no camera.
  engine::Camera* Source() override;
  // The world camera's orthographic size.
  void SetZoom(float zoom) override;
  // The world camera's point; the origin without one.
  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 position);

 private:
  // The world camera on the component's own object, if the template has one.
  engine::WorldCamera* Camera() const;
};

// "EventChainCamera".
void RegisterEventChainCameraComponent(engine::TemplateLibrary& templates);

}  // namespace events
