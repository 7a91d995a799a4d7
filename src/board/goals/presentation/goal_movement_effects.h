#pragma once
// The flying goal icons' views and the factory that picks one per goal kind:
// - GoalCustomMovementEffect flies its own curve every frame from designer curves
//   (sideways offset, speed, scale along the way), bending to the side that keeps it on
//   screen and matches the icons flying with it;
// - GoalPathMovementEffect hands the flight to the shared tweened path;
// - GoalMovementEffect (not pooled, not picked by the factory) flies straight.
// Kinds without a designer row fly the default path.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/pools.h"
#include "board/model/level_enums.h"
#include "board/ports/goal_animator.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"

namespace engine {
class IPlatform;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine
namespace ui {
class TweenPathAnimation;
}

namespace board {

class IVisualEffectsController;

class GoalCustomMovementEffect : public GoalVisualEffectView {
 public:
  static constexpr float CurveShrinkCoefficient = 0.2f;

  // `speed` is not used: the icon moves at its own speed times its acceleration curve.
  void Initialize(const GoalEffectData& data, engine::Vec3 endPosition, float delay, float speed, bool sharePosition,
                  bool sameMovement, engine::Camera* camera, std::int32_t definedDirection,
                  ArrivalCallback callback) override;
  std::int32_t GetFlyDirection() const override { return _curveDirection; }
  // Drops the arrival callback and stops where it is.
  void Stop() override;
  void Update(float deltaTime) override;

  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 position);
  const engine::AnimationCurve& GetCurrentTrajectoryCurve() const { return _trajectoryCurve; }
  bool IsMoving() const { return _initialized; }
  float CurrentCurveShrinkCoefficient() const { return _currentCurveShrinkCoefficient; }

  // Designer values.
  void SetCurves(engine::AnimationCurve trajectory, engine::AnimationCurve acceleration, engine::AnimationCurve scale);
  void SetInitialSpeed(float speed) { _initialSpeed = speed; }
  // The object with the icon's Sprite: "." the own object, else a child's name.
  void SetSpritePath(std::string path) { _spritePath = std::move(path); }
  // The screen the flight is projected on for its side and its off-screen test; unset,
  // the scene's reference resolution.
  void SetScreen(const engine::IPlatform* screen) { _screen = screen; }

 protected:
  void OnDisable() override;

 private:
  std::int32_t CurveDirection(engine::Vec3 start, bool sharePosition, bool sameMovement, std::int32_t goalIndex,
                              std::int32_t definedDirection) const;
  bool LeavesScreen() const;
  // `segment` is where the trajectory's keys were last found (see AnimationCurve::Evaluate).
  engine::Vec3 PointAt(float progress, float shrink, std::uint32_t& segment) const;
  engine::Vec2 ScreenSize() const;
  // The screen's size and the camera's view, made once for the many points of a test.
  struct ScreenProjection {
    engine::Vec2 size;
    engine::Affine2 view;
  };
  ScreenProjection Projection() const;
  static engine::Vec2 ToScreen(const ScreenProjection& projection, engine::Vec3 world);

  engine::AnimationCurve _trajectoryCurve;
  engine::AnimationCurve _accelerationCurve;
  engine::AnimationCurve _scaleCurve;
  // Where each curve's keys were last found: a flight asks them at a rising progress.
  std::uint32_t _trajectorySegment = 0, _accelerationSegment = 0, _scaleSegment = 0;
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  std::string _spritePath = ".";
  float _initialSpeed = 10.0f;
  const engine::IPlatform* _screen = nullptr;

  bool _initialized = false;
  float _delay = 0.0f;
  float _currentSpeed = 0.0f;
  engine::Vec3 _startPoint;
  engine::Vec3 _endPoint;
  engine::Vec3 _moveDisplacement;
  engine::Vec3 _normMoveDisplacement;
  engine::Vec3 _newUp;
  float _dx = 0.0f;
  float _normDx = 0.0f;
  std::int32_t _curveDirection = 1;
  float _moveDistance = 0.0f;
  float _scaleCoefficient = 0.0f;
  float _currentCurveShrinkCoefficient = 1.0f;
  engine::Camera* _camera = nullptr;
  ArrivalCallback _callback;
};

class GoalPathMovementEffect : public GoalVisualEffectView {
 public:
  // Hands the flight to the path animation; the share and direction flags and the
  // camera are not used.
  void Initialize(const GoalEffectData& data, engine::Vec3 endPosition, float delay, float speed, bool sharePosition,
                  bool sameMovement, engine::Camera* camera, std::int32_t definedDirection,
                  ArrivalCallback callback) override;
  // Drops the arrival callback; the motion itself goes on.
  void Stop() override;

  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 position);
  ui::TweenPathAnimation* PathAnimation() const { return _pathAnimation; }

  // Designer values.
  // The sprites as objects: "." the own object, else a child's name; no shadow: empty.
  void SetViews(ui::TweenPathAnimation* pathAnimation, std::string spritePath, std::string shadowPath);

 protected:
  void OnDisable() override;

 private:
  ui::TweenPathAnimation* _pathAnimation = nullptr;
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::SpriteRenderer* _shadowSprite = nullptr;
  std::string _spritePath = ".";
  std::string _shadowPath;
  GoalEffectData _data;
  ArrivalCallback _callback;
  engine::Subscription _finish;
};

class GoalMovementEffect : public engine::Behaviour, public engine::IDisposable {
 public:
  void Initialize(const GoalEffectData& data, engine::Vec3 endPosition, float delay, float speed);
  void Update(float deltaTime) override;
  // Stops where it is.
  void ForceFinish() { _initialized = false; }
  void Dispose() override;
  std::int32_t GetFlyDirection() const { return 0; }

  engine::Vec3 Position() const { return _position; }
  bool IsMoving() const { return _initialized; }
  void SetSpritePath(std::string path) { _spritePath = std::move(path); }

 private:
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  std::string _spritePath = ".";
  bool _initialized = false;
  engine::Vec3 _endPosition;
  engine::Vec3 _startScale;
  engine::Vec3 _endScale;
  float _maxDistance = 0.0f;
  float _delay = 0.0f;
  float _speed = 0.0f;
  engine::Vec3 _position;
};

// ---- designer data ----

struct GoalVisualEffectData {
  EGoalType GoalType = EGoalType::None;
  engine::Prefab MovementEffect;      // a GoalCustomMovementEffect template; may be null
  engine::Prefab MovemenPathtEffect;  // a GoalPathMovementEffect template; may be null
};

struct GoalVisualEffectDatabaseAsset {
  std::vector<GoalVisualEffectData> _customEffects;
  engine::Prefab _defaultEffect;
  const std::vector<GoalVisualEffectData>& CustomEffects() const { return _customEffects; }
  const engine::Prefab& DefaultEffect() const { return _defaultEffect; }
};

// "_customEffects" ({"GoalType": number, "MovementEffect", "MovemenPathtEffect":
// template names, either may be empty}) and "_defaultEffect" (a path template). Every
// template named must load.
engine::Result<GoalVisualEffectDatabaseAsset> ParseGoalVisualEffectDatabase(const std::string& text,
                                                                            const std::string& source,
                                                                            engine::TemplateLibrary& templates);

// ---- factory ----

class GoalVisualEffectsFactory : public IGoalVisualEffectsFactory, public app::IOrderedInitializable {
 public:
  // `screen` is handed to the custom-curve flights (nullptr: the scene's reference size).
  GoalVisualEffectsFactory(IVisualEffectsController& visualEffectsController,
                           app::IPoolsManager<GoalCustomMovementEffect>& customPools,
                           app::IPoolsManager<GoalPathMovementEffect>& pathPools,
                           const GoalVisualEffectDatabaseAsset& database, const engine::IPlatform* screen = nullptr);

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::BeforePool; }
  // Five views of every template made in advance.
  void Initialize() override;
  GoalVisualEffectView* CreateMovement(EGoalType goal) override;

  static constexpr std::int32_t kPoolSize = 5;

 private:
  IVisualEffectsController& _visualEffectsController;
  app::IPoolsManager<GoalCustomMovementEffect>& _customPools;
  app::IPoolsManager<GoalPathMovementEffect>& _pathPools;
  const GoalVisualEffectDatabaseAsset& _database;
  const engine::IPlatform* _screen;
};

// Template component types "GoalCustomMovementEffect" (trajectoryCurve,
// accelerationCurve, scaleCurve as [time, value] pairs; initialSpeed; sprite: the child
// with the icon's Sprite, "." for the own object), "GoalPathMovementEffect" (sprite,
// shadow; the TweenPathAnimation on the same object) and "GoalMovementEffect" (sprite).
void RegisterGoalMovementEffectComponents(engine::TemplateLibrary& library);

}  // namespace board
