#include "app/fibers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"

namespace {
using namespace app;

struct FiberRunners : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
};

engine::Routine Counter(int& steps) {
  for (;;) {
    ++steps;
    co_await engine::NextFrame{};
  }
}

TEST_F(FiberRunners, FirstStepRunsInsideStartAndNextFrameNeverInsideTheCall) {
  FiberManager fibers(app.GetScene());
  int steps = 0;
  fibers.StartFiber(Counter(steps));
  EXPECT_EQ(steps, 1);
  int called = 0;
  fibers.StartOnNextFrame([&] {
    ++called;
    // From inside a callback of this frame: still one frame later.
    fibers.StartOnNextFrame([&] { ++called; });
    EXPECT_EQ(called, 1);
  });
  fibers.StartAfterTimeout(0.0f, [&] { called += 10; });
  EXPECT_EQ(called, 0);
  app.Step(1);
  EXPECT_EQ(called, 11);
  app.Step(1);
  EXPECT_EQ(called, 12);
}

TEST_F(FiberRunners, StartAfterTimeoutUsesScaledTimeAndCanBeStopped) {
  FiberManager fibers(app.GetScene());
  int fired = 0;
  auto h = fibers.StartAfterTimeout(0.1f, [&] { ++fired; });
  fibers.StartAfterTimeout(0.1f, nullptr);  // no callback: waits and ends quietly
  app.SetTimeScale(0.5f);
  app.Step(5, 0.02f);  // 0.05 s of game time
  EXPECT_EQ(fired, 0);
  app.Step(5, 0.02f);
  EXPECT_EQ(fired, 1);
  auto h2 = fibers.StartAfterTimeout(0.1f, [&] { ++fired; });
  fibers.StopFiber(h2);
  app.Step(20);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(fibers.RunningCount(), 0u);
  (void)h;
}

TEST_F(FiberRunners, SceneRunnerStopsAtTeardownProjectRunnerGoesOn) {
  FiberProjectManager project(app.GetScene());
  auto scene = std::make_unique<FiberManager>(app.GetScene());
  int projectSteps = 0, sceneSteps = 0;
  project.StartFiber(Counter(projectSteps));
  scene->StartFiber(Counter(sceneSteps));
  app.Step(2);
  scene->Dispose();
  app.Step(1);  // the view object goes at the end of this frame
  const int sceneAtTeardown = sceneSteps;
  app.Step(3);
  EXPECT_EQ(sceneSteps, sceneAtTeardown);
  EXPECT_EQ(projectSteps, 1 + 6);
  // Stopping on a destroyed runner is quiet; starting gives an empty handle.
  scene->StopFiber(engine::RoutineHandle{});
  scene->StopAllFibers();
  EXPECT_FALSE(scene->StartFiber(Counter(sceneSteps)).IsRunning());
}

engine::Routine Frames(int frames, int& ran) {
  ++ran;
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
}

TEST_F(FiberRunners, HandlesReportPlayingAtOnceStartAFrameLaterAndFinishOnce) {
  FiberManager fibers(app.GetScene());
  FibersController controller(fibers);
  int ran = 0, finished = 0;
  auto h = controller.StartFiber(Frames(2, ran));
  auto sub = h->OnFinish.Subscribe([&](IFiberHandle&) { ++finished; });
  EXPECT_TRUE(h->IsPlaying());
  EXPECT_EQ(ran, 0) << "the wrapped routine begins one frame later";
  app.Step(1);
  EXPECT_EQ(ran, 1);
  app.Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(h->IsPlaying());
  EXPECT_EQ(controller.LiveCount(), 0u);
  h->Stop();  // finished: nothing happens
  app.Step(2);
  EXPECT_EQ(finished, 1);
}

// A scene that keeps stopping fibers (a tip shown again at every idle) must not keep them
// all: a stopped handle raises nothing and is let go at the next start.
TEST_F(FiberRunners, StoppedHandleRaisesNothingAndIsDroppedAtTheNextStart) {
  FiberManager fibers(app.GetScene());
  FibersController controller(fibers);
  int ran = 0, finished = 0;
  auto h = controller.StartFiber(Frames(5, ran));
  auto sub = h->OnFinish.Subscribe([&](IFiberHandle&) { ++finished; });
  app.Step(1);
  h->Stop();
  EXPECT_FALSE(h->IsPlaying());
  app.Step(10);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(controller.LiveCount(), 1u);
  for (int i = 0; i < 100; ++i) controller.StartFiber(Frames(5, ran))->Stop();
  auto running = controller.StartFiber(Frames(5, ran));
  EXPECT_EQ(controller.LiveCount(), 1u) << "only the running handle is held";
  EXPECT_EQ(finished, 0);
  controller.StopAllFibers();
  EXPECT_EQ(controller.LiveCount(), 0u);
  EXPECT_FALSE(running->IsPlaying());
}

}  // namespace
