/*
 * Reads the designer data of the mark flight and moves a mark object along a bent path to a block
 * view. The controller picks a curve and hands it with the speed data to the view's Fly, which
 * fixes the path: start, end, length, side axis and how much bend to use. Update then places the
 * object from the distance flown so far, until it arrives or the target is destroyed. Both
 * endings, and a cancel, go through FinishFly, which hides the object and runs the callback.
 */
#include "board/objects/mark_generator/presentation/mark_fly.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "board/objects/mark_generator/mark_generator_model.h"
#include "board/presentation/views/block_view.h"
#include "engine/anim/anim_json.h"
#include "engine/app/platform.h"
#include "engine/core/random.h"
#include "engine/core/record_codec.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "ui/canvas/ui_camera.h"

namespace board {

engine::Result<MarkFlyCurveDatabaseAsset> ParseMarkFlyCurveDatabase(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& doc = *kept;
  const char* key = "MarkFlyCurveDatabaseAsset";
  auto root = codec::fields::Root(doc, key);
  if (!root) return std::move(root.Error());
  // Root's own error is returned as it is; errors found deeper get the asset's key through this
  // helper.
  const auto inside = [key](engine::LoadError error) { return std::move(error).Under(key); };
  MarkFlyCurveDatabaseAsset asset;
  auto curves = codec::fields::RequiredList(**root, "TrajectoryCurves");
  if (!curves) return inside(std::move(curves.Error()));
  for (std::size_t i = 0; i < (*curves)->size(); ++i) {
    auto curve = engine::ReadAnimationCurve((**curves)[i]);
    // Only the reason of the curve's error is kept, and its place becomes the list index: a bad
    // third curve is reported at index 2.
    if (!curve) return inside(engine::LoadError::At(codec::fields::Index("TrajectoryCurves", i), curve.Error().reason));
    asset.TrajectoryCurves.push_back(std::move(*curve));
  }
  const auto acceleration = (*root)->find("AccelerationCurve");
  if (acceleration == (*root)->end()) return inside(engine::LoadError::At("AccelerationCurve", "missing"));
  auto curve = engine::ReadAnimationCurve(*acceleration);
  if (!curve) return inside(engine::LoadError::At("AccelerationCurve", curve.Error().reason));
  asset.AccelerationCurve = std::move(*curve);
  auto speed = codec::fields::Number(**root, "MarkSpeed");
  if (!speed) return inside(std::move(speed.Error()));
  asset.MarkSpeed = *speed;
  return asset;
}

// Range's upper bound must be exclusive here: with three curves the index has to stay within 0 to
// 2. The result refers into the asset or to _flat, so it is valid only as long as they are.
const engine::AnimationCurve& MarkFlyCurveDataProvider::GetRandomMarkFlyCurve() {
  if (_asset.TrajectoryCurves.empty()) return _flat;
  const auto count = static_cast<std::int32_t>(_asset.TrajectoryCurves.size());
  return _asset.TrajectoryCurves[static_cast<std::size_t>(_random.Range(0, count))];
}

// ---- MarkFlyView ----

namespace {

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }

// Returns the target itself once it is within reach, so a step never overshoots.
engine::Vec3 StepTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length <= maxStep || length == 0.0f) return to;
  return from + d * (maxStep / length);
}

}  // namespace

// Runs once, because a flight changes the object's position, turn and sometimes size; recording
// again would take the end of the last flight for the start. Only the z turn is brought to zero by
// the end, x and y stay.
void MarkFlyView::RecordStart() {
  if (_startRecorded) return;
  _startRecorded = true;
  const auto& t = Owner().GetTransform();
  _localStartPoint = t.localPosition;
  _startScale = t.localScale;
  _startRotation = t.localEulerAngles;
  _endRotation = {_startRotation.x, _startRotation.y, 0.0f};
}

// The side offset grows with the path's length, so long and short flights bend in proportion. With
// length 10, a curve value of 0.2 and factor 1 the point lies 2 units off the straight line; with
// factor 0.2 it lies 0.4 off.
engine::Vec3 MarkFlyView::PathPoint(float progress, float sideFactor) const {
  return _startPoint + _direction * (progress * _length) +
         _sideAxis * (_curveDirection * _curve.Evaluate(progress) * _length * sideFactor);
}

void MarkFlyView::Fly(IBlockView& target, bool several, const engine::AnimationCurve& curve,
                      const engine::AnimationCurve& acceleration, float speed, engine::Camera* camera,
                      const engine::IPlatform* screen, std::function<void()> onFlyDone) {
  RecordStart();
  _camera = camera;
  _screen = screen;
  Owner().SetActive(true);
  // The last flight left the object at its target, so it goes back before its world position is
  // read as the start.
  Owner().GetTransform().localPosition = _localStartPoint;
  const engine::Vec2 start = Owner().WorldPosition();
  _startPoint = {start.x, start.y, 0.0f};
  _progress = 0.0f;
  _distance = 0.0f;
  _several = several;
  _endPoint = target.Position() + (several ? _multiEndPointDisplacement : _endPointDisplacement);
  const engine::Vec3 d = _endPoint - _startPoint;
  _length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  _direction = _length > 0.0f ? d * (1.0f / _length) : engine::Vec3{};
  _scaleCoefficient = _length;
  // Makes positive curve values bend towards positive y both ways. Flying right, the side axis is
  // (0, 1) and the sign 1; flying left, the axis is (0, -1) and the sign -1, which again gives (0,
  // 1).
  _curveDirection = d.x <= 0.0f ? -1.0f : 1.0f;
  // The board faces the camera (forward is z): the side axis is the path turned a quarter.
  _sideAxis = {-_direction.y, _direction.x, 0.0f};
  _curve = curve;
  _acceleration = acceleration;
  _initialSpeed = _speed = speed;
  _target = &target;
  _onFlyDone = std::move(onFlyDone);
  // Must come last: the check walks the path through PathPoint, which reads the start, length,
  // axes and curve set above.
  _currentCurveShrinkCoefficient = IsCurveOutsideOfScreen() ? CurveShrinkCoefficient : 1.0f;
}

// Tests 100 points at full bend, from progress 0 to 0.99, so the landing point itself is not
// tested. A point exactly on the screen's edge counts as inside.
bool MarkFlyView::IsCurveOutsideOfScreen() const {
  if (!_camera || !_screen) return false;
  const int width = _screen->ScreenWidth(), height = _screen->ScreenHeight();
  if (width <= 0 || height <= 0) return false;
  const engine::Affine2 toScreen = _camera->WorldToScreen(width, height);
  for (int i = 0; i < 100; ++i) {
    const engine::Vec3 p = PathPoint(static_cast<float>(i) * 0.01f, 1.0f);
    const engine::Vec2 s = toScreen.Apply({p.x, p.y});
    if (s.x < 0.0f || s.x > static_cast<float>(width) || s.y < 0.0f || s.y > static_cast<float>(height)) return true;
  }
  return false;
}

// The distance grows after the object is placed, so the first update draws the start. With length
// 2, speed 4, a steady factor of 1 and frames of 0.25 s, three updates show progress 0, 0.5 and 1,
// and the third lands.
void MarkFlyView::Update(float deltaTime) {
  if (!_target) return;
  if (_target->Destroyed()) {
    FinishFly();
    return;
  }
  // A flight of no speed would never land and hold the board: it lands at once.
  const float progress = _length > 0.0f && _initialSpeed > 0.0f ? std::clamp(_distance / _length, 0.0f, 1.0f) : 1.0f;
  _progress = progress;
  // The acceleration curve needs a value above zero at progress 0: a factor of 0 there adds no
  // distance, and progress would stay at 0.
  _speed = _acceleration.Empty() ? _initialSpeed : _acceleration.Evaluate(progress) * _initialSpeed;
  const engine::Vec3 p = PathPoint(progress, _currentCurveShrinkCoefficient);
  Owner().SetWorldPosition({p.x, p.y});
  auto& t = Owner().GetTransform();
  if (_several) t.localScale = StepTowards(_startScale, _multiEndScale, progress);
  t.localEulerAngles = Lerp(_startRotation, _endRotation, progress);
  _distance += _speed * deltaTime;
  if (progress >= 1.0f) FinishFly();
}

// The target is cleared and the callback moved out before it runs, so the callback sees IsFlying
// as false and may start a new flight on this view without its own callback being overwritten.
void MarkFlyView::FinishFly() {
  _target = nullptr;
  Owner().SetActive(false);
  auto done = std::move(_onFlyDone);
  _onFlyDone = nullptr;
  if (done) done();
}

// ---- MarkFlyController ----

void MarkFlyController::Fly(IMarkGeneratorModel& generator, MarkFlyView& mark, IBlockView& target,
                            std::function<void()> onFlyDone) {
  const engine::AnimationCurve& curve = _curves.GetRandomMarkFlyCurve();
  mark.Fly(target, generator.Parts().size() > 1, curve, _curves.GetMarkAccelerationCurve(), _curves.GetMarkSpeed(),
           _camera ? _camera->Source() : nullptr, _screen, std::move(onFlyDone));
}

void RegisterMarkFlyComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("MarkFlyView",
                              [](engine::GameObject& obj, const engine::TemplateProperties&) -> engine::Component& {
                                return obj.AddComponent<MarkFlyView>();
                              });
}

}  // namespace board
