/*
 * Drives coroutines through a RoutineRunner by hand, one simulated frame at a time. Start runs a
 * routine up to its first unmet wait; after that the fixture's Frame advances the clock and ticks
 * the runner, which resumes the routines whose wait is over. The routines report through logs and
 * counters that live in the test body and are held by reference, so none may resume after the body
 * returns.
 */
#include "engine/routines/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {
using namespace engine;

struct Runner : ::testing::Test {
  // Declared before runner because members are built in declaration order and runner is built from
  // this clock.
  FrameClock clock;
  RoutineRunner runner{clock};
  void Frame(int n = 1, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the tick, so waits are judged against the new frame's number and
      // time.
      ++clock.frame;
      clock.deltaTime = dt;
      clock.time += dt;
      clock.unscaledTime += dt;
      runner.Tick();
    }
  }
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("first");
  co_await NextFrame{};
  log.push_back("second");
  co_await WaitForSeconds{0.1f};
  log.push_back("after 0.1s");
}

TEST_F(Runner, FirstStepRunsInsideStartThenOncePerFrame) {
  std::vector<std::string> log;
  auto h = runner.Start(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(h.IsRunning());
  Frame();
  EXPECT_EQ(log.size(), 2u);
  // The wait began in the first frame at time 0.02 and ends at 0.12. These four frames reach only
  // 0.10, and the next one completes it.
  Frame(4);
  EXPECT_EQ(log.size(), 2u);
  Frame();
  EXPECT_EQ(log.back(), "after 0.1s");
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(runner.Count(), 0u);
}

// Taking flag by value gives the coroutine frame its own share of the bool, which the final
// use_count check relies on.
Routine Waiter(std::shared_ptr<bool> flag, int& resumed) {
  // The owning pointer stays in the frame; the predicates borrow it.
  co_await WaitUntil{[&flag] { return *flag; }};
  ++resumed;
  co_await WaitWhile{[&flag] { return !*flag; }};  // holds at once: no frame passes
  ++resumed;
}

TEST_F(Runner, WaitsOnPredicatesAreCheckedAtOnceThenPerFrame) {
  auto flag = std::make_shared<bool>(false);
  int resumed = 0;
  runner.Start(Waiter(flag, resumed));
  Frame(3);
  EXPECT_EQ(resumed, 0);
  *flag = true;
  Frame();
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(flag.use_count(), 1) << "the finished routine released its frame";
}

Routine Child(std::vector<std::string>& log, bool fail) {
  log.push_back("child start");
  co_await NextFrame{};
  if (fail) throw std::runtime_error("child failed");
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log, bool fail) {
  log.push_back("parent start");
  co_await Child(log, fail);
  log.push_back("parent resumed");
}

TEST_F(Runner, NestedRoutineRunsAtOnceAndResumesItsParent) {
  std::vector<std::string> log;
  runner.Start(Parent(log, false));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent resumed"}));
}

TEST_F(Runner, AnExceptionEndsTheRoutineWithALogLine) {
  std::vector<std::string> log;
  std::vector<std::string> errors;
  auto sub = Log::OnMessage().Subscribe([&](LogLevel l, const std::string& m) {
    if (l == LogLevel::Exception) errors.push_back(m);
  });
  auto h = runner.Start(Parent(log, true));
  Frame();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(log.back(), "child start");
  // Two nested routines end through one exception, yet it must be logged once, not once for each
  // level.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("child failed"), std::string::npos);
}

Routine StopsItself(RoutineRunner& runner, int& steps) {
  ++steps;
  co_await NextFrame{};
  ++steps;
  runner.StopAll();  // from inside: takes effect at the next suspension
  co_await NextFrame{};
  ++steps;
}

TEST_F(Runner, StoppingFromInsideTheRunningRoutineIsSafe) {
  int steps = 0;
  runner.Start(StopsItself(runner, steps));
  Frame(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(Runner, StartedDuringATickWaitsForTheNextFrame) {
  int inner = 0;
  // The coroutine reaches its captures through this lambda object, so the lambda needs a name that
  // outlives the routine.
  auto starter = [&]() -> Routine {
    co_await NextFrame{};
    // This lambda is a temporary that dies before the routine resumes. It therefore captures
    // nothing and takes the counter as a parameter, which the coroutine frame keeps.
    runner.Start([](int& n) -> Routine {
      ++n;
      co_await NextFrame{};
      ++n;
    }(inner));
  };
  runner.Start(starter());
  Frame();
  EXPECT_EQ(inner, 1);
  Frame();
  EXPECT_EQ(inner, 2);
}

}  // namespace
