/*
 * Moves an object along the corners of a route, a frame at a time. A destination is only recorded
 * when asked for; the next Update turns it into a route and walks it in the same call. Walking
 * spends a distance budget corner by corner, with nextCorner_ marking how much of path_ is done.
 * Replacing or dropping the route must reset nextCorner_ together with path_.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace {

// Speeds and distances are across the ground; the height follows the route.
float NavAgentDistance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

std::string NavAgentPointText(Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

}  // namespace

void NavAgent::SetNavMesh(const NavMesh* mesh) {
  mesh_ = mesh;
  ResetPath();
}

Vec3 NavAgent::Position() const { return Owner().GetTransform().localPosition; }

bool NavAgent::IsOnNavMesh() const { return mesh_ && mesh_->NearestPoint(Position()).has_value(); }

// The point is printed between `what` and the ending, so `what` has to read as a subject: "warp
// target (1.00, 0.00, 2.00) is off the navigation mesh".
void NavAgent::Fail(const std::string& what, Vec3 where) const {
  Log::Error("NavAgent '" + Owner().Name() + "': " + what + " " + NavAgentPointText(where) +
             (mesh_ ? " is off the navigation mesh" : ": there is no navigation mesh"));
}

bool NavAgent::SetDestination(Vec3 target) {
  if (!mesh_) {
    Fail("destination", target);
    return false;
  }
  const auto onMesh = mesh_->NearestPoint(target);
  if (!onMesh) {
    Fail("destination", target);
    return false;
  }
  if (!IsOnNavMesh()) {
    Fail("cannot walk to " + NavAgentPointText(target) + ": its position", Position());
    return false;
  }
  // The point on the mesh is kept, not the one asked for. The old route stays in path_ until the
  // next Update replaces it, and a refused request leaves route and destination as they were.
  destination_ = *onMesh;
  pending_ = true;
  return true;
}

bool NavAgent::CalculatePath(Vec3 target, NavPath& path) const {
  path = mesh_ ? mesh_->FindPath(Position(), target) : NavPath{};
  return path.status != NavPathStatus::Invalid;
}

bool NavAgent::SetPath(const NavPath& path) {
  if (path.status == NavPathStatus::Invalid || path.corners.empty()) return false;
  path_ = path;
  nextCorner_ = 0;
  // Keeps Destination() in step with a route that was not asked for through SetDestination;
  // clearing the request below stops Update from replacing this route.
  destination_ = path.corners.back();
  pending_ = false;
  return true;
}

void NavAgent::ResetPath() {
  path_.Clear();
  nextCorner_ = 0;
  pending_ = false;
  velocity_ = {};
}

bool NavAgent::Warp(Vec3 position) {
  const auto onMesh = mesh_ ? mesh_->NearestPoint(position) : std::nullopt;
  if (!onMesh) {
    Fail("warp target", position);
    return false;
  }
  ResetPath();
  Owner().GetTransform().localPosition = *onMesh;
  destination_ = *onMesh;
  return true;
}

float NavAgent::RemainingDistance() const {
  if (pending_) return std::numeric_limits<float>::infinity();
  if (nextCorner_ >= path_.corners.size()) return 0.0f;
  float sum = NavAgentDistance(Position(), path_.corners[nextCorner_]);
  for (std::size_t i = nextCorner_ + 1; i < path_.corners.size(); ++i)
    sum += NavAgentDistance(path_.corners[i - 1], path_.corners[i]);
  return sum;
}

void NavAgent::Update(float deltaTime) {
  if (pending_) {
    // Cleared before walking, because RemainingDistance is infinite while a request is pending and
    // the stopping distance would then have no effect on the step.
    pending_ = false;
    path_ = mesh_ ? mesh_->FindPath(Position(), destination_) : NavPath{};
    nextCorner_ = 0;
  }
  Walk(deltaTime);
}

void NavAgent::Walk(float deltaTime) {
  velocity_ = {};
  if (stopped_ || deltaTime <= 0.0f || nextCorner_ >= path_.corners.size()) return;
  Transform& transform = Owner().GetTransform();
  const Vec3 start = transform.localPosition;
  // The step is cut so the agent halts short of the end: at speed 2 and a frame of 0.1 it could go
  // 0.2, but with 0.65 left and a stopping distance of 0.5 it goes 0.15.
  float budget = std::fmin(speed_ * deltaTime, std::fmax(0.0f, RemainingDistance() - stoppingDistance_));
  Vec3 pos = start;
  while (budget > 0.0f && nextCorner_ < path_.corners.size()) {
    const Vec3 corner = path_.corners[nextCorner_];
    const float d = NavAgentDistance(pos, corner);
    if (d <= budget) {
      pos = corner;
      budget -= d;
      ++nextCorner_;
    } else {
      // Here d is greater than a positive budget, so the division is sound. Height is interpolated
      // along with x and z.
      pos = pos + (corner - pos) * (budget / d);
      budget = 0.0f;
    }
  }
  // Corners reached without moving (the first is where the agent stands).
  while (nextCorner_ < path_.corners.size() && NavAgentDistance(pos, path_.corners[nextCorner_]) == 0.0f) ++nextCorner_;
  transform.localPosition = pos;
  const Vec3 moved = pos - start;
  velocity_ = moved * (1.0f / deltaTime);
  const float across = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  // A frame without ground movement keeps the last facing and avoids dividing by zero. The angle
  // is 0 for +z and 90 for +x.
  if (across > 0.0f) {
    facing_ = {moved.x / across, 0.0f, moved.z / across};
    if (updateRotation_) transform.localEulerAngles.y = std::atan2(facing_.x, facing_.z) * 180.0f / 3.14159265358979f;
  }
}

}  // namespace engine
