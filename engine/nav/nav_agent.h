#pragma once
// A navigation agent: walks its object over a NavMesh. The object's local position is
// the agent's place on the ground (x-z, y up), so the object stands at the scene's top
// level or under a parent that does not move it.
//
// SetDestination asks for a route, which is worked out at the agent's next frame update
// (PathPending until then); the same update starts the walk. The agent walks the route's
// corners at Speed, with no acceleration, and halts StoppingDistance short of the end.
// A partial route is walked to its end and the agent waits there. The walk happens in
// the frame update and depends only on the frame times given, so a headless run with a
// fixed frame time walks exactly as a windowed one.

#include <string>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene.h"

namespace engine {

class NavAgent : public Behaviour {
 public:
  explicit NavAgent(const NavMesh* mesh = nullptr) : mesh_(mesh) {}

  // The mesh is the scene's; it outlives its agents. Changing it drops the route.
  void SetNavMesh(const NavMesh* mesh);
  const NavMesh* Mesh() const { return mesh_; }

  // Where the object stands now.
  Vec3 Position() const;
  // The object stands on the mesh, within the mesh's query tolerance.
  bool IsOnNavMesh() const;

  // Asks for a route to `target`, taken onto the mesh when it lies within the query
  // tolerance. False, with an error line naming the object and the point, when there is
  // no mesh, the target lies off it or the agent does not stand on it.
  bool SetDestination(Vec3 target);
  // The destination of the current route or request (the origin before any).
  Vec3 Destination() const { return destination_; }
  // A route from where the agent stands, worked out now; true when it is complete or
  // partial. Nothing changes until it is handed to SetPath.
  bool CalculatePath(Vec3 target, NavPath& path) const;
  // Follows `path` from its first corner on; false for an invalid or empty one.
  bool SetPath(const NavPath& path);
  const NavPath& Path() const { return path_; }
  // Drops the route and any request; the agent stands.
  void ResetPath();
  bool HasPath() const { return !path_.corners.empty(); }
  bool PathPending() const { return pending_; }
  // Of the current route: Invalid when there is none.
  NavPathStatus PathStatus() const { return path_.status; }

  // Puts the agent at `position` taken onto the mesh, at once, dropping its route.
  // False (and an error line) when the position lies off the mesh; nothing moves then.
  bool Warp(Vec3 position);

  // A stopped agent keeps its route and stands until resumed.
  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  bool IsStopped() const { return stopped_; }

  float Speed() const { return speed_; }
  void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond > 0.0f ? unitsPerSecond : 0.0f; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance > 0.0f ? distance : 0.0f; }
  // Along the route from where the agent stands to its end; infinite while a route is
  // pending, 0 without a route.
  float RemainingDistance() const;
  // The movement of the last frame update, in units per second.
  Vec3 Velocity() const { return velocity_; }
  // The unit direction across the ground the agent last walked in (+z before any walk).
  Vec3 Facing() const { return facing_; }
  // Turns the object about the vertical axis to its facing as it walks (its
  // localEulerAngles.y, degrees, 0 facing +z). On unless switched off.
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  void Update(float deltaTime) override;

 private:
  void Fail(const std::string& what, Vec3 where) const;
  void Walk(float deltaTime);

  const NavMesh* mesh_ = nullptr;
  NavPath path_;
  std::size_t nextCorner_ = 0;
  Vec3 destination_;
  bool pending_ = false;
  bool stopped_ = false;
  float speed_ = 2.0f;
  float stoppingDistance_ = 0.0f;
  Vec3 velocity_;
  Vec3 facing_{0.0f, 0.0f, 1.0f};
  bool updateRotation_ = true;
};

}  // namespace engine
