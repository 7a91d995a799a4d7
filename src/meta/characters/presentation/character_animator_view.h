#pragma once
// A character's animations on its animator: one animation at a time by its trigger,
// pose sets (standing, seated, in water ...) by theirs, looping lists for jobs, and a
// word back when an animation has played through. A change between two animations
// other than idle passes one frame through IDLE, so every clip starts from the rest
// pose. The animator's states carry the "Listener" behaviour; a request for a state
// that is never entered is answered after a second, so no caller waits for ever.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/characters/character_views.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"

namespace meta {

// What a character's animator tells: its states entered, played through and left (from
// the "Listener" behaviour on the states) and the props events of its clips.
class CharacterAnimatorListener : private engine::IAnimatorStateBehaviour {
 public:
  // Seconds of game time after which a request for a state never entered is answered.
  static constexpr float RequestTimeout = 1.0f;
  static constexpr const char* kListenerBehaviour = "Listener";

  // A waiting request.
  struct AnimationStepModel {
    std::string StateName;
    bool StateEntered = false;
    float RequestTime = 0.0f;
    std::function<void()> Action;
  };

  explicit CharacterAnimatorListener(engine::Animator& animator);

  engine::Event<> OnProbsStart;
  engine::Event<> OnProbsEnd;
  engine::Event<> OnCachedProbsStart;
  engine::Event<> OnCachedProbsEnd;

  // `action` once the state of that (short) name has played through or been left.
  void Listen(const std::string& stateName, float now, std::function<void()> action);
  // Answers the requests whose state was not entered within RequestTimeout of `now`.
  void AnswerOverdue(float now);
  // Drops the requests and stops listening.
  void Clear();

 private:
  void OnStateEnter(const engine::AnimatorStateInfo& state) override;
  void OnStateUpdate(const engine::AnimatorStateInfo& state) override;
  void OnStateExit(const engine::AnimatorStateInfo& state) override;
  // From the last request to the first, each taken off before it is called.
  template <typename Pick>
  void Answer(Pick pick);

  std::vector<AnimationStepModel> _states;
  engine::Subscription _behaviour;
  std::vector<engine::Subscription> _events;
};

class CharacterAnimatorView : public engine::Behaviour, public contracts::ICharacterAnimatorView {
 public:
  // The animator is on the same object (or below it) and outlives the view.
  explicit CharacterAnimatorView(engine::Animator& animator, float defaultAnimationSpeed = 1.0f);

  void PlayAnimation(contracts::EAnimName animation, std::optional<float> speed, std::optional<float> speedIndex,
                     bool forced) override;
  void PlayAnimationOneShot(contracts::EAnimName animation, std::function<void()> onAnimPlayed,
                            std::optional<float> speed) override;
  void PlayAnimationNextUpdate(contracts::EAnimName animation, std::optional<float> speed) override;
  void BreakPlayAnimation() override { _hasNext = false; }
  void PlayAnimationList(std::shared_ptr<const std::vector<contracts::EAnimName>> animations) override;
  void ChangeState(contracts::EAnimStateName state) override;
  void ResetAnimations() override;
  void SetAnimatorBool(const std::string& name, bool value) override { _animator.SetBool(name, value); }
  void SetEnable(bool enable) override { _animator.SetSpeed(enable ? 1.0f : 0.0f); }
  contracts::EAnimName CurrentAnimation() const override { return _currentAnimation; }
  contracts::EAnimStateName CurrentAnimState() const override { return _currentState; }
  bool IsSitting() const override { return _isSitting; }

  // Calls `onFinish` once the state of that (short) name has played through or been
  // left, or RequestTimeout after the request when it was never entered.
  void Listen(const std::string& stateName, std::function<void()> onFinish);

  void Update(float deltaTime) override;

 private:
  void ListStep(std::shared_ptr<const std::vector<contracts::EAnimName>> list);
  float GameTime() const;
  void OnDestroy() override;

  engine::Animator& _animator;
  float _defaultAnimationSpeed;
  CharacterAnimatorListener _listener;
  std::shared_ptr<const std::vector<contracts::EAnimName>> _list;
  std::size_t _listIndex = 0;
  contracts::EAnimName _currentAnimation = contracts::EAnimName::IDLE;
  bool _hasNext = false;
  contracts::EAnimName _nextAnimation = contracts::EAnimName::IDLE;
  float _nextSpeed = 1.0f;
  float _nextSpeedIndex = 1.0f;
  contracts::EAnimStateName _currentState = contracts::EAnimStateName::Stand;
  contracts::EAnimStateName _prevState = contracts::EAnimStateName::Stand;
  bool _stateInitialized = false;
  bool _isSitting = false;
  std::vector<engine::Subscription> _probEvents;
};

}  // namespace meta
