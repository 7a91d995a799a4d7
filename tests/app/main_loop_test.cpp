/*
 * Runs a headless application frame by frame and checks which listeners the main loop calls, and
 * in what order. Small listener structs append their names to a shared Recorder, and the cases
 * compare that log, or a counter, with exact values after Step. The register mediator and the
 * timer list are driven directly through CustomUpdate and CustomFixedUpdate, without an
 * application. Where a case runs further passes, it clears the log first so that one pass is not
 * mixed with the next.
 */
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"

namespace {
using namespace app;

struct Recorder {
  std::vector<std::string> calls;
};

// Logs its bare name, which tells ranked listeners apart from the dotted names of Plain. It keeps
// a reference, so the Recorder must outlive it.
struct LoopOrdered : IOrderUpdatable {
  LoopOrdered(Recorder& r, std::string n, int order) : r_(r), n_(std::move(n)), order_(order) {}
  std::int32_t Order() const override { return order_; }
  void CustomFixedUpdate(float) override { r_.calls.push_back(n_); }
  Recorder& r_;
  std::string n_;
  int order_;
};

struct Plain : IUpdatable, IFixedUpdatable, ILateUpdatable, IApplicationPauseListener {
  Plain(Recorder& r, std::string n) : r_(r), n_(std::move(n)) {}
  void CustomUpdate(float) override { r_.calls.push_back(n_ + ".update"); }
  void CustomFixedUpdate(float) override { r_.calls.push_back(n_ + ".fixed"); }
  void CustomLateUpdate(float) override { r_.calls.push_back(n_ + ".late"); }
  void OnApplicationPause(bool p) override { r_.calls.push_back(n_ + (p ? ".paused" : ".resumed")); }
  Recorder& r_;
  std::string n_;
};

struct MainLoopDispatch : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  // The cast holds because the fixture itself builds app with a HeadlessPlatform; with another
  // platform type it would be undefined behaviour.
  engine::HeadlessPlatform& platform() { return static_cast<engine::HeadlessPlatform&>(app.Platform()); }
  Recorder rec;
};

TEST_F(MainLoopDispatch, FixedStepRunsOrderedListStablySortedThenFixedListenersAndFrameCallbacksInOrder) {
  // The level scene's ranks, bound out of order; equal ranks keep binding order.
  LoopOrdered rotation(rec, "rotation10", 10), timers(rec, "timers5", 5), move(rec, "movement4", 4),
      merge(rec, "merge4", 4), mech(rec, "mechanics1", 1), spawn(rec, "spawn3", 3), ctx(rec, "interaction0", 0);
  Plain a(rec, "a"), b(rec, "b");
  // As the expected names show, the first five lists are ranked fixed, update, late, fixed and
  // pause listeners. The late list is bound as b, a to prove that binding order decides.
  AmbitEventSceneMediator mediator(app.GetScene(), {&rotation, &timers, &move, &merge, &mech, &spawn, &ctx}, {&a, &b},
                                   {&b, &a}, {&a}, {&a}, {}, {});
  app.Step(1, 0.02f);
  EXPECT_EQ(rec.calls,
            (std::vector<std::string>{"interaction0", "mechanics1", "spawn3", "movement4", "merge4", "timers5",
                                      "rotation10", "a.fixed", "a.update", "b.update", "b.late", "a.late"}));
  rec.calls.clear();
  app.Step(1, 0.02f);
  // 7 ranked calls, 1 fixed, 2 updates and 2 late updates make 12. Entries 3 and 4 share rank 4,
  // so an unstable sort could swap them.
  EXPECT_EQ(rec.calls.size(), 12u) << "the sort holds in every step";
  EXPECT_EQ(rec.calls[3], "movement4");
  EXPECT_EQ(rec.calls[4], "merge4");
}

// With a fixed step of 0.02, the 0.01 left over from the first frame and the 0.01 of the second
// make the third step. Dropping the remainder between frames would give 2.
TEST_F(MainLoopDispatch, FixedStepsAccumulateFromFrameTime) {
  Plain a(rec, "a");
  AmbitEventSceneMediator mediator(app.GetScene(), {}, {}, {}, {&a}, {}, {}, {});
  app.Step(1, 0.05f);  // 2 steps, 0.01 carried
  app.Step(1, 0.01f);  // 1 more
  int fixed = 0;
  for (auto& c : rec.calls) fixed += c == "a.fixed";
  EXPECT_EQ(fixed, 3);
}

TEST_F(MainLoopDispatch, ThrowingListenerEndsThatCallbackOnlyForThisFrame) {
  struct Thrower : IOrderUpdatable {
    int calls = 0;
    std::int32_t Order() const override { return 0; }
    void CustomFixedUpdate(float) override {
      if (++calls == 1) throw std::runtime_error("boom");
    }
  } thrower;
  Plain a(rec, "a");
  AmbitEventSceneMediator mediator(app.GetScene(), {&thrower}, {&a}, {}, {&a}, {}, {}, {});
  // The exception ends the fixed callback before a.fixed but does not escape Step, and the update
  // of the same frame still runs.
  app.Step(1, 0.02f);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"a.update"})) << "fixed listeners after the throw are skipped";
  rec.calls.clear();
  app.Step(1, 0.02f);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"a.fixed", "a.update"}));
}

TEST_F(MainLoopDispatch, DisposedDispatcherCallsNothingAndEmptyListsAreFine) {
  Plain a(rec, "a");
  AmbitEventProjectMediator mediator(app.GetScene(), {}, {&a}, {}, {}, {&a}, {}, {});
  platform().Inject({engine::PlatformEvent::Type::Pause});
  app.Step(1);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"a.paused", "a.update"}));
  // a and the scene are still alive here, so the silence that follows comes from Dispose alone.
  mediator.Dispose();
  rec.calls.clear();
  platform().Inject({engine::PlatformEvent::Type::Resume});
  app.Step(3);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(MainLoopDispatch, AWindowClosedWithoutAPausePausesTheGameBeforeItQuits) {
  Plain a(rec, "a");
  AmbitEventProjectMediator mediator(app.GetScene(), {}, {&a}, {}, {}, {&a}, {}, {});
  // No Pause event comes first, so the application has to raise the pause itself; the frame that
  // handles the quit still runs its update.
  platform().Inject({engine::PlatformEvent::Type::Quit});
  app.Step(1);
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"a.paused", "a.update"}));

  // Closed from the background: the pause it had is the one its listeners saw.
  engine::Application minimised{std::make_unique<engine::HeadlessPlatform>()};
  Recorder seen;
  Plain b(seen, "b");
  AmbitEventProjectMediator other(minimised.GetScene(), {}, {}, {}, {}, {&b}, {}, {});
  auto& headless = static_cast<engine::HeadlessPlatform&>(minimised.Platform());
  headless.Inject({engine::PlatformEvent::Type::Pause});
  headless.Inject({engine::PlatformEvent::Type::Quit});
  // Both events are handled in one frame. A second pause raised by the quit would list b.paused
  // twice.
  minimised.Step(1);
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"b.paused"}));
  mediator.Dispose();
  other.Dispose();
}

// Runs an optional hook after logging itself, so a listener can edit the registration list from
// inside the pass that is calling it.
struct SelfEditing : IUpdatable {
  SelfEditing(Recorder& r, std::string n) : r_(r), n_(std::move(n)) {}
  void CustomUpdate(float) override {
    r_.calls.push_back(n_);
    if (onUpdate) onUpdate();
  }
  Recorder& r_;
  std::string n_;
  std::function<void()> onUpdate;
};

TEST(AmbitEventRegisterMediator, RegistrationDuringThePass) {
  Recorder rec;
  AmbitEventRegisterMediator reg;
  SelfEditing a(rec, "a"), b(rec, "b"), c(rec, "c"), late(rec, "late");
  reg.Register(a);
  reg.Register(a);  // twice keeps one
  reg.Register(b);
  reg.Register(c);
  int raised = 0;
  auto sub = reg.OnUpdate.Subscribe([&](float) { ++raised; });

  // Appended during the pass: called in the same pass.
  a.onUpdate = [&] {
    reg.Register(late);
    a.onUpdate = nullptr;
  };
  reg.CustomUpdate(0.1f);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "b", "c", "late"}));
  EXPECT_EQ(raised, 1);

  // Removing the current listener shifts the rest down: the next one is skipped once.
  rec.calls.clear();
  // b sits at index 1. Its removal moves c down to index 1 while the pass goes on to index 2,
  // which now holds late.
  b.onUpdate = [&] { reg.UnRegister(b); };
  reg.CustomUpdate(0.1f);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "b", "late"}));
  rec.calls.clear();
  reg.CustomUpdate(0.1f);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "c", "late"}));

  reg.UnRegister(b);  // not registered: nothing happens
  reg.Dispose();
  rec.calls.clear();
  reg.CustomUpdate(0.1f);
  EXPECT_TRUE(rec.calls.empty());
  // Three passes ran before Dispose, so the fourth did not raise the event either.
  EXPECT_EQ(raised, 3);
}

// Timeouts at or below zero fall due on the first step, in starting order. A timer started inside
// a callback waits for the next step, so one that restarts itself cannot loop within a single
// step.
TEST(AmbitEventFixedUpdate, TimersAtZeroNegativeExactAndNested) {
  AmbitEventFixedUpdate timers;
  std::vector<std::string> calls;
  timers.StartAfterTimeout(0.0f, [&] { calls.push_back("zero"); });
  timers.StartAfterTimeout(-1.0f, [&] { calls.push_back("negative"); });
  // 0.04f is exactly twice 0.02f in binary, so two steps reach the timeout without rounding and it
  // must fire on the second.
  timers.StartAfterTimeout(0.04f, [&] { calls.push_back("exact"); });
  timers.StartAfterTimeout(0.0f, [&] {
    calls.push_back("starter");
    timers.StartAfterTimeout(0.0f, [&] { calls.push_back("started"); });
  });
  EXPECT_EQ(timers.Order(), 5);
  timers.CustomFixedUpdate(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"zero", "negative", "starter"}));
  timers.CustomFixedUpdate(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"zero", "negative", "starter", "exact", "started"}));
  EXPECT_EQ(timers.Count(), 0u);
}

// The step has already taken its due timers when StopAll empties the list, so second still runs.
// later was not due and is dropped, which the 2.0 step confirms.
TEST(AmbitEventFixedUpdate, StopAllInsideACallbackStillRunsTheSnapshot) {
  AmbitEventFixedUpdate timers;
  std::vector<std::string> calls;
  timers.StartAfterTimeout(0.0f, [&] {
    calls.push_back("first");
    timers.StopAll();
  });
  timers.StartAfterTimeout(0.0f, [&] { calls.push_back("second"); });
  timers.StartAfterTimeout(1.0f, [&] { calls.push_back("later"); });
  timers.CustomFixedUpdate(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(timers.Count(), 0u);
  timers.CustomFixedUpdate(2.0f);
  EXPECT_EQ(calls.size(), 2u);
}

// The exception reaches the caller and ends the step before the second timer. Both stay in the
// list, so the next step runs the first again and then the other.
TEST(AmbitEventFixedUpdate, ThrowingTimerStaysDueAndRunsAgainNextStep) {
  AmbitEventFixedUpdate timers;
  int attempts = 0, other = 0;
  timers.StartAfterTimeout(0.0f, [&] {
    if (++attempts == 1) throw std::runtime_error("fail once");
  });
  timers.StartAfterTimeout(0.0f, [&] { ++other; });
  EXPECT_THROW(timers.CustomFixedUpdate(0.02f), std::runtime_error);
  EXPECT_EQ(other, 0);
  timers.CustomFixedUpdate(0.02f);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(timers.Count(), 0u);
}

}  // namespace
