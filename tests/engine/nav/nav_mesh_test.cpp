/*
 * Builds small navigation meshes from flat ground polygons and box obstacles, then asks them for
 * routes and nearest points. The built mesh is narrower than its source: walkable ground ends 0.3
 * m, the default agent radius, before floor edges and walls, and most expected coordinates follow
 * from that margin. A route comes back as corners with a status: complete, partial when the goal
 * is cut off, or invalid when an end lies off the mesh. A source that cannot be built yields an
 * error that names the field at fault.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fakes/log_capture.h"

namespace {

using engine::NavGround;
using engine::NavMesh;
using engine::NavMeshSource;
using engine::NavObstacle;
using engine::NavPath;
using engine::NavPathStatus;
using engine::Vec3;

// A 20 x 10 floor with a wall across it from z = 0 to z = 8: the way from one side to
// the other is the 2 m gap at the far end.
NavMeshSource WalledFloor() {
  NavMeshSource source;
  source.ground.push_back(NavGround::Rect(0.0f, 0.0f, 20.0f, 10.0f));
  source.obstacles.push_back({{10.0f, 1.0f, 4.0f}, {1.0f, 2.0f, 8.0f}});
  return source;
}

// Looks at x and z alone and ignores the obstacle's turn, so it suits unturned boxes. The
// comparison is strict: a point exactly on a face counts as outside.
bool InsideBox(Vec3 p, const NavObstacle& o) {
  return std::fabs(p.x - o.center.x) < o.size.x * 0.5f && std::fabs(p.z - o.center.z) < o.size.z * 0.5f;
}

TEST(NavMesh, RouteGoesAroundAnObstacleNotThroughIt) {
  const NavMeshSource source = WalledFloor();
  auto mesh = NavMesh::Build(source);
  ASSERT_TRUE(mesh) << mesh.Error().Text();
  const NavPath path = mesh->FindPath({2.0f, 0.0f, 2.0f}, {18.0f, 0.0f, 2.0f});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // The start, at least one bend and the end; a straight line through the wall would have two
  // corners.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, 2.0f, 0.05f);
  EXPECT_NEAR(path.corners.back().x, 18.0f, 0.05f);
  EXPECT_NEAR(path.corners.back().z, 2.0f, 0.05f);
  // Every point along the route keeps clear of the wall, so it passes the gap.
  const NavObstacle& wall = source.obstacles[0];
  float farthestZ = 0.0f;
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Samples 51 points on each leg, both ends included, because two corners clear of the wall can
    // still have a leg that cuts through it.
    for (int s = 0; s <= 50; ++s) {
      const Vec3 a = path.corners[i - 1];
      const Vec3 p = a + (path.corners[i] - a) * (static_cast<float>(s) / 50.0f);
      EXPECT_FALSE(InsideBox(p, wall)) << "route crosses the wall at x=" << p.x << " z=" << p.z;
    }
    farthestZ = std::fmax(farthestZ, path.corners[i].z);
  }
  EXPECT_GT(farthestZ, 8.0f + 0.25f);  // by the agent's radius past the wall's end
  // The straight line is 16 m. Bends near (9.2, 8.3) and (10.8, 8.3) give legs of about 9.6, 1.6
  // and 9.6 m, some 20.7 in all, so a true detour passes 20.
  EXPECT_GT(path.Length(), 16.0f + 4.0f);
}

TEST(NavMesh, PointsAreTakenOntoTheMeshOnlyWithinTheTolerance) {
  auto mesh = NavMesh::Build(WalledFloor());
  ASSERT_TRUE(mesh) << mesh.Error().Text();
  struct Case {
    const char* what;
    Vec3 point;
    bool onMesh;
    Vec3 expected;
  };
  // Expected points follow from the 0.3 m margin: the floor's edge at x = 0 gives 0.3, and the
  // wall's face at 10.5 gives 10.8, the nearer side for x = 10.2. The last row is over open floor
  // but 6 m up, so height counts too.
  const Case cases[] = {
      {"open floor", {5.0f, 0.0f, 5.0f}, true, {5.0f, 0.0f, 5.0f}},
      {"just past the floor's edge", {-0.5f, 0.0f, 5.0f}, true, {0.3f, 0.0f, 5.0f}},
      {"inside the wall, near its side", {10.2f, 0.0f, 4.0f}, true, {10.8f, 0.0f, 4.0f}},
      {"far off the floor", {50.0f, 0.0f, 50.0f}, false, {}},
      {"high above the floor", {5.0f, 6.0f, 5.0f}, false, {}},
  };
  for (const Case& c : cases) {
    const auto on = mesh->NearestPoint(c.point);
    ASSERT_EQ(on.has_value(), c.onMesh) << c.what;
    if (!on) continue;
    EXPECT_NEAR(on->x, c.expected.x, 0.1f) << c.what;
    EXPECT_EQ(on->y, c.expected.y) << c.what;
    EXPECT_NEAR(on->z, c.expected.z, 0.1f) << c.what;
  }
  // The nearest mesh point is at x = 0.3, which is 0.8 m away: within the default tolerance, as
  // the table shows, but not within 0.1.
  EXPECT_FALSE(mesh->IsOnMesh({-0.5f, 0.0f, 5.0f}, 0.1f));
  // An end off the mesh makes the whole route invalid, whichever end it is; it is not cut down to
  // a partial one.
  EXPECT_EQ(mesh->FindPath({2.0f, 0.0f, 2.0f}, {50.0f, 0.0f, 50.0f}).status, NavPathStatus::Invalid);
  EXPECT_TRUE(mesh->FindPath({50.0f, 0.0f, 50.0f}, {2.0f, 0.0f, 2.0f}).corners.empty());
}

TEST(NavMesh, UnreachableDestinationGivesPartialRouteToNearestPoint) {
  NavMeshSource source;
  source.ground.push_back(NavGround::Rect(0.0f, 0.0f, 20.0f, 10.0f));
  source.obstacles.push_back({{10.0f, 1.0f, 5.0f}, {1.0f, 2.0f, 12.0f}});  // the whole width
  auto mesh = NavMesh::Build(source);
  ASSERT_TRUE(mesh) << mesh.Error().Text();
  const NavPath path = mesh->FindPath({2.0f, 0.0f, 5.0f}, {18.0f, 0.0f, 5.0f});
  ASSERT_EQ(path.status, NavPathStatus::Partial);
  // The wall's near face at 9.5 less the agent's radius of 0.3 gives 9.2, the reachable point
  // closest to the goal; z stays 5 because the goal lies straight across.
  EXPECT_NEAR(path.corners.back().x, 9.5f - 0.3f, 0.15f);
  EXPECT_NEAR(path.corners.back().z, 5.0f, 0.15f);
}

TEST(NavMesh, TurnedObstacleAndSeveralGroundPieces) {
  NavMeshSource source;
  // Two pieces touching along x = 10, one given counter-clockwise, one clockwise.
  source.ground.push_back(NavGround::Rect(0.0f, 0.0f, 10.0f, 10.0f));
  source.ground.push_back({{{10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}, {20.0f, 0.0f, 10.0f}, {20.0f, 0.0f, 0.0f}}});
  // Turned by 90 degrees the box covers x 14.5 to 15.5 and z 3 to 7.
  source.obstacles.push_back({{15.0f, 0.5f, 5.0f}, {4.0f, 1.0f, 1.0f}, 90.0f});  // long along z once turned
  auto mesh = NavMesh::Build(source);
  ASSERT_TRUE(mesh) << mesh.Error().Text();
  // These two points tell the turn: unturned, the box would cover x 13 to 17 and z 4.5 to 5.5,
  // leaving (15, 6.5) free and touching (17, 5).
  EXPECT_FALSE(mesh->IsOnMesh({15.0f, 0.0f, 6.5f}, 0.05f));
  EXPECT_TRUE(mesh->IsOnMesh({17.0f, 0.0f, 5.0f}, 0.05f));
  // The route crosses the seam at x = 10, so it completes only if touching pieces are joined into
  // one surface.
  EXPECT_EQ(mesh->FindPath({2.0f, 0.0f, 5.0f}, {18.0f, 0.0f, 5.0f}).status, NavPathStatus::Complete);
}

TEST(NavMesh, BadSourcesAreRefusedWithTheirPlace) {
  struct Case {
    const char* what;
    NavMeshSource source;
    engine::NavMeshSettings settings;
    std::string field;
    std::string reason;
  };
  NavMeshSource concave;
  concave.ground.push_back(NavGround::Rect(0.0f, 0.0f, 5.0f, 5.0f));
  // The third corner (1, 1) dents the outline inwards. A valid piece goes in first, so the error
  // has to name index 1.
  concave.ground.push_back(
      {{{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 4.0f}}});
  NavMeshSource flatObstacle = WalledFloor();
  // WalledFloor already holds obstacle 0, so this one is reported as obstacles[1].
  flatObstacle.obstacles.push_back({{3.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 1.0f}});
  NavMeshSource covered = WalledFloor();
  // Covers x -5 to 25 and z -10 to 20, the whole floor. The source is well formed and fails only
  // once nothing walkable is left.
  covered.obstacles.push_back({{10.0f, 1.0f, 5.0f}, {30.0f, 2.0f, 30.0f}});
  NavMeshSource twoCorners;
  twoCorners.ground.push_back({{{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}}});
  engine::NavMeshSettings noRadius;
  noRadius.agentRadius = 0.0f;
  const Case cases[] = {
      {"no ground", {}, {}, "ground", "no walkable ground"},
      {"concave ground", concave, {}, "ground[1]", "not convex"},
      {"two corners", twoCorners, {}, "ground[0]", "three corners"},
      {"obstacle of no height", flatObstacle, {}, "obstacles[1].size", "greater than 0"},
      {"nothing left to walk on", covered, {}, "obstacles", "no ground to walk on"},
      {"agent of no radius", WalledFloor(), noRadius, "agentRadius", "greater than 0"},
  };
  for (const Case& c : cases) {
    auto mesh = NavMesh::Build(c.source, c.settings);
    ASSERT_FALSE(mesh) << c.what;
    EXPECT_EQ(mesh.Error().field, c.field) << c.what;
    // The field must match exactly, but the reason need only contain the key words, so its wording
    // can grow without touching this table.
    EXPECT_NE(mesh.Error().reason.find(c.reason), std::string::npos) << c.what << ": " << mesh.Error().Text();
  }
}

}  // namespace
