#pragma once
// A character's walk over the home scene's navigation mesh, on the navigation agent of
// its object. A move asked for within a second of a stop (and a first move that asks
// for it) waits one second first, so a character does not turn on its heel at once.
// A destination off the mesh gives no route: the move replaces the earlier one all the
// same, and the character stands in it, never called back, until a Stop or another Move.

#include <functional>
#include <optional>

#include "contracts/characters/character_views.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene.h"

namespace meta {

class CharacterMoveView : public engine::Behaviour, public contracts::ICharacterMoveView {
 public:
  static constexpr float kStopDelayWindow = 1.0f;
  static constexpr float kMoveDelay = 1.0f;
  // Squared: a distance of 0.1.
  static constexpr float kArrivedSquared = 0.01f;

  // The agent is on the same object and outlives the view.
  explicit CharacterMoveView(engine::NavAgent& agent, float defaultMoveSpeed = 2.0f);

  bool IsMoving() const override { return _moving; }
  void Teleport(engine::Vec3 position) override;
  void Move(engine::Vec3 destination, std::function<void()> onMovementFinish, std::optional<float> moveSpeed,
            std::optional<float> speedIndex, bool forceFirstMove) override;
  void Stop() override;
  void SetEnable(bool enable) override;
  void WatchTo(engine::Vec3 position, float duration, std::function<void()> onFinished) override;
  void WatchToAngles(engine::Vec3 eulerAngles) override;
  engine::Vec3 EulerAngles() const override { return Owner().GetTransform().localEulerAngles; }
  bool CheckReachedDestination(engine::Vec3 destination) const override;
  bool CheckReachedDestination() const override;
  bool CheckFarFromDestination(engine::Vec3 destination, float maxDistance) const override;
  bool IsShifting() const override { return !CheckReachedDestination(_destination); }

  engine::Vec3 Position() const;
  // Waiting out the pause before a move.
  bool IsMoveDelayed() const { return _pending && _delayLeft > 0.0f; }

  void Update(float deltaTime) override;

 private:
  struct PendingMove {
    std::function<void()> onFinish;
    std::optional<float> speed;
    std::optional<float> speedIndex;
  };
  double RealTimeSinceStart() const;
  void StartRoute();
  void BeginWalk();
  void OnDisable() override;

  engine::NavAgent& _agent;
  float _defaultMoveSpeed;
  bool _moving = false;
  // A move waits for its pause or its route.
  bool _pending = false;
  bool _routeRequested = false;
  float _delayLeft = 0.0f;
  PendingMove _next;
  std::function<void()> _onMovementFinish;
  bool _movementStopped = false;
  double _stopTime = 0.0;
  bool _firstMove = true;
  engine::Vec3 _destination;

  bool _rotating = false;
  float _watchTimer = 0.0f;
  float _watchDuration = 0.0f;
  float _startYaw = 0.0f;
  float _targetYaw = 0.0f;
  std::function<void()> _onWatchFinish;
};

}  // namespace meta
