// The room scene's start: its launchers run one frame after initialisation, in the order
// of their keys whatever the order they are bound in, and the first holds the queue
// while the curtains move, blocking touches meanwhile.

#include "events/room/scene/room_launchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/curtains.h"
#include "app/fiber_test_double.h"
#include "app/launcher.h"
#include "room_launch_step_double.h"
#include "ui/windows/screen_blockers.h"

namespace room_launchers_test {

using events::EEventRoomLauncher;

// Runs the room's launch queue by hand, frame by frame, with fakes around the real controller.
// Logged steps write down the order they ran in, the fiber double moves time on when the test says
// so, and the blocker counts how often touches are held. The curtains' playing flag and their
// events are independent: the test sets the flag, then raises the event, and checks the log before
// and after the curtains stop.
class MovingCurtains : public app::ICurtainsController {
 public:
  app::ECurtainState CurtainNextState() const override { return app::ECurtainState::Open; }
  bool IsPlaying() const override { return playing; }
  void SwitchState(app::ECurtainState, app::ECurtainStatePriority, app::ESceneType, app::ESceneType) override {}
  void SetVariant(app::EDifficultType) override {}
  bool playing = false;
};

class CountingBlocker : public ui::IScreenTouchBlocker {
 public:
  // A balance and not a flag: 1 means a block is still held, 0 that blocks and releases match, and
  // one release too many would show as -1.
  void BlockInput(bool block) override { blocks += block ? 1 : -1; }
  int blocks = 0;
};

TEST(EventRoomLaunchers, RunOneFrameAfterInitialisationInKeyOrderTheCurtainsFirstHoldingTheQueueWhileTheyMove) {
  app::testing::FiberTestDouble fibers;
  app::GlobalSettingsData settings;
  app::LauncherController runner(settings, fibers);
  MovingCurtains curtains;
  CountingBlocker blocker;
  std::vector<std::string> log;
  room_testing::LoggedLaunchStep offers(EEventRoomLauncher::EventRoomSpecialOffers, log, "offers");
  room_testing::LoggedLaunchStep meta(EEventRoomLauncher::EventRoomMeta, log, "meta");
  room_testing::LoggedLaunchStep moneyBox(EEventRoomLauncher::EventRoomMoneyBox, log, "money box");
  // Shares its key with "meta" but is bound last, so the expected log also pins that equal keys
  // keep their binding order.
  room_testing::LoggedLaunchStep secondMeta(EEventRoomLauncher::EventRoomMeta, log, "second meta");
  events::EventRoomCurtainsLauncher curtainsStep(curtains, fibers, &blocker);
  events::EventRoomMetaLaunchersController controller({&offers, &meta, &moneyBox, &curtainsStep, &secondMeta}, runner,
                                                      fibers);

  curtains.playing = true;
  curtains.OnAnimationStart.Raise();
  EXPECT_EQ(blocker.blocks, 1) << "touches wait for the curtains";
  controller.Initialize();
  EXPECT_TRUE(log.empty()) << "nothing during the initialisation";
  fibers.Frame(5);
  EXPECT_TRUE(log.empty()) << "the curtains still move";

  curtains.playing = false;
  curtains.OnAnimationFinish.Raise();
  EXPECT_EQ(blocker.blocks, 0);
  fibers.Frame(5);
  EXPECT_EQ(log, (std::vector<std::string>{"meta", "second meta", "money box", "offers"}));

  // Torn down while the curtains move: touches are given back.
  curtains.OnAnimationStart.Raise();
  // No finish event follows the last start, so Dispose itself has to release the block or the
  // count would stay at 1.
  curtainsStep.Dispose();
  EXPECT_EQ(blocker.blocks, 0);
}

}  // namespace room_launchers_test
