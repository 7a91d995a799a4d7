// The animator: a state machine read from a controller file that plays a skeleton's
// or a clip player's states, switched by parameters and transitions.
//
// Sections:
//   controller file  reading states, parameters, conditions and transitions; unknown keys fail
//   Animator         running the machine: parameters, transitions, state behaviours, events

#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace engine {

// ---- controller file ----
// A controller that does not read is refused whole, so no half machine ever runs.

namespace {

using nlohmann::json;

// Reserved for the "from" of a transition. ReadAnimatorState refuses it as a state name, so the
// two cannot be confused.
constexpr const char* kAnimatorAnyState = "AnyState";

// Reports the first key that is neither in `known` nor a comment starting with '_'. Each reader
// calls it before reading any field, so a misspelled optional key fails instead of silently
// leaving its default in place.
Result<void> AnimatorKnownKeys(const json& object, std::initializer_list<const char*> known) {
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (!key.empty() && key.front() == '_') continue;
    if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; }))
      return LoadError::At(key, "unknown key");
  }
  return {};
}

Result<AnimatorParameter> ReadAnimatorParameter(const json& j) {
  if (!j.is_object()) return LoadError::At({}, "must be an object");
  if (auto keys = AnimatorKnownKeys(j, {"name", "type", "default"}); !keys) return std::move(keys.Error());
  AnimatorParameter p;
  auto name = codec::fields::Text(j, "name");
  if (!name) return std::move(name.Error());
  if (name->empty()) return LoadError::At("name", "must not be empty");
  p.name = *name;
  auto type = codec::fields::Text(j, "type");
  if (!type) return std::move(type.Error());
  if (*type == "trigger")
    p.type = AnimatorParameterType::Trigger;
  else if (*type == "bool")
    p.type = AnimatorParameterType::Bool;
  else
    return LoadError::At("type", "must be \"trigger\" or \"bool\", not \"" + *type + "\"");
  // A trigger starts unset in SetController whatever the file says, so a written default is
  // refused rather than ignored.
  if (j.contains("default") && p.type == AnimatorParameterType::Trigger)
    return LoadError::At("default", "a trigger has no default");
  auto value = codec::fields::Flag(j, "default", false);
  if (!value) return std::move(value.Error());
  p.defaultValue = *value;
  return p;
}

Result<AnimatorStateData> ReadAnimatorState(const json& j) {
  if (!j.is_object()) return LoadError::At({}, "must be an object");
  if (auto keys = AnimatorKnownKeys(j, {"name", "animation", "loop", "speed", "behaviours"}); !keys)
    return std::move(keys.Error());
  AnimatorStateData s;
  auto name = codec::fields::Text(j, "name");
  if (!name) return std::move(name.Error());
  if (name->empty() || *name == kAnimatorAnyState)
    return LoadError::At("name", "must not be empty or \"" + std::string(kAnimatorAnyState) + "\"");
  s.name = *name;
  auto animation = codec::fields::Text(j, "animation", std::string());
  if (!animation) return std::move(animation.Error());
  s.animation = *animation;
  // Left unset when the file does not say, which is different from false: Enter then takes the
  // loop flag of the clip itself.
  if (j.contains("loop")) {
    auto loop = codec::fields::Flag(j, "loop");
    if (!loop) return std::move(loop.Error());
    s.loop = *loop;
  }
  auto speed = codec::fields::Number(j, "speed", 1.0f, /*allowNegative=*/false);
  if (!speed) return std::move(speed.Error());
  s.speed = *speed;
  auto behaviours = codec::fields::List(j, "behaviours");
  if (!behaviours) return std::move(behaviours.Error());
  for (std::size_t i = 0; i < (*behaviours)->size(); ++i) {
    const json& b = (**behaviours)[i];
    if (!b.is_string()) return LoadError::At(codec::fields::Index("behaviours", i), "must be a text");
    s.behaviours.push_back(b.get<std::string>());
  }
  return s;
}

// Needs the parameters already read into `c`, because the name is looked up there and its type
// decides which form is allowed.
Result<AnimatorCondition> ReadAnimatorCondition(const json& j, const AnimatorController& c) {
  if (!j.is_object()) return LoadError::At({}, "must be an object");
  if (auto keys = AnimatorKnownKeys(j, {"if", "ifNot"}); !keys) return std::move(keys.Error());
  // Equal means both keys are present or neither is, and each of these is an error. Past this line
  // exactly one exists, so the choice of `key` below is unambiguous.
  if (j.contains("if") == j.contains("ifNot")) return LoadError::At({}, "needs one of \"if\" and \"ifNot\"");
  const char* key = j.contains("if") ? "if" : "ifNot";
  auto name = codec::fields::Text(j, key);
  if (!name) return std::move(name.Error());
  const AnimatorParameter* p = c.FindParameter(*name);
  if (!p) return LoadError::At(key, "no parameter \"" + *name + "\"");
  if (p->type == AnimatorParameterType::Trigger && std::string_view(key) == "ifNot")
    return LoadError::At(key, "the trigger \"" + *name + "\" can only be tested with \"if\"");
  return AnimatorCondition{*name, std::string_view(key) == "if"};
}

// Reads one transition against the parameters and states already in `c`. An empty `from` in the
// result stands for any state; this is unambiguous because state names cannot be empty.
Result<AnimatorTransitionData> ReadAnimatorTransition(const json& j, const AnimatorController& c) {
  if (!j.is_object()) return LoadError::At({}, "must be an object");
  if (auto keys = AnimatorKnownKeys(j, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"}); !keys)
    return std::move(keys.Error());
  AnimatorTransitionData t;
  auto from = codec::fields::Text(j, "from");
  if (!from) return std::move(from.Error());
  if (*from != kAnimatorAnyState) {
    if (c.FindState(*from) < 0) return LoadError::At("from", "no state \"" + *from + "\"");
    t.from = *from;
  }
  auto to = codec::fields::Text(j, "to");
  if (!to) return std::move(to.Error());
  if (c.FindState(*to) < 0) return LoadError::At("to", "no state \"" + *to + "\"");
  t.to = *to;
  auto conditions = codec::fields::List(j, "conditions");
  if (!conditions) return std::move(conditions.Error());
  for (std::size_t i = 0; i < (*conditions)->size(); ++i) {
    auto condition = ReadAnimatorCondition((**conditions)[i], c);
    if (!condition) return std::move(condition.Error()).Under(codec::fields::Index("conditions", i));
    t.conditions.push_back(std::move(*condition));
  }
  // A share of the state's length, not seconds: 0.9 on a clip of 2 seconds is reached at 1.8
  // seconds. Values above 1 are accepted, since the state's time keeps counting after the clip's
  // end.
  if (j.contains("exitTime")) {
    auto exit = codec::fields::Number(j, "exitTime", std::nullopt, /*allowNegative=*/false);
    if (!exit) return std::move(exit.Error());
    t.exitTime = *exit;
  }
  auto self = codec::fields::Flag(j, "canTransitionToSelf", false);
  if (!self) return std::move(self.Error());
  t.canTransitionToSelf = *self;
  // It would fire on every frame.
  if (t.from.empty() && t.conditions.empty())
    return LoadError::At("conditions", "an any-state transition needs a condition");
  return t;
}

// Reads the sections in a fixed order: parameters and states first, because transitions refer to
// both by name. Names must be unique within each list, since FindParameter and FindState return
// the first match and a second entry could never be reached.
Result<AnimatorController> ReadAnimatorController(const json& root) {
  // A discarded value is how the JSON library reports text it could not parse when exceptions are
  // off.
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  if (!root.is_object()) return LoadError::At({}, "must be an object");
  if (auto keys = AnimatorKnownKeys(root, {"parameters", "defaultState", "states", "transitions"}); !keys)
    return std::move(keys.Error());
  AnimatorController c;
  auto parameters = codec::fields::List(root, "parameters");
  if (!parameters) return std::move(parameters.Error());
  for (std::size_t i = 0; i < (*parameters)->size(); ++i) {
    const std::string at = codec::fields::Index("parameters", i);
    auto p = ReadAnimatorParameter((**parameters)[i]);
    if (!p) return std::move(p.Error()).Under(at);
    if (c.FindParameter(p->name)) return LoadError::At(at + ".name", "\"" + p->name + "\" is named twice");
    c.parameters.push_back(std::move(*p));
  }
  auto states = codec::fields::RequiredList(root, "states");
  if (!states) return std::move(states.Error());
  if ((*states)->empty()) return LoadError::At("states", "needs at least one state");
  for (std::size_t i = 0; i < (*states)->size(); ++i) {
    const std::string at = codec::fields::Index("states", i);
    auto s = ReadAnimatorState((**states)[i]);
    if (!s) return std::move(s.Error()).Under(at);
    if (c.FindState(s->name) >= 0) return LoadError::At(at + ".name", "\"" + s->name + "\" is named twice");
    c.states.push_back(std::move(*s));
  }
  // Without a "defaultState" the first state in the file is used; the list was checked above not
  // to be empty, so front() is valid.
  auto initial = codec::fields::Text(root, "defaultState", c.states.front().name);
  if (!initial) return std::move(initial.Error());
  if (c.FindState(*initial) < 0) return LoadError::At("defaultState", "no state \"" + *initial + "\"");
  c.defaultState = *initial;
  auto transitions = codec::fields::List(root, "transitions");
  if (!transitions) return std::move(transitions.Error());
  for (std::size_t i = 0; i < (*transitions)->size(); ++i) {
    auto t = ReadAnimatorTransition((**transitions)[i], c);
    if (!t) return std::move(t.Error()).Under(codec::fields::Index("transitions", i));
    c.transitions.push_back(std::move(*t));
  }
  return c;
}

// The part after the last slash: "Base/Idle" gives "Idle", and a name without a slash is returned
// whole. The result is a view into `name`, so it must not outlive that text.
std::string_view AnimatorShortName(std::string_view name) {
  const auto slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Returns the index in `states`, or -1 when the name is absent. Callers test for a negative result
// before they cast it to an unsigned index.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

Result<AnimatorController> ParseAnimatorController(std::string_view text, std::string_view source) {
  return codec::fields::ParseWith<AnimatorController>(std::string(text), std::string(source), ReadAnimatorController);
}

// ---- Animator ----

// The controller with names turned into indices, so a frame compares no strings.
struct Animator::Compiled {
  // One transition with its target and parameters as indices into the controller's lists. These
  // indices mean something only for the controller they were compiled from, so SetController
  // rebuilds them all.
  struct Transition {
    int to = -1;
    std::vector<std::pair<int, bool>> conditions;  // parameter, value
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;
  };
  std::unordered_map<std::string, int> parameters;
  int defaultState = 0;
  std::vector<Transition> anyState;
  std::vector<std::vector<Transition>> fromState;
};

// The state being played, made anew by each Enter. Length, loop flag and events are taken from the
// clip at entry. With neither `entry` nor `onClips` set, the state shows nothing but still counts
// time and can be left.
struct Animator::Running {
  int state = -1;
  float length = 0.0f;
  bool loop = false;
  float stateSpeed = 1.0f;
  std::vector<ClipEvent> events;
  // Never wrapped for loops: on a looping clip of 1 second, 2.5 means the middle of the third
  // pass.
  float time = 0.0f;            // seconds in the state
  bool eventsFromStart = true;  // events at the entry time still to fire
  std::shared_ptr<TrackEntry> entry;
  bool onClips = false;
};

Animator::Animator() = default;
Animator::~Animator() = default;

// Logs a line once per key for the life of this animator. Parameter and event lookups may fail on
// every frame, and would otherwise flood the log.
void Animator::Warn(const std::string& key, const std::string& line) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning("Animator '" + Owner().Name() + "': " + line);
}

// Replaces the controller and compiles its names into indices. The running state is dropped
// without an exit callback, parameter values start over, and the next Update enters the default
// state. A null controller or one without states leaves compiled_ null, which makes Update do
// nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  running_.reset();
  // Tells an Advance or Update further up the call stack that the state it was working on is gone.
  ++generation_;
  compiled_.reset();
  values_.clear();
  controller_ = std::move(controller);
  if (!controller_ || controller_->states.empty()) return;
  const AnimatorController& c = *controller_;
  auto compiled = std::make_unique<Compiled>();
  for (std::size_t i = 0; i < c.parameters.size(); ++i) {
    compiled->parameters.emplace(c.parameters[i].name, static_cast<int>(i));
    // One value per parameter, in the controller's order, so the compiled indices address values_
    // and the controller's list alike. Triggers start false.
    values_.push_back(c.parameters[i].type == AnimatorParameterType::Bool && c.parameters[i].defaultValue);
  }
  // A controller built in code may name a default state that does not exist; the -1 then becomes
  // the first state.
  compiled->defaultState = std::max(0, c.FindState(c.defaultState));
  compiled->fromState.resize(c.states.size());
  for (const AnimatorTransitionData& t : c.transitions) {
    Compiled::Transition ct;
    ct.to = c.FindState(t.to);
    ct.exitTime = t.exitTime;
    ct.canTransitionToSelf = t.canTransitionToSelf;
    // Stays false once anything is missing. A transition is dropped whole, because leaving out
    // just the unknown condition would let it fire more easily than written.
    bool sound = ct.to >= 0;
    for (const AnimatorCondition& cond : t.conditions) {
      const auto it = compiled->parameters.find(cond.parameter);
      sound = sound && it != compiled->parameters.end();
      if (sound) ct.conditions.emplace_back(it->second, cond.value);
    }
    const int from = t.from.empty() ? -1 : c.FindState(t.from);
    if (!sound || (!t.from.empty() && from < 0)) {
      Log::Error("Animator '" + Owner().Name() + "': transition from '" + t.from + "' to '" + t.to +
                 "' names a state or parameter the controller lacks; it is left out");
      continue;
    }
    (from < 0 ? compiled->anyState : compiled->fromState[static_cast<std::size_t>(from)]).push_back(std::move(ct));
  }
  compiled_ = std::move(compiled);
}

// Setting one kind of target clears the other. Passing null also counts as a choice: targetSet_
// stops Enter from searching the children, so states then have nothing to play on.
void Animator::SetTarget(SkeletonAnimation* skeleton) {
  skeleton_ = skeleton ? skeleton->Owner().Weak(skeleton) : WeakRef<SkeletonAnimation>();
  clips_ = {};
  targetSet_ = true;
}

void Animator::SetTarget(ClipPlayer* clips) {
  clips_ = clips ? clips->Owner().Weak(clips) : WeakRef<ClipPlayer>();
  skeleton_ = {};
  targetSet_ = true;
}

// Finds a parameter by name and type. One of the other type is treated as absent, so SetBool on a
// trigger warns and changes nothing. Returns -1 on failure, also when no controller is set.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  if (compiled_) {
    const auto it = compiled_->parameters.find(std::string(name));
    if (it != compiled_->parameters.end() && controller_->parameters[static_cast<std::size_t>(it->second)].type == type)
      return it->second;
  }
  Warn("param:" + std::string(name), std::string(type == AnimatorParameterType::Trigger ? "trigger" : "bool") +
                                         " parameter '" + std::string(name) + "' does not exist");
  return -1;
}

// The trigger stays set until a transition that tests it fires, ResetTrigger clears it or the
// controller is replaced. It can therefore be set well before the state that waits for it.
void Animator::SetTrigger(std::string_view name) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)] = false;
}

bool Animator::GetTrigger(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Trigger);
  return i >= 0 && values_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0)
    values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)];
}

bool Animator::HasParameter(std::string_view name) const {
  return compiled_ && compiled_->parameters.count(std::string(name)) > 0;
}

// Enters a state at once, without looking at transitions, and restarts it if it is already
// running. The time is a share of the length: 0.5 starts a clip of 2 seconds at 1 second.
bool Animator::Play(std::string_view state, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("Animator '" + Owner().Name() + "': no state '" + std::string(state) + "'");
    return false;
  }
  Enter(index, normalizedTime);
  return true;
}

// Returns a reference into the controller, or to an empty member text when nothing runs. Copy it
// if it must survive a change of controller.
const std::string& Animator::CurrentStateName() const {
  if (!running_) return noState_;
  return controller_->states[static_cast<std::size_t>(running_->state)].name;
}

bool Animator::IsInState(std::string_view name) const {
  if (!running_) return false;
  const std::string& current = CurrentStateName();
  return name == current || name == AnimatorShortName(current);
}

std::optional<AnimatorStateInfo> Animator::CurrentStateInfo() const {
  if (!running_) return std::nullopt;
  return InfoOf(*running_);
}

// A state without length reports a normalized time of 1, as finished; TryTransitions uses the same
// rule. For a loop the value goes on past 1, and its whole part counts the finished passes.
AnimatorStateInfo Animator::InfoOf(const Running& running) const {
  AnimatorStateInfo info;
  info.name = controller_->states[static_cast<std::size_t>(running.state)].name;
  info.shortName = std::string(AnimatorShortName(info.name));
  info.length = running.length;
  info.loop = running.loop;
  info.normalizedTime = running.length > 0.0f ? running.time / running.length : 1.0f;
  return info;
}

// Several behaviours can share a name, and each hears every state that lists it. The subscription
// refers to `behaviour` without owning it, so the behaviour must outlive the subscription.
Subscription Animator::AddStateBehaviour(const std::string& name, IAnimatorStateBehaviour& behaviour) {
  return behaviours_[name].Subscribe([&behaviour](Phase phase, const AnimatorStateInfo& info) {
    switch (phase) {
      case Phase::Enter: behaviour.OnStateEnter(info); break;
      case Phase::Update: behaviour.OnStateUpdate(info); break;
      case Phase::Exit: behaviour.OnStateExit(info); break;
    }
  });
}

Subscription Animator::AddEventMethod(const std::string& method, std::function<void()> call) {
  return methods_[method].Subscribe([call = std::move(call)] { call(); });
}

// Calls the behaviours in the order the state lists them. Names with nothing registered are
// skipped silently, unlike animation events, which warn.
void Animator::Notify(Phase phase, int state, const AnimatorStateInfo& info) {
  // A behaviour may replace the controller; the list walked here stays alive.
  const auto keep = controller_;
  for (const std::string& name : keep->states[static_cast<std::size_t>(state)].behaviours) {
    const auto it = behaviours_.find(name);
    if (it != behaviours_.end()) it->second.Raise(phase, info);
  }
}

void Animator::Leave() {
  if (!running_) return;
  // Taken out first: a behaviour that plays another state from its exit does not leave
  // this one twice.
  std::unique_ptr<Running> old = std::move(running_);
  Notify(Phase::Exit, old->state, InfoOf(*old));
}

// Leaves the current state, binds the new one to its clip, poses it and then tells its behaviours.
// The order matters: exit callbacks run before anything of the new state exists, and enter
// callbacks already see it running and posed.
void Animator::Enter(int state, float normalizedTime) {
  const auto controller = controller_;
  Leave();
  // An exit callback that changed the controller has had the last word.
  if (!controller_ || controller_ != controller) return;
  const AnimatorStateData& data = controller_->states[static_cast<std::size_t>(state)];
  auto running = std::make_unique<Running>();
  running->state = state;
  running->stateSpeed = data.speed;
  // Without an explicit target the children are searched at each entry, so a skeleton or player
  // added later is still found. A skeleton is preferred to a clip player.
  if (!targetSet_) {
    if (auto* skeleton = Owner().GetComponentInChildren<SkeletonAnimation>())
      skeleton_ = skeleton->Owner().Weak(skeleton);
    else if (auto* clips = Owner().GetComponentInChildren<ClipPlayer>())
      clips_ = clips->Owner().Weak(clips);
  }
  // A state without an animation is valid, for instance to wait for a trigger. It has length 0 and
  // logs no error.
  bool found = data.animation.empty();
  if (!found) {
    // A live skeleton settles the choice: if it lacks the animation, the clip player is not tried.
    if (SkeletonAnimation* skeleton = skeleton_.Get()) {
      const SkeletonData* skeletonData = skeleton->Data();
      if (auto clip = skeletonData ? skeletonData->FindAnimation(data.animation) : nullptr) {
        running->length = clip->Length();
        running->loop = data.loop.value_or(clip->loop);
        running->events = clip->events;
        running->entry = skeleton->State().SetAnimation(0, data.animation, running->loop);
        // The animator keeps the time; the track only shows it.
        if (running->entry) running->entry->SetTimeScale(0.0f);
        found = true;
      }
    } else if (ClipPlayer* clips = clips_.Get()) {
      if (ClipState* clip = clips->State(data.animation)) {
        // Pose samples the clip at the animator's own time, so the player's own playback is
        // stopped first.
        clips->Stop();
        running->length = clip->Length();
        running->loop = data.loop.value_or(clip->Loop());
        running->events = clip->Clip().events;
        running->onClips = true;
        found = true;
      }
    }
  }
  if (!found)
    Log::Error("Animator '" + Owner().Name() + "': state '" + data.name + "' plays '" + data.animation + "', which " +
               (skeleton_ || clips_ ? "its skeleton or clip player does not have" : "has nothing to play on"));
  // No clip supplied a loop flag here, so only the state's own setting counts.
  if (!running->entry && !running->onClips) running->loop = data.loop.value_or(false);
  running->time = std::max(0.0f, normalizedTime) * running->length;
  running_ = std::move(running);
  // Raised before the enter callbacks, so a caller comparing generations notices the change
  // whatever they do.
  ++generation_;
  Pose();
  Notify(Phase::Enter, state, InfoOf(*running_));
}

// Fires at most one transition per call. Those from any state come first, then those of the
// current state, each in file order, and the first that fits wins. canTransitionToSelf matters
// only for any-state transitions; one written from a state to itself fires whenever its conditions
// hold.
bool Animator::TryTransitions() {
  if (!running_ || !compiled_) return false;
  const Running& r = *running_;
  const float normalized = r.length > 0.0f ? r.time / r.length : 1.0f;
  const auto fires = [&](const Compiled::Transition& t) {
    // The time never wraps, so on a loop an exit time of 1 stays reached after the first pass and
    // does not come round again with each pass.
    if (t.exitTime && normalized < *t.exitTime) return false;
    for (const auto& [parameter, value] : t.conditions)
      if (values_[static_cast<std::size_t>(parameter)] != value) return false;
    return true;
  };
  const Compiled::Transition* chosen = nullptr;
  for (const auto& t : compiled_->anyState)
    if ((t.canTransitionToSelf || t.to != r.state) && fires(t)) {
      chosen = &t;
      break;
    }
  if (!chosen)
    for (const auto& t : compiled_->fromState[static_cast<std::size_t>(r.state)])
      if (fires(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) return false;
  // Only the triggers the chosen transition tested are used up; others stay set for later.
  // Clearing comes before Enter, so a trigger set again by an exit or enter callback survives to
  // the next check.
  for (const auto& [parameter, value] : chosen->conditions)
    if (controller_->parameters[static_cast<std::size_t>(parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(parameter)] = false;
  // The controller (and so `chosen`) stays alive through the state callbacks.
  const auto keep = controller_;
  // The target index is passed by value, so a callback that replaces compiled_ cannot change which
  // state is entered.
  Enter(chosen->to, 0.0f);
  return true;
}

// Moves the state's time on and fires the clip events passed on the way. The caller must make sure
// a state is running. Events are gathered first and fired afterwards, as their methods may replace
// `r` itself.
void Animator::Advance(float deltaTime) {
  Running& r = *running_;
  const float step = deltaTime * speed_ * r.stateSpeed;
  // Written this way round to stop NaN as well as zero and negative steps; time never runs
  // backwards. A paused state returns before eventsFromStart is cleared, so its entry events still
  // fire once it moves.
  if (!(step > 0.0f)) return;
  std::vector<const std::string*> due;
  // Takes events after `from` up to and including `to`. With the start left out, an event on the
  // border of two steps fires once; includeFrom lets in those exactly at the entry time or at the
  // start of a new pass.
  const auto collect = [&r, &due](float from, float to, bool includeFrom) {
    for (const ClipEvent& e : r.events)
      if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) due.push_back(&e.name);
  };
  const float before = r.time;
  r.time += step;
  if (r.loop && r.length > 0.0f) {
    float from = std::fmod(before, r.length);
    float to = from + step;
    bool include = r.eventsFromStart;
    // One turn per end of the clip crossed. With length 1, a step of 1.3 from 0.9 takes the events
    // in 0.9 to 1, then 0 to 1, then 0 to 0.2 after the loop, so a long frame skips none.
    while (to >= r.length) {
      collect(from, r.length, include);
      to -= r.length;
      from = 0.0f;
      include = true;
    }
    collect(from, to, include);
  } else if (before <= r.length) {
    // Time goes on past the end of a clip that does not loop, but the range stops at its length.
    // Once `before` lies beyond the end, no more events are collected.
    collect(before, std::min(r.time, r.length), r.eventsFromStart);
  }
  r.eventsFromStart = false;
  if (due.empty()) return;
  // A method may change state or controller; the events of this step were taken from
  // the state that ran it, so they are copied first.
  std::vector<std::string> names;
  for (const std::string* n : due) names.push_back(*n);
  const std::uint64_t generation = generation_;
  for (const std::string& name : names) {
    FireEvent(name);
    // An event method entered another state or set another controller, so the remaining events of
    // the old state are dropped.
    if (generation != generation_) return;
  }
}

// An event name stands for a method registered through AddEventMethod. A name whose subscribers
// are all gone is treated like one never registered: one warning, then silence.
void Animator::FireEvent(const std::string& method) {
  const auto it = methods_.find(method);
  if (it == methods_.end() || !it->second.HasSubscribers()) {
    Warn("event:" + method, "animation event '" + method + "' has no method registered");
    return;
  }
  it->second.Raise();
}

// Shows the running state at its current time without moving that time. Does nothing if the target
// has been destroyed, since the weak reference then gives null.
void Animator::Pose() {
  if (!running_) return;
  Running& r = *running_;
  const std::string& animation = controller_->states[static_cast<std::size_t>(r.state)].animation;
  if (r.entry) {
    if (SkeletonAnimation* skeleton = skeleton_.Get()) {
      // Something else played on the track (a starting animation on enable): the
      // state's animation takes it back.
      if (skeleton->State().GetCurrent(0) != r.entry) {
        auto entry = skeleton->State().SetAnimation(0, animation, r.loop);
        if (!entry) return;
        // A new track entry would run by itself, so it is frozen just as in Enter.
        entry->SetTimeScale(0.0f);
        r.entry = std::move(entry);
      }
      r.entry->SetTrackTime(r.time);
      skeleton->Apply();
    }
  } else if (r.onClips) {
    if (ClipPlayer* clips = clips_.Get()) {
      // The player gets a time inside the clip: 2.3 seconds becomes 0.3 on a looping clip of 1
      // second, and stays at 1 without looping. The skeleton's track above gets the unwrapped time
      // instead.
      const float at = r.loop && r.length > 0.0f ? std::fmod(r.time, r.length) : std::min(r.time, r.length);
      clips->SampleAt(animation, at);
    }
  }
}

// One frame: enter the default state if none runs, try one transition, advance and fire events,
// pose, then tell the behaviours. A state entered by a transition is advanced in the same frame by
// the full deltaTime.
void Animator::Update(float deltaTime) {
  if (!compiled_) return;
  // Transitions are tried right after this, so a trigger set before the first Update can move on
  // from the default state in the same frame.
  if (!running_) Enter(compiled_->defaultState, 0.0f);
  TryTransitions();
  // An exit callback that replaced the controller leaves nothing running; its default state is
  // entered on the next Update.
  if (!running_) return;
  const std::uint64_t generation = generation_;
  Advance(deltaTime);
  // If an event changed the state, Enter has already posed the new one and called its enter
  // callbacks, so this frame ends without an update callback.
  if (!running_ || generation != generation_) return;
  Pose();
  Notify(Phase::Update, running_->state, InfoOf(*running_));
}

}  // namespace engine
