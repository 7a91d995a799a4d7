#pragma once
// Curved flights shared by many views:
// - Bezie makes a curved path from its object to an end point: a few waypoints bent
//   sideways from the straight line (kept inside a box), sampled on cubic segments;
// - TweenPathAnimation flies its object along such a path with the tween runner,
//   scaling (and optionally turning) it on the way: flying coins, goal items, effects;
// - Bezier moves an image along a path through designer-placed control points over a
//   fixed time.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/easing.h"
#include "engine/anim/path.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class Tween;
}

namespace ui {

// One shape point of a Bezie: where along the start-to-end line the waypoint lies
// (0 start, 1 end; clamped when used) and its sideways displacement as a multiple of
// the start-to-end distance.
struct PointInfo {
  float NormalizeDistance = 0.0f;
  engine::Vec2 Offset;
};

class Bezie : public engine::Component {
 public:
  const std::vector<PointInfo>& WayPoints() const { return _points; }
  // Local position when working in the parent's space, else the world position.
  engine::Vec3 Position() const;
  // Creates the end point (beside this object) when none is set, then moves it.
  void SetEndPoint(engine::Vec3 position);
  // The sampled path from Position() to `endPosition`; the start itself is not in it.
  std::vector<engine::Vec3> GenerateBezieWayPoints(engine::Vec3 endPosition, int inverse, bool useLocalCoordinates);
  // The bent waypoints; while the bend is above 0.05 they must stay inside the box,
  // else the bend is lowered by 0.05 and the waypoints made again.
  std::vector<engine::Vec3> GenerateWaypoints(engine::Vec3 endPosition, int inverse, float distanceCoeff) const;
  // Cubic segments over 3k + 1 control points, `_pointsCount` samples each (the start
  // of a segment is not repeated). Two or fewer points give nothing; control points
  // beyond the last full segment are not used.
  std::vector<engine::Vec3> CreateCurve(const std::vector<engine::Vec3>& controlPoints) const;
  // The control points toward the end point, for previews: no box test, the bend
  // turned toward the end's side.
  std::vector<engine::Vec3> Init() const;
  static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                engine::Vec3 p3);

  // Designer values.
  engine::GameObject* EndPoint() const { return _endPoint.Get(); }
  void SetEndPointObject(engine::GameObject* endPoint) {
    _endPoint = endPoint ? endPoint->Weak() : decltype(_endPoint){};
  }
  void SetPointsCount(int count) { _pointsCount = count; }
  void SetDistanceCoeff(float coeff) { _distanceCoeff = coeff; }
  float DistanceCoeff() const { return _distanceCoeff; }
  void SetMaxOffset(float x, float y) {
    _maxOffsetX = x;
    _maxOffsetY = y;
  }
  void SetPoints(std::vector<PointInfo> points) { _points = std::move(points); }
  bool UseLocalCoordinates() const { return _useLocalCoordinates; }
  void SetUseLocalCoordinates(bool local) { _useLocalCoordinates = local; }

 private:
  engine::WeakRef<engine::GameObject> _endPoint;
  int _pointsCount = 10;
  float _distanceCoeff = 0.3f;
  float _maxOffsetX = 540.0f;
  float _maxOffsetY = 960.0f;
  std::vector<PointInfo> _points;
  bool _useLocalCoordinates = false;
};

// The caller's settings of one flight. The flight reads Inverse (1 and -1 bend to
// opposite sides), IsUseRotation and EndScale; the rest is carried for the caller.
struct TweenPathAnimationData {
  engine::Vec3 Position;
  engine::Vec3 Rotation;
  engine::Vec3 StartScale;
  engine::Vec3 EndScale;
  int Inverse = 0;
  bool IsUseRotation = false;
};

// The path settings of the tween runner a flight uses.
struct PathAnimationSettings {
  engine::PathType pathType = engine::PathType::CatmullRom;
  int pathMode = 0;  // the flight is planar; kept for the designers
  int pathResolution = 10;
  engine::Ease easeType = engine::Ease::Linear;
  std::optional<engine::AnimationCurve> easeCurve;
  float delay = 0.0f;
  float duration = 1.0f;
};

class TweenPathAnimation : public engine::Component {
 public:
  engine::Event<TweenPathAnimation&> OnFinish;
  engine::Event<float> OnUpdateScale;

  // Flies to `endPosition` after `delay`; the flight lasts _defaultDistance / distance
  // x speed, clamped to the designer's bounds. Returns that time plus the delay. Each
  // subscription to OnFinish serves one flight.
  float PlayMoveAnimation(engine::Vec3 endPosition, float delay, float speed, TweenPathAnimationData& effectData);
  float PlayMoveAnimation(engine::Vec3 endPosition, float delay, float speed, TweenPathAnimationData& effectData,
                          bool useLocalCoordinates);
  // Ends the flight at once at its end (OnFinish is raised).
  void StopMove();
  // Flies from the world origin to the end point (designer preview).
  void TestPlayAnimation();

  bool IsFlying() const;
  const std::vector<engine::Vec3>& WayPoints() const { return _wayPoints; }

  // Designer values.
  void SetPathAnimation(std::optional<PathAnimationSettings> settings) { _pathAnimation = std::move(settings); }
  void SetBezie(Bezie* bezie) { _bezie = bezie ? bezie->Owner().Weak(bezie) : engine::WeakRef<Bezie>{}; }
  void SetScaleCurve(engine::AnimationCurve curve) { _scaleCurve = std::move(curve); }
  void SetDefaultDistance(float distance) { _defaultDistance = distance; }
  void SetDurationBounds(float minDuration, float maxDuration) {
    _minDuration = minDuration;
    _maxDuration = maxDuration;
  }
  void SetCustomScale(bool use, engine::Vec3 startScale, engine::Vec3 endScale) {
    _isUseCustomScale = use;
    _startScale = startScale;
    _endScale = endScale;
  }
  void SetUseLocalCoordinates(bool local) { _useLocalCoordinates = local; }
  void SetFinishRotation(engine::Vec3 euler, float duration) {
    _finishRotation = euler;
    _rotationDuration = duration;
  }
  void SetTestEndPoint(engine::GameObject* endPoint) {
    endPoint_ = endPoint ? endPoint->Weak() : decltype(endPoint_){};
  }

 protected:
  void OnDestroy() override;

 private:
  void TurnToward(std::size_t waypoint);

  std::optional<PathAnimationSettings> _pathAnimation;
  engine::WeakRef<Bezie> _bezie;
  engine::AnimationCurve _scaleCurve;
  float _defaultDistance = 1.0f;
  float _minDuration = 0.3f;
  float _maxDuration = 1.0f;
  bool _isUseCustomScale = false;
  bool _useLocalCoordinates = false;
  engine::Vec3 _finishRotation;
  float _rotationDuration = 0.0f;
  engine::WeakRef<engine::GameObject> endPoint_;
  engine::Vec3 _startScale{1.0f, 1.0f, 1.0f};
  engine::Vec3 _endScale{1.0f, 1.0f, 1.0f};

  std::shared_ptr<engine::Tween> _tweenSequence;
  std::vector<engine::Vec3> _wayPoints;
};

class Bezier : public engine::Behaviour {
 public:
  engine::Event<> OnStartAnimation;
  engine::Event<> OnFinishAnimation;

  const std::vector<engine::WeakRef<engine::GameObject>>& Points() const { return _points; }
  // Starts over along the control points' world positions (or the given points).
  void PlayAnimation();
  void PlayAnimation(const std::vector<engine::Vec3>& points);
  void CreateCurve(const std::vector<engine::GameObject*>& transforms);
  // The first point, then `_pointsCount / segments` samples per segment from its start;
  // the last control point is not sampled. Fewer than 4 points add nothing.
  void CreateCurve(const std::vector<engine::Vec3>& points);
  void DeletePath();
  static engine::Vec3 BezierPathCalculation(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                            float t);

  const std::vector<engine::Vec3>& PathPoints() const { return _pathPoints; }
  bool IsPlaying() const { return _isStartAnimation; }

  // Designer values.
  void SetPoints(std::vector<engine::GameObject*> points);
  void SetImage(engine::GameObject* image) { _image = image ? image->Weak() : decltype(_image){}; }
  void SetSpeedCurve(engine::AnimationCurve curve) { _speedCurve = std::move(curve); }
  void SetHideAfterFinish(bool hide) { _IsHideAfterFinish = hide; }
  void SetStartOnEnable(bool start) { _IsStartOnEnable = start; }
  void SetDuration(float seconds) { _duration = seconds; }
  void SetPointsCount(int count) { _pointsCount = count; }

  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::vector<engine::WeakRef<engine::GameObject>> _points;
  engine::WeakRef<engine::GameObject> _image;
  engine::AnimationCurve _speedCurve;
  bool _IsHideAfterFinish = false;
  bool _IsStartOnEnable = false;
  float _duration = 5.0f;
  int _pointsCount = 100;

  std::vector<engine::Vec3> _pathPoints;
  int _segments = 0;
  float _timer = 0.0f;
  float _timeStep = 0.0f;
  bool _isStartAnimation = false;
};

}  // namespace ui
