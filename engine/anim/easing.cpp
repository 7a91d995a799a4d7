/*
 * Turns a progress value into an eased one and maps curves to and from their names. EaseValue
 * settles both ends first, then picks one formula per curve. The elastic and bounce curves rest on
 * two helpers that hold the Out shape; their In and InOut forms mirror it. ParseEase and EaseName
 * search the same table, and nothing here keeps state between calls.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four pieces of one parabola, each shifted to its own low point. n is d squared, so the first
// piece reaches 1 at t = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 and meet at 1 again.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // At t = 1 the formula below would give about 1.0005, so the ends are returned directly.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

struct Named {
  Ease ease;
  const char* name;
};
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float EaseValue(Ease ease, float t, float s) {
  // Exact ends, so a tween lands exactly on its end value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    // Negative until t passes s / (s + 1), about 0.63 for the default overshoot; s = 0 leaves a
    // plain cubic.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    // In is Out with time reversed and the result subtracted from 1.
    case Ease::InElastic: return 1.0f - OutElastic(1.0f - t);
    case Ease::OutElastic: return OutElastic(t);
    // In fills the first half and Out the second, each at half height: t = 0.75 gives 0.5 + 0.5 *
    // OutElastic(0.5).
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutElastic(2.0f * t - 1.0f));
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& n : kNames) {
    const std::string_view full(n.name);
    // Equal lengths also mean name is not empty, so name[0] and substr(1) below are valid.
    if (full.size() != name.size()) continue;
    if (name == full) return n.ease;
    // The lower-case first letter the data files use.
    if (std::tolower(static_cast<unsigned char>(full[0])) == name[0] && name.substr(1) == full.substr(1)) return n.ease;
  }
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

}  // namespace engine
