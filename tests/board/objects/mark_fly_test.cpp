// The mark flight: a path that would leave the screen bends less, the flight reaches its
// target and calls back exactly once, also when cancelled or when the target goes; marks'
// idle loops run in one phase.

#include "board/objects/mark_generator/presentation/mark_fly.h"

#include <gtest/gtest.h>

#include "board/fakes/board_view_fakes.h"
#include "board/objects/mark_generator/presentation/mark_generator_views.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/app/platform.h"
#include "engine/render/renderable.h"

namespace {

using namespace board;

// Sets up a camera, a target at x = 4 and a mark at the origin. The scene owns the camera and the
// mark, so the fixture holds plain pointers to them.
class MarkFlight : public ::testing::Test {
 protected:
  MarkFlight() {
    auto& cam = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    cam.SetOrthographicSize(5.0f);  // 10 units high, 13.3 wide at 640 x 480
    camera = &cam;
    auto& targetObject = scene.CreateObject("Target");
    target = std::make_unique<board::testing::FakeBlockView>(targetObject);
    target->SetPosition({4.0f, 0.0f, 0.0f});
    fly = &scene.CreateObject("Mark").AddComponent<MarkFlyView>();
  }
  // Moves the clock before the scene and by the same 0.02 s, so that both measures of time agree
  // during the update.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.time += 0.02;
      scene.Update(0.02f);
    }
  }
  // The curve is 0 at both ends and reaches bend in the middle, so bend sets how far the path
  // swings out. Each callback raises done by one.
  void Fly(float bend, float speed = 7.0f) {
    fly->Fly(*target, false, engine::AnimationCurve::FromPoints({{0, 0}, {0.5f, bend}, {1, 0}}), {}, speed, camera,
             &screen, [this] { ++done; });
  }

  engine::FrameClock clock;
  // Constructed from the clock, so the clock has to be declared before it.
  engine::Scene scene{clock};
  engine::HeadlessPlatform screen{640, 480};
  engine::Camera* camera = nullptr;
  std::unique_ptr<board::testing::FakeBlockView> target;
  MarkFlyView* fly = nullptr;
  int done = 0;
};

TEST_F(MarkFlight, APathThatWouldLeaveTheScreenBendsAFifthAsMuch) {
  Fly(0.3f);
  EXPECT_EQ(fly->SideOffsetFactor(), 1.0f);
  // Ends the first flight so that the same mark can fly again with a stronger bend.
  fly->CancelFly();
  Fly(2.0f);
  EXPECT_EQ(fly->SideOffsetFactor(), MarkFlyView::CurveShrinkCoefficient);
}

TEST_F(MarkFlight, ReachesItsTargetAndCallsBackOnce) {
  Fly(0.3f);
  // Ten steps are 0.2 s, when the mark is still flying; the hundred further steps add 2 s, ample
  // time to arrive.
  Step(10);
  EXPECT_TRUE(fly->IsFlying());
  EXPECT_GT(fly->Owner().WorldPosition().x, 0.5f) << "under way";
  Step(100);
  EXPECT_FALSE(fly->IsFlying());
  EXPECT_FALSE(fly->Owner().ActiveSelf());
  EXPECT_EQ(done, 1);
  fly->CancelFly();
  EXPECT_EQ(done, 1) << "a finished flight has no callback left";
}

// Neither zero nor a negative speed gives a usable flight time, so the mark has to land in the
// first step and still call back.
TEST_F(MarkFlight, AFlightOfNoSpeedLandsAtOnce) {
  for (const float speed : {0.0f, -3.0f}) {
    SCOPED_TRACE(speed);
    done = 0;
    Fly(0.3f, speed);
    Step();
    EXPECT_FALSE(fly->IsFlying());
    EXPECT_EQ(done, 1);
  }
}

// The first cancel calls back; the second one and a hundred further steps must add nothing.
TEST_F(MarkFlight, ACancelledFlightOrOneWhoseTargetWentCallsBackOnce) {
  Fly(0.3f);
  Step(3);
  fly->CancelFly();
  fly->CancelFly();
  Step(100);
  EXPECT_EQ(done, 1);

  Fly(0.3f);
  // Only the flag changes and the fake stays in memory, so the flight has to notice it at its next
  // step. done is not reset, hence the 2 below.
  target->destroyed = true;
  Step();
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(fly->IsFlying());
}

// The second mark is made 1 s into a loop of 1.6 s. If each idle started at 0, the two would be 1
// s apart; the check allows only 0.03 s.
TEST(Mark2View, MarksMadeAtDifferentTimesShowTheSameIdleFrame) {
  presentation_test::World w;
  const auto prefab = engine::Prefab::FromSetup("mark", [](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.CreateChild("ViewRoot");
    auto& player = root.AddComponent<engine::ClipPlayer>();
    engine::AnimationClip idle;
    idle.name = "MarkIdle";
    idle.length = 1.6f;
    idle.loop = true;
    player.AddClip(std::move(idle));
    auto& view = root.AddComponent<PoolableBlockView>();
    view.SetPaths({});
    root.AddComponent<Mark2View>();
  });
  auto first = w.Chip({0, 0});
  auto& a = w.Bound(prefab, *first, first->Current());
  w.Run(1.0f);
  auto second = w.Chip({1, 0});
  auto& b = w.Bound(prefab, *second, second->Current());
  const auto* pa = a.Object().GetComponent<engine::ClipPlayer>();
  const auto* pb = b.Object().GetComponent<engine::ClipPlayer>();
  ASSERT_TRUE(pa->IsPlaying("MarkIdle") && pb->IsPlaying("MarkIdle"));
  EXPECT_NEAR(const_cast<engine::ClipPlayer*>(pa)->State("MarkIdle")->Time(),
              const_cast<engine::ClipPlayer*>(pb)->State("MarkIdle")->Time(), 0.03f);
}

}  // namespace
