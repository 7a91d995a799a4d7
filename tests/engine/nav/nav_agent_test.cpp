/*
 * Walks NavAgent components through a real scene, one fixed 0.02 s frame at a time, and checks
 * position, velocity and path state between frames. Spawn places an agent on a mesh the tests
 * share; a destination set on it stays pending until Step lets the scene update the agent, which
 * then finds its route and starts to move in that same frame. Refused destinations and warps are
 * checked by their return value and by the line they log.
 */
#include "engine/nav/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene.h"
#include "fakes/log_capture.h"

namespace {

using engine::NavAgent;
using engine::NavGround;
using engine::NavMesh;
using engine::NavMeshSource;
using engine::NavPath;
using engine::NavPathStatus;
using engine::Vec3;

constexpr float kNavFrame = 0.02f;

const NavMesh& WalledMesh() {
  static const NavMesh mesh = [] {
    NavMeshSource source;
    source.ground.push_back(NavGround::Rect(0.0f, 0.0f, 20.0f, 10.0f));
    source.obstacles.push_back({{10.0f, 1.0f, 4.0f}, {1.0f, 2.0f, 8.0f}});
    auto built = NavMesh::Build(source);
    // A fatal ASSERT needs a function returning void, and this lambda returns the mesh.
    EXPECT_TRUE(built) << built.Error().Text();
    return std::move(*built);
  }();
  return mesh;
}

float Distance(Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class NavAgentFixture : public ::testing::Test {
 protected:
  NavAgentFixture() : scene_(clock_) {}

  NavAgent& Spawn(const char* name, Vec3 at) {
    auto& object = scene_.CreateObject(name);
    object.GetTransform().localPosition = at;
    return object.AddComponent<NavAgent>(&WalledMesh());
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock_.frame++;
      clock_.time += kNavFrame;
      scene_.Update(kNavFrame);
    }
  }
  // Frames until the agent stands at its route's end, or nullopt after `limit`.
  std::optional<int> FramesToArrive(NavAgent& agent, int limit = 2000) {
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      // The distance alone does not tell: it is infinite while a path is pending, but 0 when the
      // agent has no path at all, which would pass for an arrival.
      if (!agent.PathPending() && agent.HasPath() && agent.RemainingDistance() <= agent.StoppingDistance())
        return frame;
    }
    return std::nullopt;
  }

  // Must stay above scene_, which is constructed from it: members are built in this order and
  // destroyed in reverse.
  engine::FrameClock clock_;
  engine::Scene scene_;
};

TEST_F(NavAgentFixture, WalksAroundTheWallAndArrivesOnTheSameFrameEveryRun) {
  const Vec3 from{2.0f, 0.0f, 2.0f};
  const Vec3 to{18.0f, 0.0f, 2.0f};
  NavAgent& first = Spawn("Host", from);
  NavAgent& second = Spawn("Guest", from);
  first.SetSpeed(3.0f);
  second.SetSpeed(3.0f);
  ASSERT_TRUE(first.SetDestination(to));
  ASSERT_TRUE(second.SetDestination(to));
  EXPECT_TRUE(first.PathPending());
  EXPECT_TRUE(std::isinf(first.RemainingDistance()));

  Step();
  EXPECT_FALSE(first.PathPending());
  ASSERT_EQ(first.PathStatus(), NavPathStatus::Complete);
  // At speed 3 a 0.02 s frame covers 0.06 m, so a 21 m route would take 350 frames. The frame
  // count expected below takes 1e-3 off the quotient before rounding up, so that float error does
  // not add a frame.
  const float length = first.Path().Length();
  EXPECT_NEAR(first.Velocity().x * first.Velocity().x + first.Velocity().z * first.Velocity().z, 9.0f, 0.01f);

  float farthestZ = 0.0f;
  // Starts at 1 because the Step above, which found the path, already walked its first frame.
  int frames = 1;
  while (first.RemainingDistance() > 0.0f && frames < 2000) {
    Step();
    ++frames;
    const Vec3 p = first.Position();
    farthestZ = std::fmax(farthestZ, p.z);
    ASSERT_FALSE(std::fabs(p.x - 10.0f) < 0.5f && p.z < 8.0f) << "walked through the wall at z=" << p.z;
    // Compared exactly, not within a tolerance: two agents given the same start, speed and target
    // must not drift apart by even a rounding error.
    ASSERT_EQ(p, second.Position()) << "frame " << frames;
  }
  EXPECT_GT(farthestZ, 8.0f);
  // The walk takes the route's length at its speed, to the frame.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(length / 3.0f / kNavFrame - 1e-3f)));
  EXPECT_NEAR(Distance(first.Position(), to), 0.0f, 0.05f);
  Step();
  EXPECT_EQ(first.Velocity(), Vec3{});
  EXPECT_TRUE(first.HasPath());
}

TEST_F(NavAgentFixture, TargetOffTheMeshIsRefusedAndLogged) {
  NavAgent& agent = Spawn("Host", {2.0f, 0.0f, 2.0f});
  ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 2.0f}));
  Step(10);
  const Vec3 walking = agent.Position();
  {
    fakes::ErrorLog errors;
    EXPECT_FALSE(agent.SetDestination({50.0f, 0.0f, 40.0f}));
    EXPECT_TRUE(errors.OneLineWith({"NavAgent 'Host'", "destination (50.00, 0.00, 40.00)", "off the navigation mesh"}))
        << errors.All();
  }
  // The earlier walk goes on.
  EXPECT_FALSE(agent.PathPending());
  Step();
  // The refused destination must leave the earlier route in place, so the agent still gains x
  // towards 5.
  EXPECT_GT(agent.Position().x, walking.x);
  EXPECT_NEAR(agent.Destination().x, 5.0f, 0.05f);

  NavPath path;
  EXPECT_FALSE(agent.CalculatePath({50.0f, 0.0f, 40.0f}, path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);

  // Here the destination is on the mesh and the agent is not, so the logged point is the agent's
  // own position.
  NavAgent& lost = Spawn("Stray", {40.0f, 0.0f, 40.0f});
  fakes::ErrorLog errors;
  EXPECT_FALSE(lost.IsOnNavMesh());
  EXPECT_FALSE(lost.SetDestination({5.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(errors.OneLineWith({"NavAgent 'Stray'", "(40.00, 0.00, 40.00)", "off the navigation mesh"}))
      << errors.All();
}

TEST_F(NavAgentFixture, WarpStopAndResume) {
  NavAgent& agent = Spawn("Host", {2.0f, 0.0f, 2.0f});
  ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 2.0f}));
  Step(20);
  const float walked = agent.Position().x;
  // Twenty frames are 0.4 s, so the default speed must average more than 1.25 m/s to pass 2.5 from
  // 2.
  EXPECT_GT(walked, 2.5f);

  agent.Stop();
  Step(20);
  EXPECT_TRUE(agent.IsStopped());
  EXPECT_EQ(agent.Position().x, walked);
  EXPECT_EQ(agent.Velocity(), Vec3{});
  EXPECT_TRUE(agent.HasPath());
  agent.Resume();
  Step();
  EXPECT_GT(agent.Position().x, walked);

  ASSERT_TRUE(agent.Warp({15.0f, 0.0f, 5.0f}));
  EXPECT_NEAR(agent.Position().x, 15.0f, 1e-4f);
  EXPECT_NEAR(agent.Position().z, 5.0f, 1e-4f);
  EXPECT_FALSE(agent.HasPath());
  // A warp drops the route; these frames would show an agent still walking back to the old
  // destination.
  Step(5);
  EXPECT_NEAR(agent.Position().x, 15.0f, 1e-4f);

  fakes::ErrorLog errors;
  EXPECT_FALSE(agent.Warp({60.0f, 0.0f, 5.0f}));
  EXPECT_TRUE(errors.OneLineWith({"NavAgent 'Host'", "warp target (60.00, 0.00, 5.00)"})) << errors.All();
  EXPECT_NEAR(agent.Position().x, 15.0f, 1e-4f);
}

TEST_F(NavAgentFixture, ExplicitRouteStoppingDistanceAndFacing) {
  NavAgent& agent = Spawn("Host", {2.0f, 0.0f, 2.0f});
  NavPath path;
  // CalculatePath fills the caller's path and leaves the agent without one; SetPath then adopts it
  // at once, with no pending frame.
  ASSERT_TRUE(agent.CalculatePath({2.0f, 0.0f, 7.0f}, path));
  EXPECT_FALSE(agent.HasPath());
  ASSERT_TRUE(agent.SetPath(path));
  EXPECT_FALSE(agent.PathPending());
  EXPECT_NEAR(agent.RemainingDistance(), 5.0f, 0.05f);
  agent.SetStoppingDistance(1.0f);
  ASSERT_TRUE(FramesToArrive(agent).has_value());
  // The route runs from z = 2 to 7 and the stopping distance is 1, so the agent halts near 6; the
  // extra frames show it stays there.
  Step(10);
  EXPECT_NEAR(agent.Position().z, 6.0f, 0.05f);
  EXPECT_NEAR(agent.Facing().z, 1.0f, 1e-4f);
  EXPECT_NEAR(agent.Owner().GetTransform().localEulerAngles.y, 0.0f, 0.01f);

  // From about (2, 6) this leads straight along negative x, which is a yaw of -90 degrees, while
  // positive z above is a yaw of 0.
  ASSERT_TRUE(agent.SetDestination({0.5f, 0.0f, 6.0f}));
  agent.SetStoppingDistance(0.0f);
  Step(5);
  EXPECT_NEAR(agent.Facing().x, -1.0f, 1e-3f);
  EXPECT_NEAR(agent.Owner().GetTransform().localEulerAngles.y, -90.0f, 0.1f);

  EXPECT_FALSE(agent.SetPath(NavPath{}));
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavAgentFixture, PartialRouteIsWalkedToItsEndAndTheAgentWaitsThere) {
  NavMeshSource source;
  source.ground.push_back(NavGround::Rect(0.0f, 0.0f, 20.0f, 10.0f));
  // Centre 5 and length 12 put the wall at z -1 to 11, past both edges of the floor, so no way
  // round is left.
  source.obstacles.push_back({{10.0f, 1.0f, 5.0f}, {1.0f, 2.0f, 12.0f}});
  auto split = NavMesh::Build(source);
  ASSERT_TRUE(split) << split.Error().Text();
  NavAgent& agent = Spawn("Host", {2.0f, 0.0f, 5.0f});
  agent.SetNavMesh(&*split);
  ASSERT_TRUE(agent.SetDestination({18.0f, 0.0f, 5.0f}));
  Step(400);
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
  // The wall's near face is at 9.5 and the mesh keeps 0.3 m off it, hence 9.2. Destination still
  // reports the point asked for, not this one.
  EXPECT_NEAR(agent.Position().x, 9.2f, 0.15f);
  EXPECT_EQ(agent.Velocity(), Vec3{});
  EXPECT_NEAR(agent.Destination().x, 18.0f, 1e-4f);
}

TEST_F(NavAgentFixture, InactiveObjectDoesNotWalk) {
  NavAgent& agent = Spawn("Host", {2.0f, 0.0f, 2.0f});
  ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 2.0f}));
  agent.Owner().SetActive(false);
  Step(20);
  // Finding the path is part of the agent's update, so on an inactive object the request waits
  // instead of being lost.
  EXPECT_TRUE(agent.PathPending());
  EXPECT_EQ(agent.Position().x, 2.0f);
  agent.Owner().SetActive(true);
  Step();
  EXPECT_GT(agent.Position().x, 2.0f);
}

}  // namespace
