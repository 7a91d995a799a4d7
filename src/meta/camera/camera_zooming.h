#pragma once
// Scenes whose camera only zooms (the level's board, the event scenes) show more or
// less of themselves on screens of other shapes: whenever the window's size changes,
// and once at the start, the camera's orthographic size comes from the designers' table
// of screen aspects.

#include <utility>

#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "meta/camera/camera_data.h"

namespace board {
class IZoomableGameCamera;
}
namespace engine {
class IPlatform;
}

namespace meta {

// The zoom for a screen of that aspect: the entry with the smallest aspect at least
// `aspect` (the first of equal ones), else the default; never below 1.
float CameraZoomForAspect(const CameraZoomingConfig& config, float aspect);

class CameraZoomingController : public app::IUpdatable, public app::IUnloaded {
 public:
  CameraZoomingController(CameraZoomingConfig config, board::IZoomableGameCamera& gameCamera, engine::IPlatform& screen)
      : _config(std::move(config)), _gameCamera(gameCamera), _screen(screen) {}

  void CustomUpdate(float deltaTime) override;
  // A scene switch has begun: the camera is no longer this scene's to zoom.
  void Unload() override { _isUnloaded = true; }

 private:
  CameraZoomingConfig _config;
  board::IZoomableGameCamera& _gameCamera;
  engine::IPlatform& _screen;
  bool _isUnloaded = false;
  std::pair<int, int> _lastSize{0, 0};
};

}  // namespace meta
