#pragma once
// The walkable area of a scene as a navigation mesh. It is built from the ground the
// characters may walk on (flat convex pieces on the x-z plane, y up) and the obstacles
// standing on it (boxes: buildings, counters, seats), shrunk by the agent's radius so a
// route keeps the agent's body clear of walls. Routes are lists of corners.
//
// The mesh is built when the scene loads, from the scene's own ground and obstacles:
// a building that changes its design may change what blocks the floor, and the build
// is quick (see bench/nav_mesh.cpp), so no baked mesh has to be kept in step with the
// content. Queries run on the main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace engine {

struct NavMeshSettings {
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  // The highest step the agent walks up or down.
  float agentMaxClimb = 0.3f;
  // Voxel size across the ground and up: smaller follows obstacles more closely and
  // builds more slowly.
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  // How far (across the ground) a point may lie from the walkable area and still be
  // taken, moved onto it: a start, a destination, a warp.
  float queryTolerance = 1.0f;
};

// A flat piece of walkable ground: a convex outline on the x-z plane (y is its height).
struct NavGround {
  std::vector<Vec3> outline;
  // An axis-aligned rectangle from `min` to `max` at height `y`.
  static NavGround Rect(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
};

// A box that blocks the ground it stands on. `center` is the middle of the box; it is
// turned by `yawDegrees` about the vertical axis.
struct NavObstacle {
  Vec3 center;
  Vec3 size{1.0f, 1.0f, 1.0f};
  float yawDegrees = 0.0f;
};

struct NavMeshSource {
  std::vector<NavGround> ground;
  std::vector<NavObstacle> obstacles;
};

enum class NavPathStatus : int32_t {
  Complete = 0,  // reaches the destination
  Partial = 1,   // ends at the reachable point nearest to it
  Invalid = 2,   // no route: start or destination off the mesh
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  // From the start to the end, the start included.
  std::vector<Vec3> corners;
  // Across the ground (x-z), as agents walk it.
  float Length() const;
  void Clear() {
    status = NavPathStatus::Invalid;
    corners.clear();
  }
};

class NavMesh {
 public:
  // Fails when there is no ground, an outline is not convex (or has fewer than three
  // corners), a setting is not positive, or the obstacles leave nothing to walk on.
  static Result<NavMesh> Build(const NavMeshSource& source, const NavMeshSettings& settings = {});

  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;
  ~NavMesh();

  const NavMeshSettings& Settings() const;
  std::size_t PolygonCount() const;

  // The point of the mesh nearest to `point` when one lies within `tolerance` across
  // the ground (and within the agent's height up or down).
  std::optional<Vec3> NearestPoint(Vec3 point, float tolerance) const;
  std::optional<Vec3> NearestPoint(Vec3 point) const { return NearestPoint(point, Settings().queryTolerance); }
  bool IsOnMesh(Vec3 point, float tolerance) const { return NearestPoint(point, tolerance).has_value(); }

  // A route between two points, each first moved onto the mesh within the query
  // tolerance. Invalid (no corners) when either lies farther off; partial when the
  // destination cannot be reached from the start.
  NavPath FindPath(Vec3 from, Vec3 to) const;

 private:
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
