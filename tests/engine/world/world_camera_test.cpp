#include "engine/world/world_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

void ExpectNearPoint(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class WorldCameraTest : public ::testing::Test {
 protected:
  engine::WorldCamera& MakeCamera(float tilt, float size, Vec3 at) {
    engine::GameObject& o = scene_.CreateObject("Camera");
    o.GetTransform().localPosition = at;
    auto& cam = o.AddComponent<engine::WorldCamera>();
    cam.SetTilt(tilt);
    cam.SetOrthographicSize(size);
    cam.SetScreenSize(800, 600);
    return cam;
  }
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
};

// Ground points go to the screen and back to the same ground point, for several tilts.
TEST_F(WorldCameraTest, GroundPointsRoundTripThroughTheScreen) {
  for (float tilt : {30.0f, 45.0f, 60.0f, 90.0f}) {
    SCOPED_TRACE(tilt);
    scene_.Clear();
    engine::WorldCamera& cam = MakeCamera(tilt, 10.0f, {4.0f, 0.0f, -3.0f});
    for (Vec3 ground : {Vec3{4, 0, -3}, Vec3{0, 0, 0}, Vec3{12.5f, 0, 7}, Vec3{-9, 0, -20}}) {
      const Vec3 screen = cam.WorldToScreen(ground);
      ExpectNearPoint(cam.ScreenToWorld({screen.x, screen.y}), ground);
      ExpectNearPoint(cam.ScreenToWorldPoint(screen), ground);
    }
    // A raised point comes back on its own level plane.
    const Vec3 raised{2, 3, 1};
    const Vec3 s = cam.WorldToScreen(raised);
    ExpectNearPoint(cam.ScreenToWorld({s.x, s.y}, 3.0f), raised);
  }
}

// The camera's point is at the middle of the screen; the zoom is half the visible
// height; +x is right and ground further along +z is higher up (smaller y).
TEST_F(WorldCameraTest, ShowsItsPointAtTheCentreWithTheOrthographicSizeAsHalfHeight) {
  engine::WorldCamera& cam = MakeCamera(90.0f, 10.0f, {5.0f, 0.0f, 5.0f});
  ExpectNearPoint(cam.WorldToScreen({5, 0, 5}), {400, 300, cam.EyeDistance()});
  // Straight down, 10 units up the view are the top edge: 300 pixels.
  ExpectNearPoint(cam.WorldToScreen({5, 0, 15}), {400, 0, cam.EyeDistance()});
  ExpectNearPoint(cam.WorldToScreen({15, 0, 5}), {700, 300, cam.EyeDistance()});
  cam.SetOrthographicSize(20.0f);  // zooming out shows more: the same point moves in
  ExpectNearPoint(cam.WorldToScreen({5, 0, 15}), {400, 150, cam.EyeDistance()});
  // Moving the camera's object pans the view.
  cam.SetPosition({5, 0, 15});
  ExpectNearPoint(cam.ScreenToWorld({400, 300}), {5, 0, 15});
  EXPECT_FLOAT_EQ(cam.Aspect(), 800.0f / 600.0f);
}

// At 45 degrees a point one unit up stands where the ground point one unit further
// away lies, and the ray through the centre runs through the camera's point.
TEST_F(WorldCameraTest, RayThroughAPixelCrossesTheGroundAndRaisedPointsThere) {
  engine::WorldCamera& cam = MakeCamera(45.0f, 5.0f, {0.0f, 0.0f, 0.0f});
  const engine::Ray centre = cam.ScreenToRay({400, 300});
  const float s = std::sqrt(0.5f);
  ExpectNearPoint(centre.direction, {0, -s, s});
  const float t = -centre.origin.y / centre.direction.y;
  ExpectNearPoint(centre.PointAt(t), {0, 0, 0});
  EXPECT_NEAR(t, cam.EyeDistance(), 1e-2f);
  const Vec3 up = cam.WorldToScreen({0, 1, 0});
  const Vec3 further = cam.WorldToScreen({0, 0, 1});
  EXPECT_NEAR(up.x, further.x, 1e-3f);
  EXPECT_NEAR(up.y, further.y, 1e-3f);
  EXPECT_LT(up.y, 300.0f);
  EXPECT_LT(up.z, further.z);  // the raised point is nearer the eye
}

TEST_F(WorldCameraTest, FollowsTheScreenSizeItWasLastDrawnAtUntilGivenOne) {
  engine::GameObject& o = scene_.CreateObject("Camera");
  auto& cam = o.AddComponent<engine::WorldCamera>();
  cam.SetOrthographicSize(10.0f);
  cam.NoteDrawnSize(400, 200);
  EXPECT_EQ(cam.ScreenSize(), (Vec2{400, 200}));
  cam.SetScreenSize(1000, 500);
  cam.NoteDrawnSize(400, 200);
  EXPECT_EQ(cam.ScreenSize(), (Vec2{1000, 500}));
  EXPECT_EQ(engine::FindWorldCamera(scene_), &cam);
  o.SetActive(false);
  EXPECT_EQ(engine::FindWorldCamera(scene_), nullptr);
}

}  // namespace
