/*
 * Converts between world points and window pixels for a tilted orthographic camera, and searches a
 * scene for the camera to use. WorldCamera::Projection packs the object's world point, tilt, zoom
 * and screen size into a WorldProjection, and the conversions work from that value alone. A stored
 * projection therefore goes stale once the camera moves or the screen size changes.
 */
#include "engine/world/world_camera.h"

#include <algorithm>

namespace engine {

Vec3 WorldProjection::ToScreen(Vec3 world) const {
  const Vec3 d = world - centre;
  return {screenCentre.x + d.Dot(right) * pixelsPerUnit, screenCentre.y - d.Dot(up) * pixelsPerUnit,
          d.Dot(forward) + eyeDistance};
}

Vec3 WorldProjection::FromScreen(Vec3 screen) const {
  const float x = (screen.x - screenCentre.x) / pixelsPerUnit;
  const float y = (screenCentre.y - screen.y) / pixelsPerUnit;
  return centre + right * x + up * y + forward * (screen.z - eyeDistance);
}

Vec2 WorldProjection::DirectionToScreen(Vec3 direction) const {
  return {direction.Dot(right) * pixelsPerUnit, -direction.Dot(up) * pixelsPerUnit};
}

// Depth 0 puts the origin level with the eye. The view is orthographic, so rays differ in origin
// but share one direction.
Ray WorldProjection::RayAt(Vec2 pixels) const { return {FromScreen({pixels.x, pixels.y, 0.0f}), forward}; }

Vec3 WorldProjection::OnPlane(Vec2 pixels, float height) const {
  const Ray ray = RayAt(pixels);
  // The tilt is above 0, so the view always slopes down to the plane.
  return ray.PointAt((height - ray.origin.y) / ray.direction.y);
}

void WorldCamera::SetTilt(float degrees) { tilt_ = std::clamp(degrees, 0.01f, 90.0f); }

Color WorldCamera::BackgroundColor() const {
  return background_ ? *background_ : Owner().GetScene().DefaultView().background;
}

void WorldCamera::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) screen_ = Vec2{static_cast<float>(width), static_cast<float>(height)};
}

Vec2 WorldCamera::ScreenSize() const {
  if (screen_) return *screen_;
  if (drawn_) return *drawn_;
  if (const auto& reference = Owner().GetScene().DefaultView().referenceResolution) return *reference;
  // Non-zero, so Projection still gets a usable scale.
  return {1.0f, 1.0f};
}

float WorldCamera::Aspect() const {
  const Vec2 s = ScreenSize();
  return s.y > 0.0f ? s.x / s.y : 1.0f;
}

Vec3 WorldCamera::Position() const { return WorldPoint(Owner()); }

void WorldCamera::SetPosition(Vec3 point) { SetWorldPoint(Owner(), point); }

WorldProjection WorldCamera::Projection(Vec2 screenSize) const {
  constexpr float kRadians = 3.14159265358979f / 180.0f;
  const float sn = std::sin(tilt_ * kRadians);
  // At 90 degrees the cosine is a rounding error away from 0; the basis stays exact.
  const float cs = tilt_ >= 90.0f ? 0.0f : std::cos(tilt_ * kRadians);
  WorldProjection p;
  p.centre = Position();
  p.right = {1.0f, 0.0f, 0.0f};
  // right, up and forward stay perpendicular and of length 1; FromScreen undoes ToScreen only
  // under that condition.
  p.up = {0.0f, cs, sn};
  p.forward = {0.0f, -sn, cs};
  const float height = screenSize.y > 0.0f ? screenSize.y : 1.0f;
  // A height of 1080 with size 5 shows 10 units, so 108 pixels each.
  p.pixelsPerUnit = height / (2.0f * size_);
  p.screenCentre = {screenSize.x * 0.5f, screenSize.y * 0.5f};
  p.eyeDistance = eyeDistance_;
  return p;
}

namespace {
// Depth first, an object's own components before its children; an inactive object rules out its
// whole subtree.
WorldCamera* FindWorldCameraBelow(const GameObject& obj) {
  if (!obj.ActiveSelf()) return nullptr;
  for (const auto& c : obj.Components()) {
    auto* cam = dynamic_cast<WorldCamera*>(c.get());
    if (cam && cam->Enabled()) return cam;
  }
  for (const auto& ch : obj.Children())
    if (WorldCamera* cam = FindWorldCameraBelow(*ch)) return cam;
  return nullptr;
}
}  // namespace

WorldCamera* FindWorldCamera(const Scene& scene) {
  for (const auto& r : scene.Roots())
    if (WorldCamera* cam = FindWorldCameraBelow(*r)) return cam;
  return nullptr;
}

}  // namespace engine
