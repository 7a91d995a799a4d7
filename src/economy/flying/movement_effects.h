#pragma once
// The two flights, the providers over the designer data and the factory that picks a
// flight per currency.

#include <memory>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "economy/flying/movement_effect.h"
#include "engine/render/renderable.h"
#include "engine/ui/rect_transform.h"
#include "ui/canvas/ui_camera.h"

namespace engine {
class IPlatform;
class Tween;
}  // namespace engine

namespace economy {

class MovementEffectTypeProvider : public IMovementEffectTypeProvider {
 public:
  explicit MovementEffectTypeProvider(const MovementEffectDatabaseAsset& movementEffectDatabaseAsset)
      : _movementEffectDatabaseAsset(movementEffectDatabaseAsset) {}
  EMovementEffectType GetMovementType(ECurrencyType currencyType) const override;

 private:
  const MovementEffectDatabaseAsset& _movementEffectDatabaseAsset;
};

class MovementEffectCurveProvider : public IMovementEffectCurveProvider {
 public:
  explicit MovementEffectCurveProvider(const MovementEffectCurveDatabaseAsset& movementEffectCurveDatabaseAsset)
      : _movementEffectCurveDatabaseAsset(movementEffectCurveDatabaseAsset) {}
  const MovementAnimationCurveData& GetCurveData(ECurrencyType currencyType) const override;

 private:
  const MovementEffectCurveDatabaseAsset& _movementEffectCurveDatabaseAsset;
};

// World position of an object with its depth (the sum of the local z of it and its
// parents), and placing an icon there. An icon with a rectangle is placed through its
// anchored position too, so the canvas layout keeps it where the flight put it.
engine::Vec3 WorldPosition3(const engine::GameObject& object);
void PlaceIcon(engine::RectTransform& icon, engine::Vec3 worldPosition);
void SetIconSize(engine::RectTransform& icon, engine::Vec2 size);

// Straight flight of fixed duration towards the target's current position (or the end
// position for a reverse flight), growing from the start size to the end size.
class DefaultMovementEffect : public IMovementEffect, public app::IUpdatable {
 public:
  void Initialize(const MovementEffectData& data, engine::RectTransform& itemToMove) override;
  void CustomUpdate(float deltaTime) override;
  bool Initialized() const { return _initialized; }

 private:
  MovementEffectData _movementData;
  engine::WeakRef<engine::RectTransform> _itemToMove;
  bool _initialized = false;
};

// The samples of a chain of cubic Bezier segments through the control points.
std::vector<engine::Vec3> CreateBezierPathPoints(const std::vector<engine::Vec3>& controlPoints);

// Curved flight: either a tween along a Catmull-Rom path through the caller's Bezier
// samples, or an arc of its own whose height follows the trajectory curve, whose speed
// follows the acceleration curve and whose scale follows the scale curve.
class CustomMovementEffect : public IMovementEffect, public app::IUpdatable, public engine::IDisposable {
 public:
  static constexpr float CurveShrinkCoefficient = 0.2f;

  // `camera` projects the arc for the screen test (nullptr: the default view) onto a
  // screen of `screenSize` pixels.
  CustomMovementEffect(engine::Camera* camera, const IMovementEffectCurveProvider& movementEffectCurveProvider,
                       engine::Vec2 screenSize);
  ~CustomMovementEffect() override;

  void Initialize(const MovementEffectData& data, engine::RectTransform& itemToMove) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  bool Initialized() const { return _initialized; }
  bool IsTweening() const { return _tweenSequence != nullptr; }
  float CurrentCurveShrinkCoefficient() const { return _currentCurveShrinkCoefficient; }
  const std::vector<engine::Vec3>& PathPoints() const { return _pathPoints; }

 private:
  bool ArcLeavesScreen() const;
  void Reset();

  engine::WeakRef<engine::RectTransform> _itemToMove;
  engine::WeakRef<engine::Camera> _camera;
  bool _hasCamera = false;
  engine::Vec2 _screenSize;
  const IMovementEffectCurveProvider& _movementEffectCurveProvider;
  engine::AnimationCurve _trajectoryCurve, _accelerationCurve, _scaleCurve;
  float _initialSpeed = 0.0f;
  bool _initialized = false;
  float _delay = 0.0f;
  float _currentSpeed = 0.0f;
  engine::Vec3 _startPoint, _endPoint, _moveDisplacement, _normMoveDisplacement, _newUp;
  engine::Vec2 _flyDirection;
  float _dx = 0.0f, _normDx = 0.0f, _moveDistance = 0.0f, _scaleCoefficient = 0.0f;
  float _currentCurveShrinkCoefficient = 1.0f;
  float _curveDirection = 1.0f;
  std::vector<engine::Vec3> _bezierPoints, _pathPoints;
  std::shared_ptr<engine::Tween> _tweenSequence;
};

class MovementEffectFactory : public IMovementEffectFactory, public engine::IDisposable {
 public:
  // `platform` gives the screen size for the curved flights' screen test.
  MovementEffectFactory(const IMovementEffectTypeProvider& typeProvider, ui::IUICamera& camera,
                        app::IAmbitEventMediator& eventMediator,
                        const IMovementEffectCurveProvider& movementEffectCurveProvider,
                        const engine::IPlatform& platform);
  ~MovementEffectFactory() override;
  IMovementEffect& CreateMovement(ECurrencyType currencyType) override;
  // Takes every effect off the per-frame registration and ends the curved ones.
  void Dispose() override;
  std::size_t EffectCount() const { return _effects.size(); }

 private:
  struct Entry {
    std::unique_ptr<IMovementEffect> effect;
    app::IUpdatable* updatable;
    engine::IDisposable* disposable;
  };
  const IMovementEffectTypeProvider& _typeProvider;
  ui::IUICamera& _camera;
  const IMovementEffectCurveProvider& _movementEffectCurveProvider;
  app::IAmbitEventMediator& _eventMediator;
  const engine::IPlatform& _platform;
  std::vector<Entry> _effects;
  bool _disposed = false;
};

}  // namespace economy
