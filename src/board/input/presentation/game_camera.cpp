/*
 * Converts points between window pixels, the world and the viewport through an engine camera found
 * in a template's object tree. The conversions go through View, which is built from the current
 * window size on each call, so a resize needs no notification. Object and camera are held weakly,
 * and calls made after their end skip the camera or fall back to defaults.
 */
#include "board/input/presentation/game_camera.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

// Depth-first: the object itself is tried before its children, and the first camera met wins.
engine::Camera* FindCamera(engine::GameObject& object) {
  if (auto* camera = object.GetComponent<engine::Camera>()) return camera;
  for (const auto& child : object.Children())
    if (auto* camera = FindCamera(*child)) return camera;
  return nullptr;
}

}  // namespace

GameCamera::GameCamera(engine::GameObject& view, const engine::IPlatform& screen, const std::string& templateName)
    : _object(view.Weak()), _screen(screen) {
  engine::Camera* camera = FindCamera(view);
  if (camera == nullptr)
    throw engine::TemplateError(templateName, view.Name(), "template '" + templateName + "': no Camera component");
  _camera = camera->Owner().Weak(camera);
}

void GameCamera::SetEnabled(bool isEnabled) {
  if (auto* camera = _camera.Get()) camera->SetEnabled(isEnabled);
}

void GameCamera::SetViewport(engine::ViewportRect viewport) {
  if (auto* camera = _camera.Get()) camera->SetViewport(viewport);
}

void GameCamera::SetZoom(float zoom) {
  if (auto* camera = _camera.Get()) camera->SetOrthographicSize(zoom);
}

engine::Affine2 GameCamera::View() const {
  const engine::Camera* camera = _camera.Get();
  // Without its camera the view is the identity: a world unit per pixel.
  return camera ? camera->WorldToScreen(_screen.ScreenWidth(), _screen.ScreenHeight()) : engine::Affine2{};
}

engine::Vec3 GameCamera::ScreenToWorldPoint(engine::Vec3 point) const {
  // The point's depth is ignored and the result lies at z 0, as the view is a flat 2D transform.
  const engine::Vec2 p = View().Inverse().Apply({point.x, point.y});
  return {p.x, p.y, 0.0f};
}

engine::Vec3 GameCamera::WorldToScreenPoint(engine::Vec3 point) const {
  const engine::Vec2 p = View().Apply({point.x, point.y});
  return {p.x, p.y, 0.0f};
}

engine::Vec3 GameCamera::WorldToViewportPoint(engine::Vec3 point) const {
  const engine::Vec3 screen = WorldToScreenPoint(point);
  // A window with zero width or height would otherwise cause a division by zero.
  const auto w = static_cast<float>(std::max(_screen.ScreenWidth(), 1));
  const auto h = static_cast<float>(std::max(_screen.ScreenHeight(), 1));
  engine::ViewportRect viewport;
  if (const engine::Camera* camera = _camera.Get()) viewport = camera->Viewport();
  // Window pixels (y down) to fractions of the camera's viewport (y up).
  const float x = (screen.x / w - viewport.x) / viewport.width;
  // With a window 1000 pixels high and a viewport of y 0 and height 1, screen y 250 gives 1 - 0.25
  // = 0.75, three quarters of the way up.
  const float y = (1.0f - screen.y / h - viewport.y) / viewport.height;
  return {x, y, 0.0f};
}

void GameCamera::Destroy() {
  if (engine::GameObject* object = _object.Get()) object->Destroy();
}

}  // namespace board
