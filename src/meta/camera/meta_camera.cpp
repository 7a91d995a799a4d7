/*
 * Moves and zooms the home camera by drag, fling, pinch, timed focus and scripted animation. While
 * the camera is enabled, a running focus takes the whole update; otherwise the pointer or the
 * pinch sets a target, a velocity or a zoom change, the zoom is clamped, and the new position
 * passes through Bound. Placements made from code go through Place instead, which skips Bound and
 * works while the camera is disabled too. Callers give camera points, and the default position is
 * added to get where the camera stands.
 */
#include "meta/camera/meta_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/app/input.h"
#include "engine/core/frame_clock.h"
#include "engine/render/renderable.h"

namespace meta {

namespace {

using engine::Vec3;

float CameraSqrLength(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float CameraLength(Vec3 v) { return std::sqrt(CameraSqrLength(v)); }
// Vectors closer than this count as equal, as the engine's vector equality has it.
bool CameraSame(Vec3 a, Vec3 b) { return CameraSqrLength(a - b) < 1e-10f; }
bool CameraIsZero(Vec3 v) { return CameraSame(v, Vec3{}); }
// Equal to a millionth of the larger magnitude.
bool CameraApproximately(float a, float b) {
  // For 100 and 100.00005 the limit is 0.0001, so they count as equal. The tiny floor is what lets
  // 0 equal 0 under a strict comparison.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

Vec3 CameraMoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 gap = target - current;
  const float distance = CameraLength(gap);
  // Returning the target once it is within reach prevents overshoot and keeps a zero distance out
  // of the division.
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + gap * (maxDistance / distance);
}

// The even-odd rule on x and z.
bool CameraInsidePolygon(const std::vector<Vec3>& corners, float x, float z) {
  bool inside = false;
  if (corners.empty()) return false;
  std::size_t j = corners.size() - 1;
  for (std::size_t i = 0; i < corners.size(); j = i++) {
    const Vec3 a = corners[i], b = corners[j];
    // Counts the edges crossed to the left of the point: in a square from 0 to 10, the point (5,
    // 5) crosses only the side at x = 0 and is inside. Each z range is open at one end, so a
    // shared corner is not counted twice, and edges of constant z never reach the division.
    if (((z > a.z && z <= b.z) || (z > b.z && z <= a.z)) && x > a.x + (z - a.z) / (b.z - a.z) * (b.x - a.x))
      inside = !inside;
  }
  return inside;
}

// Takes the ends in either order. The tolerance matters on edges parallel to an axis, where
// rounding can put a projected point just outside a range of no width.
bool CameraWithin(float v, float a, float b) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  return (v >= lo || CameraApproximately(v, lo)) && (v <= hi || CameraApproximately(v, hi));
}

}  // namespace

MetaCameraController::MetaCameraController(IMetaCameraView& camera, const IMetaCameraDataProvider& dataProvider,
                                           app::IFiberManager& fibers, engine::IInput& input,
                                           const engine::FrameClock& clock, const engine::Scene* scene)
    : _camera(camera), _data(dataProvider.CameraData()), _fibers(fibers), _input(input), _clock(clock), _scene(scene) {
  _camera.SetZoom(_data.DefaultZoom());
}

engine::Camera* MetaCameraController::Source() { return _scene ? engine::FindMainCamera(*_scene) : nullptr; }

Vec3 MetaCameraController::TargetPosition() const { return _camera.Position() - _data.DefaultPosition(); }

void MetaCameraController::SetEnabled(bool isEnabled) {
  // A press held while the camera was off is not the start of a drag.
  if (!_isEnabled && isEnabled) {
    _input.ResetInputAxes();
    // Zero marks a press without an anchor: HandlePointer neither drags nor flings until the next
    // press sets it.
    _hitPosition = {};
  }
  _isEnabled = isEnabled;
}

void MetaCameraController::FocusCamera(float duration, Vec3 pointTo) {
  // Only records the path. CustomUpdate does the moving, so a focus waits while the camera is
  // disabled.
  _focusCurrentTime = 0.0f;
  _focusingCamera = true;
  _focusDuration = duration;
  _focusFrom = TargetPosition();
  _focusTo = pointTo;
}

void MetaCameraController::SetPosition(Vec3 position) {
  // An explicit placement ends a running focus, whereas SetDefaultPosition gives way to it. The
  // move animation places through here, so it ends a focus too.
  _focusingCamera = false;
  Place(position);
}

void MetaCameraController::SetDefaultPosition(Vec3 position) {
  if (_focusingCamera) return;
  Place(position);
}

void MetaCameraController::PlayMoveAnimation(Vec3 pointTo, float zoomLevel, float duration,
                                             std::function<float(float)> motionCurve) {
  // Two animations running together would both write the position and the zoom.
  if (_moveRoutine) _fibers.StopFiber(_moveRoutine);
  _moveRoutine = _fibers.StartFiber(MoveRoutine(pointTo, zoomLevel, duration, std::move(motionCurve)));
}

engine::Routine MetaCameraController::MoveRoutine(Vec3 pointTo, float zoomLevel, float duration,
                                                  std::function<float(float)> motionCurve) {
  const float startZoom = Zoom();
  const Vec3 startPoint = TargetPosition();
  // The loop below would not run at all for a duration of 0, and the camera would never arrive.
  if (CameraApproximately(duration, 0.0f)) {
    SetPosition(pointTo);
    SetZoom(zoomLevel);
    co_return;
  }
  float timer = 0.0f;
  while (timer < duration) {
    // Time is added before the first placement, so the first step already moves. A duration of 1
    // with frames of 0.4 gives 0.4, 0.8 and 1.2; the curve sees the 1.2, and the clamp then cuts
    // its result to 1.
    timer += _clock.deltaTime;
    float t = timer / duration;
    if (motionCurve) t = motionCurve(t);
    t = std::clamp(t, 0.0f, 1.0f);
    SetPosition(startPoint + (pointTo - startPoint) * t);
    SetZoom(startZoom + (zoomLevel - startZoom) * t);
    co_await engine::NextFrame{};
  }
}

void MetaCameraController::Place(Vec3 point) {
  _camera.SetPosition(point + _data.DefaultPosition());
  // No velocity and a target at the camera itself leave no pull from an earlier drag or fling.
  _velocityVector = {};
  _targetPosition = _camera.Position();
  _currentPosition = _hitPosition = PointerScreen();
}

Vec3 MetaCameraController::GroundUnder(Vec3 screen) const {
  const CameraRay ray = _camera.ScreenPointToRay(screen);
  if (std::fabs(ray.direction.y) < 1e-6f) return _camera.ScreenToWorldPoint(screen);
  // Solves for the ray's meeting with the plane y = 0: from height 10 with a direction y of -0.5,
  // t is 20. A level ray never meets it, hence the test above.
  const float t = -ray.origin.y / ray.direction.y;
  return ray.origin + ray.direction * t;
}

Vec3 MetaCameraController::PointerScreen() const {
  const engine::Vec2 p = _input.PointerPosition();
  return {p.x, p.y, 0.0f};
}

void MetaCameraController::CustomUpdate(float) {
  if (!_isEnabled) return;
  if (_focusingCamera) {
    if (_focusCurrentTime <= _focusDuration) {
      // A duration of 0 goes straight to the end point on the first update.
      const float k = _focusDuration > 0.0f ? std::clamp(_focusCurrentTime / _focusDuration, 0.0f, 1.0f) : 1.0f;
      Place(_focusFrom + (_focusTo - _focusFrom) * k);
      // Advances by a fixed step per call, so the length of a focus depends on how often this
      // runs.
      _focusCurrentTime += kUpdateStep;
      return;
    }
    _focusingCamera = false;
  }

  const std::vector<engine::Touch> touches = _input.Touches();
  if (touches.size() == 2) {
    const engine::Vec2 before =
        (touches[0].position - touches[0].deltaPosition) - (touches[1].position - touches[1].deltaPosition);
    const engine::Vec2 now = touches[0].position - touches[1].position;
    // Positive when the fingers close in: 300 pixels apart before and 280 now gives 20, which with
    // a positive speed enlarges the orthographic size and shows more of the scene.
    _deltaMagnitude = std::hypot(before.x, before.y) - std::hypot(now.x, now.y);
    _usedTwoFingers = true;
  } else {
    HandlePointer();
  }

  const engine::Vec2 range = _data.MinimumMaximumZoom();
  _camera.SetZoom(_camera.Zoom() + _deltaMagnitude * _data.Speed().z * kUpdateStep);
  // Without a pinch the change is 0, and this only brings a zoom set elsewhere back into range.
  _camera.SetZoom(std::clamp(_camera.Zoom(), range.x, range.y));

  const Vec3 current = _camera.Position();
  Vec3 next = current;
  if (_moveByDrag) {
    if (CameraIsZero(_targetPosition)) return;
    // Covers a fixed share of the remaining distance, so the camera slows as it nears the target:
    // with a share of 0.2 and 10 units left it moves 2, then 1.6.
    next = CameraMoveTowards(current, _targetPosition, CameraLength(current - _targetPosition) * kUpdateStep * SPEED);
    if (CameraSame(current, _targetPosition)) _moveByDrag = false;
  } else if (_moveByInertia) {
    // The velocity is a distance per update, shrunk after each step until it falls below the stop
    // limit.
    next = current + _velocityVector;
    _velocityVector = _velocityVector * kFlingDamping;
    if (CameraSqrLength(_velocityVector) < kFlingStopSquared) _moveByInertia = false;
  }
  // Reached even without input, so a camera placed outside the polygon is brought back by an
  // ordinary update.
  _camera.SetPosition(Bound(next));
}

void MetaCameraController::HandlePointer() {
  // Only a two-finger pinch zooms.
  _deltaMagnitude = 0.0f;
  // Handled before the held state, so in the update of the press the drag is measured from its own
  // start and is zero.
  if (_input.GetPointerDown()) {
    _hitPosition = PointerScreen();
    _cameraPosition = _camera.Position();
  }
  if (_input.GetPointer()) {
    if (CameraIsZero(_hitPosition)) return;
    _currentPosition = PointerScreen();
    // Measured on the ground, so the spot under the finger stays under it on a tilted
    // camera; a drag up the screen moves along z only.
    const Vec3 d = GroundUnder(_currentPosition) - GroundUnder(_hitPosition);
    // The camera moves against the finger: dragging 3 units to the right on the ground sets the
    // target 3 to the left of where the camera stood at the press. Starting from that fixed
    // position keeps errors from adding up over a drag.
    _targetPosition = {_cameraPosition.x - d.x, _cameraPosition.y, _cameraPosition.z - d.z};
    _moveByDrag = true;
  }
  if (_input.GetPointerUp()) {
    if (_moveByDrag) {
      _moveByDrag = false;
      OnFinishSwipe.Raise();
    }
    // A press the camera never anchored (held while it was off) flings nowhere: its
    // target is whatever the last placement or drag left.
    if (!CameraIsZero(_hitPosition)) {
      // The distance the camera still lags behind the finger becomes the fling, so a drag it has
      // caught up with ends without one.
      _velocityVector = _targetPosition - _camera.Position();
      _moveByInertia = true;
    }
  }
  // Comes after the release branch, so a fling begun in the same update is wiped as well.
  if (_usedTwoFingers) {
    // The drag after a pinch starts where the remaining finger is, without a jump.
    _velocityVector = {};
    _targetPosition = _camera.Position();
    _currentPosition = _hitPosition = PointerScreen();
    _usedTwoFingers = false;
  }
}

// Keeps a point inside the polygon where it is and moves one outside to the nearest point of the
// outline, always at the default height. In a square from 0 to 10, (12, 5) becomes (10, 5) and
// (12, 13) becomes the corner (10, 10).
Vec3 MetaCameraController::Bound(Vec3 q) {
  const float height = _data.DefaultPosition().y;
  // Only a position accepted before short-cuts the search: the zero a camera starts with
  // would put a camera over the origin on the ground.
  if (_hasRightPosition && CameraApproximately(q.x, _lastRightPosition.x) &&
      CameraApproximately(q.z, _lastRightPosition.z))
    return _lastRightPosition;
  const auto& corners = _data.CameraLimitPoints();
  Vec3 result{q.x, height, q.z};
  if (!CameraInsidePolygon(corners, q.x, q.z)) {
    const Vec3 flat{q.x, 0.0f, q.z};
    float best = std::numeric_limits<float>::max();
    result = {0.0f, height, 0.0f};
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
      if (const float toCorner = CameraSqrLength(flat - a); toCorner < best) {
        best = toCorner;
        result.x = a.x;
        result.z = a.z;
      }
      const float fx = b.x - a.x, fz = b.z - a.z;
      const float length = fx * fx + fz * fz;
      // Two equal neighbouring corners make an edge without length, which would divide by zero;
      // the corner test has already covered it.
      if (length == 0.0f) continue;
      // Runs from 0 at a to 1 at b and is not clamped. Projections beyond either end are thrown
      // out by the range checks below, leaving the corner as the nearest point.
      const float t = ((q.x - a.x) * fx + (q.z - a.z) * fz) / length;
      const Vec3 p{a.x + fx * t, 0.0f, a.z + fz * t};
      if (const float toEdge = CameraSqrLength(flat - p);
          toEdge < best && CameraWithin(p.x, a.x, b.x) && CameraWithin(p.z, a.z, b.z)) {
        best = toEdge;
        result.x = p.x;
        result.z = p.z;
      }
    }
  }
  // Stores the corrected point rather than the requested one, so a camera at rest matches it on
  // the next update and skips the search.
  _lastRightPosition = result;
  _hasRightPosition = true;
  return result;
}

void MetaCameraController::Dispose() {
  OnFinishSwipe.Clear();
  // The routine works on this object's members, so it must not run on after disposal.
  if (_moveRoutine) _fibers.StopFiber(_moveRoutine);
}

}  // namespace meta
