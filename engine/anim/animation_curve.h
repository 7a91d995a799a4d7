#pragma once
// A curve of keyframes evaluated by time: cubic Hermite between neighbouring keys,
// each key with its value and the slopes on its left (in) and right (out). An
// infinite out tangent (or in tangent of the next key) holds the value until the next
// key (a step). Before the first key and after the last the curve holds their values.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// How keys without given tangents get them.
enum class TangentMode : int {
  Smooth = 0,    // slope through the neighbours, flat at the ends and at peaks and dips
  Linear = 1,    // straight lines between keys
  Flat = 2,      // zero slopes: eases in and out of every key
  Constant = 3,  // steps: each key's value holds until the next key
};

inline constexpr float kStepTangent = std::numeric_limits<float>::infinity();

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float value);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Keys at the given (time, value) points with tangents computed by `mode`.
  static AnimationCurve FromPoints(const std::vector<std::pair<float, float>>& points,
                                   TangentMode mode = TangentMode::Smooth);

  // Inserts keeping the keys sorted by time; a key at an existing time replaces it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }
  bool Empty() const { return keys_.empty(); }
  // Recomputes every key's tangents.
  void SetTangents(TangentMode mode);
  // Time of the last key (0 without keys).
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }

  // 0 without keys.
  float Evaluate(float time) const;
  // The same, looking first at `segment` (the key after the time last asked, kept by the
  // caller) and at the one after it: a playing clip asks each curve at times that move on
  // a little every frame, so the search of the keys is mostly skipped.
  float Evaluate(float time, std::uint32_t& segment) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
