/*
 * Checks how LauncherController works through a queue of steps: it launches one, waits for its
 * OnDone and launches the next a frame later, then calls back when the queue runs out or a step
 * raises OnDoneAll. RecordingStep notes the frame of each launch and may report at once through a
 * scripted action, while FiberTestDouble supplies the frames, so tests compare exact frame
 * numbers. The queue is the caller's own vector of plain pointers, shortened as steps start, so it
 * and the steps must outlive the run.
 */
#include "app/launcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "engine/core/log.h"

namespace launcher_test {

// A step that records the frames it was launched in and runs a scripted action.
class RecordingStep : public app::ILauncher {
 public:
  explicit RecordingStep(const app::testing::FiberTestDouble& fibers) : fibers_(fibers) {}
  void Launch() override {
    // Noted before the action runs, because the action may report the step as done from inside
    // Launch.
    launchFrames.push_back(fibers_.FrameIndex());
    if (onLaunch) onLaunch(*this);
  }
  // Empty by default: the step then counts as running until the test raises one of its events by
  // hand.
  std::function<void(RecordingStep&)> onLaunch;
  std::vector<std::uint64_t> launchFrames;

 private:
  const app::testing::FiberTestDouble& fibers_;
};

// These report while Launch is still on the stack, so the controller has to be listening before it
// launches the step.
void DoneAtOnce(RecordingStep& s) { s.OnDone.Raise(); }
void DoneAllAtOnce(RecordingStep& s) { s.OnDoneAll.Raise(); }

class LauncherControllerTest : public ::testing::Test {
 protected:
  std::function<void()> CountingCallback() {
    return [this] { ++callbacks; };
  }

  app::GlobalSettingsData settings;
  // Declared before the controller and the steps, which keep using it.
  app::testing::FiberTestDouble fibers;
  app::LauncherController controller{settings, fibers};
  RecordingStep a{fibers}, b{fibers}, c{fibers};
  int callbacks = 0;
};

TEST_F(LauncherControllerTest, EmptyQueueCallsBackInsideLaunchAndClearsIt) {
  std::vector<app::ILauncher*> queue;
  controller.Launch(queue, CountingCallback());
  EXPECT_EQ(callbacks, 1);
  // StopLaunch calls a callback that is still stored. The count staying at 1 shows that the empty
  // queue had already used it up.
  controller.StopLaunch();
  fibers.Frame(2);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(LauncherControllerTest, QueueOfEmptyEntriesEndsInsideLaunch) {
  std::vector<app::ILauncher*> queue{nullptr, nullptr, nullptr};
  controller.Launch(queue, CountingCallback());
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(queue.empty());
  // Empty entries are skipped within the call, with no routine left waiting for a frame.
  EXPECT_EQ(fibers.runner.Count(), 0u);
}

TEST_F(LauncherControllerTest, StepsDoneInsideTheirLaunchStartInConsecutiveFrames) {
  a.onLaunch = b.onLaunch = c.onLaunch = DoneAtOnce;
  std::vector<app::ILauncher*> queue{&a, nullptr, &b, &c};
  controller.Launch(queue, CountingCallback());
  EXPECT_EQ(queue.size(), 3u);  // the list loses each step as it starts

  // These two frames launch b and c. The empty entry between a and b takes no frame of its own, so
  // the launches fall in frames 0, 1 and 2.
  fibers.Frame(2);
  EXPECT_EQ(callbacks, 0);
  fibers.Frame();  // the frame after the third step reported
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(a.launchFrames, std::vector<std::uint64_t>{0});
  EXPECT_EQ(b.launchFrames, std::vector<std::uint64_t>{1});
  EXPECT_EQ(c.launchFrames, std::vector<std::uint64_t>{2});
  EXPECT_TRUE(queue.empty());

  fibers.Frame(3);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(LauncherControllerTest, StepReportingLaterHoldsTheQueueUntilItDoes) {
  std::vector<app::ILauncher*> queue{&a, &b};
  controller.Launch(queue, CountingCallback());
  // a has no action, so it is still running after five frames and b alone is left in the list.
  fibers.Frame(5);
  EXPECT_TRUE(b.launchFrames.empty());
  EXPECT_EQ(queue.size(), 1u);

  a.OnDone.Raise();
  EXPECT_TRUE(b.launchFrames.empty());  // never inside the report
  fibers.Frame();
  // The report came after frame 5, so b starts in frame 6.
  EXPECT_EQ(b.launchFrames, std::vector<std::uint64_t>{6});
}

TEST_F(LauncherControllerTest, StepRaisingOnDoneAllEndsTheQueue) {
  a.onLaunch = DoneAtOnce;
  b.onLaunch = DoneAllAtOnce;
  std::vector<app::ILauncher*> queue{&a, &b, &c, nullptr};
  controller.Launch(queue, CountingCallback());
  fibers.Frame();
  // b started in this frame, and its OnDoneAll calls back within it. An OnDone from the last step
  // would have taken one frame more.
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(queue.empty());
  fibers.Frame(3);
  EXPECT_TRUE(c.launchFrames.empty());
  EXPECT_EQ(callbacks, 1);
}

TEST_F(LauncherControllerTest, StepReportingTwiceIsHeardOnce) {
  a.onLaunch = DoneAtOnce;
  std::vector<app::ILauncher*> queue{&a, &b, &c};
  controller.Launch(queue, CountingCallback());
  fibers.Frame();
  ASSERT_EQ(b.launchFrames.size(), 1u);
  // b is the running step now. Late reports from a must neither launch c nor end the queue.
  a.OnDone.Raise();
  a.OnDoneAll.Raise();
  fibers.Frame(2);
  EXPECT_TRUE(c.launchFrames.empty());
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(LauncherControllerTest, StopLaunchCallsTheStoredCallbackOnce) {
  a.onLaunch = DoneAtOnce;
  std::vector<app::ILauncher*> queue{&a, &b};
  controller.Launch(queue, CountingCallback());
  // Waiting a frame: no step runs, the callback is stored.
  controller.StopLaunch();
  // StopLaunch calls back at once and empties the list, so the wait begun by a's report finds no
  // step to launch.
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(queue.empty());
  controller.StopLaunch();
  fibers.Frame(2);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(b.launchFrames.empty());
}

TEST_F(LauncherControllerTest, StartLogOnlyWithDebugAndOnePerStartedStep) {
  struct Case {
    bool debug;
    std::size_t lines;
  };
  // The queue below holds two steps and two empty entries; with debug on, two lines are expected,
  // since empty entries log nothing.
  for (const Case& cs : {Case{false, 0}, Case{true, 2}}) {
    SCOPED_TRACE(cs.debug);
    app::GlobalSettingsData local;
    local.SetIsDebug(cs.debug);
    app::testing::FiberTestDouble localFibers;
    app::LauncherController localController(local, localFibers);
    RecordingStep first(localFibers), second(localFibers);
    first.onLaunch = second.onLaunch = DoneAtOnce;

    std::vector<std::string> lines;
    auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& line) {
      // Searching from position 0 only matches a line that begins with the text, so other log
      // lines are not counted.
      if (line.rfind("Starting:", 0) == 0) lines.push_back(line);
    });
    std::vector<app::ILauncher*> queue{nullptr, &first, nullptr, &second};
    localController.Launch(queue, nullptr);
    localFibers.Frame(3);

    ASSERT_EQ(lines.size(), cs.lines);
    // The line carries the class name with its namespace, so renaming either one changes the
    // expected text.
    for (const auto& line : lines) EXPECT_EQ(line, "Starting: Launch launcher_test::RecordingStep");
  }
}

// A new queue replaces the old one: the step still running from the old queue is no
// longer heard, and the new queue runs from its first step, one step at a time.
TEST_F(LauncherControllerTest, ReplacedStepIsNoLongerHeard) {
  RecordingStep x(fibers);
  std::vector<app::ILauncher*> oldQueue{&a, &x};
  controller.Launch(oldQueue, CountingCallback());

  int newCallbacks = 0;
  std::vector<app::ILauncher*> newQueue{&b, &c};
  controller.Launch(newQueue, [&] { ++newCallbacks; });
  // b launches inside the second Launch call, although a has not reported: replacing a queue does
  // not wait for its running step.
  ASSERT_EQ(b.launchFrames.size(), 1u);

  a.OnDone.Raise();
  fibers.Frame(2);
  EXPECT_TRUE(c.launchFrames.empty());
  a.OnDoneAll.Raise();
  // Neither event of a touches the new queue: OnDone did not launch c, and OnDoneAll did not clear
  // the list or call back.
  EXPECT_EQ(newQueue.size(), 1u);
  EXPECT_EQ(newCallbacks, 0);

  b.OnDone.Raise();
  fibers.Frame();
  EXPECT_EQ(c.launchFrames.size(), 1u);
  EXPECT_TRUE(x.launchFrames.empty());
  EXPECT_EQ(oldQueue.size(), 1u);  // the old list is no longer the queue
  EXPECT_EQ(callbacks, 0);         // the old callback was replaced, not called
}

TEST_F(LauncherControllerTest, NextStepAskedForByReplacedQueueIsDropped) {
  RecordingStep x(fibers);
  a.onLaunch = DoneAtOnce;
  std::vector<app::ILauncher*> oldQueue{&a, &x};
  controller.Launch(oldQueue, nullptr);  // a reported: the old queue waits a frame

  std::vector<app::ILauncher*> newQueue{&b, &c};
  controller.Launch(newQueue, nullptr);
  // The wait begun by the old queue runs out in these frames. It may not launch x, nor push the
  // new queue on to c.
  fibers.Frame(2);
  EXPECT_EQ(b.launchFrames.size(), 1u);
  EXPECT_TRUE(c.launchFrames.empty());  // b is still running
  EXPECT_TRUE(x.launchFrames.empty());
}

TEST_F(LauncherControllerTest, CallbackMayLaunchTheNextQueueWithItsOwnCallback) {
  a.onLaunch = b.onLaunch = DoneAtOnce;
  // The list lives in the test and not in the callback, because the controller goes on using it
  // after the callback has returned.
  std::vector<app::ILauncher*> endQueue;
  int endCallbacks = 0;
  std::vector<app::ILauncher*> beginQueue{&a};
  controller.Launch(beginQueue, [&] {
    endQueue = {&b};
    // Launched from inside the old callback, so the controller must let go of that one before
    // calling it; clearing it afterwards would wipe the callback stored here.
    controller.Launch(endQueue, [&] { ++endCallbacks; });
  });
  fibers.Frame(3);
  EXPECT_EQ(b.launchFrames.size(), 1u);
  // The first callback comes in frame 1 and launches b at once; b reports there, and the second
  // callback follows in frame 2.
  EXPECT_EQ(endCallbacks, 1);
}

// The queue belongs to its caller (a scene's sequence, gone with the scene): once it has
// ended, the controller no longer touches it.
TEST_F(LauncherControllerTest, AnEndedQueueIsLeftToItsOwner) {
  std::vector<app::ILauncher*> queue{&a};
  a.onLaunch = DoneAtOnce;
  controller.Launch(queue, CountingCallback());
  fibers.Frame(1);
  ASSERT_EQ(callbacks, 1);
  queue.push_back(&b);
  // On a running queue this would empty the list. The queue ended in frame 1, so the entry its
  // owner has just added must stay.
  controller.StopLaunch();
  EXPECT_EQ(queue.size(), 1u) << "the owner's list is its own again";
  EXPECT_EQ(callbacks, 1);
}

}  // namespace launcher_test
