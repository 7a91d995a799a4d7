/*
 * Builds curved paths and moves interface objects along them. Bezie bends the line from its object
 * to an end position into sampled cubic curves, and TweenPathAnimation takes those samples as
 * waypoints for a sequence that joins movement, scaling and an optional rotation. Bezier works
 * without tweens: it samples a curve through its own control points and places an image on one
 * sample per Update. Both curve builders share one cubic formula.
 */
#include "ui/animations/path_animations.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"

namespace ui {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Interface positions are flat, so z is 0 and world distances measured from here are planar.
engine::Vec3 WorldPosition3(const engine::GameObject& object) {
  const engine::Vec2 p = object.WorldPosition();
  return {p.x, p.y, 0.0f};
}

float Distance3(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Bent waypoints from start to end; `test` keeps them inside the box.
std::vector<engine::Vec3> BentPoints(const std::vector<PointInfo>& points, engine::Vec3 s, engine::Vec3 e, float d,
                                     float coeff, float verticalSign, bool test, float maxX, float maxY, bool& inside) {
  // Offsets are scaled by the distance d but not turned to the line's direction. From (0, 0) to
  // (100, 0) with coeff 0.3 and sign 1, a point at 0.5 with offset (0, 0.2) lands at (50, 6).
  std::vector<engine::Vec3> out;
  out.reserve(points.size());
  inside = true;
  for (const PointInfo& p : points) {
    const float n = std::clamp(p.NormalizeDistance, 0.0f, 1.0f);
    const float x = s.x + n * (e.x - s.x) + coeff * d * p.Offset.x;
    const float y = s.y + n * (e.y - s.y) + coeff * d * p.Offset.y * verticalSign;
    out.push_back({x, y, 0.0f});
    // The box is centred on the origin and applies to the bent points only, not to the start or
    // end. Stopping early leaves a partial list, so the result is usable only while inside is
    // true.
    if (test && (x < -maxX || x > maxX || y < -maxY || y > maxY)) {
      inside = false;
      break;
    }
  }
  return out;
}

}  // namespace

// ---- Bezie ----

engine::Vec3 Bezie::Position() const {
  // In local mode this is the position within the parent, so an end position combined with it must
  // be in the same space.
  if (_useLocalCoordinates) return Owner().GetTransform().localPosition;
  return WorldPosition3(Owner());
}

void Bezie::SetEndPoint(engine::Vec3 position) {
  if (!_endPoint) {
    // The end marker is created as a sibling under the same parent and held only by a weak
    // reference; later calls move it instead of adding another.
    engine::GameObject& end = Owner().GetScene().CreateObject(Owner().Name() + " EndPoint", Owner().Parent());
    _endPoint = end.Weak();
  }
  _endPoint->SetWorldPosition({position.x, position.y});
}

std::vector<engine::Vec3> Bezie::GenerateWaypoints(engine::Vec3 endPosition, int inverse, float distanceCoeff) const {
  const engine::Vec3 s = Position();
  const float d = Distance3(s, endPosition);
  float coeff = distanceCoeff;
  // Each failed try flattens the bend. Starting at 0.12, the tries use 0.12, 0.07 and then 0.02,
  // and that last one is no longer tested against the box. This is what ends the loop even when
  // the start or end lies outside the box.
  for (;;) {
    // Single precision on purpose: the bend is lowered in float steps of 0.05.
    const bool test = coeff > 0.05f;
    bool inside = true;
    auto points = BentPoints(_points, s, endPosition, d, coeff, static_cast<float>(inverse), test, _maxOffsetX,
                             _maxOffsetY, inside);
    if (inside) return points;
    coeff -= 0.05f;
  }
}

std::vector<engine::Vec3> Bezie::GenerateBezieWayPoints(engine::Vec3 endPosition, int inverse,
                                                        bool useLocalCoordinates) {
  // The chosen space is stored, so later calls to Position and Init use it too.
  _useLocalCoordinates = useLocalCoordinates;
  std::vector<engine::Vec3> control{Position()};
  // Without shape points only the start is left in the list and CreateCurve returns nothing; the
  // caller then has to supply its own route.
  if (!_points.empty()) {
    const auto bent = GenerateWaypoints(endPosition, inverse, _distanceCoeff);
    control.insert(control.end(), bent.begin(), bent.end());
    control.push_back(endPosition);
  }
  return CreateCurve(control);
}

std::vector<engine::Vec3> Bezie::CreateCurve(const std::vector<engine::Vec3>& cp) const {
  std::vector<engine::Vec3> out;
  if (cp.size() <= 2 || _pointsCount <= 0) return out;
  // Neighbouring curves share a control point: 4 points make one curve and 7 make two. Points that
  // do not complete a curve are ignored, so the path reaches the end position only with 2, 5, 8
  // and so on shape points between start and end.
  const std::size_t segments = cp.size() / 3;
  for (std::size_t i = 0; i < segments && 3 * i + 3 < cp.size(); ++i) {
    // Sampling starts at j = 1 because the object already stands at the start, and a later curve's
    // start equals the previous curve's last sample. With a count of 10, t runs from 0.1 to 1.0
    // and two curves give 20 points.
    for (int j = 1; j <= _pointsCount; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(_pointsCount);
      out.push_back(CalculateCubicBezierPoint(t, cp[3 * i], cp[3 * i + 1], cp[3 * i + 2], cp[3 * i + 3]));
    }
  }
  return out;
}

// Returns the raw control points, not samples, and skips the box test. Without an end object or
// shape points the list holds the start alone.
std::vector<engine::Vec3> Bezie::Init() const {
  std::vector<engine::Vec3> control{Position()};
  const engine::GameObject* end = _endPoint.Get();
  if (!end || _points.empty()) return control;
  const engine::Vec3 s = Position();
  const engine::Vec3 e = _useLocalCoordinates ? end->GetTransform().localPosition : WorldPosition3(*end);
  bool inside = true;
  // The vertical offsets keep their sign when the end is higher than the start and are mirrored
  // when it is level or lower.
  const auto bent = BentPoints(_points, s, e, Distance3(s, e), _distanceCoeff, s.y < e.y ? 1.0f : -1.0f, false,
                               _maxOffsetX, _maxOffsetY, inside);
  control.insert(control.end(), bent.begin(), bent.end());
  control.push_back(e);
  return control;
}

engine::Vec3 Bezie::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                              engine::Vec3 p3) {
  // The four weights add up to 1 for every t; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  // At t = 0 the result is p0 and at t = 1 it is p3.
  const float u = 1.0f - t;
  const float uu = u * u, tt = t * t;
  return p0 * (uu * u) + p1 * (3.0f * uu * t) + p2 * (3.0f * u * tt) + p3 * (tt * t);
}

// ---- TweenPathAnimation ----

float TweenPathAnimation::PlayMoveAnimation(engine::Vec3 endPosition, float delay, float speed,
                                            TweenPathAnimationData& data, bool useLocalCoordinates) {
  // The flag is kept, so later flights through the shorter overload use the same space.
  _useLocalCoordinates = useLocalCoordinates;
  return PlayMoveAnimation(endPosition, delay, speed, data);
}

float TweenPathAnimation::PlayMoveAnimation(engine::Vec3 endPosition, float delay, float speed,
                                            TweenPathAnimationData& data) {
  engine::GameObject& self = Owner();
  const float distance = Distance3(WorldPosition3(self), endPosition);
  // A flight to where the object already is takes the longest time.
  const float raw = distance > 0.0f ? _defaultDistance / distance * speed : _maxDuration;
  // With a default distance of 600, speed 1 and bounds 0.3 and 1, a flight of 300 computes 2 and
  // is cut to 1, one of 1200 takes 0.5, and one of 6000 computes 0.1 and is raised to 0.3. If the
  // bounds cross, the maximum wins.
  const float duration = std::min(std::max(raw, _minDuration), _maxDuration);
  // The component's own scales overwrite those in the caller's data, which is passed by reference,
  // so the caller sees the change.
  if (_isUseCustomScale) {
    data.StartScale = _startScale;
    data.EndScale = _endScale;
  }
  if (_pathAnimation) {
    // A new flight replaces one still under way, which then never reports its end.
    if (_tweenSequence && _tweenSequence->IsActive()) _tweenSequence->Kill(false);
    const PathAnimationSettings& settings = *_pathAnimation;
    auto& runner = engine::TweenRunner::ForScene(self.GetScene());
    self.GetTransform().localScale = _startScale;
    engine::Sequence& sequence = runner.CreateSequence();
    Bezie* bezie = _bezie.Get();
    // The waypoints are kept in a member because TurnToward reads them while the flight runs.
    _wayPoints = bezie ? bezie->GenerateBezieWayPoints(endPosition, data.Inverse, _useLocalCoordinates)
                       : std::vector<engine::Vec3>{};
    // A path without shape points still arrives: straight to the end.
    if (_wayPoints.empty()) _wayPoints.push_back(endPosition);
    engine::PathOptions options;
    options.type = settings.pathType;
    options.resolution = settings.pathResolution;
    options.world = !_useLocalCoordinates;
    engine::PathTween& path = runner.Path(self, _wayPoints, duration, options);
    if (settings.easeCurve && !settings.easeCurve->Empty())
      path.SetEase(*settings.easeCurve);
    else
      path.SetEase(settings.easeType);
    if (data.IsUseRotation) path.OnWaypointChange([this](int i) { TurnToward(static_cast<std::size_t>(i)); });
    sequence.Append(path);
    engine::Tween& scale = runner.Scale(self, data.EndScale, duration);
    if (!_scaleCurve.Empty())
      scale.SetEase(_scaleCurve);
    else
      scale.SetEase(engine::Ease::Linear);
    sequence.Join(scale);
    // A rotation duration of 0, the template default, leaves the object's rotation out of the
    // sequence.
    if (_rotationDuration > 0.0f) sequence.Join(runner.Rotate(self, _finishRotation, _rotationDuration));
    sequence.SetDelay(delay);
    sequence.SetLink(self);
    engine::Sequence* seq = &sequence;
    // A listener may start the next flight from its handler; its new subscription stays.
    sequence.OnComplete([this] { OnFinish.RaiseOnce(*this); });
    sequence.OnUpdate([this, seq] {
      const float t = seq->Elapsed();
      OnUpdateScale.Raise(_scaleCurve.Empty() ? 1.0f : _scaleCurve.Evaluate(t));
    });
    // Shared ownership keeps the sequence object valid for IsFlying, StopMove and the next flight,
    // whatever the runner does with its own reference.
    _tweenSequence = sequence.shared_from_this();
    sequence.ForceInit();
  }
  // The result counts the flight and its delay only; a longer _rotationDuration is not included.
  return duration + delay;
}

// Turns the object from where it is now toward the waypoint after i. At the last waypoint, or when
// both positions coincide and give no direction, the previous angle stays.
void TweenPathAnimation::TurnToward(std::size_t i) {
  if (i + 1 >= _wayPoints.size()) return;
  const engine::Vec3 from = WorldPosition3(Owner());
  const engine::Vec3 to = _wayPoints[i + 1];
  const float dx = to.x - from.x, dy = to.y - from.y;
  if (dx == 0.0f && dy == 0.0f) return;
  // The angle is offset by 45 degrees: a heading of 45 degrees up and to the right gives rotation
  // 0, and straight up gives 45.
  Owner().GetTransform().localEulerAngles.z = std::atan2(dy, dx) * 180.0f / kPi - 45.0f;
}

bool TweenPathAnimation::IsFlying() const { return _tweenSequence && _tweenSequence->IsActive(); }

void TweenPathAnimation::StopMove() {
  if (_tweenSequence && _tweenSequence->IsActive()) _tweenSequence->Kill(true);
}

void TweenPathAnimation::TestPlayAnimation() {
  // The object is moved to the world origin before the checks, so this happens even when no flight
  // follows.
  Owner().SetWorldPosition({0.0f, 0.0f});
  engine::GameObject* end = endPoint_.Get();
  if (!_pathAnimation || !end) return;
  TweenPathAnimationData data;
  data.StartScale = _startScale;
  data.EndScale = _endScale;
  PlayMoveAnimation(WorldPosition3(*end), _pathAnimation->delay, _pathAnimation->duration, data);
}

void TweenPathAnimation::OnDestroy() {
  // Listeners are removed before the kill, so ending the flight here cannot reach them. The kill
  // itself is needed because the sequence's callbacks capture this component.
  OnFinish.Clear();
  OnUpdateScale.Clear();
  if (_tweenSequence && _tweenSequence->IsActive()) _tweenSequence->Kill(false);
  _tweenSequence.reset();
}

// ---- Bezier ----

void Bezier::SetPoints(std::vector<engine::GameObject*> points) {
  _points.clear();
  for (auto* p : points)
    if (p) _points.push_back(p->Weak());
}

void Bezier::OnEnable() {
  if (_IsStartOnEnable) PlayAnimation();
}

void Bezier::PlayAnimation() {
  std::vector<engine::Vec3> points;
  // A point whose object is gone is skipped, so the points after it move up and take other roles
  // in the curve.
  for (const auto& p : _points)
    if (const engine::GameObject* o = p.Get()) points.push_back(WorldPosition3(*o));
  PlayAnimation(points);
}

// Restarts from the beginning even while a run is under way. With fewer than four points no path
// is built, but the timer still runs and the finish event still comes.
void Bezier::PlayAnimation(const std::vector<engine::Vec3>& points) {
  _timer = 0.0f;
  _timeStep = 0.0f;
  _isStartAnimation = true;
  // CreateCurve appends to the samples, so the old path has to be emptied first; the same holds
  // for anyone calling CreateCurve directly.
  _pathPoints.clear();
  CreateCurve(points);
  OnStartAnimation.Raise();
}

void Bezier::CreateCurve(const std::vector<engine::GameObject*>& transforms) {
  std::vector<engine::Vec3> points;
  for (const auto* t : transforms)
    if (t) points.push_back(WorldPosition3(*t));
  CreateCurve(points);
}

void Bezier::CreateCurve(const std::vector<engine::Vec3>& cp) {
  _segments = static_cast<int>(cp.size() / 3);
  // Four points mean at least one segment, so this return also protects the division below from
  // zero.
  if (cp.size() < 4) return;
  // Integer division: 100 points over 3 segments gives 33 each, and with the extra start sample
  // the path has 100 entries.
  const int perSegment = _pointsCount / _segments;
  for (std::size_t i = 0; i + 3 < cp.size(); i += 3) {
    if (i == 0) _pathPoints.push_back(BezierPathCalculation(cp[0], cp[1], cp[2], cp[3], 0.0f));
    for (int j = 0; j < perSegment; ++j) {
      // t starts at 0 and stops short of 1, so a joint between two segments comes from the next
      // segment's first sample and is not stored twice.
      const float t = static_cast<float>(j) / static_cast<float>(perSegment);
      _pathPoints.push_back(BezierPathCalculation(cp[i], cp[i + 1], cp[i + 2], cp[i + 3], t));
    }
  }
}

void Bezier::DeletePath() { _pathPoints.clear(); }

engine::Vec3 Bezier::BezierPathCalculation(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                           float t) {
  return Bezie::CalculateCubicBezierPoint(t, p0, p1, p2, p3);
}

void Bezier::Update(float deltaTime) {
  if (!_isStartAnimation) return;
  // A duration of zero or less counts as fully elapsed, which also avoids dividing by zero.
  const float elapsed = _duration > 0.0f ? _timer / _duration : 1.0f;
  // The speed curve maps the share of time to the share of the path; without one the image
  // advances evenly through the samples.
  const float s = _speedCurve.Empty() ? elapsed : _speedCurve.Evaluate(elapsed);
  _timeStep = s;
  // An empty path has nothing to move along; the timer still runs out.
  if (!_pathPoints.empty()) {
    const float count = static_cast<float>(_pathPoints.size());
    // With 101 samples, 0.5 gives 50.5 and picks index 50, while 1 gives 101 and is held at 100 by
    // the next line. The clamp covers speed curves that go below 0 or above 1.
    auto index = static_cast<std::size_t>(count * std::clamp(s, 0.0f, 1.0f));
    index = std::min(index, _pathPoints.size() - 1);
    if (engine::GameObject* image = _image.Get()) image->SetWorldPosition({_pathPoints[index].x, _pathPoints[index].y});
  }
  // Time advances after the image is placed, so the first Update of a run evaluates the path at
  // time 0.
  _timer += deltaTime;
  if (_timer > _duration) {
    // The flag drops before the event, so a handler that calls PlayAnimation starts a run that
    // stays started. The visibility changes below still follow the handler.
    _isStartAnimation = false;
    OnFinishAnimation.Raise();
    if (engine::GameObject* image = _image.Get()) image->SetActive(!_IsHideAfterFinish);
    // With hiding switched off, this activates the owner instead of leaving its state untouched,
    // and the image above is treated the same way.
    Owner().SetActive(!_IsHideAfterFinish);
  }
}

void Bezier::OnDestroy() {
  OnStartAnimation.Clear();
  OnFinishAnimation.Clear();
}

}  // namespace ui
