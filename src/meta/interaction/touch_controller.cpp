/*
 * Parses the gesture thresholds and runs a per-frame state machine that turns the pointer's state
 * into touch events. CustomUpdate alone writes the press state; LongTouchProgress, and through it
 * the camera block, only reads it. A press stays live while _validTouch is set, and dragging, the
 * interface or a finished long touch clears that flag.
 */
#include "meta/interaction/touch_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/input.h"
#include "engine/app/platform.h"
#include "engine/core/record_codec.h"

namespace meta {

engine::Result<TouchControllerConfig> ReadTouchControllerConfig(const std::string& text) {
  // With exceptions off, malformed text yields a discarded value instead of throwing, so it is
  // reported as a load error.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  TouchControllerConfig config;
  for (auto [key, out] : {std::pair{"LongTouchDuration", &config.LongTouchDuration},
                          std::pair{"QuickTouchDuration", &config.QuickTouchDuration}}) {
    auto seconds = codec::fields::Seconds(root, key);
    if (!seconds) return seconds.Error();
    *out = *seconds;
  }
  auto distance = codec::fields::Number(root, "MaxDistance", std::nullopt, /*allowNegative=*/false);
  if (!distance) return distance.Error();
  config.MaxDistance = *distance;
  // Equal durations are refused too, which keeps the divisor in LongTouchProgress above zero.
  if (!(config.QuickTouchDuration < config.LongTouchDuration))
    return engine::LoadError::At("QuickTouchDuration", "must be below LongTouchDuration");
  return config;
}

bool TouchControllerInputRules::IsBlocked() const {
  return std::any_of(_touchBlockers.begin(), _touchBlockers.end(),
                     [](const app::ITouchBlocker* b) { return b->IsBlockTouch(); });
}

TouchController::TouchController(TouchControllerConfig config, ITouchControllerInputRules& rules, engine::IInput& input,
                                 engine::IPlatform& screen, std::function<bool(engine::Vec2)> isOverUi)
    : _config(config), _rules(rules), _input(input), _screen(screen), _isOverUi(std::move(isOverUi)) {}

engine::Vec3 TouchController::PointerScreen() const {
  const engine::Vec2 p = _input.PointerPosition();
  return {p.x, p.y, 0.0f};
}

bool TouchController::OverUi() const { return _isOverUi && _isOverUi({_touchPosition.x, _touchPosition.y}); }

float TouchController::LongTouchProgress() const {
  if (_rules.IsBlocked() || !_input.GetPointer() || !_validTouch || _touchDuration < _config.QuickTouchDuration)
    return 0.0f;
  // With 0.25 and 0.8, a press held for 0.525 gives 0.275 / 0.55 = 0.5.
  return (_touchDuration - _config.QuickTouchDuration) / (_config.LongTouchDuration - _config.QuickTouchDuration);
}

void TouchController::CustomUpdate(float deltaTime) {
  // Blocked frames leave the press state as it is, so its duration does not grow meanwhile.
  if (_rules.IsBlocked()) return;
  // A press that began over the interface belongs to it, including one pressed and
  // lifted within a frame: a button that closes its window on the lift must not also
  // tap what lay behind the window.
  if (_validTouch && OverUi()) {
    _validTouch = false;
    return;
  }
  if (_input.GetPointerDown()) {
    _touchDuration = 0.0f;
    _touchPosition = PointerScreen();
    _validTouch = true;
    _sendLongTouchStart = true;
    // Raised before the interface check, so a press over the interface still announces its start
    // but gets no end.
    OnTouchStart.Raise(_touchPosition);
    if (OverUi()) _validTouch = false;
  }
  if (!_validTouch) return;
  // Tested before the held check below, which would otherwise return on the lift. A press and lift
  // in one frame arrives here with duration 0.
  if (_input.GetPointerUp()) {
    if (_touchDuration < _config.QuickTouchDuration) OnQuickTouch.Raise(_touchPosition);
    OnTouchEnd.Raise(_touchPosition);
  }
  if (!_input.GetPointer()) return;
  if (_touchDuration < _config.QuickTouchDuration) {
    const engine::Vec3 moved = PointerScreen() - _touchPosition;
    const float side = static_cast<float>(std::min(_screen.ScreenWidth(), _screen.ScreenHeight()));
    // Drift counts only within the quick window: 0.03 on a 1920x1080 screen allows 32.4 pixels.
    // Later movement no longer cancels the press.
    if (std::hypot(moved.x, moved.y) > _config.MaxDistance * side) {
      _validTouch = false;
      return;
    }
  }
  _touchDuration += deltaTime;
  // The flag limits this event to once per press.
  if (_touchDuration > _config.QuickTouchDuration && _sendLongTouchStart) {
    _sendLongTouchStart = false;
    OnLongTouchStart.Raise(_touchPosition);
  }
  if (_touchDuration >= _config.LongTouchDuration) {
    // Spent before its event: the lift of a long touch raises nothing.
    _validTouch = false;
    OnLongTouch.Raise(_touchPosition);
  }
}

void TouchController::Dispose() {
  OnQuickTouch.Clear();
  OnLongTouch.Clear();
}

}  // namespace meta
