/*
 * Checks that an exception escaping from a behaviour's update or from a routine stops at the scene
 * and becomes one log line. Thrower supplies the failing updates and ThrowsAnInt the failing
 * routine, while Exceptions collects what is logged at Exception level. The collector has to exist
 * before the scene runs, or the lines would be missed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace {

// Throws what it is given from its update, then counts.
struct Thrower : engine::Behaviour {
  enum class What { Nothing, StdException, Int } what = What::Nothing;
  int updates = 0;
  void Update(float) override {
    // Counted before any throw, so updates tells how often the scene called in, even when the call
    // ends in an exception.
    ++updates;
    if (what == What::StdException) throw std::runtime_error("boom");
    if (what == What::Int) throw 7;
  }
};

// Throws only after a suspension, so the exception arises in a tick and not inside StartRoutine.
// An int has no what() text, which forces the handler for unknown types.
engine::Routine ThrowsAnInt() {
  co_await engine::NextFrame{};
  throw 7;
}

struct Exceptions {
  // Declared before sub, so it is built first and destroyed last, and the callback has a live
  // vector to write to. The callback holds this, so the object must stay where it was built.
  std::vector<std::string> lines;
  engine::Subscription sub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Exception) lines.push_back(m);
  });
  // The stderr level is shared by the whole process: it is raised for this object's lifetime, and
  // the destructor sets it to Info.
  Exceptions() { engine::Log::SetStderrLevel(engine::LogLevel::Exception); }
  ~Exceptions() { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
};

TEST(SceneCallbacks, AThrowingBehaviourIsLoggedByNameAndTheOthersStillUpdate) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& first = scene.CreateObject("First").AddComponent<Thrower>();
  auto& second = scene.CreateObject("Second").AddComponent<Thrower>();
  auto& third = scene.CreateObject("Third").AddComponent<Thrower>();
  first.what = Thrower::What::StdException;
  second.what = Thrower::What::Int;
  Exceptions log;
  scene.Update(0.02f);
  EXPECT_EQ(third.updates, 1);
  // Compared before the second update, which makes both throwers fail again and would add further
  // lines.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Scene: Update of 'First': boom",
                                                 "Scene: Update of 'Second': unknown exception"}));
  scene.Update(0.02f);
  EXPECT_EQ(first.updates, 2) << "a throw does not unregister the behaviour";
}

TEST(SceneCallbacks, ARoutineThrowingAnythingEndsWithALogLine) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& behaviour = scene.CreateObject("Holder").AddComponent<Thrower>();
  Exceptions log;
  auto handle = behaviour.StartRoutine(ThrowsAnInt());
  // The bound of three frames keeps a routine that never ends from hanging the test.
  for (int i = 0; i < 3 && handle.IsRunning(); ++i) {
    ++clock.frame;
    scene.TickRoutines();
  }
  EXPECT_FALSE(handle.IsRunning());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("unknown exception"), std::string::npos) << log.lines[0];
}

}  // namespace
