/*
 * Moves values between keyframed curves and the scene: a property is read from or written to an
 * object's transform, renderers, active flag or named component values, and a binding does this
 * for a whole clip below one root. Sampling finds each curve's object through a per-curve cache,
 * evaluates the curve, then writes the result. For a blend, the values are first captured with
 * ReadCurrent and then passed to SampleBlended, which matches them to curves by index. The cache
 * belongs to the binding, while the clip is shared and stays unchanged.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/math.h"

namespace engine {

namespace {

// One table serves both directions, so parsing and printing a property name cannot disagree.
struct PropertyName {
  ClipProperty property;
  const char* name;
};
constexpr PropertyName kProperties[] = {
    {ClipProperty::PositionX, "x"},   {ClipProperty::PositionY, "y"},       {ClipProperty::ScaleX, "scaleX"},
    {ClipProperty::ScaleY, "scaleY"}, {ClipProperty::Rotation, "rotation"}, {ClipProperty::Alpha, "alpha"},
    {ClipProperty::Active, "active"}, {ClipProperty::Custom, "custom"},
};

// False for a property that is not the transform's.
inline bool WriteTransformProperty(Transform& t, ClipProperty property, float value) {
  switch (property) {
    case ClipProperty::PositionX: t.localPosition.x = value; return true;
    case ClipProperty::PositionY: t.localPosition.y = value; return true;
    case ClipProperty::ScaleX: t.localScale.x = value; return true;
    case ClipProperty::ScaleY: t.localScale.y = value; return true;
    case ClipProperty::Rotation: t.localEulerAngles.z = value; return true;
    // False tells the callers to go on to the renderers, active flag or named values.
    default: return false;
  }
}

// Reads the colour back first so that red, green and blue survive the change of alpha.
template <typename R>
void SetAlpha(R& renderer, std::uint8_t a) {
  Color c = renderer.GetColor();
  c.a = a;
  renderer.SetColor(c);
}

}  // namespace

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<ClipProperty> ParseClipProperty(std::string_view name) {
  for (const auto& p : kProperties)
    if (name == p.name) return p.property;
  return std::nullopt;
}

const char* ClipPropertyName(ClipProperty property) {
  for (const auto& p : kProperties)
    if (p.property == property) return p.name;
  return "?";
}

// A positive length wins even if keys or events lie beyond it. Otherwise the latest key or event
// decides: curves ending at 0.8 with an event at 1.0 give 1.0. A clip with neither gives 0.
float AnimationClip::Length() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const auto& c : curves) end = std::max(end, c.curve.EndTime());
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

float ReadClipProperty(const GameObject& object, ClipProperty property, std::string_view custom) {
  const Transform& t = object.GetTransform();
  switch (property) {
    case ClipProperty::PositionX: return t.localPosition.x;
    case ClipProperty::PositionY: return t.localPosition.y;
    case ClipProperty::ScaleX: return t.localScale.x;
    case ClipProperty::ScaleY: return t.localScale.y;
    case ClipProperty::Rotation: return t.localEulerAngles.z;
    case ClipProperty::Alpha:
      // Only one renderer can answer: a sprite is preferred to a text, and an object with neither
      // reads as opaque.
      if (auto* s = object.GetComponent<SpriteRenderer>()) return s->GetColor().a / 255.0f;
      if (auto* x = object.GetComponent<TextRenderer>()) return x->GetColor().a / 255.0f;
      return 1.0f;
    case ClipProperty::Active: return object.ActiveSelf() ? 1.0f : 0.0f;
    case ClipProperty::Custom:
      // The first component that knows the name answers; 0 stands for a name none of them has.
      for (auto* target : object.GetComponents<IClipValueTarget>())
        if (auto v = target->GetClipValue(custom)) return *v;
      return 0.0f;
  }
  return 0.0f;
}

void WriteClipProperty(GameObject& object, ClipProperty property, float value, std::string_view custom) {
  if (WriteTransformProperty(object.GetTransform(), property, value)) return;
  switch (property) {
    case ClipProperty::PositionX:
    case ClipProperty::PositionY:
    case ClipProperty::ScaleX:
    case ClipProperty::ScaleY:
    case ClipProperty::Rotation: return;
    case ClipProperty::Alpha: {
      // Sprites first, then texts, as a clip wrote them always.
      const std::uint8_t a = ColorByte(value);
      // Every renderer gets the same alpha although reading reports just one, so differing alphas
      // on one object become equal here.
      for (const auto& c : object.Components())
        if (auto* s = ComponentAs<SpriteRenderer>(c.get())) SetAlpha(*s, a);
      for (const auto& c : object.Components())
        if (auto* x = ComponentAs<TextRenderer>(c.get())) SetAlpha(*x, a);
      return;
    }
    // A blended flag switches midway: going from 0 to 1, a weight of 0.4 leaves the object off and
    // 0.5 turns it on.
    case ClipProperty::Active: object.SetActive(value >= 0.5f); return;
    case ClipProperty::Custom:
      // Stops at the first component that accepts the name, so a second one with the same name is
      // not written.
      for (const auto& c : object.Components())
        if (auto* target = ComponentAs<IClipValueTarget>(c.get()); target && target->SetClipValue(custom, value))
          return;
      return;
  }
}

// The root is held weakly, so a binding does not keep it alive. The clip must not be null, since
// the methods dereference it unchecked.
ClipBinding::ClipBinding(GameObject& root, std::shared_ptr<const AnimationClip> clip, const char* ownerName)
    : root_(root.Weak()), clip_(std::move(clip)), ownerName_(ownerName) {}

GameObject* ClipBinding::Target(std::size_t i) {
  if (targets_.empty()) targets_.resize(clip_->curves.size());
  // A live cached object is used without checking its path again.
  if (GameObject* cached = targets_[i].object.Get()) return cached;
  return Resolve(i);
}

// A vanished root ends the search silently. A missing path is searched for again at each use, but
// its curve logs it once, and finding the object later does not rearm the message.
GameObject* ClipBinding::Resolve(std::size_t i) {
  CurveTarget& target = targets_[i];
  GameObject* root = root_.Get();
  if (!root) return nullptr;
  const std::string& path = clip_->curves[i].path;
  GameObject* found = path.empty() ? root : root->Find(path);
  if (!found) {
    if (!target.reported) {
      target.reported = true;
      Log::Error(std::string(ownerName_) + " '" + root->Name() + "': clip '" + clip_->name + "' animates '" + path +
                 "', which is not below it");
    }
    return nullptr;
  }
  target.object = found->Weak();
  // Forces Fade to collect renderers again. A new object with the same component count would
  // otherwise be faded through the old object's pointers.
  target.components = CurveTarget::kUnknown;
  return found;
}

void ClipBinding::Fade(CurveTarget& target, GameObject& object, float value) {
  const auto& components = object.Components();
  if (target.components != components.size()) {
    target.components = components.size();
    target.sprites = target.texts = 0;
    target.tooMany = false;
    for (const auto& c : components) {
      if (auto* s = ComponentAs<SpriteRenderer>(c.get())) {
        // With kKept at 2, a third sprite sets tooMany, and the partly filled arrays are then
        // ignored in favour of the general write.
        if (target.sprites == CurveTarget::kKept)
          target.tooMany = true;
        else
          target.sprite[target.sprites++] = s;
      } else if (auto* x = ComponentAs<TextRenderer>(c.get())) {
        if (target.texts == CurveTarget::kKept)
          target.tooMany = true;
        else
          target.text[target.texts++] = x;
      }
    }
  }
  if (target.tooMany) {
    WriteClipProperty(object, ClipProperty::Alpha, value);
    return;
  }
  const std::uint8_t a = ColorByte(value);
  for (std::uint8_t i = 0; i < target.sprites; ++i) SetAlpha(*target.sprite[i], a);
  for (std::uint8_t i = 0; i < target.texts; ++i) SetAlpha(*target.text[i], a);
}

// Curves are written in clip order, so of two curves on the same property the later one wins.
void ClipBinding::Sample(float time) {
  // Every frame of every playing clip: the resolved objects are read here, not through Target.
  const std::vector<ClipCurve>& curves = clip_->curves;
  if (targets_.empty()) targets_.resize(curves.size());
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& c = curves[i];
    CurveTarget& at = targets_[i];
    GameObject* target = at.object.Get();
    if (!target) target = Resolve(i);
    if (!target) continue;
    // The segment is kept per curve in this binding because the clip is shared and const.
    const float value = c.curve.Evaluate(time, at.segment);
    // Most curves move the transform: written here, without the general call.
    if (WriteTransformProperty(target->GetTransform(), c.property, value)) continue;
    if (c.property == ClipProperty::Alpha)
      Fade(at, *target, value);
    else
      WriteClipProperty(*target, c.property, value, c.custom);
  }
}

void ClipBinding::SampleBlended(float time, const std::vector<float>& from, float weight) {
  for (std::size_t i = 0; i < clip_->curves.size(); ++i) {
    const ClipCurve& c = clip_->curves[i];
    GameObject* target = Target(i);
    if (!target) continue;
    const float to = c.curve.Evaluate(time);
    // From 10 to 20 at weight 0.25 gives 12.5. The weight is not clamped, and a curve without a
    // start value takes the clip's value directly. Rotation blends as a plain number: 350 to 10
    // passes through 180.
    const float value = i < from.size() ? from[i] + (to - from[i]) * weight : to;
    WriteClipProperty(*target, c.property, value, c.custom);
  }
}

// A missing object still keeps its slot, so the indices stay in step with the curves for
// SampleBlended.
std::vector<float> ClipBinding::ReadCurrent() {
  std::vector<float> out(clip_->curves.size(), 0.0f);
  for (std::size_t i = 0; i < clip_->curves.size(); ++i) {
    const ClipCurve& c = clip_->curves[i];
    if (GameObject* target = Target(i)) out[i] = ReadClipProperty(*target, c.property, c.custom);
  }
  return out;
}

// Searches afresh without touching the cache or logging, and lists each path once. A vanished root
// also gives an empty list.
std::vector<std::string> ClipBinding::MissingPaths() {
  std::vector<std::string> out;
  GameObject* root = root_.Get();
  if (!root) return out;
  for (const auto& c : clip_->curves) {
    if (c.path.empty() || root->Find(c.path)) continue;
    if (std::find(out.begin(), out.end(), c.path) == out.end()) out.push_back(c.path);
  }
  return out;
}

}  // namespace engine
