#include "meta/characters/presentation/character_move_view.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/log.h"

namespace meta {

namespace {

std::string MoveViewPointText(engine::Vec3 p) {
  std::ostringstream out;
  out.precision(2);
  out << std::fixed << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

float MoveViewSquaredDistance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Degrees about the vertical axis, 0 facing +z, as the agent turns its object.
float MoveViewYawTowards(engine::Vec3 from, engine::Vec3 to) {
  return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / 3.14159265f;
}

}  // namespace

CharacterMoveView::CharacterMoveView(engine::NavAgent& agent, float defaultMoveSpeed)
    : _agent(agent), _defaultMoveSpeed(defaultMoveSpeed) {
  _agent.SetSpeed(_defaultMoveSpeed);
}

engine::Vec3 CharacterMoveView::Position() const { return Owner().GetTransform().localPosition; }

void CharacterMoveView::Teleport(engine::Vec3 position) {
  const engine::NavMesh* mesh = _agent.Mesh();
  if (mesh && mesh->NearestPoint(position)) {
    _agent.Warp(position);
  } else {
    // The story puts a character where it wants it; it only cannot walk from there.
    if (mesh)
      engine::Log::Warning("CharacterMoveView '" + Owner().Name() + "': teleport to " + MoveViewPointText(position) +
                           " lies off the navigation mesh; placed there, it cannot walk away");
    _agent.ResetPath();
    Owner().GetTransform().localPosition = position;
  }
  OnTeleport.Raise();
}

void CharacterMoveView::Move(engine::Vec3 destination, std::function<void()> onMovementFinish,
                             std::optional<float> moveSpeed, std::optional<float> speedIndex, bool forceFirstMove) {
  _destination = destination;
  // Only the newest move goes on; its callback replaces the earlier one's.
  _next = {std::move(onMovementFinish), moveSpeed, speedIndex};
  _pending = true;
  _routeRequested = false;
  const bool delayed =
      (forceFirstMove && _firstMove) || (_movementStopped && RealTimeSinceStart() - _stopTime < kStopDelayWindow);
  if (delayed) {
    _movementStopped = false;
    _firstMove = false;
    _delayLeft = kMoveDelay;
  } else {
    _delayLeft = 0.0f;
    StartRoute();
  }
}

void CharacterMoveView::StartRoute() {
  _routeRequested = true;
  if (!_agent.SetDestination(_destination) || (!_agent.HasPath() && !_agent.PathPending())) {
    engine::NavPath path;
    // With no route (a point off the mesh) the character stands, still in its move, until
    // a Stop or another Move.
    if (!_agent.CalculatePath(_destination, path) || !_agent.SetPath(path)) _agent.ResetPath();
  }
}

void CharacterMoveView::BeginWalk() {
  _pending = false;
  _moving = true;
  _onMovementFinish = std::move(_next.onFinish);
  OnMovementStarted.Raise(_next.speed, _next.speedIndex);
  float speed = _next.speed.value_or(_defaultMoveSpeed);
  if (_next.speedIndex) speed *= *_next.speedIndex;
  _agent.SetSpeed(speed);
  _agent.Resume();
  _movementStopped = false;
  _next = {};
}

void CharacterMoveView::Stop() {
  _pending = false;
  _next = {};
  _moving = false;
  _movementStopped = true;
  _delayLeft = 0.0f;
  _stopTime = RealTimeSinceStart();
  _onMovementFinish = nullptr;
  if (_agent.IsOnNavMesh()) {
    _agent.Stop();
    _agent.ResetPath();
  }
  OnMovementStopped.Raise();
}

void CharacterMoveView::SetEnable(bool enable) { _agent.SetSpeed(enable ? _defaultMoveSpeed : 0.0f); }

void CharacterMoveView::WatchTo(engine::Vec3 position, float duration, std::function<void()> onFinished) {
  _watchTimer = 0.0f;
  _watchDuration = duration;
  _startYaw = Owner().GetTransform().localEulerAngles.y;
  _targetYaw = MoveViewYawTowards(Position(), position);
  // The short way round.
  while (_targetYaw - _startYaw > 180.0f) _targetYaw -= 360.0f;
  while (_targetYaw - _startYaw < -180.0f) _targetYaw += 360.0f;
  _onWatchFinish = std::move(onFinished);
  _rotating = true;
}

void CharacterMoveView::WatchToAngles(engine::Vec3 eulerAngles) {
  Owner().GetTransform().localEulerAngles = eulerAngles;
}

bool CharacterMoveView::CheckReachedDestination(engine::Vec3 destination) const {
  return MoveViewSquaredDistance(Position(), destination) <= kArrivedSquared;
}

bool CharacterMoveView::CheckReachedDestination() const {
  if (_pending || _agent.PathPending()) return false;
  return CheckReachedDestination(_agent.Destination());
}

bool CharacterMoveView::CheckFarFromDestination(engine::Vec3 destination, float maxDistance) const {
  return MoveViewSquaredDistance(Position(), destination) > maxDistance * maxDistance;
}

// Real time, running on while the character is hidden or the game is slowed: a move asked
// for a second after a stop in the world's time starts at once.
double CharacterMoveView::RealTimeSinceStart() const { return Owner().GetScene().Clock().unscaledTime; }

void CharacterMoveView::Update(float deltaTime) {
  if (_pending) {
    if (_delayLeft > 0.0f) {
      _delayLeft -= deltaTime;
      if (_delayLeft <= 0.0f) StartRoute();
    } else if (_routeRequested && !_agent.PathPending()) {
      BeginWalk();
    }
  }
  if (_moving && CheckReachedDestination() && _agent.IsActiveAndEnabled() &&
      _agent.PathStatus() == engine::NavPathStatus::Complete) {
    _agent.Stop();
    _moving = false;
    auto finish = std::move(_onMovementFinish);
    _onMovementFinish = nullptr;
    if (finish) finish();
    OnMovementStopped.Raise();
  }
  if (_rotating) {
    const float f = _watchDuration > 0.0f ? _watchTimer / _watchDuration : 2.0f;
    const float t = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    Owner().GetTransform().localEulerAngles.y = _startYaw + (_targetYaw - _startYaw) * t;
    _watchTimer += deltaTime;
    if (f > 1.0f) {
      _rotating = false;
      auto finish = std::move(_onWatchFinish);
      _onWatchFinish = nullptr;
      if (finish) finish();
    }
  }
}

void CharacterMoveView::OnDisable() {
  // A pending start is lost with the object's routines, as a walk never begun.
  _pending = false;
  _next = {};
}

}  // namespace meta
