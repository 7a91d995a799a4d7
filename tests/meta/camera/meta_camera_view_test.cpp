// The home camera's view over the world camera: conversions that agree with the world
// camera at the platform's screen size, and a drag that keeps the ground under the finger.
#include "meta/camera/presentation/meta_camera_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/fibers.h"
#include "engine/app/application.h"
#include "meta/camera/camera_fakes.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The view is built over a real world camera, so its conversions can be compared with the camera's
// own. Members are built in order: the camera object needs the app's scene, and the view needs the
// camera and the platform.
struct HomeCameraView : ::testing::Test {
  HomeCameraView() {
    camera.SetTilt(36.87f);
    camera.SetOrthographicSize(8.0f);
  }
  // Handed to the view for its screen size. The app owns a second platform, and both must keep the
  // same 1080 x 1920.
  engine::HeadlessPlatform platform{1080, 1920};
  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 1920)};
  engine::GameObject& object = app.GetScene().CreateObject("HomeCamera");
  engine::WorldCamera& camera = object.AddComponent<engine::WorldCamera>();
  meta::MetaCameraViewController view{camera, &platform};
};

void ExpectViewVec(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Points on and above the ground are taken to the screen and back, then checked against the ray
// through the same screen point.
TEST_F(HomeCameraView, ConversionsRoundTripAtThePlatformsScreenSize) {
  view.SetPosition({2, 12, -16});
  // The screen size has to reach the world camera through the view, as this test never sets it on
  // the camera.
  EXPECT_EQ(camera.ScreenSize().x, 1080.0f);
  EXPECT_NEAR(view.Aspect(), 1080.0f / 1920.0f, 1e-6f);
  for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{-9, 0, 6}, Vec3{4, 1.5f, -3}}) {
    const Vec3 screen = view.WorldToScreenPoint(world);
    ExpectViewVec(view.ScreenToWorldPoint(screen), world, 1e-3f, "screen and back");
    const meta::CameraRay ray = view.ScreenPointToRay(screen);
    // Takes the part along the ray out of the offset from its origin, which leaves the distance
    // from the ray. This needs a direction of unit length.
    const Vec3 along = world - ray.origin;
    const Vec3 off = along - ray.direction * along.Dot(ray.direction);
    EXPECT_LT(off.Length(), 1e-3f) << "the ray through its screen point crosses the world point";
  }
  // The camera object stands back along the view from the ground point it centres.
  const Vec3 centre = view.WorldToScreenPoint({2, 0, 0});
  // The tangent of the 36.87 degree tilt is 0.75, so from 12 up the view meets the ground 12 /
  // 0.75 = 16 further on. From z = -16 that is z = 0, seen at the middle of the screen.
  EXPECT_NEAR(centre.x, 540.0f, 0.5f);
  EXPECT_NEAR(centre.y, 960.0f, 0.5f);
}

// The fixture adds only the world camera, so the view component found here was put on the object
// by the wrapper. A second wrapper must find that one and not add another.
TEST_F(HomeCameraView, TheWrapperStandsOnTheCameraObjectsViewAndHandsItTheDebugCopies) {
  meta::MetaCameraView* onObject = object.GetComponent<meta::MetaCameraView>();
  ASSERT_NE(onObject, nullptr) << "the view is the camera object's own component";
  EXPECT_EQ(view.View(), onObject);
  EXPECT_EQ(onObject->Source(), &camera);
  // A second wrapper over the same camera shares its one view.
  meta::MetaCameraViewController again{camera, &platform};
  EXPECT_EQ(again.View(), onObject);

  view.SetPosition({3, 9, -4});
  ExpectViewVec(onObject->Position(), {3, 9, -4}, 0.0f, "the view places its object");
  ExpectViewVec(camera.Position(), {3, 9, -4}, 0.0f, "and so the camera");

  meta::MetaCameraData data;
  data._defaultZoom = 7.0f;
  // The data and the point are stored for inspection; the getters below read them back from the
  // component.
  view.SetCameraDebug(data, {1, 2, 3});
  EXPECT_EQ(onObject->DebugCameraData().DefaultZoom(), 7.0f);
  ExpectViewVec(onObject->DebugNewPosition(), {1, 2, 3}, 0.0f, "the stored placement");
}

// The event carries the size the camera really has, not the one asked for: -1 is not taken, so 11
// is raised a second time.
TEST_F(HomeCameraView, ZoomWritesRaiseTheSizeReadBackAndAGoneCameraReadsZero) {
  std::vector<float> raised;
  auto sub = view.OnChangeZoom.Subscribe([&](float z) { raised.push_back(z); });
  view.SetZoom(11.0f);
  view.SetZoom(-1.0f);  // the world camera keeps a size above 0
  EXPECT_EQ(raised, (std::vector<float>{11.0f, 11.0f}));
  // A placement away from zero, so that the zero read later can only come from the camera being
  // gone.
  view.SetPosition({1, 2, 3});
  object.Destroy();
  // Destroy takes effect when the scene flushes, so the view is read only after that.
  app.GetScene().FlushDestroyed();
  ExpectViewVec(view.Position(), {}, 0.0f, "gone");
  EXPECT_EQ(view.Zoom(), 0.0f);
}

// Joins the real view to the real controller. The limits of 50 each way leave the drag room, so
// bounding can't pull the ground away from the finger.
TEST_F(HomeCameraView, DragKeepsTheGroundUnderTheFinger) {
  app::FiberManager fibers{app.GetScene()};
  meta_camera_test::FakePointer pointer;
  meta::MetaCameraData data;
  data._speed = {0, 0, 1};
  data._defaultZoom = 8;
  data._minimumMaximumZoom = {4, 12};
  data._defaultPosition = {0, 12, -16};
  data._cameraMoveLimits = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
  meta::MetaCameraDataProvider provider(data);
  meta::MetaCameraController controller{view, provider, fibers, pointer, app.Clock()};
  controller.SetEnabled(true);
  controller.SetPosition({0, 0, 0});

  const Vec2 from{540, 1200}, to{700, 700};
  // Must be read before the first update, while the camera still stands where the finger came
  // down.
  const Vec3 grabbed = camera.ScreenToWorld(from);
  pointer.Press(from);
  controller.CustomUpdate(0.02f);
  // The gap halves with each update, so ten of them leave about a thousandth, and forty bring it
  // far below the tolerance.
  for (int i = 0; i < 40; ++i) {
    pointer.Hold(to);
    controller.CustomUpdate(0.02f);
  }
  ExpectViewVec(camera.ScreenToWorld(to), grabbed, 1e-2f, "the grabbed spot follows the finger");
  // A drag moves the camera over the ground only; its height stays at the default 12.
  EXPECT_NEAR(view.Position().y, 12.0f, 1e-4f);
}

}  // namespace
