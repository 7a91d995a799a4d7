// Designer components that animate views without code, and their template readers.
//
// Sections:
//   template parts               finding a template's named parts; binding once
//   AnimationDelayedActivation   clips played after their delays
//   EnableAfterEnd               objects switched on when a clip ends
//   MassChangeAlpha              one alpha pushed to many renderers
//   NormalizedStateAnimation     a clip frozen at a progress
//   colours                      property blocks, Colorize and its mass change on many renderers
//   Displacement                 shader values shown as scale and alpha
//   skeletons                    skeletons started after a delay or at random
//   CameraAccelerometerRotation  a camera that leans with the device's tilt
//   templates                    each component read from its template properties

#include "ui/view_animations/view_animations.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/math.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"

namespace ui {

using engine::Vec3;

// ---- template parts ----

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float ToUnit(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

// A null component gives an empty reference, so callers can pass on a failed lookup and test the
// reference with Get() later.
template <typename T>
engine::WeakRef<T> WeakOf(T* component) {
  return component ? component->Owner().Weak(component) : engine::WeakRef<T>{};
}

}  // namespace

// The path as written is tried first; the deep search runs only when that fails and the path has
// no slash. A path with a slash must therefore match from the owner down.
engine::GameObject* FindTemplatePart(engine::GameObject& owner, const std::string& path, const std::string& what) {
  if (path.empty() || path == ".") return &owner;
  engine::GameObject* found = owner.Find(path);
  if (!found && path.find('/') == std::string::npos) found = owner.FindDeep(path);
  if (!found) engine::Log::Error(what + " on '" + owner.Name() + "': no child '" + path + "'");
  return found;
}

// Absent parts are left out, so the result can be shorter than the list of paths and its indices
// need not match theirs. It holds no null pointers, which ComponentsAt relies on.
std::vector<engine::GameObject*> FindTemplateParts(engine::GameObject& owner, const std::vector<std::string>& paths,
                                                   const std::string& what) {
  std::vector<engine::GameObject*> out;
  for (const auto& p : paths)
    if (auto* o = FindTemplatePart(owner, p, what)) out.push_back(o);
  return out;
}

void TemplateBoundBehaviour::BindOnce() {
  if (!_binder) return;
  // The binder is moved to a local before it runs: a nested call then finds nothing to bind, and
  // the function being run stays alive even if the binder sets a new one.
  auto binder = std::move(_binder);
  // A moved-from std::function is left in an unspecified state, so it is emptied here for the
  // check above to work next time.
  _binder = nullptr;
  binder();
}

// ---- AnimationDelayedActivation ----

void AnimationDelayedActivation::SetAnimation(engine::ClipPlayer* animation) {
  _animation = WeakOf(animation);
  // The flag tells "no player was assigned" from "the assigned player is gone". Player() falls
  // back to the owner's own clip player in the first case and returns null in the second.
  _animationSet = animation != nullptr;
}

void AnimationDelayedActivation::SetSchedule(std::vector<float> delays, std::vector<std::string> animationNames) {
  // Every clip needs its delay; a clip without one never plays.
  if (delays.size() < animationNames.size()) animationNames.resize(delays.size());
  _delays = std::move(delays);
  _animationNames = std::move(animationNames);
}

engine::ClipPlayer* AnimationDelayedActivation::Player() const {
  return _animationSet ? _animation.Get() : Owner().GetComponent<engine::ClipPlayer>();
}

// Each enabling restarts the schedule from the first clip. Binding comes first in case the binder
// supplies the player.
void AnimationDelayedActivation::OnEnable() {
  BindOnce();
  _elapsedTime = 0.0f;
  _currentAnimation = 0;
}

// Delays count from enabling, not from the previous clip. With delays 0.5 and 1.0 and frames of
// 0.3 s, the first clip plays when the time reaches 0.6 and the second when it reaches 1.2.
void AnimationDelayedActivation::Update(float deltaTime) {
  if (_animationNames.empty()) return;
  const auto index = static_cast<std::size_t>(_currentAnimation);
  // True after the last clip has played, because the index then stays on it; this stops the clock
  // and keeps that clip from being played again.
  if (_elapsedTime >= _delays[index]) return;
  _elapsedTime += deltaTime;
  if (_elapsedTime < _delays[index]) return;
  // Without a player the clip is skipped, but the schedule still moves on.
  if (engine::ClipPlayer* player = Player()) player->Play(_animationNames[index]);
  if (index + 1 < _animationNames.size()) ++_currentAnimation;
}

// ---- EnableAfterEnd ----

void EnableAfterEnd::SetTargets(engine::GameObject* active, engine::GameObject* disable) {
  // Weak references let either object be destroyed before the clip ends; Set() then skips it. A
  // null target means there is nothing to switch on that side.
  goToActive = active ? active->Weak() : engine::WeakRef<engine::GameObject>{};
  goToDisable = disable ? disable->Weak() : engine::WeakRef<engine::GameObject>{};
}

void EnableAfterEnd::Set() {
  if (engine::GameObject* o = goToActive.Get()) o->SetActive(true);
  if (engine::GameObject* o = goToDisable.Get()) o->SetActive(false);
}

// Other event names are ignored, so a clip can carry events meant for other receivers.
void EnableAfterEnd::OnClipEvent(std::string_view name) {
  if (name == "Set") Set();
}

// ---- MassChangeAlpha ----

void MassChangeAlpha::SetTargets(std::vector<engine::GameObject*> materials, std::vector<engine::GameObject*> sprites) {
  _materials.clear();
  _sprites.clear();
  for (auto* o : materials)
    if (o) _materials.push_back(o->Weak());
  for (auto* o : sprites)
    if (o) _sprites.push_back(o->Weak());
}

// False tells the caller that this component has no value of that name. An accepted value reaches
// the renderers in the next Update, not here.
bool MassChangeAlpha::SetClipValue(std::string_view name, float value) {
  if (name != "_value") return false;
  _value = value;
  return true;
}

std::optional<float> MassChangeAlpha::GetClipValue(std::string_view name) const {
  if (name != "_value") return std::nullopt;
  return _value;
}

void MassChangeAlpha::Update(float) {
  // Binding must come before the comparison: _oldValue starts at -1, so a first value in 0..1
  // counts as a change, and the targets have to be known by then to receive it.
  BindOnce();
  if (_value == _oldValue) return;
  const engine::Color white{255, 255, 255, engine::ColorByte(_value)};
  for (const auto& ref : _materials)
    if (engine::GameObject* o = ref.Get())
      for (auto* g : o->GetComponents<engine::Graphic>()) g->SetColor(white);
  for (const auto& ref : _sprites)
    if (engine::GameObject* o = ref.Get())
      for (auto* s : o->GetComponents<engine::SpriteRenderer>()) s->SetColor(white);
  // Recorded after the push, so targets replaced later are painted at the next change of the
  // value, not at once.
  _oldValue = _value;
}

// ---- NormalizedStateAnimation ----

void NormalizedStateAnimation::SetAnimation(engine::ClipPlayer* animation) {
  _animation = WeakOf(animation);
  _animationSet = animation != nullptr;
  // The old state belongs to the previous player. SetProgress just stores its value until OnEnable
  // fetches a state from the new one.
  _animationState = nullptr;
}

engine::ClipPlayer* NormalizedStateAnimation::Player() const {
  return _animationSet ? _animation.Get() : Owner().GetComponent<engine::ClipPlayer>();
}

engine::ClipState* NormalizedStateAnimation::AnimationState() const {
  // The state belongs to the player; without it the state is gone too.
  return Player() ? _animationState : nullptr;
}

void NormalizedStateAnimation::SetProgress(float progress) {
  // Stored even when no state exists yet, so a progress set from the template or while disabled is
  // applied by OnEnable.
  _normalizedTime = std::clamp(progress, 0.0f, 1.0f);
  if (engine::ClipState* state = AnimationState()) {
    state->SetNormalizedTime(_normalizedTime);
    Player()->Sample();
  }
}

void NormalizedStateAnimation::OnEnable() {
  BindOnce();
  // Cleared first, so that a missing player or a failed Play leaves no state from an earlier
  // enabling behind.
  _animationState = nullptr;
  engine::ClipPlayer* player = Player();
  if (!player || !player->Play()) return;
  _animationState = player->State(player->DefaultClip());
  if (!_animationState) return;
  // Speed zero holds the clip at the chosen time while it counts as playing; the Sample below puts
  // that pose on the object now.
  _animationState->SetSpeed(0.0f);
  _animationState->SetNormalizedTime(_normalizedTime);
  player->Sample();
}

// ---- colours ----

std::optional<float> MaterialPropertyBlock::GetFloat(const std::string& name) const {
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

// A sprite takes precedence over an interface graphic. SetRendererColor uses the same order, so a
// colour read here and written back goes to the same component.
std::optional<engine::Color> RendererColor(const engine::GameObject& object) {
  if (const auto* s = object.GetComponent<engine::SpriteRenderer>()) return s->GetColor();
  if (const auto* g = object.GetComponent<engine::Graphic>()) return g->GetColor();
  return std::nullopt;
}

void SetRendererColor(engine::GameObject& object, engine::Color color) {
  if (auto* s = object.GetComponent<engine::SpriteRenderer>())
    s->SetColor(color);
  else if (auto* g = object.GetComponent<engine::Graphic>())
    g->SetColor(color);
}

namespace {

// Shared by Colorize and MassChangeColorize. Clips use these names without the underscore that the
// property block keys carry. An unknown name changes nothing and returns false.
bool SetColorValue(std::string_view name, float value, float& hue, float& brightness, float& contrast,
                   float& saturation) {
  if (name == "Hue")
    hue = value;
  else if (name == "Brightness")
    brightness = value;
  else if (name == "Contrast")
    contrast = value;
  else if (name == "Saturation")
    saturation = value;
  else
    return false;
  return true;
}

std::optional<float> GetColorValue(std::string_view name, float hue, float brightness, float contrast,
                                   float saturation) {
  if (name == "Hue") return hue;
  if (name == "Brightness") return brightness;
  if (name == "Contrast") return contrast;
  if (name == "Saturation") return saturation;
  return std::nullopt;
}

}  // namespace

// The steps run in a fixed order: hue, saturation, contrast, then brightness. Channels may leave
// 0..1 between steps, as they are turned into bytes only at the end.
engine::Color Colorize::Apply(engine::Color base, float hue, float brightness, float contrast, float saturation) {
  float r = ToUnit(base.r), g = ToUnit(base.g), b = ToUnit(base.b);
  if (hue != 0.0f) {
    // Rotation about the grey axis.
    const float c = std::cos(hue * kDegToRad), s = std::sin(hue * kDegToRad);
    // The three weights of each row add up to 1, so greys keep their value. At 120 degrees k and q
    // are both 0.5, which leaves the weights 0, 0 and 1: red moves to green, green to blue and
    // blue to red.
    const float k = (1.0f - c) / 3.0f, q = std::sqrt(1.0f / 3.0f) * s;
    const float nr = r * (c + k) + g * (k - q) + b * (k + q);
    const float ng = r * (k + q) + g * (c + k) + b * (k - q);
    const float nb = r * (k - q) + g * (k + q) + b * (c + k);
    r = nr;
    g = ng;
    b = nb;
  }
  // The weights add up to 1, so a grey is its own luma and saturation leaves it alone. Saturation
  // 0 turns (200, 100, 50) into a grey of about 124; 1 changes nothing.
  const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
  r = luma + (r - luma) * saturation;
  g = luma + (g - luma) * saturation;
  b = luma + (b - luma) * saturation;
  // Contrast scales the distance from middle grey: at 2, 0.75 becomes 1.0 and 0.25 becomes 0.
  // Brightness is added afterwards and so is not scaled by it.
  r = (r - 0.5f) * contrast + 0.5f + brightness;
  g = (g - 0.5f) * contrast + 0.5f + brightness;
  b = (b - 0.5f) * contrast + 0.5f + brightness;
  return {engine::ColorByte(r), engine::ColorByte(g), engine::ColorByte(b), base.a};
}

bool Colorize::SetClipValue(std::string_view name, float value) {
  return SetColorValue(name, value, Hue, Brightness, Contrast, Saturation);
}
std::optional<float> Colorize::GetClipValue(std::string_view name) const {
  return GetColorValue(name, Hue, Brightness, Contrast, Saturation);
}

void Colorize::Update(float) {
  if (!_started) {
    _started = true;
    // The base colour is captured once, at the first Update. Later frames recolour from it and not
    // from the last result, which would pile the effect up. A tint that other code sets afterwards
    // is overwritten, except for its alpha.
    if (auto color = RendererColor(Owner())) {
      _renderer = Owner().Weak();
      _baseColor = *color;
    }
    _propertyBlock = {};
  }
  // The block is filled before the renderer is checked, so its values can be read even on an
  // object with nothing to recolour.
  _propertyBlock.SetFloat("_Hue", Hue);
  _propertyBlock.SetFloat("_Brightness", Brightness);
  _propertyBlock.SetFloat("_Contrast", Contrast);
  _propertyBlock.SetFloat("_Saturation", Saturation);
  engine::GameObject* renderer = _renderer.Get();
  if (!renderer) return;
  // Alpha stays with whoever else animates it (fades, MassChangeAlpha).
  const auto current = RendererColor(*renderer);
  engine::Color c = Apply(_baseColor, Hue, Brightness, Contrast, Saturation);
  if (current) c.a = current->a;
  SetRendererColor(*renderer, c);
}

void MassChangeColorize::SetColorizeObjects(std::vector<Colorize*> objects) {
  _colorizeObjects.clear();
  for (auto* c : objects)
    if (c) _colorizeObjects.push_back(WeakOf(c));
}

bool MassChangeColorize::SetClipValue(std::string_view name, float value) {
  return SetColorValue(name, value, Hue, Brightness, Contrast, Saturation);
}
std::optional<float> MassChangeColorize::GetClipValue(std::string_view name) const {
  return GetColorValue(name, Hue, Brightness, Contrast, Saturation);
}

void MassChangeColorize::Update(float) {
  // Values pushed here replace what a clip or template set on the single Colorize objects. They
  // show when each of those runs its own Update, in this frame or the next depending on update
  // order.
  BindOnce();
  for (const auto& ref : _colorizeObjects) {
    if (Colorize* c = ref.Get()) {
      c->Hue = Hue;
      c->Brightness = Brightness;
      c->Contrast = Contrast;
      c->Saturation = Saturation;
    }
  }
}

// ---- Displacement ----

void Displacement::Update(float deltaTime) {
  if (!_started) {
    _started = true;
    // Left empty when the object has no sprite or graphic; the scale and the property block are
    // still driven.
    if (RendererColor(Owner())) _renderer = Owner().Weak();
    _propertyBlock = {};
  }
  // A Duration of zero or less does not get past this check, so the division below cannot be by
  // zero. When the pulse ends without looping, the last scale and alpha stay.
  if (_elapsedTime < Duration) {
    const float t = _elapsedTime / Duration;
    const float s = ScaleProgress.Evaluate(t);
    // A reference to the transform's own scale, so the division for the power uses the x scale
    // just written. With x scale 0.5, progress 0.8 and PropertyPower 2, the power is 3.2.
    Vec3& scale = Owner().GetTransform().localScale;
    scale = {s * ScalePower.x, s * ScalePower.y, s * ScalePower.z};
    // A pulse collapsed to nothing has no displacement to speak of.
    const float power = scale.x != 0.0f ? PropertyProgress.Evaluate(t) * PropertyPower / scale.x : 0.0f;
    _propertyBlock.SetFloat("_DisplacementPower", power);
    if (engine::GameObject* renderer = _renderer.Get()) {
      if (auto color = RendererColor(*renderer)) {
        // Starts from the present colour and replaces only the alpha, which keeps a tint set by
        // Colorize.
        engine::Color c = *color;
        c.a = engine::ColorByte(AlphaProgress.Evaluate(t));
        SetRendererColor(*renderer, c);
      }
    }
    // Time moves on after drawing, so the first frame shows t = 0. With Duration 0.6 and frames of
    // 0.25 s, t runs 0, 0.42, 0.83; if looped, one frame then just resets the clock.
    _elapsedTime += deltaTime;
  } else if (Looped) {
    _elapsedTime = 0.0f;
  }
}

// ---- skeletons ----

void SinewAnimRandomStart::SetSkeletonAnimations(std::vector<engine::SkeletonAnimation*> skeletons) {
  _skeletonAnimations.clear();
  // Unlike the other target lists, a null entry is kept as an empty reference and takes up an
  // index. ComponentsAt filters nulls out for templates.
  for (auto* s : skeletons) _skeletonAnimations.push_back(WeakOf(s));
}

// The distribution needs at least one skeleton; both callers return early when the count is zero.
int SinewAnimRandomStart::Draw() {
  std::uniform_int_distribution<int> pick(0, _animationsCount - 1);
  return pick(_random);
}

void SinewAnimRandomStart::Play(int index) {
  // A skeleton that is gone is skipped silently, but the callers still mark its index as played,
  // so the cycle can finish.
  engine::SkeletonAnimation* s = _skeletonAnimations[static_cast<std::size_t>(index)].Get();
  if (s) s->State().SetAnimation(0, s->AnimationName(), false);
}

void SinewAnimRandomStart::OnEnable() {
  // The count below is taken from the list that the binder fills, so binding has to come first.
  // One skeleton then starts at once, without waiting for the delay.
  BindOnce();
  _playedAnimNumbers.clear();
  _currentPlayedAnimNumber = 0;
  _timer = 0.0f;
  _animationsCount = static_cast<int>(_skeletonAnimations.size());
  if (_animationsCount == 0) return;
  _randomAnimNumber = Draw();
  _playedAnimNumbers.push_back(_randomAnimNumber);
  Play(_randomAnimNumber);
  _currentPlayedAnimNumber = 1;
  // A single skeleton completes its cycle with this play, so the next turn replays it.
  if (_currentPlayedAnimNumber >= _animationsCount) {
    _playedAnimNumbers.clear();
    _currentPlayedAnimNumber = 0;
  }
}

void SinewAnimRandomStart::Update(float deltaTime) {
  // The timer returns to zero after each turn, so the second test holds only for a delay of zero
  // or less; then nothing starts after the play made by OnEnable.
  if (_animationsCount == 0 || _timer >= _delay) return;
  _timer += deltaTime;
  if (_timer < _delay) return;
  // The draw covers all skeletons, so a turn may hit one already played and start nothing. With
  // three skeletons and two played, about one turn in three starts the last.
  _randomAnimNumber = Draw();
  if (std::find(_playedAnimNumbers.begin(), _playedAnimNumbers.end(), _randomAnimNumber) == _playedAnimNumbers.end()) {
    Play(_randomAnimNumber);
    _playedAnimNumbers.push_back(_randomAnimNumber);
    if (++_currentPlayedAnimNumber >= _animationsCount) {
      // A new cycle may begin with the skeleton that ended the previous one.
      _playedAnimNumbers.clear();
      _currentPlayedAnimNumber = 0;
    }
  }
  // The overshoot is dropped: with a delay of 1 s and frames of 0.3 s, turns come every 1.2 s.
  _timer = 0.0f;
}

void SinewRun::SetSkeletonAnimation(engine::SkeletonAnimation* skeleton) { _skeletonAnimation = WeakOf(skeleton); }

// Leaves the countdown alone, so a direct call does not cancel a start that is still pending.
void SinewRun::RunAnimation() {
  if (engine::SkeletonAnimation* s = _skeletonAnimation.Get()) s->State().SetAnimation(0, _animationName, _isLoop);
}

void SinewRun::OnEnable() {
  BindOnce();
  // A countdown begins only when none is running. A negative _runTime matches neither branch, so
  // enabling then starts nothing.
  if (_runTime > 0.0f && _time <= 0.0f)
    _time = _runTime;
  else if (_runTime == 0.0f)
    RunAnimation();
}

void SinewRun::Update(float deltaTime) {
  if (_time <= 0.0f) return;
  _time -= deltaTime;
  // Runs once, in the frame that crosses zero; the check at the top ends later frames. From 0.5
  // with frames of 0.2 s this is the third frame.
  if (_time <= 0.0f) RunAnimation();
}

// ---- CameraAccelerometerRotation ----

ZeroAccelerationSource& ZeroAccelerationSource::Instance() {
  // Created on first use and kept until the program ends, so the pointer that each camera
  // component holds by default stays valid.
  static ZeroAccelerationSource still;
  return still;
}

void CameraAccelerometerRotation::SetLimits(float minX, float maxX, float minY, float maxY) {
  _minX = minX;
  _maxX = maxX;
  _minY = minY;
  _maxY = maxY;
}

namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
};

// The Hamilton product: the result applies b first, then a. The order of arguments matters to
// FromEuler.
Quat Mul(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat FromEuler(Vec3 e) {
  const float hx = e.x * kDegToRad * 0.5f, hy = e.y * kDegToRad * 0.5f, hz = e.z * kDegToRad * 0.5f;
  const Quat qx{std::sin(hx), 0, 0, std::cos(hx)}, qy{0, std::sin(hy), 0, std::cos(hy)},
      qz{0, 0, std::sin(hz), std::cos(hz)};
  // Read from the right: z, then x, then y. ToEuler inverts exactly this order, so the two must
  // change together.
  return Mul(Mul(qy, qx), qz);
}

Vec3 ToEuler(Quat q) {
  // Rounding can push the sine slightly past 1, where asin would return NaN; the clamp prevents
  // that.
  const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  const float x = std::asin(sinX);
  const float y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
  const float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  // x comes back in -90..90, y and z in -180..180, so a rotation can return with other numbers
  // than it was given: 190 degrees about y reads as -170.
  return {x / kDegToRad, y / kDegToRad, z / kDegToRad};
}

}  // namespace

Vec3 CameraAccelerometerRotation::BlendRotation(Vec3 fromEuler, Vec3 toEuler, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const Quat a = FromEuler(fromEuler);
  // Not const because it may be negated below: a quaternion and its negative are the same
  // rotation, so the target stays the same.
  Quat b = FromEuler(toEuler);
  // The shorter way round.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  // Blending the components is not quite even in angle: from 0 to 90 degrees about y, t = 0.25
  // gives about 21.6 degrees, not 22.5. The result is shorter than 1 and needs the normalising
  // that follows.
  Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n > 0.0f) q = {q.x / n, q.y / n, q.z / n, q.w / n};
  return ToEuler(q);
}

Vec3 CameraAccelerometerRotation::Slerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = Length(a), lb = Length(b);
  // A zero vector has no direction to turn, so the blend is a plain linear one.
  if (la <= 0.0f || lb <= 0.0f) return a + (b - a) * t;
  const Vec3 ua = a * (1.0f / la), ub = b * (1.0f / lb);
  // Rounding can carry the product of two unit vectors just outside -1..1, where acos gives NaN.
  const float dot = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
  const float angle = std::acos(dot);
  Vec3 dir;
  // For nearly parallel vectors the sine below would be close to zero and the division
  // meaningless; the direction is then kept.
  if (angle < 1e-6f) {
    dir = ua;
  } else {
    const float s = std::sin(angle);
    dir = ua * (std::sin((1.0f - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  }
  // From (1, 0, 0) to (0, 2, 0) at t = 0.5 the direction is halfway and the length 1.5, which
  // gives about (1.06, 1.06, 0).
  return dir * (la + (lb - la) * t);
}

void CameraAccelerometerRotation::Update(float deltaTime) {
  if (!_started) {
    _started = true;
    const Vec3 a = _source->Acceleration();
    // Despite its name, currentAngle holds acceleration readings: the reference that later ones
    // are compared with. Starting from the present reading means the device's resting tilt causes
    // no movement.
    currentAngle = {a.x, a.y, 0.0f};
    // The target rotation in degrees. It starts inside the default limits; SetLimits does not move
    // it.
    tempAngle = {35.1f, 45.0f, 0.0f};
  }
  const float step = deltaTime * _intensivity;
  inputAngle = _source->Acceleration();
  // Acceleration along y moves the x angle, and x the y angle. With threshold 0.05 and reference
  // 0, a reading of 0.04 is ignored; 0.06 moves the target part of the way to the limit and
  // becomes the new reference, so the next move needs more than 0.11 or less than 0.01.
  if (inputAngle.y > currentAngle.y + _threshold) {
    tempAngle = Slerp(tempAngle, {_maxX, tempAngle.y, 0.0f}, step);
    currentAngle.y = inputAngle.y;
  }
  if (inputAngle.y < currentAngle.y - _threshold) {
    tempAngle = Slerp(tempAngle, {_minX, tempAngle.y, 0.0f}, step);
    currentAngle.y = inputAngle.y;
  }
  if (inputAngle.x > currentAngle.x + _threshold) {
    // Uses the x angle as the y tilt may just have changed it, so a diagonal tilt adds up both
    // moves in one frame.
    tempAngle = Slerp(tempAngle, {tempAngle.x, _maxY, 0.0f}, step);
    currentAngle.x = inputAngle.x;
  }
  if (inputAngle.x < currentAngle.x - _threshold) {
    tempAngle = Slerp(tempAngle, {tempAngle.x, _minY, 0.0f}, step);
    currentAngle.x = inputAngle.x;
  }
  Vec3& rotation = Owner().GetTransform().localEulerAngles;
  // Runs in every frame, also when no threshold was passed, so the camera goes on easing towards
  // the target. At the default intensity and frames of 0.02 s, step is 0.14 and the weight 0.28;
  // BlendRotation caps it at 1.
  rotation = BlendRotation(rotation, tempAngle, 2.0f * step);
}

// ---- templates ----

namespace {

// Trims spaces around each item, keeps those inside, and drops blank items: "Pop, , Big Shine"
// gives "Pop" and "Big Shine". Empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto start = item.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    out.push_back(item.substr(start, item.find_last_not_of(' ') - start + 1));
  }
  return out;
}

// Objects without the component are logged and left out. The pointers passed in must not be null.
template <typename T>
std::vector<T*> ComponentsAt(const std::vector<engine::GameObject*>& objects, const std::string& what) {
  std::vector<T*> out;
  for (auto* o : objects) {
    if (T* c = o->GetComponent<T>())
      out.push_back(c);
    else
      engine::Log::Error(what + ": '" + o->Name() + "' lacks the component it needs");
  }
  return out;
}

// The component is added with its class defaults first, then the reader fills it. Child objects
// may not exist at that moment, so readers that name children defer the lookup with BindWhenBuilt.
template <typename T, typename F>
void Register(engine::TemplateLibrary& library, const char* type, F read) {
  library.RegisterComponent(
      type, [read](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        T& c = object.AddComponent<T>();
        read(c, object, p);
        return c;
      });
}

// The present values serve as defaults, so an absent property keeps what the class declares.
void ReadColorValues(float& hue, float& brightness, float& contrast, float& saturation,
                     const engine::TemplateProperties& p) {
  hue = p.GetFloat("hue", hue);
  brightness = p.GetFloat("brightness", brightness);
  contrast = p.GetFloat("contrast", contrast);
  saturation = p.GetFloat("saturation", saturation);
}

}  // namespace

void RegisterViewAnimationComponents(engine::TemplateLibrary& library) {
  Register<AnimationDelayedActivation>(
      library, "AnimationDelayedActivation",
      [](AnimationDelayedActivation& c, engine::GameObject&, const engine::TemplateProperties& p) {
        std::vector<float> delays = p.GetFloats("delays");
        std::vector<std::string> names = SplitList(p.GetString("animations"));
        if (delays.size() < names.size()) p.Fail("delays", "needs a delay for every clip of \"animations\"");
        c.SetSchedule(std::move(delays), std::move(names));
      });
  Register<EnableAfterEnd>(
      library, "EnableAfterEnd", [](EnableAfterEnd& c, engine::GameObject& o, const engine::TemplateProperties& p) {
        // An empty path means no target here. It is tested in the binder because FindTemplatePart
        // would return the owner, which would then switch itself.
        const std::string on = p.GetString("goToActive"), off = p.GetString("goToDisable");
        // The paths are captured by value because the binder runs after this reader has returned.
        // The template argument is spelled out since it cannot be deduced from a lambda.
        BindWhenBuilt<EnableAfterEnd>(c, o, [on, off](EnableAfterEnd& me, engine::GameObject& owner) {
          me.SetTargets(on.empty() ? nullptr : FindTemplatePart(owner, on, "EnableAfterEnd"),
                        off.empty() ? nullptr : FindTemplatePart(owner, off, "EnableAfterEnd"));
        });
      });
  Register<MassChangeAlpha>(
      library, "MassChangeAlpha", [](MassChangeAlpha& c, engine::GameObject& o, const engine::TemplateProperties& p) {
        c.SetValue(p.GetFloat("value", 1.0f));
        const auto materials = SplitList(p.GetString("materials")), sprites = SplitList(p.GetString("sprites"));
        BindWhenBuilt<MassChangeAlpha>(c, o, [materials, sprites](MassChangeAlpha& me, engine::GameObject& owner) {
          me.SetTargets(FindTemplateParts(owner, materials, "MassChangeAlpha"),
                        FindTemplateParts(owner, sprites, "MassChangeAlpha"));
        });
      });
  Register<NormalizedStateAnimation>(
      library, "NormalizedStateAnimation",
      [](NormalizedStateAnimation& c, engine::GameObject&, const engine::TemplateProperties& p) {
        // No clip state exists yet, so this just stores the progress for OnEnable.
        c.SetProgress(p.GetFloat("normalizedTime", 0.0f));
      });
  Register<Colorize>(library, "Colorize", [](Colorize& c, engine::GameObject&, const engine::TemplateProperties& p) {
    ReadColorValues(c.Hue, c.Brightness, c.Contrast, c.Saturation, p);
  });
  Register<MassChangeColorize>(
      library, "MassChangeColorize",
      [](MassChangeColorize& c, engine::GameObject& o, const engine::TemplateProperties& p) {
        ReadColorValues(c.Hue, c.Brightness, c.Contrast, c.Saturation, p);
        const auto paths = SplitList(p.GetString("objects"));
        BindWhenBuilt<MassChangeColorize>(c, o, [paths](MassChangeColorize& me, engine::GameObject& owner) {
          me.SetColorizeObjects(
              ComponentsAt<Colorize>(FindTemplateParts(owner, paths, "MassChangeColorize"), "MassChangeColorize"));
        });
      });
  Register<Displacement>(library, "Displacement",
                         [](Displacement& c, engine::GameObject&, const engine::TemplateProperties& p) {
                           c.Looped = p.GetBool("looped", false);
                           c.Duration = p.GetFloat("duration", c.Duration);
                           c.ScaleProgress = engine::CurveProperty(p, "scaleProgress", c.ScaleProgress);
                           if (p.Has("scalePower")) {
                             const auto v = p.GetFloats("scalePower");
                             if (v.size() != 3) p.Fail("scalePower", "must be three numbers");
                             c.ScalePower = {v[0], v[1], v[2]};
                           }
                           c.PropertyProgress = engine::CurveProperty(p, "propertyProgress", c.PropertyProgress);
                           c.PropertyPower = p.GetFloat("propertyPower", c.PropertyPower);
                           c.AlphaProgress = engine::CurveProperty(p, "alphaProgress", c.AlphaProgress);
                         });
  Register<SinewAnimRandomStart>(
      library, "SinewAnimRandomStart",
      [](SinewAnimRandomStart& c, engine::GameObject& o, const engine::TemplateProperties& p) {
        c.SetDelay(p.GetFloat("delay", 0.0f));
        // The order of this list gives the indices reported by PlayedAnimNumbers.
        const auto paths = SplitList(p.GetString("skeletons"));
        BindWhenBuilt<SinewAnimRandomStart>(c, o, [paths](SinewAnimRandomStart& me, engine::GameObject& owner) {
          me.SetSkeletonAnimations(ComponentsAt<engine::SkeletonAnimation>(
              FindTemplateParts(owner, paths, "SinewAnimRandomStart"), "SinewAnimRandomStart"));
        });
      });
  // Takes the base class, so one reader serves both skeleton types registered below.
  auto readRun = [](SinewRun& c, engine::GameObject& o, const engine::TemplateProperties& p) {
    c.SetAnimation(p.GetString("animationName"), p.GetBool("loop", false));
    // Without "runTime" the skeleton does not start by itself; something has to call RunAnimation.
    c.SetRunTime(p.GetFloat("runTime", -1.0f));
    const std::string path = p.GetString("skeleton", ".");
    BindWhenBuilt<SinewRun>(c, o, [path](SinewRun& me, engine::GameObject& owner) {
      if (engine::GameObject* target = FindTemplatePart(owner, path, "SinewRun")) {
        auto* skeleton = target->GetComponent<engine::SkeletonAnimation>();
        if (!skeleton) engine::Log::Error("SinewRun: '" + target->Name() + "' has no SkeletonAnimation");
        me.SetSkeletonAnimation(skeleton);
      }
    });
  };
  Register<SinewRun>(library, "SinewRun", readRun);
  Register<SinewSkeletonGraphicRun>(library, "SinewSkeletonGraphicRun", readRun);
  // The type string is spelled differently from the class. Templates refer to the string, so it
  // has to stay as it is.
  Register<CameraAccelerometerRotation>(
      library, "CameraAccelerometrRotation",
      [](CameraAccelerometerRotation& c, engine::GameObject&, const engine::TemplateProperties& p) {
        // These fallbacks repeat the field defaults in the class, so a change to one belongs in
        // both.
        c.SetIntensity(p.GetFloat("intensivity", 7.0f), p.GetFloat("threshold", 0.05f));
        c.SetLimits(p.GetFloat("minX", 34.5f), p.GetFloat("maxX", 35.55f), p.GetFloat("minY", 44.5f),
                    p.GetFloat("maxY", 45.4f));
      });
}

}  // namespace ui
