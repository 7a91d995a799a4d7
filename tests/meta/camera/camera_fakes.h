#pragma once
// A camera view over the ground seen from straight above (10 pixels a world unit around
// the middle of a 640x480 window) and a pointer the test moves frame by frame.

#include <vector>

#include "engine/app/input.h"
#include "meta/camera/meta_camera.h"

namespace meta_camera_test {

using engine::Vec2;
using engine::Vec3;

class FakeCameraView : public meta::IMetaCameraView {
 public:
  Vec3 Position() const override { return position; }
  void SetPosition(Vec3 p) override { position = p; }
  float Zoom() const override { return zoom; }
  float Aspect() const override { return 640.0f / 480.0f; }
  Vec2 ScreenSize() const override { return {640.0f, 480.0f}; }
  Vec3 ScreenToWorldPoint(Vec3 s) const override {
    return position + Vec3{(s.x - 320.0f) / 10.0f, 0.0f, (240.0f - s.y) / 10.0f};
  }
  Vec3 WorldToScreenPoint(Vec3 w) const override {
    const Vec3 d = w - position;
    return {320.0f + d.x * 10.0f, 240.0f - d.z * 10.0f, 0.0f};
  }
  meta::CameraRay ScreenPointToRay(Vec3 s) const override { return {ScreenToWorldPoint(s), {0, -1, 0}}; }
  void SetCameraDebug(const meta::MetaCameraData&, Vec3) override {}

  Vec3 position;
  float zoom = 0.0f;
  int zoomWrites = 0;

 protected:
  void WriteZoom(float z) override {
    zoom = z;
    ++zoomWrites;
  }
};

// The state of one frame: set it, then run the frame's updates.
class FakePointer : public engine::IInput {
 public:
  bool GetPointerDown() const override { return down; }
  bool GetPointer() const override { return held || down; }
  bool GetPointerUp() const override { return up; }
  Vec2 PointerPosition() const override { return position; }
  bool GetKeyDown(int) const override { return false; }
  std::vector<engine::Touch> Touches() const override { return touches; }
  void ResetInputAxes() override { ++resets; }

  void Press(Vec2 at) {
    Clear();
    position = at;
    down = held = true;
  }
  void Hold(Vec2 at) {
    Clear();
    position = at;
    held = true;
  }
  void Lift() {
    Clear();
    up = true;
  }
  void Clear() {
    down = held = up = false;
    touches.clear();
  }

  bool down = false, held = false, up = false;
  int resets = 0;
  Vec2 position;
  std::vector<engine::Touch> touches;
};

}  // namespace meta_camera_test
