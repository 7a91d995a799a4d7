/*
 * Sets the curtains closing, launches the waiting step and advances the application frame by
 * frame, while two subscriptions write the step's events to one log. The log's contents prove both
 * the order of the events and that each came once.
 */
#include "board/loading/wait_curtains_launcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "ui/curtains/curtains.h"

namespace {

using app::ESceneType;

TEST(WaitCurtainsLauncher, StartsAFrameLaterAndEndsWhenTheCurtainsStop) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  app::FiberManager fibers(app.GetScene());
  app::FibersController controller(fibers);
  auto& croot = app.GetScene().CreateObject("Curtains");
  croot.CreateChild("Left");
  croot.CreateChild("Right");
  ui::CurtainsController curtains(croot.AddComponent<ui::CurtainsView>());
  board::WaitCurtainsLauncher step(controller, curtains);
  step.SetOrder(3);
  std::vector<std::string> log;
  auto s1 = step.OnStart.Subscribe([&] { log.push_back("start"); });
  auto s2 = step.OnDoneEvent().Subscribe([&] { log.push_back("done"); });
  // The close begins before the launch, so the step has a running animation to wait for.
  curtains.SwitchState(app::ECurtainState::Close, app::ECurtainStatePriority::SceneSwitcher, ESceneType::None,
                       ESceneType::None);
  step.Launch();
  EXPECT_TRUE(log.empty()) << "begins one frame later";
  app.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  // Counts the frame already stepped above; the limit of 200 makes a missing "done" fail the log
  // check instead of looping forever.
  int frames = 1;
  while (log.size() < 2 && frames < 200) {
    app.Step(1);
    ++frames;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));
  EXPECT_FALSE(curtains.IsPlaying());
  EXPECT_GT(frames, 20) << "waited for the close animation";
  EXPECT_EQ(step.Order(), 3);
}

}  // namespace
