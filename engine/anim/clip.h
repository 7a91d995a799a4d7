#pragma once
// Animation clips: named sets of keyframed curves, each over one property of an object
// found by its path below the animated root ("" is the root itself, "Panel/Title" a
// descendant), with optional named events at points in time. Clip players and the
// skeletal stand-in both play them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/scene/scene.h"

namespace engine {

class SpriteRenderer;
class TextRenderer;

enum class ClipProperty : int {
  PositionX = 0,  // local position
  PositionY,
  ScaleX,
  ScaleY,
  Rotation,  // local rotation about z, degrees
  Alpha,     // colour alpha (0..1) of the object's sprite and text renderers
  Active,    // the object's own active flag: on at 0.5 and above
  Custom,    // a named value of a component (IClipValueTarget)
};

// "x", "y", "scaleX", "scaleY", "rotation", "alpha", "active", "custom".
std::optional<ClipProperty> ParseClipProperty(std::string_view name);
const char* ClipPropertyName(ClipProperty property);

struct ClipCurve {
  std::string path;
  ClipProperty property = ClipProperty::PositionX;
  std::string custom;  // the value's name, for Custom
  AnimationCurve curve;
};

struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

struct AnimationClip {
  std::string name;
  // 0: the time of the last key of any curve.
  float length = 0.0f;
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  float Length() const;
};

// The clips of one clip file, parsed once and shared by every player of that file.
using ClipList = std::vector<std::shared_ptr<const AnimationClip>>;

// A component whose designer values clips may drive by name (e.g. an alpha to apply).
class IClipValueTarget {
 public:
  virtual ~IClipValueTarget() = default;
  // False when the component has no value of that name.
  virtual bool SetClipValue(std::string_view name, float value) = 0;
  virtual std::optional<float> GetClipValue(std::string_view name) const = 0;
};

// A component on the object of a clip player or skeleton that receives the events of
// the clips it plays.
class IClipEventReceiver {
 public:
  virtual ~IClipEventReceiver() = default;
  virtual void OnClipEvent(std::string_view name) = 0;
};

float ReadClipProperty(const GameObject& object, ClipProperty property, std::string_view custom = {});
void WriteClipProperty(GameObject& object, ClipProperty property, float value, std::string_view custom = {});

// A clip bound to the objects below a root. Paths are resolved on first use and again
// when their object is gone; a path that finds nothing is logged once and skipped.
class ClipBinding {
 public:
  // `ownerName` names the owner in messages; it is a literal that outlives the binding.
  ClipBinding(GameObject& root, std::shared_ptr<const AnimationClip> clip, const char* ownerName);

  const AnimationClip& Clip() const { return *clip_; }
  const std::shared_ptr<const AnimationClip>& ClipPtr() const { return clip_; }

  // Writes every curve's value at `time`.
  void Sample(float time);
  // Writes from[i] + (clip value - from[i]) * weight for each curve i.
  void SampleBlended(float time, const std::vector<float>& from, float weight);
  // The current value of each curve's property (missing objects give 0).
  std::vector<float> ReadCurrent();
  // Paths of curves whose object does not exist below the root.
  std::vector<std::string> MissingPaths();

 private:
  GameObject* Target(std::size_t curve);
  // Finds the curve's object anew (its cached one is gone or was never found).
  GameObject* Resolve(std::size_t curve);

  // A curve's resolved object, and whether its missing object was reported.
  struct CurveTarget {
    WeakRef<GameObject> object;
    bool reported = false;
    std::uint32_t segment = 0;  // where the curve's keys were last found
    // An alpha curve's renderers, as found when the object had `components` components:
    // components are only ever added, so the same count means the same renderers.
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    static constexpr std::size_t kKept = 2;
    std::size_t components = kUnknown;
    std::uint8_t sprites = 0, texts = 0;
    bool tooMany = false;  // faded the long way
    SpriteRenderer* sprite[kKept] = {};
    TextRenderer* text[kKept] = {};
  };

  // The alpha of every sprite, then every text, of the curve's object.
  static void Fade(CurveTarget& target, GameObject& object, float value);

  WeakRef<GameObject> root_;
  std::shared_ptr<const AnimationClip> clip_;
  const char* ownerName_;
  // Made at the first sample: most bindings (a pooled view's every clip) are never played.
  std::vector<CurveTarget> targets_;
};

// Raises `fire(name)` for each event with from < time <= to (from <= time when
// `includeFrom`), in time order.
template <typename F>
void ForEachClipEvent(const AnimationClip& clip, float from, float to, bool includeFrom, F&& fire) {
  for (const ClipEvent& e : clip.events)
    if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) fire(e.name);
}

}  // namespace engine
