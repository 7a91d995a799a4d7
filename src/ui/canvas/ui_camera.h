#pragma once
// The camera that draws a scene's interface canvases. Each scene's camera controller
// offers it; canvases in camera space are set up with it and flying items project
// their arcs through it.

namespace engine {
class Camera;
}

namespace ui {

class IUICamera {
 public:
  virtual ~IUICamera() = default;
  // nullptr while the scene has no camera: canvases then keep their template set-up.
  virtual engine::Camera* Source() = 0;
};

}  // namespace ui
