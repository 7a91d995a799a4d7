#include "meta/patch_window/patch_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "config/patches/patch_fakes.h"
#include "meta/meta_patch_fakes.h"

namespace meta {
namespace {

using config::IPatchWindowShow;
using namespace config::testing;

class PatchWindowLauncherTest : public ::testing::Test {
 protected:
  std::unique_ptr<PatchWindowLauncher> Make(std::vector<IPatchWindowShow*> shows) {
    auto launcher = std::make_unique<PatchWindowLauncher>(std::move(shows), ui, fibers, currency);
    sub = launcher->OnDone.Subscribe([this] { ++done; });
    return launcher;
  }
  FakeUiController ui;
  app::testing::FiberTestDouble fibers;
  FakeCurrencyStorage currency;
  int done = 0;
  engine::Subscription sub;
};

TEST_F(PatchWindowLauncherTest, RefundedStarsAreCreditedAndTheWindowOpens) {
  FixedStars none(0), twelve(12);
  auto launcher = Make({&none, &twelve});
  launcher->Launch();
  EXPECT_EQ(currency.added,
            (std::vector<std::pair<economy::ECurrencyType, std::int32_t>>{{economy::ECurrencyType::Star, 12}}));
  EXPECT_EQ(ui.opened, (std::vector<ui::EWindowType>{ui::EWindowType::PatchWindow}));
  EXPECT_EQ(done, 0);

  // Another window going away leaves the step waiting.
  launcher->OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Shop);
  fibers.Frame();
  EXPECT_EQ(done, 0);

  // Done one frame after the patch window was switched away from.
  launcher->OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::PatchWindow);
  EXPECT_EQ(done, 0);
  fibers.Frame();
  EXPECT_EQ(done, 1);
}

TEST_F(PatchWindowLauncherTest, NothingToRefundFinishesAtOnce) {
  FixedStars none(0), alsoNone(0);
  auto launcher = Make({&none, &alsoNone});
  launcher->Launch();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(currency.added.empty());
  EXPECT_TRUE(ui.opened.empty());

  auto empty = Make({});
  empty->Launch();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(empty->LauncherType(), app::ELauncherType::PatchWindow);
}

TEST_F(PatchWindowLauncherTest, ADisposedStepReportsNothingLater) {
  FixedStars twelve(12);
  auto launcher = Make({&twelve});
  launcher->Launch();
  launcher->OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::PatchWindow);
  launcher->Dispose();
  fibers.Frame();
  EXPECT_EQ(done, 0);
}

class PatchWindowTest : public ::testing::Test {
 protected:
  PatchWindowTest()
      : window([this]() -> IPatchView& { return ++viewsMade, view; }, {&stars209, &stars2026}, switcher, ui) {}
  FakePatchView view;
  int viewsMade = 0;
  FixedStars stars209{0};
  FixedStars stars2026{25};
  FakeContextSwitcher switcher;
  FakeUiController ui;
  PatchWindow window;
};

TEST_F(PatchWindowTest, OpeningShowsTheTotalWithItsPrefix) {
  window.Show();
  EXPECT_EQ(view.starCount, "X 25");
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(viewsMade, 1);
  EXPECT_EQ(window.Type(), ui::EWindowType::PatchWindow);
}

TEST_F(PatchWindowTest, TakingClosesTheWindowAndReloadsTheHomeScene) {
  window.Show();
  view.OnTake.Raise();
  EXPECT_EQ(ui.backCount, 1);
  EXPECT_EQ(switcher.activated, (std::vector<app::ESceneType>{app::ESceneType::MetaStory}));
}

TEST_F(PatchWindowTest, AClosedWindowNoLongerHearsTheButton) {
  window.Show();
  window.Hide();
  EXPECT_FALSE(view.shown);
  view.OnTake.Raise();
  EXPECT_EQ(ui.backCount, 0);
  EXPECT_TRUE(switcher.activated.empty());
  // Opened again, the view is reused.
  window.Show();
  EXPECT_EQ(viewsMade, 1);
}

TEST_F(PatchWindowTest, ClosingBeforeTheViewExistsDoesNothing) {
  window.Hide();
  EXPECT_EQ(viewsMade, 0);
  // Back only works while open: the switch still happens.
  window.OnTake();
  EXPECT_EQ(ui.backCount, 0);
  EXPECT_EQ(switcher.activated.size(), 1u);
}

}  // namespace
}  // namespace meta
