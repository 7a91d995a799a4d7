/*
 * Moves icons across the interface, either straight over a fixed time or along a curve. The
 * factory asks the type provider which flight a currency gets, builds it, registers it for frame
 * updates and owns it. Initialize then stores the flight's data, and CustomUpdate or, for a path,
 * a tween sequence moves the icon through PlaceIcon and ends by raising onFinish. Effects hold the
 * icon weakly, since its owner may destroy it in mid-flight. The event mediator must outlive the
 * factory, whose destructor unregisters the effects.
 */
#include "economy/flying/movement_effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/path.h"
#include "engine/anim/tween.h"
#include "engine/app/platform.h"
#include "engine/ui/canvas.h"

namespace economy {

using engine::Vec2;
using engine::Vec3;

namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec3 Normalized(Vec3 v) {
  const float l = Length(v);
  return l > 0.0f ? v * (1.0f / l) : Vec3{};
}
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Interface objects turn about z only, so an icon's forward axis is the world's z.
constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

float ParentDepth(const engine::GameObject& object) {
  // The object's own z is left out so that PlaceIcon can subtract the sum: with parents at z 2 and
  // 3, a world depth of 7 needs a local z of 2.
  float z = 0.0f;
  for (const engine::GameObject* o = object.Parent(); o; o = o->Parent()) z += o->GetTransform().localPosition.z;
  return z;
}

// The rectangle the canvas layout resolves `object` in.
engine::Rect ParentRect(const engine::GameObject& object) {
  const engine::GameObject* parent = object.Parent();
  if (!parent) return {};
  if (const auto* rt = parent->GetComponent<engine::RectTransform>()) return rt->GetRect();
  if (const auto* canvas = parent->GetComponent<engine::Canvas>()) return canvas->GetRect();
  return {};
}

}  // namespace

// ---- providers ----

EMovementEffectType MovementEffectTypeProvider::GetMovementType(ECurrencyType currencyType) const {
  for (const auto& entry : _movementEffectDatabaseAsset.MovementTypes())
    if (entry.CurrencyType == currencyType) return entry.EffectType;
  return EMovementEffectType::Default;
}

const MovementAnimationCurveData& MovementEffectCurveProvider::GetCurveData(ECurrencyType currencyType) const {
  for (const auto& entry : _movementEffectCurveDatabaseAsset.Curves())
    if (entry.CurrencyType == currencyType) return entry.CurveData;
  return _movementEffectCurveDatabaseAsset.DefaultCurves();
}

// ---- icon placement ----

Vec3 WorldPosition3(const engine::GameObject& object) {
  const Vec2 p = object.WorldPosition();
  return {p.x, p.y, ParentDepth(object) + object.GetTransform().localPosition.z};
}

void PlaceIcon(engine::RectTransform& icon, Vec3 worldPosition) {
  engine::GameObject& object = icon.Owner();
  // This comes first because the anchored position below is worked out from the local x and y it
  // leaves behind.
  object.SetWorldPosition({worldPosition.x, worldPosition.y});
  engine::Vec3& local = object.GetTransform().localPosition;
  local.z = worldPosition.z - ParentDepth(object);
  const engine::Rect parent = ParentRect(object);
  const Vec2 anchorMin = icon.AnchorMin(), anchorMax = icon.AnchorMax(), pivot = icon.Pivot();
  // The point from which the anchored position counts. In a parent at x -100 and 200 wide, anchors
  // at 0 give -100, so a local x of 30 becomes an anchored x of 130.
  const Vec2 reference{parent.x + parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                       parent.y + parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  icon.SetAnchoredPosition({local.x - reference.x, local.y - reference.y});
  icon.Resolve(parent);
}

void SetIconSize(engine::RectTransform& icon, Vec2 size) {
  const engine::Rect parent = ParentRect(icon.Owner());
  // The anchors already contribute this much of the size. In a parent 200 wide with anchors at
  // 0.25 and 0.75 the span is 100, so a width of 60 needs a size delta of -40.
  const Vec2 span{(icon.AnchorMax().x - icon.AnchorMin().x) * parent.width,
                  (icon.AnchorMax().y - icon.AnchorMin().y) * parent.height};
  icon.SetSizeDelta(size - span);
  icon.Resolve(parent);
}

// ---- straight flight ----

void DefaultMovementEffect::Initialize(const MovementEffectData& data, engine::RectTransform& itemToMove) {
  _movementData = data;
  _itemToMove = itemToMove.Owner().Weak(&itemToMove);
  _initialized = true;
}

void DefaultMovementEffect::CustomUpdate(float deltaTime) {
  if (!_initialized) return;
  MovementEffectData& d = _movementData;
  d.Timer += deltaTime;
  // Each frame interpolates afresh from the start to wherever the target is now, so a moving
  // counter is still met at the end: halfway from x 0 the icon is at 50 for a target at 100, and
  // at 100 for one now at 200.
  Vec3 target = d.EndPosition;
  if (!d.ReverseFly)
    if (const engine::GameObject* t = d.TargetTransform.Get()) target = WorldPosition3(*t);
  // A zero duration lands on the first frame.
  const float ratio = d.AnimationDuration > 0.0f ? d.Timer / d.AnimationDuration : 1.0f;
  // The clamped value places the icon and the raw ratio ends the flight, so a frame that
  // overshoots, 1.1 s of 1.0 s, still draws it on the target.
  const float k = std::clamp(ratio, 0.0f, 1.0f);
  // An icon removed by its owner mid-flight still lets the flight end on time.
  if (engine::RectTransform* icon = _itemToMove.Get()) {
    PlaceIcon(*icon, d.StartPosition + (target - d.StartPosition) * k);
    SetIconSize(*icon,
                {d.StartSize.x + (d.EndSize.x - d.StartSize.x) * k, d.StartSize.y + (d.EndSize.y - d.StartSize.y) * k});
  }
  if (ratio >= 1.0f) {
    // State is cleared before the event so that a handler may call Initialize for another flight
    // without having it wiped afterwards.
    _initialized = false;
    _itemToMove = {};
    onFinish.Raise(*this);
  }
}

// ---- Bezier samples ----

std::vector<Vec3> CreateBezierPathPoints(const std::vector<Vec3>& cp) {
  std::vector<Vec3> out;
  const std::size_t n = cp.size();
  // With fewer than three points n / 3 is 0 and the division below would be by zero.
  if (n < 3) return out;
  // Four points make one segment of 100 samples, seven make two of 50, since neighbours share an
  // end point. Samples stop short of t = 1, so the last control point is not among them and
  // Initialize appends the end position itself.
  const int m = 100 / static_cast<int>(n / 3);
  for (std::size_t i = 0; i + 3 < n; i += 3) {
    if (i == 0) out.push_back(cp[0]);
    for (int j = 0; j < m; ++j)
      out.push_back(engine::CubicBezierPoint(cp[i], cp[i + 1], cp[i + 2], cp[i + 3],
                                             static_cast<float>(j) / static_cast<float>(m)));
  }
  return out;
}

// ---- curved flight ----

CustomMovementEffect::CustomMovementEffect(engine::Camera* camera,
                                           const IMovementEffectCurveProvider& movementEffectCurveProvider,
                                           Vec2 screenSize)
    : _screenSize(screenSize), _movementEffectCurveProvider(movementEffectCurveProvider) {
  if (camera) {
    _camera = camera->Owner().Weak(camera);
    _hasCamera = true;
  }
}

CustomMovementEffect::~CustomMovementEffect() {
  // The sequence's completion callback captures this, so it must not run once the effect is gone.
  if (_tweenSequence) _tweenSequence->Kill();
}

void CustomMovementEffect::Initialize(const MovementEffectData& data, engine::RectTransform& itemToMove) {
  if (_tweenSequence) _tweenSequence->Kill();
  _tweenSequence.reset();
  const MovementAnimationCurveData& curves = _movementEffectCurveProvider.GetCurveData(data.CurrencyType);
  _trajectoryCurve = curves.Trajectory;
  _accelerationCurve = curves.Acceleration;
  _scaleCurve = curves.Scale;

  _itemToMove = itemToMove.Owner().Weak(&itemToMove);
  _initialSpeed = data.InitialSpeed;
  _delay = data.Delay;
  _startPoint = data.StartPosition;
  PlaceIcon(itemToMove, _startPoint);
  _endPoint = data.EndPosition;

  _dx = 0.0f;
  _normDx = 0.0f;
  _moveDisplacement = _endPoint - _startPoint;
  _normMoveDisplacement = Normalized(_moveDisplacement);
  _moveDistance = Length(_moveDisplacement);
  _scaleCoefficient = _moveDistance;
  // A unit vector across the flight in the interface plane: a flight along (1, 0, 0) gives (0, -1,
  // 0).
  _newUp = Normalized(Cross(_normMoveDisplacement, kForward));
  _curveDirection = _moveDisplacement.x > 0.0f ? 1.0f : -1.0f;
  _currentCurveShrinkCoefficient = ArcLeavesScreen() ? CurveShrinkCoefficient : 1.0f;

  _bezierPoints = data.BezierPoints;
  _pathPoints.clear();
  engine::GameObject& object = itemToMove.Owner();
  // An inactive icon, or fewer than three control points, takes the arc in CustomUpdate instead.
  // Exactly three yield no samples, leaving a path of just start and end; four yield 101 samples
  // and a path of 103 points.
  if (_bezierPoints.size() > 2 && object.ActiveInHierarchy()) {
    _pathPoints.push_back(data.StartPosition);
    for (const Vec3& p : CreateBezierPathPoints(_bezierPoints)) _pathPoints.push_back(p);
    _pathPoints.push_back(data.EndPosition);

    auto& runner = engine::TweenRunner::ForScene(object.GetScene());
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.resolution = 10;
    options.world = true;
    auto& path = runner.Path(object, _pathPoints, curves.TweenDuration, options);
    path.SetEase(engine::Ease::Linear);
    // The path moves the icon in the plane; keep its depth and its rectangle with it.
    const float depth = _startPoint.z;
    path.OnUpdate([icon = _itemToMove, depth] {
      if (engine::RectTransform* rt = icon.Get()) {
        const Vec2 p = rt->Owner().WorldPosition();
        PlaceIcon(*rt, {p.x, p.y, depth});
      }
    });
    auto& scale = runner.Scale(object, Vec3{1.0f, 1.0f, 1.0f}, curves.TweenDuration);
    scale.SetEase(_scaleCurve);
    auto& sequence = runner.CreateSequence();
    sequence.Append(path).Join(scale);
    sequence.SetDelay(data.Delay);
    sequence.SetLink(object);
    // Reset goes before the event for the same reason as in the straight flight. Handlers are
    // dropped afterwards, so a later flight needs a new subscription.
    sequence.OnComplete([this] {
      Reset();
      onFinish.Raise(*this);
      onFinish.Clear();
    });
    _tweenSequence = sequence.shared_from_this();
  }
  _initialized = true;
}

bool CustomMovementEffect::ArcLeavesScreen() const {
  const engine::RectTransform* item = _itemToMove.Get();
  if (!item) return false;
  const engine::Camera* camera = _hasCamera ? _camera.Get() : nullptr;
  const int width = static_cast<int>(_screenSize.x), height = static_cast<int>(_screenSize.y);
  const engine::Affine2 view = engine::ViewMatrix(item->Owner().GetScene(), camera, width, height);
  // Takes 100 points from t = 0 to 0.99 at full height and stops at the first one outside; a point
  // exactly on the border counts as inside.
  for (int i = 0; i < 100; ++i) {
    const float t = static_cast<float>(i) * 0.01f;
    const Vec3 p = _startPoint + _normMoveDisplacement * (t * _scaleCoefficient) +
                   _newUp * (_curveDirection * _trajectoryCurve.Evaluate(t) * _scaleCoefficient);
    const Vec2 s = view.Apply({p.x, p.y});
    if (s.x < 0.0f || s.x > _screenSize.x || s.y < 0.0f || s.y > _screenSize.y) return true;
  }
  return false;
}

void CustomMovementEffect::CustomUpdate(float deltaTime) {
  if (!_initialized || _tweenSequence) return;
  // The delay uses up whole frames: with 0.05 s left, a 0.1 s frame still starts the flight only
  // in the next update, and no time is carried over.
  if (_delay > 0.0f) {
    _delay -= deltaTime;
    return;
  }
  engine::RectTransform* icon = _itemToMove.Get();
  if (!icon) return;
  if (_moveDistance <= 0.0f) {
    // A flight that starts at its end has nowhere to go: it lands at once.
    PlaceIcon(*icon, _endPoint);
    const float s = _scaleCurve.Evaluate(1.0f);
    icon->Owner().GetTransform().localScale = {s, s, s};
    Reset();
    onFinish.Raise(*this);
    return;
  }
  // Progress is a share of the distance, not of time: over 100 units at speed 50 and factor 1,
  // frames of 0.1 s draw it at 0, 0.05, 0.1. An acceleration of 0 before the end would stop _dx
  // there for good.
  _normDx = std::clamp(_dx / _moveDistance, 0.0f, 1.0f);
  _currentSpeed = _accelerationCurve.Evaluate(_normDx) * _initialSpeed;
  const float trajectory = _trajectoryCurve.Evaluate(_normDx);
  const float along = _normDx * _scaleCoefficient;
  // A trajectory value of 0.5 over a distance of 100 shifts the icon 50 sideways, or 10 when
  // shrunk. The curve has to be 0 at progress 1 for the icon to land on the end point.
  const float across = trajectory * _scaleCoefficient * _currentCurveShrinkCoefficient;
  _flyDirection = {_normDx, trajectory};
  PlaceIcon(*icon, _startPoint + _normMoveDisplacement * along + _newUp * across);
  const float s = _scaleCurve.Evaluate(_normDx);
  icon->Owner().GetTransform().localScale = {s, s, s};
  _dx += _currentSpeed * deltaTime;
  if (_normDx >= 1.0f) {
    Reset();
    onFinish.Raise(*this);
  }
}

void CustomMovementEffect::Reset() {
  _tweenSequence.reset();
  _itemToMove = {};
  _pathPoints.clear();
  _bezierPoints.clear();
  _initialized = false;
}

void CustomMovementEffect::Dispose() {
  // Handlers go first, so disposal ends a flight without onFinish reaching them. _initialized may
  // stay true; the empty icon reference then keeps CustomUpdate from moving anything.
  onFinish.Clear();
  if (_tweenSequence) _tweenSequence->Kill();
  _tweenSequence.reset();
  _itemToMove = {};
  _pathPoints.clear();
  _bezierPoints.clear();
}

// ---- factory ----

MovementEffectFactory::MovementEffectFactory(const IMovementEffectTypeProvider& typeProvider, ui::IUICamera& camera,
                                             app::IAmbitEventMediator& eventMediator,
                                             const IMovementEffectCurveProvider& movementEffectCurveProvider,
                                             const engine::IPlatform& platform)
    : _typeProvider(typeProvider),
      _camera(camera),
      _movementEffectCurveProvider(movementEffectCurveProvider),
      _eventMediator(eventMediator),
      _platform(platform) {}

MovementEffectFactory::~MovementEffectFactory() { Dispose(); }

IMovementEffect& MovementEffectFactory::CreateMovement(ECurrencyType currencyType) {
  Entry entry{};
  if (_typeProvider.GetMovementType(currencyType) == EMovementEffectType::Custom) {
    auto effect = std::make_unique<CustomMovementEffect>(
        _camera.Source(), _movementEffectCurveProvider,
        Vec2{static_cast<float>(_platform.ScreenWidth()), static_cast<float>(_platform.ScreenHeight())});
    entry.updatable = effect.get();
    entry.disposable = effect.get();
    entry.effect = std::move(effect);
  } else {
    auto effect = std::make_unique<DefaultMovementEffect>();
    entry.updatable = effect.get();
    entry.effect = std::move(effect);
  }
  IMovementEffect& made = *entry.effect;
  if (!_disposed) _eventMediator.Register(*entry.updatable);
  // Nothing is removed when a flight ends: a finished effect stays registered and its CustomUpdate
  // returns at once.
  _effects.push_back(std::move(entry));
  return made;
}

void MovementEffectFactory::Dispose() {
  if (_disposed) return;
  // Set first, so the destructor's call after an explicit Dispose does nothing. The effects stay
  // allocated until the factory is destroyed, which keeps references from CreateMovement valid.
  _disposed = true;
  for (Entry& entry : _effects) {
    _eventMediator.UnRegister(*entry.updatable);
    if (entry.disposable) entry.disposable->Dispose();
  }
}

}  // namespace economy
