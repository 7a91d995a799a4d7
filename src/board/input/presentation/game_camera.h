#pragma once
// The level scene's board camera over the engine camera of its template (its contracts
// are the rules' own, board/input/camera.h); the screen's shape zooms it through the
// scene's camera zooming.

#include <string>

#include "board/input/camera.h"
#include "engine/render/renderable.h"
#include "engine/scene/scene.h"
#include "ui/canvas/ui_camera.h"

namespace engine {
class IPlatform;
}

namespace board {

// Holds the instantiated camera template weakly: the scene may destroy it first.
class GameCamera : public IGameCamera, public ui::IUICamera, public IZoomableGameCamera {
 public:
  // `view` is the camera template's root, which (or a child of which) carries the
  // engine camera; throws engine::TemplateError naming `templateName` when none does.
  GameCamera(engine::GameObject& view, const engine::IPlatform& screen, const std::string& templateName);

  void SetEnabled(bool isEnabled) override;
  void SetViewport(engine::ViewportRect viewport) override;
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 point) const override;
  engine::Vec3 WorldToScreenPoint(engine::Vec3 point) const override;
  engine::Vec3 WorldToViewportPoint(engine::Vec3 point) const override;
  engine::Camera* Source() override { return _camera.Get(); }
  void Destroy() override;
  void SetZoom(float zoom) override;

  bool Destroyed() const { return !_object.Alive(); }
  engine::GameObject* Object() const { return _object.Get(); }

 private:
  engine::Affine2 View() const;

  engine::WeakRef<engine::GameObject> _object;
  engine::WeakRef<engine::Camera> _camera;
  const engine::IPlatform& _screen;
};

}  // namespace board
