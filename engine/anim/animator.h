#pragma once
// Animator state machines from designer data (an animator controller file):
//
//   { "parameters": [ { "name": "TALK", "type": "trigger" },
//                     { "name": "Seated", "type": "bool", "default": false } ],
//     "defaultState": "IDLE",
//     "states": [ { "name": "IDLE", "animation": "idle", "behaviours": ["Listener"] },
//                 { "name": "TALK", "animation": "talk", "loop": false, "speed": 1.2 },
//                 { "name": "Sit/IDLE", "animation": "sit_idle" } ],
//     "transitions": [ { "from": "AnyState", "to": "TALK", "conditions": [ { "if": "TALK" } ] },
//                      { "from": "TALK", "to": "IDLE", "exitTime": 1 },
//                      { "from": "IDLE", "to": "Sit/IDLE", "conditions": [ { "if": "Seated" } ] },
//                      { "from": "Sit/IDLE", "to": "IDLE", "conditions": [ { "ifNot": "Seated" } ] } ] }
//
// A state plays one animation of the skeletal stand-in or the clip player found on the
// animator's object or below it; its name may be a path ("Sit/IDLE", short name "IDLE").
// A transition fires when all its conditions hold ("if": a trigger is set or a bool is
// true, "ifNot": a bool is false) and, when it has an exit time, once the state's
// normalized time has reached it; the triggers it tested are then used up. Any-state
// transitions are tried first, then the current state's own, in file order; one fires
// per frame update. Keys starting with '_' are comments; any other unknown key is an
// error.
//
// The animator keeps each state's time itself and poses the animation at it, so the
// state's time, its animation events and what is drawn agree whatever order the
// components update in. Animation events are the named events of the animation's clip;
// each calls the methods registered under its name. State behaviours named by a state
// hear its enter, update and exit. A trigger or bool the controller lacks is set without
// effect (a warning, once per name).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace engine {

class ClipPlayer;
class SkeletonAnimation;
class TrackEntry;

enum class AnimatorParameterType : int32_t { Trigger = 0, Bool = 1 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultValue = false;  // bools only
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // false: "ifNot"
};

struct AnimatorStateData {
  std::string name;
  std::string animation;     // empty: a state that plays nothing
  std::optional<bool> loop;  // unset: the animation's own
  float speed = 1.0f;
  std::vector<std::string> behaviours;
};

struct AnimatorTransitionData {
  std::string from;  // empty: any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalized time of the state
  // Any-state transitions only: may re-enter the state they lead to.
  bool canTransitionToSelf = false;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateData> states;
  std::string defaultState;
  std::vector<AnimatorTransitionData> transitions;

  const AnimatorParameter* FindParameter(std::string_view name) const;
  // Index into `states`, or -1.
  int FindState(std::string_view name) const;
};

// `source` is the file the error names.
Result<AnimatorController> ParseAnimatorController(std::string_view text, std::string_view source);

// What a state reports to its behaviours and to queries.
struct AnimatorStateInfo {
  std::string name;       // "Sit/IDLE"
  std::string shortName;  // "IDLE"
  // Seconds in the state divided by the animation's length: 1 after one play through,
  // and on past it (looped or not). A state of no length counts as played through.
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
  // Either name.
  bool IsName(std::string_view n) const { return n == name || n == shortName; }
};

// The state-machine behaviour: placed on states by name in the controller.
class IAnimatorStateBehaviour {
 public:
  virtual ~IAnimatorStateBehaviour() = default;
  virtual void OnStateEnter(const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(const AnimatorStateInfo& /*state*/) {}
};

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  // Shared by every animator of the same controller. Starts again from the default
  // state at the next frame update; the parameters take their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }
  // What the states play on; without one, the first skeleton (then clip player) on the
  // object or below it, looked up when a state is entered.
  void SetTarget(SkeletonAnimation* skeleton);
  void SetTarget(ClipPlayer* clips);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Enters the state at once (leaving the current one), at a normalized time. False
  // and a warning for a state the controller lacks.
  bool Play(std::string_view state, float normalizedTime = 0.0f);
  // Empty until the first frame update (or Play) enters a state.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  std::optional<AnimatorStateInfo> CurrentStateInfo() const;

  // Playback speed of every state (0 freezes the animator).
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // The behaviour hears the states that name `name` among their behaviours, until the
  // subscription ends.
  [[nodiscard]] Subscription AddStateBehaviour(const std::string& name, IAnimatorStateBehaviour& behaviour);
  // Animation events named `method` call `call`, until the subscription ends. An event
  // whose name no one registered is reported once (a warning).
  [[nodiscard]] Subscription AddEventMethod(const std::string& method, std::function<void()> call);

  void Update(float deltaTime) override;

 private:
  enum class Phase { Enter, Update, Exit };
  struct Compiled;
  struct Running;
  void Enter(int state, float normalizedTime);
  void Leave();
  void Notify(Phase phase, int state, const AnimatorStateInfo& info);
  bool TryTransitions();
  void Advance(float deltaTime);
  void Pose();
  void FireEvent(const std::string& method);
  // -1 (and a warning, once) for a name that is not a parameter of that type.
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  AnimatorStateInfo InfoOf(const Running& running) const;
  void Warn(const std::string& key, const std::string& line) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::unique_ptr<Compiled> compiled_;
  std::vector<bool> values_;  // per parameter: a trigger is set, a bool is true
  std::unique_ptr<Running> running_;
  std::uint64_t generation_ = 0;  // counts state entries, so a callback's change is seen
  WeakRef<SkeletonAnimation> skeleton_;
  WeakRef<ClipPlayer> clips_;
  bool targetSet_ = false;
  float speed_ = 1.0f;
  std::map<std::string, Event<Phase, const AnimatorStateInfo&>, std::less<>> behaviours_;
  std::map<std::string, Event<>, std::less<>> methods_;
  mutable std::vector<std::string> warned_;
  std::string noState_;
};

}  // namespace engine
