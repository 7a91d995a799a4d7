// The home scene's touches against a real interface: a press and release within one frame,
// as a quick finger or a scripted tap makes them, reach the interface first; what the
// interface took must not also tap the scene behind it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/input.h"
#include "engine/app/platform.h"
#include "engine/ui/selectable.h"
#include "engine/ui_fixture.h"
#include "meta/interaction/presentation/touch_installer.h"
#include "meta/interaction/touch_controller.h"

namespace {

struct TouchOverInterface : ::testing::Test {
  TouchOverInterface() {
    engine::GameObject& canvas = ui.MakeCanvas("Windows");
    // A window that goes at once on its button's tap, as one without a hiding clip does.
    window = &uitest::UiFixture::Box(canvas, "Window", {0, 0}, {600, 600});
    engine::GameObject& close = uitest::UiFixture::Box(*window, "Close", {250, 250}, {100, 100});
    clicked = close.AddComponent<engine::Button>().OnClick.Subscribe([this] { window->SetActive(false); });
    quick = controller.OnQuickTouch.Subscribe([this](engine::Vec3 at) { quickTouches.push_back(at); });
  }

  // Pressed and lifted within one frame at a canvas point; the scene's update follows the
  // interface's, as in the game's frame.
  void TapWithinOneFrame(engine::Vec2 canvasPoint) {
    auto& platform = static_cast<engine::HeadlessPlatform&>(ui.App().Platform());
    const engine::Vec2 at = uitest::UiFixture::Px(canvasPoint);
    for (auto type : {engine::PlatformEvent::Type::PointerDown, engine::PlatformEvent::Type::PointerUp}) {
      engine::PlatformEvent e;
      e.type = type;
      e.x = at.x;
      e.y = at.y;
      platform.Inject(e);
    }
    ui.App().Step(1);
    controller.CustomUpdate(0.02f);
    ui.App().Step(1);
    controller.CustomUpdate(0.02f);
  }

  uitest::UiFixture ui;
  engine::GameObject* window = nullptr;
  engine::Input input{ui.App()};
  meta::TouchControllerInputRules rules{{}};
  meta::TouchController controller{
      {0.8f, 0.25f, 0.03f}, rules, input, ui.App().Platform(), meta::InterfaceHitTest(ui.Events())};
  engine::Subscription clicked;
  engine::Subscription quick;
  std::vector<engine::Vec3> quickTouches;
};

TEST_F(TouchOverInterface, AOneFrameTapOnAButtonThatClosesItsWindowNeverTouchesTheScene) {
  TapWithinOneFrame({250, 250});
  ASSERT_FALSE(window->ActiveSelf()) << "the button took the tap";
  EXPECT_TRUE(quickTouches.empty()) << "the tap also reached the scene behind the window";

  // The same pixel, the window gone, is the bare scene: a tap there is the scene's.
  TapWithinOneFrame({250, 250});
  ASSERT_EQ(quickTouches.size(), 1u);
  EXPECT_EQ(quickTouches[0].x, uitest::UiFixture::Px({250, 250}).x);
  TapWithinOneFrame({-400, -800});
  EXPECT_EQ(quickTouches.size(), 2u) << "a tap on the bare scene is a quick touch";
}

}  // namespace
