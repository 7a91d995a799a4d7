/*
 * Keeps keys sorted by time and evaluates a cubic between two neighbours. The constructor and
 * AddKey maintain the order, which the searches in Evaluate depend on. FromPoints creates keys
 * with zero slopes and lets SetTangents fill them in once they are sorted. AddKey leaves the
 * neighbours' tangents alone, so a caller that wants computed slopes runs SetTangents again
 * afterwards. Evaluate answers times outside the keys itself and hands Between a pair that
 * encloses the time.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys at the same time keep their given order. Two keys at time 1 with values 0 and
  // 5 make a jump: the curve runs to 0 just before 1 and starts from 5 at 1.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return FromPoints({{t0, v0}, {t1, v1}}, TangentMode::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return FromPoints({{t0, v0}, {t1, v1}}, TangentMode::Flat);
}

AnimationCurve AnimationCurve::FromPoints(const std::vector<std::pair<float, float>>& points, TangentMode mode) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (const auto& [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
  AnimationCurve c(std::move(keys));
  c.SetTangents(mode);
  return c;
}

void AnimationCurve::AddKey(Keyframe key) {
  auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  // lower_bound gives the first key not earlier than the new one, which is either the key to
  // replace or the place to insert, end included.
  if (it != keys_.end() && it->time == key.time)
    *it = key;
  else
    keys_.insert(it, key);
}

void AnimationCurve::SetTangents(TangentMode mode) {
  const std::size_t n = keys_.size();
  auto slope = [this](std::size_t a, std::size_t b) {
    const float dt = keys_[b].time - keys_[a].time;
    // Two keys at one time have no slope; 0 avoids the division by zero.
    return dt > 0.0f ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
  };
  for (std::size_t i = 0; i < n; ++i) {
    Keyframe& k = keys_[i];
    switch (mode) {
      case TangentMode::Flat: k.inTangent = k.outTangent = 0.0f; break;
      case TangentMode::Constant: k.inTangent = k.outTangent = kStepTangent; break;
      case TangentMode::Linear:
        k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        k.outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
        break;
      case TangentMode::Smooth: {
        float m = 0.0f;
        if (i > 0 && i + 1 < n) {
          const float prev = keys_[i - 1].value, next = keys_[i + 1].value;
          // A peak or a dip stays flat, so the curve does not overshoot the key.
          const bool extreme = (k.value >= prev && k.value >= next) || (k.value <= prev && k.value <= next);
          // With values 0, 1, 4 at times 0, 1, 2 the middle slope is (4 - 0) / 2 = 2. With 0, 5, 4
          // the middle key is a peak and keeps 0.
          if (!extreme) m = slope(i - 1, i + 1);
        }
        k.inTangent = k.outTangent = m;
        break;
      }
    }
  }
}

namespace {

// The curve between neighbouring keys a and b at a time between them.
float Between(const Keyframe& a, const Keyframe& b, float time) {
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // Tested before the polynomial, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights: h00 and h01 blend the values, h10 and h11 the slopes, which are scaled by dt
  // because s runs from 0 to 1. From value 0 to 1 with flat tangents, s = 0.25 gives 0.15625 and s
  // = 0.5 gives 0.5.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  std::uint32_t segment = 0;
  return Evaluate(time, segment);
}

float AnimationCurve::Evaluate(float time, std::uint32_t& segment) const {
  if (keys_.empty()) return 0.0f;
  // A time that is not a number holds the first value too, rather than find no key after it.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`, which has one before it: the key i with
  // keys_[i - 1].time <= time < keys_[i].time. Most curves have but the one segment.
  const std::size_t n = keys_.size();
  if (n == 2) return Between(keys_[0], keys_[1], time);
  // For i = 0 the unsigned i - 1 wraps to a huge number and fails the first test, so a fresh or
  // outdated segment never reads outside keys_.
  auto fits = [&](std::size_t i) { return i - 1 < n - 1 && keys_[i - 1].time <= time && time < keys_[i].time; };
  std::size_t i = segment;
  if (!fits(i)) {
    if (fits(i + 1)) {
      ++i;
    } else {
      // After a jump or a rewind both guesses fail. The early returns leave a time between the
      // first and last key, so the search lands on 1 to n - 1 and both keys read below exist.
      i = static_cast<std::size_t>(
          std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; }) -
          keys_.begin());
    }
    segment = static_cast<std::uint32_t>(i);
  }
  return Between(keys_[i - 1], keys_[i], time);
}

}  // namespace engine
