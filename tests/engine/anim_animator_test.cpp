/*
 * Tests the animator, a state machine read from JSON that plays one animation per state. The
 * fixture gives a host object a clip player and an animator, and Step advances the scene by fixed
 * frames. In a frame the animator may change state through a transition, then moves the state's
 * time on, poses the clip, and calls state behaviours and animation events. Times of states are
 * normalized to the clip's length, so one frame is 0.25 of a half-second clip and 0.125 of a
 * one-second clip. Other tests play the same controller on a skeleton and feed the parser
 * malformed files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorStateInfo;
using engine::ClipProperty;

// A power of two: state times add up exactly.
constexpr float kAnimatorFrame = 0.125f;

// TALK can be entered from any state, WAVE and the seated state just from IDLE. TALK and WAVE need
// no condition to return: their exit time of 1 means played through once. The seated state shares
// its last name part with IDLE, which the IsInState check uses. The name "Notes" is matched by
// AddStateBehaviour.
constexpr const char* kHostController = R"({
  "parameters": [ { "name": "TALK", "type": "trigger" }, { "name": "WAVE", "type": "trigger" },
                  { "name": "Seated", "type": "bool" } ],
  "defaultState": "IDLE",
  "states": [ { "name": "IDLE", "animation": "idle", "behaviours": ["Notes"] },
              { "name": "TALK", "animation": "talk", "behaviours": ["Notes"] },
              { "name": "WAVE", "animation": "wave" },
              { "name": "Sit/IDLE", "animation": "sit_idle", "behaviours": ["Notes"] } ],
  "transitions": [ { "from": "AnyState", "to": "TALK", "conditions": [ { "if": "TALK" } ] },
                   { "from": "IDLE", "to": "WAVE", "conditions": [ { "if": "WAVE" } ] },
                   { "from": "TALK", "to": "IDLE", "exitTime": 1 },
                   { "from": "WAVE", "to": "IDLE", "exitTime": 1 },
                   { "from": "IDLE", "to": "Sit/IDLE", "conditions": [ { "if": "Seated" } ] },
                   { "from": "Sit/IDLE", "to": "IDLE", "conditions": [ { "ifNot": "Seated" } ] } ] })";

// The single curve moves Body along x from 0 to length over the same number of seconds. Its x
// position therefore reads out the clip's time directly, which the pose checks rely on.
std::shared_ptr<const AnimationClip> Clip(const std::string& name, float length, bool loop,
                                          std::vector<engine::ClipEvent> events = {}) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  c->curves.push_back({"Body", ClipProperty::PositionX, {}, AnimationCurve::Linear(0.0f, 0.0f, length, length)});
  c->events = std::move(events);
  return c;
}

std::vector<std::shared_ptr<const AnimationClip>> HostClips() {
  // Event times are in seconds, not normalized: 0.25 in the half-second talk clip is its middle.
  return {Clip("idle", 1.0f, true),
          Clip("talk", 0.5f, false, {{0.0f, "ProbsStart"}, {0.25f, "Speak"}, {0.5f, "ProbsEnd"}}),
          Clip("wave", 0.5f, false), Clip("sit_idle", 1.0f, true, {{0.5f, "Blink"}})};
}

// Writes down what the states it is placed on report.
class StateNotes : public engine::IAnimatorStateBehaviour {
 public:
  void OnStateEnter(const AnimatorStateInfo& s) override { Note("enter", s); }
  void OnStateUpdate(const AnimatorStateInfo& s) override { Note("update", s); }
  void OnStateExit(const AnimatorStateInfo& s) override { Note("exit", s); }
  std::vector<std::string> notes;

 private:
  void Note(const char* what, const AnimatorStateInfo& s) {
    // Cuts the number to five characters, so 0.125000 becomes "0.125" and notes can be compared as
    // text.
    notes.push_back(std::string(what) + " " + s.name + " " + std::to_string(s.normalizedTime).substr(0, 5));
  }
};

class AnimatorFixture : public ::testing::Test {
 protected:
  // The clock is declared before the scene, which is built from it. The clips are added before the
  // animator gets its controller, whose states name them.
  AnimatorFixture() : scene_(clock_) {
    host_ = &scene_.CreateObject("Host");
    body_ = &host_->CreateChild("Body");
    clips_ = &host_->AddComponent<engine::ClipPlayer>();
    for (auto& c : HostClips()) clips_->AddClip(c);
    animator_ = &host_->AddComponent<Animator>();
    auto controller = engine::ParseAnimatorController(kHostController, "host.json");
    EXPECT_TRUE(controller) << controller.Error().Text();
    animator_->SetController(std::make_shared<const engine::AnimatorController>(std::move(*controller)));
    // Some tests provoke warnings on purpose; raising the level keeps them off the console, while
    // the subscription below still collects them. The level is global, so the destructor sets it
    // back for the tests that follow.
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    logSub_ = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Warning) warnings_.push_back(line);
    });
  }
  ~AnimatorFixture() override { engine::Log::SetStderrLevel(engine::LogLevel::Info); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The scene takes just the frame's length, so the frame number has to be advanced by hand.
      clock_.frame++;
      scene_.Update(kAnimatorFrame);
    }
  }

  engine::FrameClock clock_;
  engine::Scene scene_;
  engine::GameObject* host_ = nullptr;
  engine::GameObject* body_ = nullptr;
  engine::ClipPlayer* clips_ = nullptr;
  Animator* animator_ = nullptr;
  std::vector<std::string> warnings_;
  // Declared last, so it ends first: its callback writes to warnings_, which must still exist
  // then.
  engine::Subscription logSub_;
};

TEST_F(AnimatorFixture, TriggersAreUsedUpAndBoolsHold) {
  // The default state is entered at the first update, not when the controller is set.
  EXPECT_EQ(animator_->CurrentStateName(), "");
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");

  animator_->SetTrigger("WAVE");
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "WAVE");
  // Taking the transition used the trigger up.
  EXPECT_FALSE(animator_->GetTrigger("WAVE"));

  // A trigger no transition of the state tests waits, until reset.
  animator_->SetTrigger("WAVE");
  // WAVE stood at 0.25; three frames take it to 1.0 and the fourth leaves it for IDLE. The waiting
  // trigger is not used in that same frame, but in the next.
  Step(4);
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "WAVE");
  animator_->SetTrigger("WAVE");
  animator_->ResetTrigger("WAVE");
  // Long enough for WAVE to end and for IDLE to react if the trigger were still set.
  Step(5);
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");
  Step(3);
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");

  animator_->SetBool("Seated", true);
  // More frames than the change needs: unlike a trigger, the bool stays set and holds the seated
  // state.
  Step(3);
  EXPECT_EQ(animator_->CurrentStateName(), "Sit/IDLE");
  // IsInState also accepts the last part of a name with slashes, while CurrentStateName gives the
  // full name.
  EXPECT_TRUE(animator_->IsInState("IDLE"));
  EXPECT_TRUE(animator_->GetBool("Seated"));
  animator_->SetBool("Seated", false);
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");

  // Names the controller lacks change nothing and are reported once.
  animator_->SetTrigger("DANCE");
  animator_->SetTrigger("DANCE");
  animator_->SetBool("TALK", true);  // a trigger, not a bool
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");
  EXPECT_FALSE(animator_->GetTrigger("TALK"));
  // Three faulty calls but two warnings, as the repeated DANCE is reported once.
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[0].find("Animator 'Host': trigger parameter 'DANCE' does not exist"), std::string::npos);
  EXPECT_NE(warnings_[1].find("bool parameter 'TALK'"), std::string::npos);
}

TEST_F(AnimatorFixture, AnyStateTransitionLeavesEveryStateAndExitTimeEndsIt) {
  animator_->SetBool("Seated", true);
  Step(2);
  ASSERT_EQ(animator_->CurrentStateName(), "Sit/IDLE");
  animator_->SetTrigger("TALK");
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "TALK");
  // Not into itself: the trigger waits.
  animator_->SetTrigger("TALK");
  Step();
  // One frame after entering at 0.25, so 0.5. Had TALK started over, it would stand at 0.25 again.
  EXPECT_EQ(animator_->CurrentStateInfo()->normalizedTime, 0.5f);
  animator_->ResetTrigger("TALK");
  Step(2);
  EXPECT_EQ(animator_->CurrentStateInfo()->normalizedTime, 1.0f);
  // Reaching 1.0 does not leave the state in the same frame; the exit time is acted on in the next
  // one.
  EXPECT_EQ(animator_->CurrentStateName(), "TALK");
  Step();  // TALK has played through
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");

  // Play changes the state at once, without a frame and without a transition. Its second argument
  // is the normalized time to start at.
  EXPECT_TRUE(animator_->Play("WAVE", 0.5f));
  EXPECT_EQ(animator_->CurrentStateName(), "WAVE");
  EXPECT_EQ(animator_->CurrentStateInfo()->normalizedTime, 0.5f);
  // An unknown state gives false and leaves the current state alone.
  EXPECT_FALSE(animator_->Play("JUMP"));
  EXPECT_EQ(animator_->CurrentStateName(), "WAVE");
}

TEST_F(AnimatorFixture, StateBehavioursHearEnterUpdateExitInOrder) {
  StateNotes notes;
  // The name ties the object to the three states that list "Notes". The behaviour stays attached
  // while the subscription lives.
  engine::Subscription sub = animator_->AddStateBehaviour("Notes", notes);
  Step();
  animator_->SetTrigger("TALK");
  Step();
  animator_->ResetTrigger("TALK");
  Step(4);                        // back to IDLE
  animator_->SetTrigger("WAVE");  // WAVE carries no behaviour
  Step();
  // A change of state reports exit, enter and update within one frame. Exit carries the time the
  // old state had reached, enter reports 0, and the update already includes the frame's own step:
  // 0.125 s of 0.5 s is 0.250 for TALK. The last frame ends with the exit alone, since WAVE
  // reports to nobody.
  EXPECT_EQ(notes.notes,
            (std::vector<std::string>{"enter IDLE 0.000", "update IDLE 0.125",                     // first frame
                                      "exit IDLE 0.125", "enter TALK 0.000", "update TALK 0.250",  // trigger
                                      "update TALK 0.500", "update TALK 0.750", "update TALK 1.000", "exit TALK 1.000",
                                      "enter IDLE 0.000", "update IDLE 0.125",  // exit time
                                      "exit IDLE 0.125"}));
  sub.Reset();
  notes.notes.clear();
  // Long enough for WAVE to end and IDLE to be entered, which would be noted if the behaviour were
  // still attached.
  Step(8);
  EXPECT_TRUE(notes.notes.empty());
}

TEST_F(AnimatorFixture, AnimationEventsCallNamedMethodsAtTheirTimes) {
  std::vector<std::string> calls;
  // Holds the subscriptions for the whole test; dropping one would detach its method.
  std::vector<engine::Subscription> subs;
  for (const char* method : {"ProbsStart", "Speak", "ProbsEnd"})
    subs.push_back(animator_->AddEventMethod(method, [&calls, method, this] {
      calls.push_back(std::string(method) + "@" +
                      std::to_string(animator_->CurrentStateInfo()->normalizedTime).substr(0, 4));
    }));
  Step();
  animator_->SetTrigger("TALK");
  Step(4);
  // A method is called after the frame's time has been added. The event at 0 s thus comes in
  // TALK's first frame, when the state reads 0.25, and those at 0.25 s and 0.5 s read 0.50 and
  // 1.00.
  EXPECT_EQ(calls, (std::vector<std::string>{"ProbsStart@0.25", "Speak@0.50", "ProbsEnd@1.00"}));
  // The animator poses its clip at the state's time.
  EXPECT_FLOAT_EQ(body_->GetTransform().localPosition.x, 0.5f);

  // A looped animation's event comes once a loop; with no method it is reported once.
  animator_->SetBool("Seated", true);
  // One frame for TALK to end in IDLE, one more to sit down.
  Step(2);
  ASSERT_EQ(animator_->CurrentStateName(), "Sit/IDLE");
  // Two loops of the one-second clip pass the event twice, yet there is a single warning.
  Step(16);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("animation event 'Blink' has no method"), std::string::npos);
  int blinks = 0;
  engine::Subscription blink = animator_->AddEventMethod("Blink", [&blinks] { ++blinks; });
  // 24 frames of 0.125 s are 3 s.
  Step(24);  // three loops
  EXPECT_EQ(blinks, 3);
  // At speed 0 the state's time stands still, so no event time is passed.
  animator_->SetSpeed(0.0f);
  Step(24);
  EXPECT_EQ(blinks, 3);
  animator_->SetSpeed(1.0f);
  // Detaches the method; the next loop passes the event again without counting.
  blink.Reset();
  Step(8);
  EXPECT_EQ(blinks, 3);
}

TEST(AnimatorSkeleton, PlaysTheStatesAnimationOnTheSkeletonAtTheAnimatorsTime) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& host = scene.CreateObject("Host");
  auto& body = host.CreateChild("Body");
  auto data = std::make_shared<engine::SkeletonData>();
  // The same clips, now held by the skeleton's data instead of a clip player, so the controller's
  // animation names find them there.
  data->animations = HostClips();
  auto& skeleton = host.AddComponent<engine::SkeletonAnimation>();
  skeleton.SetData(data);
  auto& animator = host.AddComponent<Animator>();
  auto controller = engine::ParseAnimatorController(kHostController, "host.json");
  ASSERT_TRUE(controller) << controller.Error().Text();
  animator.SetController(std::make_shared<const engine::AnimatorController>(std::move(*controller)));
  scene.Update(kAnimatorFrame);
  animator.SetTrigger("TALK");
  scene.Update(kAnimatorFrame);
  scene.Update(kAnimatorFrame);
  // Must hold before the track entry is dereferenced below.
  ASSERT_TRUE(skeleton.State().GetCurrent(0));
  EXPECT_EQ(skeleton.State().GetCurrent(0)->AnimationName(), "talk");
  // Two frames into TALK, that is 0.25 s.
  EXPECT_FLOAT_EQ(body.GetTransform().localPosition.x, 0.25f);
  // Another play on the track is taken back at the next frame.
  skeleton.State().SetAnimation(0, "wave", false);
  // An update of zero length lets the animator put its own animation back without moving time, so
  // the pose must be exactly the one from before.
  scene.Update(0.0f);
  EXPECT_EQ(skeleton.State().GetCurrent(0)->AnimationName(), "talk");
  EXPECT_FLOAT_EQ(body.GetTransform().localPosition.x, 0.25f);
  // From 0.25 s this reaches the clip's end at 0.5 s. The exit follows in the next update, which
  // also plays the first 0.125 s of idle.
  scene.Update(kAnimatorFrame * 2);  // played through
  scene.Update(kAnimatorFrame);
  EXPECT_EQ(skeleton.State().GetCurrent(0)->AnimationName(), "idle");
  EXPECT_FLOAT_EQ(body.GetTransform().localPosition.x, 0.125f);
}

TEST(AnimatorController, MalformedFilesNameTheFieldAndReason) {
  struct Case {
    const char* text;
    const char* field;
    const char* reason;
  };
  // The field is the path to the faulty value, with list indices, and is empty when the text is
  // not JSON at all. Among the rules: unknown keys are refused, not skipped; a repeated state name
  // is blamed on the second one; a trigger can be tested with "if" but not with "ifNot"; and a
  // transition from AnyState needs a condition.
  const Case cases[] = {
      {"{ not json", "", "not valid JSON"},
      {R"({ "states": [] })", "states", "at least one state"},
      {R"({ "states": [ { "name": "A" } ], "mood": 1 })", "mood", "unknown key"},
      {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "states[1].name", "named twice"},
      {R"({ "states": [ { "animation": "a" } ] })", "states[0].name", "missing"},
      {R"({ "states": [ { "name": "A", "speed": -1 } ] })", "states[0].speed", "negative"},
      {R"({ "parameters": [ { "name": "T", "type": "float" } ], "states": [ { "name": "A" } ] })", "parameters[0].type",
       "\"trigger\" or \"bool\""},
      {R"({ "states": [ { "name": "A" } ], "defaultState": "B" })", "defaultState", "no state \"B\""},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ] })", "transitions[0].to",
       "no state \"B\""},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A", "conditions": [ { "if": "T" } ] } ] })",
       "transitions[0].conditions[0].if", "no parameter \"T\""},
      {R"({ "parameters": [ { "name": "T", "type": "trigger" } ], "states": [ { "name": "A" } ],
            "transitions": [ { "from": "A", "to": "A", "conditions": [ { "ifNot": "T" } ] } ] })",
       "transitions[0].conditions[0].ifNot", "only be tested with \"if\""},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "AnyState", "to": "A" } ] })",
       "transitions[0].conditions", "needs a condition"},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A", "exitTime": "end" } ] })",
       "transitions[0].exitTime", "must be a number"},
  };
  for (const Case& c : cases) {
    auto read = engine::ParseAnimatorController(c.text, "characters/host.animator.json");
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().file, "characters/host.animator.json");
    // The field has to match exactly, while the reason need only contain the given words, so its
    // wording can grow without breaking the cases.
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_NE(read.Error().reason.find(c.reason), std::string::npos) << c.text << ": " << read.Error().Text();
  }
}

}  // namespace
