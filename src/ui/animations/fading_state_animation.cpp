/*
 * Shows or hides an element by sampling a halted clip at a time that Update moves forward or
 * backward. SetState picks the direction and a signed duration, LaunchFade poses the clip at the
 * kept time and raises the start event, and Update steps that time until it reaches 0 or 1 and
 * raises the finish event. The normalized time outlives each fade, so the next one continues from
 * it.
 */
#include "ui/animations/fading_state_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_player.h"

namespace ui {

void FadingStateAnimation::SetAnimation(engine::ClipPlayer* player) {
  _animation = player ? player->Owner().Weak(player) : engine::WeakRef<engine::ClipPlayer>{};
  _animationResolved = true;
}

// The lookup happens once and a miss is remembered too, so a path set or a player added after the
// first call has no effect; SetAnimation still replaces the player.
engine::ClipPlayer* FadingStateAnimation::Player() {
  if (!_animationResolved) {
    _animationResolved = true;
    engine::GameObject* host =
        _animationPath.empty() || _animationPath == "." ? &Owner() : Owner().Find(_animationPath);
    if (auto* p = host ? host->GetComponent<engine::ClipPlayer>() : nullptr) _animation = host->Weak(p);
  }
  return _animation.Get();
}

void FadingStateAnimation::SetState(bool appear, float speed) {
  if (!_firstAppear && appear == _appear) return;
  // Written as a negated comparison so that NaN also falls back to 1.
  if (!(speed > 0.0f)) speed = 1.0f;
  _appear = appear;
  if (appear) {
    _duration = _fadeInDuration / speed;
    // Update may have deactivated the object after a fade-out, so it is woken before the clip
    // plays.
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
  } else {
    // A 0.2 s fade-out at speed 2 gives -0.1, so a 0.05 s frame lowers the time by 0.5. A zero
    // duration gives -0.0, whose sign bit still tells Update to end at 0 instead of 1.
    _duration = -_fadeOutDuration / speed;
  }
  if (_firstAppear) {
    _firstAppear = false;
    // The designer asked for the first state to be taken over without a fade.
    if (_cancelFirstAnimation) return;
  }
  LaunchFade();
}

void FadingStateAnimation::TryForceState() {
  // After creation or ResetState both flags are true and nothing runs, because no request has set
  // a duration yet.
  if (_cancelFirstAnimation && Owner().ActiveInHierarchy() && (!_appear || !_firstAppear)) LaunchFade();
}

void FadingStateAnimation::ResetState() {
  _normalizedTime = 0.0f;
  _firstAppear = true;
  _appear = true;
  _animating = false;
  _clipName.clear();
}

float FadingStateAnimation::GetAnimationLength() const {
  if (_clipName.empty() || !_animation) return 0.0f;
  const engine::ClipState* state = _animation->State(_clipName);
  return state ? state->Length() : 0.0f;
}

void FadingStateAnimation::LaunchFade() {
  _clipName.clear();
  engine::ClipPlayer* player = Player();
  if (!player || player->ClipCount() == 0) return;
  // Without a default clip the first listed one is used; the count check above keeps front()
  // valid.
  const std::string clip = player->DefaultClip().empty() ? player->ClipNames().front() : player->DefaultClip();
  if (!player->Play(clip)) return;
  engine::ClipState* state = player->State(clip);
  if (!state) return;
  _clipName = clip;
  // Driven by hand: the player only holds the pose at the time set here.
  state->SetSpeed(0.0f);
  state->SetNormalizedTime(_normalizedTime);
  player->Sample();
  _animating = true;
  _onFadeStart.Raise();
}

void FadingStateAnimation::Update(float deltaTime) {
  if (!_animating) return;
  engine::ClipPlayer* player = _animation.Get();
  engine::ClipState* state = player && !_clipName.empty() ? player->State(_clipName) : nullptr;
  // A fade of no length (or one whose clip went away) ends at once at its far end.
  if (std::fabs(_duration) < 1e-6f || !state)
    _unclampedTime = _duration < 0.0f || std::signbit(_duration) ? 0.0f : 1.0f;
  else
    _unclampedTime = _normalizedTime + deltaTime / _duration;
  _normalizedTime = std::clamp(_unclampedTime, 0.0f, 1.0f);
  if (state) {
    state->SetNormalizedTime(_normalizedTime);
    player->Sample();
  }
  if (_unclampedTime <= 0.0f || _unclampedTime >= 1.0f) {
    // The running state is cleared before the event, so a SetState made in a finish handler starts
    // a fade that nothing below wipes out.
    _clipName.clear();
    _animating = false;
    if (_disableObjectWhenFadedOut && _unclampedTime <= 0.0f) Owner().SetActive(false);
    _onFadeFinish.Raise();
  }
}

void FadingStateAnimation::OnDestroy() {
  _onFadeStart.Clear();
  _onFadeFinish.Clear();
}

}  // namespace ui
