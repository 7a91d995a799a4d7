#pragma once
// Easing curves: functions from a progress t in 0..1 to an eased progress, 0 at t = 0
// and 1 at t = 1. Back and elastic leave 0..1 on the way (overshoot); the others stay
// inside it.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease : int {
  Linear = 0,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far back eases overshoot: 1.70158 gives about 10 %.
inline constexpr float kDefaultOvershoot = 1.70158f;

// `t` is clamped to 0..1 first.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "linear", "inSine", "outBack", ... (the member names with a lower-case first letter;
// the exact member spelling is accepted too).
std::optional<Ease> ParseEase(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace engine
