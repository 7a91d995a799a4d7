/*
 * Drives an animator by triggers and reports back when its states end. The view keeps at most one
 * queued animation and one running list, and its per-frame update first plays the queued
 * animation, then answers overdue requests. The listener holds the waiting requests, and the
 * animator's state callbacks or the timeout take them off and call their actions. A list advances
 * through those same requests: each finished entry triggers the next one.
 */
#include "meta/characters/presentation/character_animator_view.h"

#include <utility>

namespace meta {

using contracts::AnimName;
using contracts::AnimStateName;
using contracts::EAnimName;
using contracts::EAnimStateName;

CharacterAnimatorListener::CharacterAnimatorListener(engine::Animator& animator) {
  _behaviour = animator.AddStateBehaviour(kListenerBehaviour, *this);
  _events.push_back(animator.AddEventMethod("ProbsStart", [this] { OnProbsStart.Raise(); }));
  _events.push_back(animator.AddEventMethod("ProbsEnd", [this] { OnProbsEnd.Raise(); }));
  _events.push_back(animator.AddEventMethod("CachedProbsStart", [this] { OnCachedProbsStart.Raise(); }));
  _events.push_back(animator.AddEventMethod("CachedProbsEnd", [this] { OnCachedProbsEnd.Raise(); }));
}

void CharacterAnimatorListener::Listen(const std::string& stateName, float now, std::function<void()> action) {
  _states.push_back({stateName, false, now, std::move(action)});
}

template <typename Pick>
void CharacterAnimatorListener::Answer(Pick pick) {
  // An action may add requests or clear them all, so the walk uses indexes and checks the size
  // again at each step. If the action at index 2 of three clears the list, index 1 is past the end
  // and is skipped. An action that only adds a request puts it at i or above, where this walk no
  // longer comes. The action is moved out first because erase destroys its entry.
  for (std::size_t i = _states.size(); i-- > 0;) {
    if (i >= _states.size() || !pick(_states[i])) continue;
    auto action = std::move(_states[i].Action);
    _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(i));
    if (action) action();
  }
}

void CharacterAnimatorListener::OnStateEnter(const engine::AnimatorStateInfo& state) {
  for (auto& request : _states)
    if (state.shortName == request.StateName) request.StateEntered = true;
}

void CharacterAnimatorListener::OnStateUpdate(const engine::AnimatorStateInfo& state) {
  // A normalizedTime of 1 is one full pass of the clip; a state left earlier is answered by
  // OnStateExit instead, so an interrupted clip still gets its answer.
  if (state.normalizedTime < 1.0f) return;
  Answer([&](const AnimationStepModel& r) { return r.StateName == state.shortName; });
}

void CharacterAnimatorListener::OnStateExit(const engine::AnimatorStateInfo& state) {
  Answer([&](const AnimationStepModel& r) { return r.StateName == state.shortName; });
}

void CharacterAnimatorListener::AnswerOverdue(float now) {
  // A request made at 10.0 is answered once now exceeds 11.0, unless its state was entered; from
  // then on a clip of any length is waited for.
  Answer([now](const AnimationStepModel& r) { return !r.StateEntered && now - r.RequestTime > RequestTimeout; });
}

void CharacterAnimatorListener::Clear() {
  _states.clear();
  _events.clear();
  _behaviour = {};
}

CharacterAnimatorView::CharacterAnimatorView(engine::Animator& animator, float defaultAnimationSpeed)
    : _animator(animator), _defaultAnimationSpeed(defaultAnimationSpeed), _listener(animator) {
  _probEvents.push_back(_listener.OnProbsStart.Subscribe([this] { OnShowProbs.Raise(); }));
  _probEvents.push_back(_listener.OnProbsEnd.Subscribe([this] { OnHideProbs.Raise(); }));
  _probEvents.push_back(_listener.OnCachedProbsStart.Subscribe([this] { OnShowCachedProbs.Raise(); }));
  _probEvents.push_back(_listener.OnCachedProbsEnd.Subscribe([this] { OnHideCachedProbs.Raise(); }));
}

void CharacterAnimatorView::PlayAnimation(EAnimName animation, std::optional<float> speed,
                                          std::optional<float> speedIndex, bool forced) {
  // Runs before the early return below, so even asking for the animation already playing ends a
  // list and drops the queued one.
  _list.reset();
  _hasNext = false;
  _isSitting = _currentState == EAnimStateName::Sit;
  if (animation == _currentAnimation && !forced) return;
  _animator.ResetTrigger(AnimName(_currentAnimation));
  // From WALK to another clip, this call triggers IDLE and queues the clip; the next Update comes
  // back with IDLE as the current animation and goes straight through. The animator's speed stays
  // untouched until then. A forced repeat of a clip other than IDLE takes the same way.
  if (animation != EAnimName::IDLE && _currentAnimation != EAnimName::IDLE) {
    _currentAnimation = EAnimName::IDLE;
    _animator.SetTrigger(AnimName(EAnimName::IDLE));
    _hasNext = true;
    _nextAnimation = animation;
    _nextSpeed = speed.value_or(_defaultAnimationSpeed);
    _nextSpeedIndex = speedIndex.value_or(1.0f);
    return;
  }
  _currentAnimation = animation;
  _animator.SetTrigger(AnimName(animation));
  // A speed of 2 with an index of 0.5 plays at 1; without a speed the index scales the default.
  float playback = speed.value_or(_defaultAnimationSpeed);
  if (speedIndex) playback *= *speedIndex;
  _animator.SetSpeed(playback);
}

void CharacterAnimatorView::PlayAnimationOneShot(EAnimName animation, std::function<void()> onAnimPlayed,
                                                 std::optional<float> speed) {
  // The request is placed before the trigger, so it is already waiting when the state is entered.
  // Forcing makes a repeat of the current animation play again.
  Listen(std::string(AnimName(animation)), std::move(onAnimPlayed));
  PlayAnimation(animation, speed, std::nullopt, true);
}

void CharacterAnimatorView::PlayAnimationNextUpdate(EAnimName animation, std::optional<float> speed) {
  if (animation == _currentAnimation || (_hasNext && _nextAnimation == animation)) return;
  _hasNext = true;
  _nextAnimation = animation;
  _nextSpeed = speed.value_or(_defaultAnimationSpeed);
  _nextSpeedIndex = 1.0f;
  _list.reset();
}

void CharacterAnimatorView::PlayAnimationList(std::shared_ptr<const std::vector<EAnimName>> animations) {
  // Lists are compared by pointer, not content: the running list passed again goes on undisturbed,
  // while an equal copy starts from its first entry. Null stops the current list.
  if (animations && animations == _list) return;
  _hasNext = false;
  _list = animations;
  _listIndex = 0;
  ListStep(std::move(animations));
}

void CharacterAnimatorView::ListStep(std::shared_ptr<const std::vector<EAnimName>> list) {
  // A list that was replaced (or dropped) ends its run here.
  if (!list || list != _list || list->empty()) return;
  const EAnimName entry = (*list)[_listIndex];
  _animator.SetTrigger(AnimName(entry));
  // The action holds the list alive, so no new list can take its address and pass for it in the
  // check above. With three entries the index runs 0, 1, 2, 0.
  Listen(std::string(AnimName(entry)), [this, list] { ListStep(list); });
  _listIndex = (_listIndex + 1) % list->size();
}

void CharacterAnimatorView::ChangeState(EAnimStateName state) {
  if (state == _currentState) return;
  _prevState = _currentState;
  // Before the first change no pose trigger was set here, so there is none to reset.
  if (_stateInitialized) _animator.ResetTrigger(AnimStateName(_currentState));
  _stateInitialized = true;
  _currentState = state;
  _animator.SetTrigger(AnimStateName(state));
  if (state != EAnimStateName::Sit) _isSitting = false;
  // The walk is triggered again so that it carries on in the new pose.
  if (_currentAnimation == EAnimName::WALK) _animator.SetTrigger(AnimName(EAnimName::WALK));
}

void CharacterAnimatorView::ResetAnimations() {
  if (_currentState != EAnimStateName::Stand) {
    _animator.SetTrigger(AnimStateName(_currentState));
    _prevState = _currentState;
  }
  _list.reset();
  _isSitting = false;
  if (_currentAnimation != EAnimName::IDLE) PlayAnimation(EAnimName::IDLE, std::nullopt, std::nullopt, false);
}

// The scene's game time, which runs on while the character is hidden: a request older than
// the timeout is answered at the first frame the character shows again.
void CharacterAnimatorView::Listen(const std::string& stateName, std::function<void()> onFinish) {
  _listener.Listen(stateName, GameTime(), std::move(onFinish));
}

float CharacterAnimatorView::GameTime() const { return static_cast<float>(Owner().GetScene().Clock().time); }

void CharacterAnimatorView::Update(float) {
  if (_hasNext) {
    // Cleared before the call because PlayAnimation may queue again: a clip queued during WALK
    // spends one update on going to IDLE and plays in the next.
    _hasNext = false;
    PlayAnimation(_nextAnimation, _nextSpeed, _nextSpeedIndex, false);
  }
  _listener.AnswerOverdue(GameTime());
}

void CharacterAnimatorView::OnDestroy() {
  _listener.Clear();
  _probEvents.clear();
}

}  // namespace meta
