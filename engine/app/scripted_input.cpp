/*
 * Turns short option texts into input events tied to frame numbers and plays them back among the
 * events of a wrapped platform. Each gesture parser first cuts off the frame with SplitAtFrame,
 * then checks the rest strictly, and either returns finished steps or sets an error text and
 * returns nothing. A gesture over several frames becomes several steps, so playback needs no
 * notion of a swipe or a pinch. ScriptedInputPlatform matches the steps against its own count of
 * PollEvents calls, so it has to be polled exactly once a frame.
 */
#include "engine/app/scripted_input.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Key codes as SDL numbers them: printable keys are their lower-case character.
std::optional<int> KeyCode(const std::string& name) {
  // Upper case folds to lower, so "N" and "n" both give 110; a lone punctuation mark falls through
  // to the names and ends as nullopt.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::tolower(static_cast<unsigned char>(name[0]));
  if (name == "escape") return 27;
  if (name == "space") return ' ';
  if (name == "enter") return '\r';
  if (name == "backspace") return '\b';
  if (name == "tab") return '\t';
  return std::nullopt;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" is caught only by the end
  // check. Empty text and values too big for an int come back in ec. A minus sign is accepted, a
  // plus sign or a leading space is not.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "a,b,c" -> its whole numbers, exactly `count` of them.
std::optional<std::vector<int>> ParseInts(std::string_view text, std::size_t count) {
  std::vector<int> values;
  for (;;) {
    const auto comma = text.find(',');
    // Without a comma left, substr takes the whole rest. An empty piece, as in "1,,2" or "1,",
    // fails in ParseInt.
    const auto value = ParseInt(text.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// A plain decimal number ("1.5", "2"): no sign, exponent, spaces or words.
std::optional<float> ParseScriptedDecimal(std::string_view text) {
  // from_chars alone would also take "-1", "1e3", "inf" and "nan", hence the character filter.
  // "1.2.3" passes the filter but stops at its second dot and fails the end check below.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The same finger id on the down, move and up events is what ties them to one finger.
PlatformEvent FingerEvent(PlatformEvent::Type type, std::int64_t finger, float x, float y) {
  PlatformEvent e = PointerEvent(type, x, y);
  e.finger = finger;
  return e;
}

// Up to this size a whole number converts to float exactly, and the difference of two distances
// stays far inside an int.
constexpr int kPinchMaxDistance = 100000;

}  // namespace

std::optional<int> ParseFrameNumber(std::string_view text, int lowest) {
  const auto value = ParseInt(text);
  if (!value || *value < lowest || *value > kMaxScriptedFrame) return std::nullopt;
  return value;
}

bool SplitAtFrame(const std::string& text, std::string& what, int& frame, std::string& error) {
  const auto at = text.rfind('@');
  // The npos test has to come first: npos + 1 wraps to 0, and a bare "120" would then be read as
  // its own frame number.
  const auto parsed = at == std::string::npos ? std::nullopt : ParseFrameNumber(std::string_view(text).substr(at + 1));
  if (!parsed) {
    error = "'" + text + "' does not end with @<frame number from 0 to " + std::to_string(kMaxScriptedFrame) + ">";
    return false;
  }
  // Both outputs are written only on success; after a failure they keep their old values.
  what = text.substr(0, at);
  frame = *parsed;
  return true;
}

PlatformEvent PointerEvent(PlatformEvent::Type type, float x, float y) {
  PlatformEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  return e;
}

std::optional<ScriptedInputStep> ParseKeyPress(const std::string& text, std::string& error) {
  std::string name;
  ScriptedInputStep step;
  if (!SplitAtFrame(text, name, step.frame, error)) return std::nullopt;
  const auto key = KeyCode(name);
  if (!key) {
    error = "'" + name + "' is no key (a letter, a digit, escape, space, enter, backspace or tab)";
    return std::nullopt;
  }
  PlatformEvent down;
  down.type = PlatformEvent::Type::KeyDown;
  down.key = *key;
  PlatformEvent up = down;
  up.type = PlatformEvent::Type::KeyUp;
  // Both events share one step, so a single poll delivers the press and its release, in that
  // order.
  step.events = {down, up};
  return step;
}

std::optional<ScriptedInputStep> ParseTap(const std::string& text, std::string& error) {
  std::string where;
  ScriptedInputStep step;
  if (!SplitAtFrame(text, where, step.frame, error)) return std::nullopt;
  const auto at = ParseInts(where, 2);
  if (!at) {
    error = "'" + where + "' is not <x>,<y> in window pixels";
    return std::nullopt;
  }
  PlatformEvent e;
  e.x = static_cast<float>((*at)[0]);
  e.y = static_cast<float>((*at)[1]);
  // One event is reused with its type changed, so all three carry the same position; the move
  // comes first so the pointer is already there when it goes down.
  e.type = PlatformEvent::Type::PointerMove;
  step.events.push_back(e);
  e.type = PlatformEvent::Type::PointerDown;
  step.events.push_back(e);
  e.type = PlatformEvent::Type::PointerUp;
  step.events.push_back(e);
  return step;
}

std::optional<std::vector<ScriptedInputStep>> ParseSwipe(const std::string& text, std::string& error) {
  std::string where;
  int frame = 0;
  if (!SplitAtFrame(text, where, frame, error)) return std::nullopt;
  const auto points = ParseInts(where, 4);
  if (!points) {
    error = "'" + where + "' is not <x1>,<y1>,<x2>,<y2> in window pixels";
    return std::nullopt;
  }
  const float x1 = static_cast<float>((*points)[0]), y1 = static_cast<float>((*points)[1]);
  const float x2 = static_cast<float>((*points)[2]), y2 = static_cast<float>((*points)[3]);
  using T = PlatformEvent::Type;
  std::vector<ScriptedInputStep> steps;
  steps.push_back({frame, {PointerEvent(T::PointerMove, x1, y1), PointerEvent(T::PointerDown, x1, y1)}});
  for (int i = 1; i <= kSwipeMoveFrames; ++i) {
    // t runs from 1/4 to 1. For "270,600,270,700@300" the moves give y 625, 650, 675 and 700 at
    // frames 301 to 304, and the lift follows at 305.
    const float t = static_cast<float>(i) / kSwipeMoveFrames;
    steps.push_back({frame + i, {PointerEvent(T::PointerMove, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)}});
  }
  steps.push_back({frame + kSwipeMoveFrames + 1, {PointerEvent(T::PointerUp, x2, y2)}});
  return steps;
}

std::optional<std::vector<ScriptedInputStep>> ParsePinch(const std::string& text, std::string& error) {
  std::string where;
  int frame = 0;
  if (!SplitAtFrame(text, where, frame, error)) return std::nullopt;
  const auto values = ParseInts(where, 4);
  if (!values) {
    error = "'" + where + "' is not <x>,<y>,<from distance>,<to distance> in window pixels";
    return std::nullopt;
  }
  const int from = (*values)[2], to = (*values)[3];
  if (from < 1 || from > kPinchMaxDistance || to < 1 || to > kPinchMaxDistance) {
    error = "'" + where + "': the finger distances must be from 1 to " + std::to_string(kPinchMaxDistance) + " pixels";
    return std::nullopt;
  }
  const float x = static_cast<float>((*values)[0]), y = static_cast<float>((*values)[1]);
  using T = PlatformEvent::Type;
  // Each finger sits half the distance from the centre on the same y: centre 400 with distance 200
  // puts them at x 300 and 500.
  auto fingers = [&](T type, float distance) {
    return std::vector<PlatformEvent>{FingerEvent(type, kPinchFirstFinger, x - distance / 2, y),
                                      FingerEvent(type, kPinchSecondFinger, x + distance / 2, y)};
  };
  std::vector<ScriptedInputStep> steps;
  steps.push_back({frame, fingers(T::TouchDown, static_cast<float>(from))});
  for (int i = 1; i <= kPinchMoveFrames; ++i) {
    const float t = static_cast<float>(i) / kPinchMoveFrames;
    // From 200 to 80 the distance shrinks by 20 a frame: 180 at the first move, 80 at the sixth,
    // with the lift one frame later.
    steps.push_back({frame + i, fingers(T::TouchMove, static_cast<float>(from) + static_cast<float>(to - from) * t)});
  }
  steps.push_back({frame + kPinchMoveFrames + 1, fingers(T::TouchUp, static_cast<float>(to))});
  return steps;
}

std::optional<std::vector<ScriptedInputStep>> ParseHold(const std::string& text, std::string& error) {
  std::string where;
  int frame = 0;
  if (!SplitAtFrame(text, where, frame, error)) return std::nullopt;
  // The last comma parts the seconds from the point, because ParseInts takes whole numbers only:
  // "540,300,1.5" gives "540,300" and "1.5".
  const auto comma = where.rfind(',');
  const auto at = comma == std::string::npos ? std::nullopt : ParseInts(std::string_view(where).substr(0, comma), 2);
  if (!at) {
    error = "'" + where + "' is not <x>,<y>,<seconds> (window pixels and a decimal number of seconds)";
    return std::nullopt;
  }
  const auto seconds = ParseScriptedDecimal(std::string_view(where).substr(comma + 1));
  if (!seconds || !(*seconds > 0.0f) || *seconds > kMaxHoldSeconds) {
    error = "'" + where.substr(comma + 1) + "' is no time to hold: a decimal number of seconds above 0 and at most " +
            std::to_string(static_cast<int>(kMaxHoldSeconds));
    return std::nullopt;
  }
  // Part frames round up: 0.02 s is 1.2 frames and holds for 2. The small subtraction keeps a
  // product that float rounding left just above a whole number from costing another frame; 1.5 s
  // gives ceil(89.999) = 90. For a tiny time it can bring the result to 0, which max lifts to 1 so
  // the press and the lift never share a frame.
  const int held = std::max(1, static_cast<int>(std::ceil(*seconds * kScriptedFramesPerSecond - 1e-3f)));
  // The lift itself must stay within kMaxScriptedFrame: a hold of 90 frames may start at 99999910
  // at the latest.
  if (frame > kMaxScriptedFrame - held) {
    error = "'" + text + "' lifts after the last frame a scripted run may name";
    return std::nullopt;
  }
  const float x = static_cast<float>((*at)[0]), y = static_cast<float>((*at)[1]);
  using T = PlatformEvent::Type;
  return std::vector<ScriptedInputStep>{
      {frame, {PointerEvent(T::PointerMove, x, y), PointerEvent(T::PointerDown, x, y)}},
      {frame + held, {PointerEvent(T::PointerUp, x, y)}}};
}

ScriptedInputPlatform::ScriptedInputPlatform(std::unique_ptr<IPlatform> inner, std::vector<ScriptedInputStep> steps)
    : inner_(std::move(inner)), steps_(std::move(steps)) {
  // Stable, so steps for the same frame play in the order they were given.
  std::stable_sort(steps_.begin(), steps_.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

void ScriptedInputPlatform::PollEvents(std::vector<PlatformEvent>& out) {
  // The wrapped platform goes first, so scripted events follow the real ones of the same poll.
  inner_->PollEvents(out);
  for (const auto& step : steps_)
    if (step.frame == polls_) out.insert(out.end(), step.events.begin(), step.events.end());
  // Counted after the match, which makes the first poll frame 0.
  ++polls_;
}

}  // namespace engine
