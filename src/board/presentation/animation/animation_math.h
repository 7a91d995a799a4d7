#pragma once
// Small numeric helpers of the board's animators.

#include <algorithm>

namespace board {

// The fraction is clamped to 0..1; the ends are met exactly.
inline float Lerp(float from, float to, float fraction) {
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  return from * (1.0f - t) + to * t;
}

}  // namespace board
