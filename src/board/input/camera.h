#pragma once
// What the board's rules, the home scene and the tools ask of the level scene's camera:
// points between the screen and the world, its viewport and zoom. Screen points are window
// pixels (x right, y down); viewport points are fractions of the window from its
// bottom-left corner. The camera itself is presentation (presentation/game_camera.h).

#include "engine/scene/math.h"

namespace engine {
class Camera;
struct ViewportRect;
}  // namespace engine

namespace board {

class ICamera {
 public:
  virtual ~ICamera() = default;
  virtual void SetEnabled(bool isEnabled) = 0;
  virtual void SetViewport(engine::ViewportRect viewport) = 0;
  virtual engine::Vec3 ScreenToWorldPoint(engine::Vec3 point) const = 0;
  virtual engine::Vec3 WorldToScreenPoint(engine::Vec3 point) const = 0;
  virtual engine::Vec3 WorldToViewportPoint(engine::Vec3 point) const = 0;
};

class IGameCamera : public ICamera {
 public:
  // The engine camera; none once its object is gone.
  virtual engine::Camera* Source() = 0;
  // Destroys the camera's object unless the engine already has.
  virtual void Destroy() = 0;
};

class IZoomableGameCamera {
 public:
  virtual ~IZoomableGameCamera() = default;
  // Half the visible height, in world units (cells).
  virtual void SetZoom(float zoom) = 0;
};

}  // namespace board
