#pragma once
// Flying items: an icon flies from where it was won to the counter of its currency.
// Per currency the designer data chooses a straight flight of fixed duration or a
// curved one driven by curves (an arc of its own, or a Bezier path given by the caller).
//
//   auto& flight = factory.CreateMovement(ECurrencyType::Coin);
//   flight.Initialize(data, iconRect);
//   subs += flight.onFinish.Subscribe([&](IMovementEffect&) { iconRect.Owner().Destroy(); });
//
// An effect never finishes inside Initialize, only in a later frame or tween step.

#include <cstdint>
#include <string>
#include <vector>

#include "economy/currencies/currency.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class RectTransform;
}

namespace economy {

enum class EMovementEffectType : std::int32_t {
  Custom = 0,
  Default = 1,
};

// Filled by the caller for one icon. Positions are world positions.
struct MovementEffectData {
  engine::Vec3 StartPosition;
  engine::Vec3 EndPosition;
  engine::Vec3 StartSize;  // x, y: the icon's starting width and height (straight flight)
  engine::Vec3 Rotation;   // not read
  // The counter whose current position the straight flight follows. A target destroyed
  // during the flight leaves the flight heading for EndPosition.
  engine::WeakRef<engine::GameObject> TargetTransform;
  float Delay = 0.0f;         // seconds before a curved flight starts
  float InitialSpeed = 0.0f;  // world units per second, scaled by the acceleration curve
  std::vector<engine::Vec3> BezierPoints;
  ECurrencyType CurrencyType = ECurrencyType::Hard;
  engine::Vec3 EndSize;
  float Timer = 0.0f;  // elapsed time of the straight flight
  bool ReverseFly = false;
  float AnimationDuration = 0.0f;
};

// Curves over the flight's progress 0..1; a curve the data leaves out is a plain flight's:
// no bend, full speed, full size.
struct MovementAnimationCurveData {
  engine::AnimationCurve Trajectory = engine::AnimationCurve::Constant(0.0f);    // across the flight, in its lengths
  engine::AnimationCurve Acceleration = engine::AnimationCurve::Constant(1.0f);  // speed factor of InitialSpeed
  engine::AnimationCurve Scale = engine::AnimationCurve::Constant(1.0f);         // the icon's scale
  float TweenDuration = 1.0f;                                                    // seconds of a ui::Bezier-path flight
};

struct MovementEffectTypeData {
  ECurrencyType CurrencyType = ECurrencyType::Hard;
  EMovementEffectType EffectType = EMovementEffectType::Default;
};

struct MovementEffectDatabaseAsset {
  std::vector<MovementEffectTypeData> _movementTypes;
  const std::vector<MovementEffectTypeData>& MovementTypes() const { return _movementTypes; }
};

struct MovementEffectItemData {
  ECurrencyType CurrencyType = ECurrencyType::Hard;
  MovementAnimationCurveData CurveData;
};

struct MovementEffectCurveDatabaseAsset {
  std::vector<MovementEffectItemData> _curves;
  MovementAnimationCurveData _defaultCurves;
  const std::vector<MovementEffectItemData>& Curves() const { return _curves; }
  const MovementAnimationCurveData& DefaultCurves() const { return _defaultCurves; }
};

// JSON texts of the two assets (see content/ui/flying/). Currencies and effect types are
// written by member name ("Coin", "Custom") or by number; curves as key lists. Entries are
// read as written: a currency name no currency has is an entry no lookup finds, any other
// effect type flies straight, a member left out keeps its default. A value of the wrong
// kind answers an error naming the entry.
engine::Result<MovementEffectDatabaseAsset> ReadMovementEffectDatabaseAsset(const std::string& text);
engine::Result<MovementEffectCurveDatabaseAsset> ReadMovementEffectCurveDatabaseAsset(const std::string& text);

class IMovementEffect {
 public:
  virtual ~IMovementEffect() = default;
  // Raised once per flight, with the effect itself.
  engine::Event<IMovementEffect&> onFinish;
  virtual void Initialize(const MovementEffectData& data, engine::RectTransform& itemToMove) = 0;
};

class IMovementEffectFactory {
 public:
  virtual ~IMovementEffectFactory() = default;
  // A new effect, already registered for per-frame updates; the factory owns it until
  // the scene scope ends.
  virtual IMovementEffect& CreateMovement(ECurrencyType currencyType) = 0;
};

class IMovementEffectTypeProvider {
 public:
  virtual ~IMovementEffectTypeProvider() = default;
  // The first entry of that currency; Default when there is none.
  virtual EMovementEffectType GetMovementType(ECurrencyType currencyType) const = 0;
};

class IMovementEffectCurveProvider {
 public:
  virtual ~IMovementEffectCurveProvider() = default;
  // The first entry of that currency; DefaultCurves when there is none.
  virtual const MovementAnimationCurveData& GetCurveData(ECurrencyType currencyType) const = 0;
};

}  // namespace economy
