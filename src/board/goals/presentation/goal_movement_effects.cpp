/*
 * Flies goal icons to the panel along a designer's curve, a tweened path or a straight line, and
 * reads, pools and hands out the views for it. The factory spawns a curved or path view for a goal
 * kind; Initialize then places it, sets its sprite and stores the arrival callback. The curved and
 * straight flights advance in Update, while the path flight waits for its tween to finish. Views
 * are reused, so Initialize must overwrite what the last flight left, and Stop or OnDisable must
 * drop the callback before the view goes out again.
 */
#include "board/goals/presentation/goal_movement_effects.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "board/model/content_kinds.h"
#include "board/ports/visual_effects.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/record_codec.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "ui/animations/path_animations.h"

namespace board {

namespace {

// Which side a flight curves to is presentation only: its own source, never the board's seed,
// fresh in each run (fixed only in a scripted one).
engine::IRandomSource& FlightRandom() {
  // One generator is shared by all flights and lives as long as the program, so icons in a row
  // draw successive values.
  static engine::LooseRandom random;
  return random;
}

// Below this share of its speed an icon would crawl or never land, and the level waits
// for every icon before it ends.
constexpr float kMinSpeedFactor = 0.1f;

// World positions here have only x and y, so depth is read from the local transform. Put writes
// the same split, and a position survives a round trip through the two.
engine::Vec3 Place(const engine::GameObject& object) {
  const engine::Vec2 p = object.WorldPosition();
  return {p.x, p.y, object.GetTransform().localPosition.z};
}

void Put(engine::GameObject& object, engine::Vec3 position) {
  object.SetWorldPosition({position.x, position.y});
  object.GetTransform().localPosition.z = position.z;
}

float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A template's children are made after its root's components, so the sprites are found
// when a flight first starts. A path that names no Sprite is the template's fault.
engine::SpriteRenderer* FindFlightSprite(engine::GameObject& root, const std::string& path) {
  // An empty path means that no sprite is wanted and passes without a log line, while "." means
  // the root itself. The callers test for null and fly on without a picture.
  if (path.empty()) return nullptr;
  engine::GameObject* at = path == "." ? &root : root.FindDeep(path);
  engine::SpriteRenderer* sprite = at ? at->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!sprite) engine::Log::Error("GoalVisualEffectView: '" + root.Name() + "' has no Sprite at '" + path + "'");
  return sprite;
}

}  // namespace

// ---- custom curve ----

void GoalCustomMovementEffect::SetCurves(engine::AnimationCurve trajectory, engine::AnimationCurve acceleration,
                                         engine::AnimationCurve scale) {
  _trajectoryCurve = std::move(trajectory);
  _accelerationCurve = std::move(acceleration);
  _scaleCurve = std::move(scale);
}

engine::Vec3 GoalCustomMovementEffect::Position() const { return Place(Owner()); }
void GoalCustomMovementEffect::SetPosition(engine::Vec3 position) { Put(Owner(), position); }

void GoalCustomMovementEffect::Initialize(const GoalEffectData& data, engine::Vec3 endPosition, float delay,
                                          float /*speed*/, bool sharePosition, bool sameMovement,
                                          engine::Camera* camera, std::int32_t definedDirection,
                                          ArrivalCallback callback) {
  // Looked up on the first flight and kept for later ones from the pool. If nothing was found, the
  // next flight looks again.
  if (!_spriteRenderer) _spriteRenderer = FindFlightSprite(Owner(), _spritePath);
  _delay = delay;
  _camera = camera;
  _callback = std::move(callback);
  _startPoint = data.Position;
  SetPosition(_startPoint);
  Owner().GetTransform().localEulerAngles = data.Rotation;
  if (_spriteRenderer) _spriteRenderer->SetSprite(data.Sprite);
  _endPoint = endPosition;
  _moveDisplacement = _endPoint - _startPoint;
  _moveDistance = Length(_moveDisplacement);
  // The sideways curve is measured in flight lengths, so short and long flights bow in the same
  // proportion. A curve value of 0.2 on a flight of 5 units swings 1 unit out.
  _scaleCoefficient = _moveDistance;
  // A flight of no length gets a zero direction instead of a division by zero. Update then treats
  // it as complete and lands it once the delay is over.
  _normMoveDisplacement = _moveDistance > 0.0f ? _moveDisplacement * (1.0f / _moveDistance) : engine::Vec3{};
  _dx = 0.0f;
  _normDx = 0.0f;
  _initialized = true;
  _curveDirection = CurveDirection(_startPoint, sharePosition, sameMovement, data.GoalIndex, definedDirection);
  // The flat view's forward axis stays the screen's normal whatever its turn in the
  // plane, so across is the direction turned a quarter clockwise.
  _newUp = {_normMoveDisplacement.y, -_normMoveDisplacement.x, 0.0f};
  // This must come last: LeavesScreen samples the finished path and so needs the start point,
  // direction, distance, side and across vector set above. The shrink narrows only the sideways
  // swing, so the icon still travels the full distance.
  _currentCurveShrinkCoefficient = LeavesScreen() ? CurveShrinkCoefficient : 1.0f;
}

// Prefers the real screen, then the scene's reference resolution, then a fixed portrait size, so
// the side rule and the edge test never work with a zero size.
engine::Vec2 GoalCustomMovementEffect::ScreenSize() const {
  if (_screen && _screen->ScreenWidth() > 0 && _screen->ScreenHeight() > 0)
    return {static_cast<float>(_screen->ScreenWidth()), static_cast<float>(_screen->ScreenHeight())};
  if (const auto& reference = Owner().GetScene().DefaultView().referenceResolution) return *reference;
  return {1080.0f, 1920.0f};
}

// Built once per question and passed along, so sampling a hundred points does not rebuild the view
// matrix each time.
GoalCustomMovementEffect::ScreenProjection GoalCustomMovementEffect::Projection() const {
  const engine::Vec2 size = ScreenSize();
  return {size, engine::ViewMatrix(Owner().GetScene(), _camera, static_cast<int>(size.x), static_cast<int>(size.y))};
}

// Screen pixels with y up from the bottom edge, as the side rule reads them.
engine::Vec2 GoalCustomMovementEffect::ToScreen(const ScreenProjection& projection, engine::Vec3 world) {
  const engine::Vec2 p = projection.view.Apply({world.x, world.y});
  // The view counts y down from the top. On a screen 1920 high, a point at 100 from the top
  // becomes 1820 from the bottom.
  return {p.x, projection.size.y - p.y};
}

// Picks the side, 1 or -1, that multiplies the trajectory curve. In a burst, an icon follows the
// earlier flight of its kind; with none, the first goal on the panel takes 1 and the others -1.
std::int32_t GoalCustomMovementEffect::CurveDirection(engine::Vec3 start, bool sharePosition, bool sameMovement,
                                                      std::int32_t goalIndex, std::int32_t definedDirection) const {
  if (sharePosition && sameMovement) return definedDirection;
  if (sharePosition) return goalIndex == 0 ? 1 : -1;
  const ScreenProjection projection = Projection();
  const float height = projection.size.y;
  const float y = ToScreen(projection, start).y;
  // Alone, the start height decides. On a screen 1920 high, a start at 1344 or above gives -1, one
  // at 576 or below gives 1, and the band between is left to chance.
  if (y >= 0.7f * height) return -1;
  if (y <= 0.3f * height) return 1;
  return FlightRandom().Value() > 0.5 ? -1 : 1;
}

// Adds the way along the straight line to a swing across it. From the origin to 10 units right,
// halfway with a curve value of 0.2 and side 1, the swing is 2 and the point is (5, -2). segment
// is carried between calls by the caller, so each walk along the curve needs its own.
engine::Vec3 GoalCustomMovementEffect::PointAt(float progress, float shrink, std::uint32_t& segment) const {
  const float side =
      _trajectoryCurve.Evaluate(progress, segment) * static_cast<float>(_curveDirection) * _scaleCoefficient;
  return _startPoint + _normMoveDisplacement * (progress * _moveDistance) + _newUp * (side * shrink);
}

bool GoalCustomMovementEffect::LeavesScreen() const {
  const ScreenProjection projection = Projection();
  const engine::Vec2 size = projection.size;
  // A local segment keeps this trial walk from disturbing the one the real flight uses.
  std::uint32_t segment = 0;
  // Tries the path at full width in steps of one hundredth, from 0 to 0.99. The first point
  // outside settles it, and a point exactly on the edge counts as inside. The end point itself is
  // not tried.
  for (int i = 0; i < 100; ++i) {
    const engine::Vec2 p = ToScreen(projection, PointAt(static_cast<float>(i) * 0.01f, 1.0f, segment));
    if (p.x < 0.0f || p.x > size.x || p.y < 0.0f || p.y > size.y) return true;
  }
  return false;
}

void GoalCustomMovementEffect::Update(float deltaTime) {
  if (!_initialized) return;
  // The frame that uses up the delay does not move the icon. With 0.03 left and frames of 0.016,
  // two updates only count down and the third is the first to place it.
  if (_delay > 0.0f) {
    _delay -= deltaTime;
    return;
  }
  // Progress comes from the distance gathered in earlier frames, so the first moving frame shows
  // the start. The clamp keeps an overshoot at the end point, and landing comes on the update
  // after the full distance is reached.
  const float progress = _moveDistance > 0.0f ? std::clamp(_dx / _moveDistance, 0.0f, 1.0f) : 1.0f;
  _normDx = progress;
  _currentSpeed =
      std::max(_accelerationCurve.Evaluate(progress, _accelerationSegment), kMinSpeedFactor) * _initialSpeed;
  SetPosition(PointAt(progress, _currentCurveShrinkCoefficient, _trajectorySegment));
  const float scale = _scaleCurve.Evaluate(progress, _scaleSegment);
  // The curve's value is the scale itself; this flight does not use the start and end scales in
  // the data.
  Owner().GetTransform().localScale = {scale, scale, scale};
  _dx += _currentSpeed * deltaTime;
  if (progress < 1.0f) return;
  // The flight is closed and the callback moved out before the call, because the landing may stop
  // this view or start it anew. Clearing the fields afterwards would wipe out that new flight.
  _initialized = false;
  ArrivalCallback callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback(*this);
}

// Ends the flight without reporting an arrival and leaves the icon where it is.
void GoalCustomMovementEffect::Stop() {
  _callback = nullptr;
  _initialized = false;
}

// Taken back by its pool mid-flight (every effect force-finished): it never calls back.
void GoalCustomMovementEffect::OnDisable() {
  Stop();
  GoalVisualEffectView::OnDisable();
}

// ---- tweened path ----

void GoalPathMovementEffect::SetViews(ui::TweenPathAnimation* pathAnimation, std::string spritePath,
                                      std::string shadowPath) {
  // The animation is only pointed to, not owned; the registration below takes it from the same
  // object.
  _pathAnimation = pathAnimation;
  _spritePath = std::move(spritePath);
  _shadowPath = std::move(shadowPath);
}

engine::Vec3 GoalPathMovementEffect::Position() const { return Place(Owner()); }
void GoalPathMovementEffect::SetPosition(engine::Vec3 position) { Put(Owner(), position); }

void GoalPathMovementEffect::Initialize(const GoalEffectData& data, engine::Vec3 endPosition, float delay, float speed,
                                        bool /*sharePosition*/, bool /*sameMovement*/, engine::Camera* /*camera*/,
                                        std::int32_t /*definedDirection*/, ArrivalCallback callback) {
  if (!_spriteRenderer) _spriteRenderer = FindFlightSprite(Owner(), _spritePath);
  if (!_shadowSprite) _shadowSprite = FindFlightSprite(Owner(), _shadowPath);
  _data = data;
  _callback = std::move(callback);
  SetPosition(data.Position);
  Owner().GetTransform().localEulerAngles = data.Rotation;
  if (_spriteRenderer) _spriteRenderer->SetSprite(data.Sprite);
  if (_shadowSprite) _shadowSprite->SetSprite(data.Sprite);
  // Drops any listener of the previous flight before the tween is started again, so an old finish
  // cannot land the new icon.
  _finish.Reset();
  if (!_pathAnimation) return;
  ui::TweenPathAnimationData path;
  path.Inverse = data.Inverse;
  path.StartScale = data.StartScale;
  path.EndScale = data.EndScale;
  path.Position = data.Position;
  path.Rotation = data.Rotation;
  path.IsUseRotation = false;
  _pathAnimation->PlayMoveAnimation(endPosition, delay, speed, path);
  _finish = _pathAnimation->OnFinish.Subscribe([this](ui::TweenPathAnimation&) {
    // Listens for one finish only. The subscription and the stored callback are both cleared
    // before the call, so a landing that starts another flight on this view keeps its new ones.
    _finish.Reset();
    ArrivalCallback arrived = std::move(_callback);
    _callback = nullptr;
    if (arrived) arrived(*this);
  });
}

// Silences the arrival but leaves the tween running; OnDisable is what halts the movement.
void GoalPathMovementEffect::Stop() {
  _finish.Reset();
  _callback = nullptr;
}

// Taken back by its pool mid-flight (every effect force-finished): it never calls back,
// and its old flight must not land it again once it is handed out anew.
void GoalPathMovementEffect::OnDisable() {
  // Stop goes first, so a finish raised while the tween is halted no longer has a listener.
  Stop();
  if (_pathAnimation && _pathAnimation->IsFlying()) _pathAnimation->StopMove();
  GoalVisualEffectView::OnDisable();
}

// ---- straight ----

void GoalMovementEffect::Initialize(const GoalEffectData& data, engine::Vec3 endPosition, float delay, float speed) {
  if (!_spriteRenderer) _spriteRenderer = FindFlightSprite(Owner(), _spritePath);
  _delay = delay;
  _speed = speed;
  _position = data.Position;
  Put(Owner(), _position);
  Owner().GetTransform().localEulerAngles = data.Rotation;
  Owner().GetTransform().localScale = data.StartScale;
  if (_spriteRenderer) _spriteRenderer->SetSprite(data.Sprite);
  _startScale = data.StartScale;
  _endScale = data.EndScale;
  _endPosition = endPosition;
  // Kept as the full length, against which Update measures how much of the way is left.
  _maxDistance = Length(_endPosition - _position);
  _initialized = true;
}

void GoalMovementEffect::Update(float deltaTime) {
  if (!_initialized) return;
  if (_delay > 0.0f) {
    _delay -= deltaTime;
    return;
  }
  const engine::Vec3 toEnd = _endPosition - _position;
  const float remaining = Length(toEnd);
  const float step = _speed * deltaTime;
  // Within one step of the end the icon is set exactly on it. That prevents overshooting, avoids
  // dividing by a zero distance, and lets the equality test below end the flight. With 3 units
  // left and a step of 0.5, it moves a sixth of the way.
  _position = remaining <= step ? _endPosition : _position + toEnd * (step / remaining);
  Put(Owner(), _position);
  const float left = _maxDistance > 0.0f ? Length(_endPosition - _position) / _maxDistance : 0.0f;
  // The square holds the size change back until late in the flight. Halfway, f is 0.25, so an icon
  // going from scale 1 to 0 is still at 0.75. A flight of no length takes its end scale at once.
  const float f = std::clamp((1.0f - left) * (1.0f - left), 0.0f, 1.0f);
  Owner().GetTransform().localScale = _startScale + (_endScale - _startScale) * f;
  if (_position == _endPosition) _initialized = false;
}

// Destroys the object itself instead of handing it back to a pool, so the effect must not be used
// afterwards.
void GoalMovementEffect::Dispose() {
  _initialized = false;
  Owner().Destroy();
}

// ---- designer data ----

engine::Result<GoalVisualEffectDatabaseAsset> ParseGoalVisualEffectDatabase(const std::string& text,
                                                                            const std::string& source,
                                                                            engine::TemplateLibrary& templates) {
  using nlohmann::json;
  auto fail = [&](std::string field, std::string reason) {
    return engine::LoadError{source, std::move(field), std::move(reason)};
  };
  // An empty name is no template; any other must load.
  auto prefab = [&](const json& at, const char* key, const std::string& field,
                    bool required) -> engine::Result<engine::Prefab> {
    // A missing optional key gives an empty prefab, which the factory reads as not set. A value
    // that is not a string is an error even for an optional key.
    const auto it = at.find(key);
    if (it == at.end() && !required) return engine::Prefab{};
    if (it == at.end() || !it->is_string()) return fail(field, "expected a template name");
    const std::string name = it->get<std::string>();
    if (name.empty()) {
      if (required) return fail(field, "expected a template name");
      return engine::Prefab{};
    }
    try {
      // Loading the template now reports a broken one together with the field that names it,
      // instead of when the first icon needs it. The exception is turned into an error result like
      // the other faults.
      templates.Preload(name);
    } catch (const engine::TemplateError& error) {
      return fail(field, error.what());
    }
    return engine::Prefab::FromTemplate(templates, name);
  };
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& doc = *kept;
  if (!doc.is_object()) return fail("", "expected a JSON object");
  GoalVisualEffectDatabaseAsset out;
  // Required, because each kind without a usable row of its own flies with this one.
  auto fallback = prefab(doc, "_defaultEffect", "_defaultEffect", true);
  if (!fallback) return fallback.Error();
  out._defaultEffect = *fallback;
  if (const auto list = doc.find("_customEffects"); list != doc.end()) {
    if (!list->is_array()) return fail("_customEffects", "expected a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& row = (*list)[i];
      // Rows are numbered from 0, so a fault in the second row is reported under
      // _customEffects[1].
      const std::string at = "_customEffects[" + std::to_string(i) + "]";
      if (!row.is_object()) return fail(at, "expected an object");
      const auto goal = codec::fields::Kind(row, "GoalType", GoalKinds());
      if (!goal) return fail(at + "." + goal.Error().field, goal.Error().reason);
      auto custom = prefab(row, "MovementEffect", at + ".MovementEffect", false);
      if (!custom) return custom.Error();
      // The key is matched in exactly this spelling; under any other, the row counts as having no
      // path template.
      auto path = prefab(row, "MovemenPathtEffect", at + ".MovemenPathtEffect", false);
      if (!path) return path.Error();
      // A row may name neither template. It is kept, and its kind then flies with the default
      // effect.
      out._customEffects.push_back({*goal, *custom, *path});
    }
  }
  return out;
}

// ---- factory ----

GoalVisualEffectsFactory::GoalVisualEffectsFactory(IVisualEffectsController& visualEffectsController,
                                                   app::IPoolsManager<GoalCustomMovementEffect>& customPools,
                                                   app::IPoolsManager<GoalPathMovementEffect>& pathPools,
                                                   const GoalVisualEffectDatabaseAsset& database,
                                                   const engine::IPlatform* screen)
    : _visualEffectsController(visualEffectsController),
      _customPools(customPools),
      _pathPools(pathPools),
      _database(database),
      _screen(screen) {}

// Makes a pool for each prefab that CreateMovement can choose, so it belongs before the first
// flight. Curved and path views go to separate pools because their types differ, and the default
// is always a path view.
void GoalVisualEffectsFactory::Initialize() {
  for (const auto& row : _database.CustomEffects()) {
    if (row.MovementEffect) _customPools.AddPool(row.MovementEffect, std::make_shared<app::PoolConfig>(kPoolSize));
    if (row.MovemenPathtEffect)
      _pathPools.AddPool(row.MovemenPathtEffect, std::make_shared<app::PoolConfig>(kPoolSize));
  }
  _pathPools.AddPool(_database.DefaultEffect(), std::make_shared<app::PoolConfig>(kPoolSize));
}

// A path template wins over a curved one in the same row, and the default serves a kind with no
// row or an empty one. If several rows name a kind, only the first is used.
GoalVisualEffectView* GoalVisualEffectsFactory::CreateMovement(EGoalType goal) {
  const auto& rows = _database.CustomEffects();
  const auto row = std::find_if(rows.begin(), rows.end(), [goal](const auto& r) { return r.GoalType == goal; });
  GoalVisualEffectView* view = nullptr;
  if (row != rows.end() && !row->MovemenPathtEffect && row->MovementEffect) {
    GoalCustomMovementEffect* custom = _customPools.Spawn(row->MovementEffect, {}, {}, nullptr);
    // Set on every spawn and before the view is initialized, since Initialize already needs the
    // screen size to choose the side and test the edges.
    if (custom) custom->SetScreen(_screen);
    view = custom;
  } else {
    const engine::Prefab& path =
        row != rows.end() && row->MovemenPathtEffect ? row->MovemenPathtEffect : _database.DefaultEffect();
    view = _pathPools.Spawn(path, {}, {}, nullptr);
  }
  if (view) _visualEffectsController.Register(*view);
  // May be null when the pool gives nothing; GoalAnimator then lands the icon at once.
  return view;
}

// ---- template components ----

void RegisterGoalMovementEffectComponents(engine::TemplateLibrary& library) {
  // The last argument of each curve is its value when the template gives none. With all three left
  // out, the icon flies straight at its initial speed and at scale 1.
  library.RegisterComponent("GoalCustomMovementEffect",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& effect = o.AddComponent<GoalCustomMovementEffect>();
                              effect.SetCurves(engine::CurveProperty(p, "trajectoryCurve", 0.0f),
                                               engine::CurveProperty(p, "accelerationCurve", 1.0f),
                                               engine::CurveProperty(p, "scaleCurve", 1.0f));
                              const float speed = p.GetFloat("initialSpeed", 10.0f);
                              // Written as a negated comparison so that a value that is not a
                              // number is refused too, along with zero and negatives.
                              if (!(speed > 0.0f)) p.Fail("initialSpeed", "expected world units per second above 0");
                              effect.SetInitialSpeed(speed);
                              effect.SetSpritePath(p.GetString("sprite", "."));
                              return effect;
                            });
  library.RegisterComponent("GoalPathMovementEffect",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& effect = o.AddComponent<GoalPathMovementEffect>();
                              // Looked up while the component is being added, so the animation
                              // must already be on the object by then.
                              auto* path = o.GetComponent<ui::TweenPathAnimation>();
                              if (!path) p.Fail("", "needs a TweenPathAnimation on the same object, listed before it");
                              effect.SetViews(path, p.GetString("sprite", "."), p.GetString("shadow"));
                              return effect;
                            });
  library.RegisterComponent("GoalMovementEffect",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& effect = o.AddComponent<GoalMovementEffect>();
                              // Without a sprite property the icon is drawn by the root object
                              // itself.
                              effect.SetSpritePath(p.GetString("sprite", "."));
                              return effect;
                            });
}

}  // namespace board
