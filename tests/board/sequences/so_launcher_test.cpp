/*
 * Checks how the steps of a level's begin and end sequences are ordered, spaced over frames,
 * stopped and followed up. SequenceScope binds fake steps, Start initialises the scope and loads
 * the level, and the test moves time through the fibers. Step launches, finish events and the
 * calls that leave the scene or open a window go into one log, so a single comparison covers both
 * what happened and in which order.
 */
#include "board/sequences/so_launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/fakes/sequences_fakes.h"

namespace {

using namespace board;
using namespace board::testing;

TEST(LevelSequences, BeginStepsRunByOrderOneFrameApartEqualOrdersInBindingOrder) {
  SequenceScope s;
  // Bound out of order on purpose. Sorting gives Curtains at 0, then Targets and Tutorial, which
  // tie at 10 and keep their binding order, then Run at 100.
  s.AddBegin("Run", 100);
  s.AddBegin("Targets", 10);
  s.AddEnd("Reward", 10);
  s.AddBegin("Tutorial", 10);
  s.AddBegin("Curtains", 0);
  s.Start();
  EXPECT_EQ(s.loader.loaded, (std::vector<std::string>{"QZ_1"})) << "the context's level loads at initialisation";
  // The four steps launch in four successive frames; six leave room for the finish as well.
  s.fibers.Frame(6);
  EXPECT_EQ(s.log, (StepLog{"Curtains", "Targets", "Tutorial", "Run", "FinishBegin"}))
      << "an end step of the same order stays out of the begin";
  const std::uint64_t first = s.Begin("Curtains").launchFrames.at(0);
  EXPECT_EQ(s.Begin("Targets").launchFrames.at(0), first + 1);
  EXPECT_EQ(s.Begin("Tutorial").launchFrames.at(0), first + 2);
  EXPECT_EQ(s.Begin("Run").launchFrames.at(0), first + 3);
  // Run has the higher order, yet the last launcher is Reward: it is taken from the end steps.
  EXPECT_EQ(s.scope.Resolve<ISOLauncherStorage>().GetLastLauncher(), &s.End("Reward"));
}

TEST(LevelSequences, WithoutBeginStepsTheBeginFinishesInsideTheCall) {
  SequenceScope s;
  s.AddEnd("Reward", 0);
  s.Start();
  // No frame has been advanced, so the finish must have come from within Start.
  EXPECT_EQ(s.log, (StepLog{"FinishBegin"}));
}

TEST(LevelSequences, DoneAllStopsTheSequenceAndTheLastStepNeverReportsDone) {
  SequenceScope s;
  s.AddEnd("Completion", 0);
  s.AddEnd("Reward", 10, EStepFinish::DoneAll);
  s.AddEnd("CloseAll", 90);
  s.Start();
  int lastDone = 0;
  auto sub = s.scope.Resolve<ISOLauncherStorage>().GetLastLauncher()->OnDone.Subscribe([&] { ++lastDone; });
  // Start has already logged the finish of the empty begin, which is no part of the end being
  // checked.
  s.log.clear();
  s.executor->ExecuteEnd();
  s.fibers.Frame(1);
  EXPECT_EQ(s.log, (StepLog{"Completion", "Reward", "FinishEnd", "Quit"}))
      << "the finish follows the stop at once; no step chose the next level, so the scene is left";
  // Further frames would reveal CloseAll, at order 90, launching late after the stop at order 10.
  s.fibers.Frame(5);
  EXPECT_EQ(s.log.size(), 4u);
  EXPECT_EQ(lastDone, 0);
}

// What follows a finished end sequence, by the player's choice and the window stack.
TEST(LevelSequences, TheEndLeavesOrOpensThePlayLevelWindowInTheFirstFrameWithoutASwitch) {
  struct Case {
    bool runNextLevel;
    int switchingFrames;
    const char* expected;
  };
  for (const Case c : {Case{false, 0, "Quit"}, Case{true, 0, "OpenSingle 5"}, Case{true, 3, "OpenSingle 5"}}) {
    SCOPED_TRACE(std::string(c.expected) + " after " + std::to_string(c.switchingFrames) + " switching frames");
    SequenceScope s;
    s.AddEnd("Reward", 0);
    s.Start();
    // Set while the end's single step launches, so both values are in place before the choice of
    // what follows is made.
    s.End("Reward").onLaunch = [&] {
      s.data->SetRunNextLevel(c.runNextLevel);
      s.uiController.switching = c.switchingFrames > 0;
    };
    s.log.clear();
    s.executor->ExecuteEnd();
    s.fibers.Frame(1);
    EXPECT_EQ(s.log.back(), c.switchingFrames > 0 ? "FinishEnd" : c.expected) << "one frame after the last step";
    // With 3 switching frames, the frame above was the first, so the loop runs the other two and
    // the window must not open in either.
    for (int frame = 1; frame < c.switchingFrames; ++frame) {
      s.fibers.Frame(1);
      EXPECT_EQ(s.log.back(), "FinishEnd") << "a switch still runs in frame " << frame;
    }
    s.uiController.switching = false;
    s.fibers.Frame(2);
    EXPECT_EQ(s.log, (StepLog{"Reward", "FinishEnd", c.expected}));
  }
}

// The flags the end steps set are read after the end and by the next begin's steps; the
// level played after them starts with both false. Each level loaded into the scope (the
// play-level window's Play) begins again.
TEST(LevelSequences, FlagsLastUntilTheNextBeginFinishesAndEveryLoadBeginsAgain) {
  SequenceScope s;
  // A manual step holds the begin open until the test raises its OnDone, which makes the time
  // before FinishBegin observable.
  s.AddBegin("Targets", 10, EStepFinish::Manual);
  s.AddEnd("Reward", 10);
  s.Start();
  s.Begin("Targets").OnDone.Raise();
  s.fibers.Frame(2);
  s.End("Reward").onLaunch = [&] {
    s.data->SetIsSkipped(true);
    s.data->SetRunNextLevel(true);
  };
  s.executor->ExecuteEnd();
  s.fibers.Frame(2);
  EXPECT_TRUE(s.data->IsSkipped());
  EXPECT_TRUE(s.data->RunNextLevel());

  s.loader.LoadLevel(s.context.GetLevelName());
  s.fibers.Frame(3);
  EXPECT_TRUE(s.data->IsSkipped()) << "the begin's steps still see the last end's flags";
  EXPECT_TRUE(s.data->RunNextLevel());
  s.Begin("Targets").OnDone.Raise();
  s.fibers.Frame(1);
  EXPECT_FALSE(s.data->IsSkipped());
  EXPECT_FALSE(s.data->RunNextLevel());
  EXPECT_EQ(s.log,
            (StepLog{"Targets", "FinishBegin", "Reward", "FinishEnd", "OpenSingle 5", "Targets", "FinishBegin"}));
  // One load comes from Start and one from the test; the end only opens a window and loads nothing
  // itself.
  EXPECT_EQ(s.loader.loaded.size(), 2u);
}

// The project's launcher controller outlives the level scene: a step still running when
// the scene is torn down must not leave it holding the scene's queue.
TEST(LevelSequences, TearingTheSceneDownMidSequenceReleasesTheProjectQueue) {
  SequenceScope s;
  s.AddBegin("Curtains", 0, EStepFinish::Manual);
  s.AddBegin("Run", 100);
  s.Start();
  ASSERT_EQ(s.log, (StepLog{"Curtains"}));
  s.scope.Dispose();
  // Stopping again would empty a queue that died with the scene.
  s.launchers.StopLaunch();
  s.fibers.Frame(3);
  EXPECT_EQ(s.log, (StepLog{"Curtains"})) << "no step and no finish event from a torn-down scene";
  StepLog after;
  // An empty queue finishes inside the call, so the callback shows at once that the controller
  // accepts new work after the teardown.
  std::vector<app::ILauncher*> none;
  s.launchers.Launch(none, [&] { after.push_back("next queue"); });
  EXPECT_EQ(after, (StepLog{"next queue"}));
}

}  // namespace
