/*
 * Turns a change of the "State" parameter into a short eased move between offsets from a
 * remembered home position. SetInteger picks the pose and starts the move, and Update advances it
 * until the target is reached.
 */
#include "economy/hud/panel_state_animator.h"

#include <algorithm>

#include "engine/anim/easing.h"
#include "engine/ui/rect_transform.h"

namespace economy {

int PanelStateAnimator::GetInteger(const std::string& name) const {
  auto it = _parameters.find(name);
  return it == _parameters.end() ? 0 : it->second;
}

PanelStateAnimator::Pose PanelStateAnimator::PoseOf(int state) const {
  auto it = _poses.find(state);
  return it == _poses.end() ? Pose{} : it->second;
}

void PanelStateAnimator::CaptureHome() {
  // Home is taken once, before the first move; taking it again from a displaced panel would make
  // the offsets add up.
  if (_homeKnown) return;
  if (auto* rect = Owner().GetComponent<engine::RectTransform>())
    _home = rect->AnchoredPosition();
  else
    _home = {Owner().GetTransform().localPosition.x, Owner().GetTransform().localPosition.y};
  _homeKnown = true;
}

void PanelStateAnimator::Apply(engine::Vec2 offset) {
  _current = offset;
  const engine::Vec2 at = _home + offset;
  if (auto* rect = Owner().GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(at);
  } else {
    Owner().GetTransform().localPosition.x = at.x;
    Owner().GetTransform().localPosition.y = at.y;
  }
}

void PanelStateAnimator::SetInteger(const std::string& name, int value) {
  _parameters[name] = value;
  if (name != "State") return;
  CaptureHome();
  const Pose pose = PoseOf(value);
  if (auto* plus = _plus.Get()) plus->SetActive(pose.plusVisible);
  // Starting from the current offset lets a new state interrupt a running move without a jump.
  _from = _current;
  _to = pose.offset;
  _time = 0.0f;
  _moving = true;
  // Finishing here keeps Update from dividing by a zero duration.
  if (_duration <= 0.0f) {
    Apply(_to);
    _moving = false;
  }
}

void PanelStateAnimator::Update(float deltaTime) {
  if (!_moving) return;
  _time += deltaTime;
  const float t = std::min(1.0f, _time / _duration);
  const float k = engine::EaseValue(engine::Ease::OutCubic, t);
  // Halfway through a move from 0 to 100, OutCubic gives 0.875, so the offset is already 87.5.
  Apply({_from.x + (_to.x - _from.x) * k, _from.y + (_to.y - _from.y) * k});
  if (t >= 1.0f) _moving = false;
}

}  // namespace economy
