#pragma once
// The home world's camera: orthographic, tilted down by a fixed angle about the x axis,
// looking toward +z. Its object's world point is the point shown at the centre of the
// view (on the ground when the object stands at height 0); the zoom is the
// orthographic size, half the visible height in world units (larger shows more).
// On screen, +x runs right and ground further along +z stands higher up. Screen
// positions are window pixels, y down, as elsewhere in the engine.
//
// The eye stands `EyeDistance` back from the centre point along the view direction:
// rays start there and depths are measured from it.

#include <optional>

#include "engine/scene/scene.h"
#include "engine/world/world_space.h"

namespace engine {

// One camera's projection for one screen size: a value that drawing, ray casts and
// input share, so that they agree exactly.
struct WorldProjection {
  Vec3 centre;                     // the world point at the middle of the screen
  Vec3 right{1.0f, 0.0f, 0.0f};    // screen right, in the world
  Vec3 up{0.0f, 1.0f, 0.0f};       // screen up, in the world
  Vec3 forward{0.0f, 0.0f, 1.0f};  // the view direction
  float pixelsPerUnit = 1.0f;
  Vec2 screenCentre;  // pixels
  float eyeDistance = 0.0f;

  // x, y: window pixels; z: depth in front of the eye, in world units.
  Vec3 ToScreen(Vec3 world) const;
  // Inverse of ToScreen: the world point at those pixels, `screen.z` in front of the eye.
  Vec3 FromScreen(Vec3 screen) const;
  // A world direction as a screen displacement in pixels (y down).
  Vec2 DirectionToScreen(Vec3 direction) const;
  float Depth(Vec3 world) const { return (world - centre).Dot(forward) + eyeDistance; }
  Ray RayAt(Vec2 pixels) const;
  // Where the ray through those pixels meets the level plane at `height`.
  Vec3 OnPlane(Vec2 pixels, float height) const;
};

class WorldCamera : public Component {
 public:
  static constexpr float kDefaultEyeDistance = 1000.0f;

  // Degrees down from the horizontal, above 0 and at most 90 (straight down); values
  // outside are clamped.
  float Tilt() const { return tilt_; }
  void SetTilt(float degrees);
  // Ignored unless above 0.
  float OrthographicSize() const { return size_; }
  void SetOrthographicSize(float size) {
    if (size > 0.0f) size_ = size;
  }
  float EyeDistance() const { return eyeDistance_; }
  void SetEyeDistance(float distance) {
    if (distance > 0.0f) eyeDistance_ = distance;
  }
  // Unset, the scene's default background.
  Color BackgroundColor() const;
  void SetBackgroundColor(Color c) { background_ = c; }

  // The window in input pixels, which the conversions below work in. Unset, the size
  // last drawn at; before any drawing, the scene's reference resolution.
  void SetScreenSize(int width, int height);
  Vec2 ScreenSize() const;
  // Width over height of the screen.
  float Aspect() const;

  // The camera's centre point (its object's world point); moving the object moves the view.
  Vec3 Position() const;
  void SetPosition(Vec3 point);

  WorldProjection Projection() const { return Projection(ScreenSize()); }
  WorldProjection Projection(Vec2 screenSize) const;

  // x, y: window pixels; z: depth in front of the eye.
  Vec3 WorldToScreen(Vec3 world) const { return Projection().ToScreen(world); }
  // The point on the level plane at `height` (the ground by default) under those pixels.
  Vec3 ScreenToWorld(Vec2 pixels, float height = 0.0f) const { return Projection().OnPlane(pixels, height); }
  // The point at those pixels and `screen.z` in front of the eye.
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return Projection().FromScreen(screen); }
  Ray ScreenToRay(Vec2 pixels) const { return Projection().RayAt(pixels); }

  // Called by the draw with the renderer's size.
  void NoteDrawnSize(int width, int height) { drawn_ = Vec2{static_cast<float>(width), static_cast<float>(height)}; }

 private:
  float tilt_ = 45.0f;
  float size_ = 5.0f;
  float eyeDistance_ = kDefaultEyeDistance;
  std::optional<Color> background_;
  std::optional<Vec2> screen_;
  std::optional<Vec2> drawn_;
};

// The first active and enabled world camera in tree order, or nullptr.
WorldCamera* FindWorldCamera(const Scene& scene);

}  // namespace engine
