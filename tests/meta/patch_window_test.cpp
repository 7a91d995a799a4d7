/*
 * Runs the launch step and the window that tell the player about refunded stars. The launcher sums
 * its star sources, opens the window through a fake controller when there are stars, and reports
 * done one frame after that window is left. The window is tested on its own with the shipped
 * template, a lazily made view and a counting listener, from opening through the take button to
 * closing. Frames advance only when a test steps the fake fibers or the application.
 */
#include "meta/patch_window/presentation/patch_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "config/patches/patch_fakes.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "meta/meta_patch_fakes.h"
#include "meta/patch_window/presentation/patch_window_installer.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace meta {
namespace {

using config::IPatchWindowShow;
using namespace config::testing;

class PatchWindowLauncherTest : public ::testing::Test {
 protected:
  // sub holds one subscription, so a second Make replaces the first launcher's; done keeps
  // counting across both.
  std::unique_ptr<PatchWindowLauncher> Make(std::vector<IPatchWindowShow*> shows) {
    auto launcher = std::make_unique<PatchWindowLauncher>(std::move(shows), ui, fibers);
    sub = launcher->OnDone.Subscribe([this] { ++done; });
    return launcher;
  }
  FakeUiController ui;
  app::testing::FiberTestDouble fibers;
  int done = 0;
  engine::Subscription sub;
};

// The patch credited the stars with its version; the step only shows them.
TEST_F(PatchWindowLauncherTest, RefundedStarsOpenTheWindow) {
  FixedStars none(0), twelve(12);
  auto launcher = Make({&none, &twelve});
  launcher->Launch();
  EXPECT_EQ(launcher->StarsTotal(), 12);
  EXPECT_EQ(ui.opened, (std::vector<ui::EWindowType>{ui::EWindowType::PatchWindow}));
  EXPECT_EQ(done, 0);

  // Another window going away leaves the step waiting.
  launcher->OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Shop);
  // The frame gives a wrongly started wait the chance to finish, so that the check after it would
  // notice.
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
  EXPECT_TRUE(ui.opened.empty());

  // An empty list sums to 0 and ends the same way as sources that hold 0.
  auto empty = Make({});
  empty->Launch();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(empty->LauncherType(), app::ELauncherType::PatchWindow);
}

TEST_F(PatchWindowLauncherTest, ADisposedStepReportsNothingLater) {
  FixedStars twelve(12);
  auto launcher = Make({&twelve});
  launcher->Launch();
  // The switch starts the one-frame wait and Dispose comes before that frame, so the pending
  // report has to be dropped.
  launcher->OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::PatchWindow);
  launcher->Dispose();
  fibers.Frame();
  EXPECT_EQ(done, 0);
}

using Listener = ui::test::CountingWindowListener;

// The patch window over the shipped template, opened directly (no window stack).
class PatchWindowTest : public ::testing::Test {
 protected:
  // Component kinds are registered here, before any test makes the view from its template.
  PatchWindowTest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterPatchWindowComponents(templates);
  }
  void Open() {
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  void Close() {
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  // view.Get() makes the view on first use, so calling this before Open would itself create it.
  engine::GameObject* Child(const char* name) { return view.Get().Owner().FindDeep(name); }
  // Raises the click directly on the button, so no pointer input or hit test is involved.
  void Take() { Child("TakeButton")->GetComponent<engine::Button>()->OnClick.Raise(); }

  // Declaration order matters: root is made in app's scene, and window is built from view, the
  // stars and the switcher, which therefore come first.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  int viewsMade = 0;
  ui::LazyView<PatchView> view{[this]() -> PatchView& {
    ++viewsMade;
    return ui::InstantiateTemplateView<PatchView>(templates, "ui/windows/patch_window", root);
  }};
  // Two sources, 0 and 25, sum to the 25 shown after the "X " prefix.
  FixedStars stars209{0};
  FixedStars stars2026{25};
  FakeContextSwitcher switcher;
  PatchWindow window{view, {&stars209, &stars2026}, switcher};
  Listener listener;
};

TEST_F(PatchWindowTest, OpeningShowsTheTotalWithItsPrefix) {
  Open();
  EXPECT_EQ(Child("StarCount")->GetComponent<engine::UiText>()->Text(), "X 25");
  EXPECT_TRUE(view.Get().Owner().ActiveSelf());
  EXPECT_EQ(listener.opened, 1);
  EXPECT_EQ(viewsMade, 1);
  EXPECT_EQ(window.Type(), ui::EWindowType::PatchWindow);
}

TEST_F(PatchWindowTest, TakingClosesTheWindowAndReloadsTheHomeScene) {
  Open();
  Take();
  EXPECT_EQ(listener.backs, 1);
  EXPECT_EQ(switcher.activated, (std::vector<app::ESceneType>{app::ESceneType::MetaStory}));
}

TEST_F(PatchWindowTest, AClosedWindowNoLongerHearsTheButton) {
  Open();
  Close();
  EXPECT_FALSE(view.Get().Owner().ActiveSelf());
  // Raises the view's own event, past the button, so the check is that the window stopped
  // listening, not that the button is hidden.
  view.Get().OnTake.Raise();
  EXPECT_EQ(listener.backs, 0);
  EXPECT_TRUE(switcher.activated.empty());
  // Opened again, the view is reused.
  Open();
  EXPECT_EQ(viewsMade, 1);
}

TEST_F(PatchWindowTest, ClosingBeforeTheViewExistsMakesNoView) {
  // The window stack logs the refusal and counts the window as closed.
  EXPECT_THROW(window.WindowStartClosing(listener, ui::EWindowType::MainWindow), std::logic_error);
  // The refusal has to come without asking the lazy view for its object.
  EXPECT_EQ(viewsMade, 0);
  // Back only works while open: the switch still happens.
  window.OnTake();
  EXPECT_EQ(listener.backs, 0);
  EXPECT_EQ(switcher.activated.size(), 1u);
}

}  // namespace
}  // namespace meta
