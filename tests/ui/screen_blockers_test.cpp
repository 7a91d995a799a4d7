/*
 * Runs the dimming blockers behind windows, the blocker that swallows taps, and the reader of the
 * opacity settings. Each window switch is announced to the stack blocker and the front blocker
 * alike, and each works out from the shared window settings whether it is concerned; the opacity
 * comes from the settings database. The views then fade as frames are stepped. The touch blocker
 * is separate and works by counting block and release calls.
 */
#include "ui/windows/screen_blockers.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;
using ui::test::FakeOpenSettings;

constexpr EWindowType kMainWindow = EWindowType::MainWindow;
constexpr EWindowType kShopWindow = EWindowType::Shop;
constexpr EWindowType Lives = EWindowType::Health;
constexpr EWindowType Front = EWindowType::ConnectionLost;
constexpr EWindowType None = EWindowType::None;
constexpr float kBlockerFrame = 0.02f;

// The blockers are built from the views, settings and database, so they are declared after them
// and destroyed before them.
struct BlockersFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  FakeOpenSettings settings;
  // Lives is listed twice on purpose: the lookup must return 0.3, not the later 0.9.
  ScreenBlockerSettingsDatabase blockerSettings{0.6f, {{Lives, 0.3f}, {Front, 0.8f}, {Lives, 0.9f}}};
  engine::GameObject& blockerObject = app.GetScene().CreateObject("ScreenBlocker");
  engine::SpriteRenderer& image = blockerObject.AddComponent<engine::SpriteRenderer>();
  ScreenBlockerView& view = blockerObject.AddComponent<ScreenBlockerView>();
  engine::GameObject& frontObject = app.GetScene().CreateObject("ScreenFrontBlocker");
  ScreenFrontBlockerView& frontView = frontObject.AddComponent<ScreenFrontBlockerView>();
  ScreenBlocker blocker{view, settings, blockerSettings};
  ScreenFrontBlocker frontBlocker{frontView, settings, blockerSettings};

  // The flag tells whether a window wants a blocker, and the front set marks windows handled by
  // the front blocker. A window type not set here has no setting at all.
  void SetUp() override {
    settings.Set(kMainWindow, false);
    settings.Set(kShopWindow, true);
    settings.Set(Lives, true);
    settings.Set(Front, true);
    settings.front.insert(Front);
    frontView.InvisibleColor = {0, 0, 0, 0};
    frontView.AppearColor = {0, 0, 0, 1};
  }
  // The first argument is the window about to be shown, the second the one being left; None means
  // there was none.
  void Switch(EWindowType n, EWindowType o) {
    blocker.OnBeforeWindowSwitch(n, o);
    frontBlocker.OnBeforeWindowSwitch(n, o);
  }
  // Frames until the stack blocker's fade has ended.
  int Settle(BlockerFadeView& v) {
    // Steps at least once, so a view that is not animating gives 1. A fade still running after 100
    // frames, or 2 s, gives -1, which fails the callers' lower bounds.
    for (int f = 1; f <= 100; ++f) {
      app.Step(1, kBlockerFrame);
      if (!v.IsAnimating()) return f;
    }
    return -1;
  }
};

TEST_F(BlockersFixture, OpacityComesFromTheFirstEntryOfTheWindowElseTheDefault) {
  EXPECT_FLOAT_EQ(blockerSettings.GetTransparentWindow(Lives), 0.3f);
  EXPECT_FLOAT_EQ(blockerSettings.GetTransparentWindow(kShopWindow), 0.6f);
}

TEST_F(BlockersFixture, FirstWindowOfTheSceneWithoutBlockerHidesItAtOnce) {
  // The blocker is made visible first; otherwise hiding it would prove nothing.
  view.Show(0.6f);
  Settle(view);
  Switch(kMainWindow, None);
  EXPECT_FALSE(view.IsImageEnabled());
  EXPECT_FALSE(view.IsAnimating());
  EXPECT_FALSE(image.Enabled()) << "the sprite follows the view's image";
}

TEST_F(BlockersFixture, FadesInToTheWindowsOpacityAndOutAgain) {
  Switch(kShopWindow, kMainWindow);
  EXPECT_TRUE(view.IsImageEnabled());
  EXPECT_GT(Settle(view), 1);
  EXPECT_FLOAT_EQ(view.ImageColor().a, 0.6f);
  // The sprite stores bytes: 0.6 * 255 = 153.
  EXPECT_EQ(image.GetColor().a, 153);
  EXPECT_FLOAT_EQ(view.ImageColor().r, 23.0f / 255.0f);

  Switch(kMainWindow, kShopWindow);
  EXPECT_TRUE(view.IsImageEnabled()) << "still visible while it fades out";
  const int frames = Settle(view);
  EXPECT_GE(frames, static_cast<int>(ScreenBlockerView::kAnimateTime / kBlockerFrame));
  EXPECT_FALSE(view.IsImageEnabled());
  EXPECT_FLOAT_EQ(view.ImageColor().a, 0.0f);
}

// Going from 0.6 to 0.3 involves no fade, because the blocker is already on screen.
TEST_F(BlockersFixture, VisibleBlockerTakesTheNextWindowsOpacityAtOnce) {
  Switch(kShopWindow, kMainWindow);
  Settle(view);
  Switch(Lives, kShopWindow);
  EXPECT_FLOAT_EQ(view.ImageColor().a, 0.3f);
  EXPECT_FALSE(view.IsAnimating());
}

TEST_F(BlockersFixture, FadeOutHalfwayThroughAFadeInStartsFromTheCurrentAlpha) {
  Switch(kShopWindow, kMainWindow);
  for (int i = 0; i < 11; ++i) app.Step(1, kBlockerFrame);  // about half of 0.4 s
  const float halfway = view.ImageColor().a;
  // The bounds are loose so that the check does not depend on the exact shape of the fade.
  ASSERT_GT(halfway, 0.1f);
  ASSERT_LT(halfway, 0.5f);
  Switch(kMainWindow, kShopWindow);
  app.Step(1, kBlockerFrame);
  EXPECT_FLOAT_EQ(view.ImageColor().a, halfway) << "the fade out's first frame is where the fade in stopped";
  app.Step(1, kBlockerFrame);
  EXPECT_LT(view.ImageColor().a, halfway);
}

TEST_F(BlockersFixture, FrontWindowLeavesTheStackBlockerAndShowsTheFrontOne) {
  Switch(kShopWindow, kMainWindow);
  Settle(view);
  Switch(Front, None);
  // The stack blocker ignores the switch to a front window and keeps the 0.6 it had for the shop
  // beneath.
  EXPECT_TRUE(view.IsImageEnabled());
  EXPECT_FLOAT_EQ(view.ImageColor().a, 0.6f);
  EXPECT_TRUE(frontView.IsImageEnabled());
  Settle(frontView);
  EXPECT_FLOAT_EQ(frontView.ImageColor().a, 0.8f);

  // Closing the front window: before-switch names the stack top as the new window.
  frontView.SetAnimateTime(0.2f);
  Switch(kShopWindow, Front);
  // 0.2 s at 0.02 s per frame is 10 frames; the upper bound leaves room for the starting frame and
  // rounding.
  const int frames = Settle(frontView);
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 12);
  EXPECT_FALSE(frontView.IsImageEnabled());
  EXPECT_TRUE(view.IsImageEnabled());
}

// A missing opacity falls back to the default, but a window absent from the window settings, as
// Journal is in SetUp, is an error.
TEST_F(BlockersFixture, StackBlockerThrowsForAWindowWithoutSetting) {
  EXPECT_THROW(blocker.OnBeforeWindowSwitch(EWindowType::Journal, kMainWindow), std::runtime_error);
}

TEST(ScreenTouchBlocker, NestedBlocksKeepItActiveUntilAllAreReleased) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& object = app.GetScene().CreateObject("TouchBlocker");
  auto& view = object.AddComponent<ScreenTouchBlockerView>();
  ScreenTouchBlocker blocker(view);
  int touches = 0;
  auto sub = blocker.OnTouch.Subscribe([&] { ++touches; });

  view.OnScreenButtonClick();
  EXPECT_EQ(touches, 0) << "released: the tap reaches the interface beneath";

  // The count goes 1, 2, 1, so the blocker is still active after one release.
  blocker.BlockInput(true);
  blocker.BlockInput(true);
  blocker.BlockInput(false);
  EXPECT_TRUE(view.IsButtonInteractable());
  EXPECT_TRUE(view.IsRaycasterEnabled());
  view.OnScreenButtonClick();
  view.OnScreenButtonClick();
  EXPECT_EQ(touches, 2) << "once per tap";

  blocker.BlockInput(false);
  EXPECT_FALSE(view.IsButtonInteractable());
  // The count goes from 0 to -1 here; the next block only brings it back to 0, and the one after
  // that to 1, which activates the blocker.
  blocker.BlockInput(false);  // below zero: stays released until blocks outnumber releases
  blocker.BlockInput(true);
  EXPECT_FALSE(view.IsButtonInteractable());
  blocker.BlockInput(true);
  EXPECT_TRUE(view.IsButtonInteractable());

  blocker.Dispose();
  // The view's object is looked up only after a frame, in which its destruction can take effect.
  app.Step(1);
  EXPECT_EQ(app.GetScene().Find("TouchBlocker"), nullptr) << "Dispose destroys the view";
  // The local subscription is still alive here, so it is Dispose that empties the event.
  EXPECT_FALSE(blocker.OnTouch.HasSubscribers());
}

// An entry with an unknown window number rejects the whole input, and the error carries the path
// to the field, index included. In the valid input 111 maps to RewardUniversal, while Shop has no
// entry and gets the file's own default of 0.5.
TEST(ScreenBlockerSettings, ReadsTheShippedFile) {
  const auto bad = ReadScreenBlockerSettingsDatabase(R"({"_settingsDatas": [{"WindowType": 12, "Transparent": 1}]})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().field, "_settingsDatas[0].WindowType");
  EXPECT_NE(bad.Error().reason.find("names no window"), std::string::npos) << bad.Error().Text();
  const auto db = ReadScreenBlockerSettingsDatabase(
      R"({"_defaultTransparent": 0.5, "_settingsDatas": [{"WindowType": 111, "Transparent": 0.8}]})");
  ASSERT_TRUE(db) << db.Error().Text();
  EXPECT_FLOAT_EQ(db->GetTransparentWindow(EWindowType::RewardUniversal), 0.8f);
  EXPECT_FLOAT_EQ(db->GetTransparentWindow(EWindowType::Shop), 0.5f);
}

}  // namespace
