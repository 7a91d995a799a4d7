#pragma once
// The mark flight: a mark object that flies from its generator to a block view along a
// curved path, bending less when the full bend would leave the screen. The generator's
// activation places its marks at once; this is the service for a flight when one is wanted.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace engine {
class Camera;
class IPlatform;
class IRandomSource;
class TemplateLibrary;
}  // namespace engine
namespace ui {
class IUICamera;
}

namespace board {

class IBlockView;
class IMarkGeneratorModel;

// Designer data: the side offset of the path by progress, the speed factor by progress and
// the speed in world units per second.
struct MarkFlyCurveDatabaseAsset {
  std::vector<engine::AnimationCurve> TrajectoryCurves;
  engine::AnimationCurve AccelerationCurve;
  float MarkSpeed = 6.0f;
};

// content/board/mark_generator.json's "MarkFlyCurveDatabaseAsset"; the error names the field.
engine::Result<MarkFlyCurveDatabaseAsset> ParseMarkFlyCurveDatabase(const std::string& text);

class IMarkFlyCurveDataProvider {
 public:
  virtual ~IMarkFlyCurveDataProvider() = default;
  virtual const engine::AnimationCurve& GetRandomMarkFlyCurve() = 0;
  virtual float GetMarkSpeed() const = 0;
  virtual const engine::AnimationCurve& GetMarkAccelerationCurve() const = 0;
};

class MarkFlyCurveDataProvider : public IMarkFlyCurveDataProvider {
 public:
  MarkFlyCurveDataProvider(const MarkFlyCurveDatabaseAsset& asset, engine::IRandomSource& random)
      : _asset(asset), _random(random) {}
  // A flat path when the asset lists no curve.
  const engine::AnimationCurve& GetRandomMarkFlyCurve() override;
  float GetMarkSpeed() const override { return _asset.MarkSpeed; }
  const engine::AnimationCurve& GetMarkAccelerationCurve() const override { return _asset.AccelerationCurve; }

 private:
  const MarkFlyCurveDatabaseAsset& _asset;
  engine::IRandomSource& _random;
  engine::AnimationCurve _flat;
};

class MarkFlyView : public engine::Behaviour {
 public:
  static constexpr float CurveShrinkCoefficient = 0.2f;
  static constexpr engine::Vec3 _endPointDisplacement{0.234f, -0.182f, 0.0f};
  static constexpr engine::Vec3 _multiEndPointDisplacement{0.116f, -0.1f, 0.0f};
  static constexpr engine::Vec3 _multiEndScale{0.5f, 0.5f, 0.5f};

  // `camera` and `screen` may be absent: the path then counts as on screen.
  void Fly(IBlockView& target, bool several, const engine::AnimationCurve& curve,
           const engine::AnimationCurve& acceleration, float speed, engine::Camera* camera,
           const engine::IPlatform* screen, std::function<void()> onFlyDone);
  void CancelFly() { FinishFly(); }
  bool IsFlying() const { return _target != nullptr; }
  // The share of the full side offset the flight uses: 1, or CurveShrinkCoefficient.
  float SideOffsetFactor() const { return _currentCurveShrinkCoefficient; }

  void Update(float deltaTime) override;

 private:
  // The place, size and turn the view was made with, where every flight starts; taken at
  // the first flight, once the template has placed the object.
  void RecordStart();
  bool IsCurveOutsideOfScreen() const;
  engine::Vec3 PathPoint(float progress, float sideFactor) const;
  void FinishFly();

  IBlockView* _target = nullptr;
  std::function<void()> _onFlyDone;
  engine::Vec3 _startPoint, _localStartPoint, _endPoint;
  engine::Vec3 _direction;
  float _length = 0.0f;
  engine::Vec3 _sideAxis;
  engine::AnimationCurve _curve, _acceleration;
  float _distance = 0.0f;
  float _progress = 0.0f;
  float _curveDirection = 1.0f;
  float _scaleCoefficient = 0.0f;
  float _speed = 0.0f, _initialSpeed = 0.0f;
  bool _several = false;
  engine::Vec3 _startScale{1.0f, 1.0f, 1.0f};
  engine::Vec3 _startRotation, _endRotation;
  engine::Camera* _camera = nullptr;
  const engine::IPlatform* _screen = nullptr;
  float _currentCurveShrinkCoefficient = 1.0f;
  bool _startRecorded = false;
};

class IMarkFlyController {
 public:
  virtual ~IMarkFlyController() = default;
  virtual void Fly(IMarkGeneratorModel& generator, MarkFlyView& mark, IBlockView& target,
                   std::function<void()> onFlyDone) = 0;
};

class MarkFlyController : public IMarkFlyController {
 public:
  // Without an interface camera or a screen every path counts as on screen.
  MarkFlyController(IMarkFlyCurveDataProvider& curves, ui::IUICamera* camera, const engine::IPlatform* screen)
      : _curves(curves), _camera(camera), _screen(screen) {}
  void Fly(IMarkGeneratorModel& generator, MarkFlyView& mark, IBlockView& target,
           std::function<void()> onFlyDone) override;

 private:
  IMarkFlyCurveDataProvider& _curves;
  ui::IUICamera* _camera;
  const engine::IPlatform* _screen;
};

// "MarkFlyView" (no properties).
void RegisterMarkFlyComponents(engine::TemplateLibrary& templates);

}  // namespace board
