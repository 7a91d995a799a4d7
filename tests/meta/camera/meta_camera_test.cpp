// The home camera: its bounds, drag and fling, pinch zoom, blockers, focus and moves.
#include "meta/camera/meta_camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/fibers.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "meta/camera/camera_fakes.h"
#include "meta/camera/camera_input_rules.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using meta_camera_test::FakeCameraView;
using meta_camera_test::FakePointer;

// A square reaching 10 units each way from the origin, with the camera 10 above the ground. Zoom
// starts at 8, between 4 and 12, which leaves room for a pinch either way.
meta::MetaCameraData SquareCameraData() {
  meta::MetaCameraData data;
  data._speed = {0, 0, 2};
  data._defaultZoom = 8;
  data._minimumMaximumZoom = {4, 12};
  data._defaultPosition = {0, 10, 0};
  data._positionOffsetIndexQuest = {{{0, 0, 0}, 10}};
  data._cameraMoveLimits = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  return data;
}

// Compares by component with a small tolerance, since glides and flings add up float steps.
void ExpectCameraVec(Vec3 actual, Vec3 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Each test starts with the camera enabled over the origin, which puts the view at {0, 10, 0}.
// Input reaches the controller only when Frame is called, so set the pointer first.
struct MetaCamera : ::testing::Test {
  explicit MetaCamera(meta::MetaCameraData data = SquareCameraData()) : provider(std::move(data)) {
    controller.SetEnabled(true);
    controller.SetPosition({0, 0, 0});
  }
  // One frame: the pointer as set, then the controller's update.
  void Frame() { controller.CustomUpdate(1.0f / 60.0f); }
  float X() const { return view.position.x; }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  FakeCameraView view;
  FakePointer pointer;
  meta::MetaCameraDataProvider provider;
  // Has to stay last: it is built from references to the members above, which are constructed in
  // the order of their declaration.
  meta::MetaCameraController controller{view, provider, fibers, pointer, app.Clock()};
};

// The constructor writes the default zoom, and enabling or placing the camera adds no second
// write. A point and the camera's position differ by the default offset: {3, 0, -2} puts the
// camera at {3, 10, -2}, and TargetPosition takes the offset off again.
TEST_F(MetaCamera, StartsAtTheDefaultZoomAndPlacesCameraPointsAtTheDefaultOffset) {
  EXPECT_EQ(view.zoom, 8.0f);
  EXPECT_EQ(view.zoomWrites, 1);
  ExpectCameraVec(controller.Position(), {0, 10, 0});
  controller.SetPosition({3, 0, -2});
  ExpectCameraVec(controller.Position(), {3, 10, -2});
  ExpectCameraVec(controller.TargetPosition(), {3, 0, -2});
}

// Bound ignores the height asked for and uses the default 10. A point outside goes to the nearest
// place on the outline, so {15, 0, 2} keeps its z and moves to x = 10, while {15, 0, 15} is past
// two edges and ends at their corner.
TEST_F(MetaCamera, TheBoundsKeepTheCameraInsideThePolygonAtItsHeight) {
  struct Case {
    Vec3 asked, kept;
    const char* what;
  };
  for (const Case& c : {
           Case{{3, 55, 4}, {3, 10, 4}, "inside: only the height changes"},
           Case{{15, 0, 2}, {10, 10, 2}, "right of an edge: its nearest point"},
           Case{{15, 0, 15}, {10, 10, 10}, "past a corner: the corner"},
           Case{{-3, 0, -40}, {-3, 10, -10}, "below the bottom edge"},
           Case{{-12, 0, 10.5f}, {-10, 10, 10}, "near the corner beside an edge's end"},
       })
    ExpectCameraVec(controller.Bound(c.asked), c.kept, c.what);

  // Asked again at nearly the place it accepted last, the camera keeps that place exactly.
  const Vec3 kept = controller.Bound({3, 0, 4});
  // The comparison is exact on purpose. As a float 3.000001 differs from 3, so the two are equal
  // only if the earlier result is returned and not computed afresh.
  EXPECT_EQ(controller.Bound({3.000001f, 0, 4}), kept);
}

// An empty outline has no nearest edge, so the result falls back to the origin at the default
// height. The controller is never enabled here; Bound works without it.
TEST(MetaCameraBounds, WithoutCornersTheCameraStaysOverTheOrigin) {
  meta::MetaCameraData data = SquareCameraData();
  data._cameraMoveLimits.clear();
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  FakeCameraView view;
  FakePointer pointer;
  meta::MetaCameraDataProvider provider(data);
  meta::MetaCameraController controller{view, provider, fibers, pointer, app.Clock()};
  ExpectCameraVec(controller.Bound({5, 0, 5}), {0, 10, 0});
}

// A drag aims the camera at the point that keeps the scene under the finger and covers half the
// gap per update. What is left of the gap at the release becomes the fling's velocity, which is
// added and then damped at each update.
TEST_F(MetaCamera, ADragCatchesUpByHalvesAndItsReleaseFlingsTheRemainingGapUntilItDecays) {
  int swipes = 0;
  auto sub = controller.OnFinishSwipe.Subscribe([&] { ++swipes; });
  // A press and lift without moving is no swipe and no fling.
  pointer.Press({320, 240});
  Frame();
  pointer.Lift();
  Frame();
  pointer.Clear();
  Frame();
  EXPECT_EQ(swipes, 0);
  ExpectCameraVec(view.position, {0, 10, 0});

  pointer.Press({320, 240});
  Frame();
  // Ten pixels are one world unit in this view. The finger goes right, so the camera aims for x =
  // -1 and the first update takes it to -0.5.
  pointer.Hold({330, 240});  // 1 world unit right: the scene follows the finger
  Frame();
  EXPECT_NEAR(X(), -0.5f, 1e-5f) << "half the gap to -1";
  pointer.Lift();
  Frame();
  EXPECT_EQ(swipes, 1);
  // The test repeats the fling by hand. Position and remaining gap are both -0.5, so the update of
  // the release reaches -1, and every later one adds the damped velocity.
  float expected = -0.5f, velocity = -0.5f;
  EXPECT_NEAR(X(), expected + velocity, 1e-5f) << "the gap is added in the update of the release";
  expected += velocity;
  velocity *= meta::MetaCameraController::kFlingDamping;
  pointer.Clear();
  int updates = 0;
  // Uses the controller's own constants, so the loop ends at the update where the fling should
  // end, even if the damping is tuned.
  while (velocity * velocity >= meta::MetaCameraController::kFlingStopSquared) {
    Frame();
    expected += velocity;
    velocity *= meta::MetaCameraController::kFlingDamping;
    ASSERT_NEAR(X(), expected, 1e-4f) << "update " << updates;
    // Ends the loop if the damping ever stops shrinking the velocity.
    ASSERT_LT(++updates, 100);
  }
  const float stopped = X();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(X(), stopped) << "the fling has ended";
  EXPECT_EQ(swipes, 1);
}

// From x = 8 the drag aims for 20, well past the edge at 10. The bound must hold in each of the 60
// updates and not only at the end, and the camera must come to rest on the edge.
TEST_F(MetaCamera, AFlingStopsAtTheBound) {
  controller.SetPosition({8, 0, 0});
  pointer.Press({320, 240});
  Frame();
  pointer.Hold({200, 240});  // 12 units left: the camera aims 12 units right
  Frame();
  pointer.Lift();
  Frame();
  pointer.Clear();
  for (int i = 0; i < 60; ++i) {
    Frame();
    ASSERT_LE(X(), 10.0f);
  }
  ExpectCameraVec(view.position, {10, 10, 0});
}

TEST_F(MetaCamera, APinchZoomsByItsPixelsWithinTheLimits) {
  // Fingers 40 pixels apart spread to 50 in one frame: the zoom falls by 10 x 2 x 0.02.
  pointer.touches = {{1, {295, 240}, {-5, 0}}, {2, {345, 240}, {5, 0}}};
  // A touch holds its id, its position and its movement in this frame. Taking the movement off
  // gives 300 and 340, hence the earlier 40 pixels. The write count is saved before the frame
  // because the constructor has written once already.
  const int writes = view.zoomWrites;
  Frame();
  EXPECT_NEAR(view.zoom, 8.0f - 0.4f, 1e-5f);
  EXPECT_EQ(view.zoomWrites, writes + 2) << "the zoom is written, then written clamped";

  // From 0 to 1000 pixels apart in a single frame asks for a zoom far below 4. The touches after
  // it close from 10000 pixels to 0 and ask for far more than 12.
  pointer.touches = {{1, {0, 240}, {-500, 0}}, {2, {1000, 240}, {500, 0}}};
  Frame();
  EXPECT_EQ(view.zoom, 4.0f) << "never below the smallest zoom";
  pointer.touches = {{1, {300, 240}, {-5000, 0}}, {2, {300, 240}, {5000, 0}}};
  Frame();
  EXPECT_EQ(view.zoom, 12.0f) << "nor above the largest";
}

// Only two fingers zoom: the desktop's mouse wheel leaves the zoom alone.
TEST(MetaCameraWheel, TheMouseWheelDoesNotZoom) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  app::FiberManager fibers{app.GetScene()};
  FakeCameraView view;
  meta::MetaCameraDataProvider provider(SquareCameraData());
  // The real input is used in place of the fake pointer, so that the wheel event takes the same
  // way in as it does on a desktop.
  engine::Input input(app);
  meta::MetaCameraController controller{view, provider, fibers, input, app.Clock()};
  // Without this the zoom would stay put merely because the camera was off, and the test would
  // prove nothing.
  controller.SetEnabled(true);
  engine::PlatformEvent wheel;
  wheel.type = engine::PlatformEvent::Type::Wheel;
  wheel.y = 3.0f;
  static_cast<engine::HeadlessPlatform&>(app.Platform()).Inject(wheel);
  // The injected event waits at the platform until the app runs a frame, so this step has to come
  // before the controller's update.
  app.Step(1);
  controller.CustomUpdate(1.0f / 60.0f);
  EXPECT_EQ(view.zoom, 8.0f);
  input.Dispose();
}

// The first update with one finger again only takes its position, 400, as the new start of the
// drag. The move to 410 is then one unit, half of which is covered at once. Measured from the
// press at 320 it would be nine.
TEST_F(MetaCamera, AfterAPinchTheFingerLeftDragsFromWhereItIsWithoutAJump) {
  pointer.Press({320, 240});
  Frame();
  pointer.Hold({320, 240});
  pointer.touches = {{1, {300, 240}, {}}, {2, {340, 240}, {}}};
  Frame();
  pointer.Hold({400, 240});  // one finger lifted, the other 8 units away from the press
  Frame();
  ExpectCameraVec(view.position, {0, 10, 0});
  pointer.Hold({410, 240});
  Frame();
  EXPECT_NEAR(X(), -0.5f, 1e-5f) << "one unit from where the finger was, not nine";
}

// Turning the camera off pauses a fling and hides new input, while turning it on must not adopt a
// finger that is already down. The second half tells the leftover fling apart from a wrongly
// started drag.
TEST_F(MetaCamera, WhileDisabledNothingMovesAndAFingerHeldAcrossTheEnablingDoesNotDrag) {
  pointer.Press({320, 240});
  Frame();
  pointer.Hold({360, 240});
  Frame();
  pointer.Lift();
  Frame();  // a fling begins
  const Vec3 at = view.position;
  controller.SetEnabled(false);
  pointer.touches = {{1, {295, 240}, {-5, 0}}, {2, {345, 240}, {5, 0}}};
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(view.position, at) << "the fling waits";
  EXPECT_EQ(view.zoom, 8.0f) << "the pinch is not seen";

  pointer.Press({320, 240});
  Frame();
  const int resetsBefore = pointer.resets;
  controller.SetEnabled(true);
  EXPECT_EQ(pointer.resets, resetsBefore + 1) << "the engine's input is reset for the frame of the enabling";
  controller.SetEnabled(true);
  EXPECT_EQ(pointer.resets, resetsBefore + 1) << "only a change from off to on resets it";
  pointer.Hold({360, 240});
  // The fling would blur the next comparison, so it is run to its end before the held finger's
  // moves are checked.
  for (int i = 0; i < 60; ++i) Frame();  // the fling from before goes on to its end
  // The finger then goes from 300 to 260, four units, which would visibly move the camera if the
  // hold counted as a drag.
  pointer.Hold({300, 240});
  Frame();
  const Vec3 held = view.position;
  pointer.Hold({260, 240});
  Frame();
  EXPECT_EQ(view.position.x, held.x) << "the held finger never became a drag";
  pointer.Press({260, 240});
  Frame();
  pointer.Hold({240, 240});
  Frame();
  EXPECT_GT(view.position.x, held.x) << "a new press drags again";
}

// A focus advances per controller update, so it waits while the camera is disabled.
// SetDefaultPosition gives way to a running focus, whereas SetPosition ends it.
TEST_F(MetaCamera, AFocusGlidesByUpdatesAndDefaultPositionsWaitForIt) {
  controller.SetEnabled(false);
  controller.FocusCamera(0.1f, {5, 0, 0});
  Frame();
  ExpectCameraVec(view.position, {0, 10, 0});
  controller.SetEnabled(true);
  Frame();  // the first focus update stands at the start
  ExpectCameraVec(view.position, {0, 10, 0});
  Frame();
  // One update covers a fifth of the 5 units, although Frame passes 1/60 s, a sixth of the 0.1 s
  // asked for. The progress does not follow the time passed in.
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
  controller.SetDefaultPosition({-5, 0, 0});
  Frame();
  EXPECT_NEAR(X(), 2.0f, 1e-4f) << "a default position does not interrupt a focus";
  controller.SetPosition({-5, 0, 0});
  Frame();
  EXPECT_NEAR(X(), -5.0f, 1e-4f) << "a placement cancels it";
  Frame();
  EXPECT_NEAR(X(), -5.0f, 1e-4f);

  // The two edge durations differ: zero jumps to the point, a negative one leaves the camera where
  // it is. Neither may divide by the time or keep the focus running.
  controller.FocusCamera(0.0f, {4, 0, 3});
  Frame();
  ExpectCameraVec(controller.TargetPosition(), {4, 0, 3}, "a focus of no time lands in one update");
  controller.FocusCamera(-1.0f, {-4, 0, -3});
  Frame();
  ExpectCameraVec(controller.TargetPosition(), {4, 0, 3}, "a negative one ends without moving");

  // A focus on a point outside the polygon ends with a jump inside it.
  controller.FocusCamera(0.0f, {30, 0, 0});
  // The extra updates leave time for the focus to end and for the bound to bring the camera from x
  // = 30 back to 10.
  Frame();
  Frame();
  Frame();
  ExpectCameraVec(view.position, {10, 10, 0});
}

// No Frame is called in this test. The move runs on the app's own frames, which is why it works
// while the controller is disabled.
TEST_F(MetaCamera, AMoveGlidesOverGameTimeEvenWhenDisabledAndASecondStopsTheFirst) {
  app.Step(1);
  controller.SetEnabled(false);
  // Position and zoom share one progress value. The first step reaches a fifth: 0.2 x 4 = 0.8 in
  // x, and 8 + 0.2 x 2 = 8.4 in zoom.
  controller.PlayMoveAnimation({4, 0, 0}, 10.0f, 0.1f);
  EXPECT_NEAR(X(), 0.8f, 1e-4f) << "the first step runs at once";
  EXPECT_NEAR(view.zoom, 8.4f, 1e-4f);
  app.Step(10);
  ExpectCameraVec(controller.TargetPosition(), {4, 0, 0});
  EXPECT_FLOAT_EQ(view.zoom, 10.0f);

  // The squared curve keeps the early progress small, so after a few frames of the way from 4 to
  // -4 the camera is still on the positive side and the move is surely unfinished.
  controller.PlayMoveAnimation({-4, 0, 0}, 6.0f, 1.0f, [](float t) { return t * t; });
  app.Step(2);
  const float partWay = X();
  EXPECT_GT(partWay, 0.0f) << "a slow start on that curve";
  controller.PlayMoveAnimation({0, 0, 2}, 5.0f, 0.0f);
  ExpectCameraVec(controller.TargetPosition(), {0, 0, 2}, "a move of no time lands at once");
  EXPECT_EQ(view.zoom, 5.0f);
  // A first move still alive would go on pulling the camera towards x = -4 during these frames.
  app.Step(60);
  ExpectCameraVec(controller.TargetPosition(), {0, 0, 2}, "the first move was stopped");
}

// Counts its polls as well as giving the answer. The counter is mutable because IsBlockCamera is
// const.
struct CameraBlockerFlag : app::ICameraBlocker {
  bool on = false;
  mutable int polls = 0;
  bool IsBlockCamera() const override {
    ++polls;
    return on;
  }
};

TEST_F(MetaCamera, TheRulesEnableTheCameraExactlyWhenNoBlockerBlocks) {
  CameraBlockerFlag a, b;
  meta::MetaCameraInputRules rules(controller, {&a, &b});
  EXPECT_EQ(rules.CameraBlockers().size(), 2u);
  // Plays a whole press, move and lift, with the rules updated after each controller frame, and
  // tells whether the view moved. It then puts the camera back over the origin, so one check can't
  // push the next against the bound.
  auto dragWorks = [&] {
    const Vec3 before = view.position;
    pointer.Press({320, 240});
    Frame();
    rules.CustomUpdate(0);
    pointer.Hold({330, 240});
    Frame();
    rules.CustomUpdate(0);
    pointer.Lift();
    Frame();
    rules.CustomUpdate(0);
    pointer.Clear();
    const bool moved = !(view.position == before);
    controller.SetPosition({0, 0, 0});
    return moved;
  };
  // The camera is switched off by hand first, so a working drag can only mean that the rules
  // switched it on.
  controller.SetEnabled(false);
  rules.CustomUpdate(0);
  EXPECT_TRUE(dragWorks()) << "enabled in the rules' first update";

  a.on = true;
  rules.CustomUpdate(0);
  EXPECT_FALSE(dragWorks());
  // The block passes from a to b with no update in between, so the camera may not be enabled at
  // any point.
  b.on = true;
  a.on = false;
  rules.CustomUpdate(0);
  EXPECT_FALSE(dragWorks()) << "blocked until both are off";
  b.on = false;
  rules.CustomUpdate(0);
  EXPECT_TRUE(dragWorks());

  // A lasting block is found with one poll of the blocker found last.
  b.on = true;
  // This update finds b after a has answered no. The counters are then cleared, and the next
  // update must ask b first and stop there, leaving a unasked.
  rules.CustomUpdate(0);
  a.polls = b.polls = 0;
  rules.CustomUpdate(0);
  EXPECT_EQ(a.polls, 0);
  EXPECT_EQ(b.polls, 1);
}

// The first argument is the window about to open: going from the main window to the shop blocks,
// and coming back unblocks. Before any switch the camera is free.
TEST(MetaCameraUIBlocker, AnyWindowButTheMainWindowBlocks) {
  meta::MetaCameraUIBlocker blocker;
  EXPECT_FALSE(blocker.IsBlockCamera());
  blocker.OnBeforeWindowSwitch(ui::EWindowType::Shop, ui::EWindowType::MainWindow);
  EXPECT_TRUE(blocker.IsBlockCamera());
  blocker.OnBeforeWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Shop);
  EXPECT_FALSE(blocker.IsBlockCamera());
}

}  // namespace
