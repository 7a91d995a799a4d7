// The loader window, dialog and panel on their shipped templates, in a real window stack,
// over the real download controller and a scripted preloader, frame by frame.
#include "startup/content/loader_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "download_fakes.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "meta/quests/presentation/fetchable_task_blocker.h"
#include "startup/content/common_fetchables_controller.h"
#include "startup/content/content_installer.h"
#include "startup/content/loader_panel.h"
#include "startup/fetchables_condition_fakes.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "ui/windows/windows_installer.h"

namespace {

using contracts::ELoadingCallerType;
using startup::AbstractLoaderView;
using ui::EWindowType;

// Opens the download windows in a window stack and checks which texts they show, which window
// follows and how many download runs start. The fixture builds the scene, templates, controller
// and stack as one object and passes window switches on to the loader and the dialog. A test
// scripts the download through the preloader, lets frames pass so that openings and timers can
// run, then reads the view, the stack and the logs of reported openings and tracker triggers. The
// last test needs no scene: it drives the quest task blocker on fakes.
struct LoaderTemplates {
  LoaderTemplates() {
    engine::RegisterRenderComponents(library);
    engine::RegisterUiComponents(library);
    ui::RegisterWindowComponents(library);
    ui::RegisterSimpleWindowComponents(library);
    startup::RegisterRemoteContentComponents(library);
  }
  // Being a member, the library is built before the constructor body runs, so the registrations
  // above have an object to go into.
  engine::TemplateLibrary library{std::string(DINER_CONTENT_DIR) + "/templates"};
};

// Gives the same answer for whatever panel type it is asked about, which is enough for the one
// panel shown here.
class LoaderPanelPlace : public ui::IPanelAttachSettingsProvider {
 public:
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

struct LoaderWindowsFixture : ::testing::Test {
  template <typename View>
  ui::LazyView<View> Lazy(const char* name) {
    // Nothing is instantiated here: the lambda runs when the view is first needed. It keeps the
    // bare name pointer, so callers must pass a string that outlives the view, such as a literal.
    return ui::LazyView<View>(
        [this, name]() -> View& { return ui::InstantiateTemplateView<View>(templates.library, name, root); });
  }
  LoaderWindowsFixture() {
    // As in the game: the no-internet window opens in front of the stack.
    openSettings.front.insert(EWindowType::ConnectionLost);
    // Both windows hear of each switch, including those that concern neither of them, so they have
    // to tell from the two types whether to act. The listeners are in place before Initialize, so
    // a switch made there would reach them too.
    stack.ListenToBeforeSwitch([this](EWindowType newWindow, EWindowType oldWindow) {
      loader.OnBeforeWindowSwitch(newWindow, oldWindow);
      dialog.OnBeforeWindowSwitch(newWindow, oldWindow);
    });
    stack.ListenToAfterSwitch([this](EWindowType newWindow, EWindowType oldWindow) {
      loader.OnAfterWindowSwitch(newWindow, oldWindow);
      dialog.OnAfterWindowSwitch(newWindow, oldWindow);
    });
    stack.Initialize();
    // The three sources write to one log. An entry tells how an opening was reported and in what
    // order, but not which window or panel reported it.
    subs += loader.OnWindowOpenAuto.Subscribe([this](bool automatic) { opens.push_back(automatic ? "auto" : "tap"); });
    subs += dialog.OnWindowOpenAuto.Subscribe([this](bool automatic) { opens.push_back(automatic ? "auto" : "tap"); });
    subs += panel.OnWindowOpenAuto.Subscribe([this](bool automatic) { opens.push_back(automatic ? "auto" : "tap"); });
  }
  // Frames of the scene and of the routine runner together.
  void Step(int frames) {
    // The two clocks advance in turn, one frame each. Running all scene frames first would let an
    // animation end before a routine started beside it had moved at all.
    for (int i = 0; i < frames; ++i) {
      app.Step(1);
      fibers.Frame(1);
    }
  }
  void Settle() { Step(30); }
  static void Click(AbstractLoaderView& view, const char* button) {
    engine::GameObject* child = view.Owner().FindDeep(button);
    // A failed ASSERT leaves this helper, not the test that called it; it mainly keeps the next
    // line from using a null child.
    ASSERT_NE(child, nullptr) << button;
    // Raises the button's event directly, so no pointer position or hit test is involved.
    child->GetComponent<engine::Button>()->OnClick.Raise();
  }
  void CloseConnectionLost() {
    engine::GameObject* child = connectionView.Get().Owner().FindDeep("ButtonClose");
    ASSERT_NE(child, nullptr);
    child->GetComponent<engine::Button>()->OnClick.Raise();
  }
  // Half of two labels in: 2 of 4 MB.
  void HalfwayDownload() {
    // Leaves one entry in preloader.runs. Tests that start from here therefore expect a size of 1
    // when nothing was checked again and 2 after one more check.
    labels.atProgress = {"a", "b"};
    controller.CheckRemote(ELoadingCallerType::MetaScene);
    preloader.Begin(2, 4'000'000);
    preloader.Loaded("a", 1, 2'000'000);
  }
  // The texts of a view as one value, so that a mismatch in any of them fails a single comparison.
  // Five neighbouring fields are strings, so a swapped order in a braced value still compiles;
  // keep to percent, sizes, counts, panel.
  struct Shown {
    std::string percent, currentSize, totalSize, currentCount, totalCount;
    bool downloadPanel;
    bool operator==(const Shown&) const = default;
  };
  static Shown Read(const AbstractLoaderView& view) {
    return {view.CurrentPercent(), view.CurrentSize(), view.TotalSize(),
            view.CurrentCount(),   view.TotalCount(),  view.IsDownloadPanelShown()};
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  LoaderTemplates templates;
  // A reference into the scene of app, so app has to be declared before it. The views are created
  // under this object.
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  download_fakes::DownloadTexts texts;
  download_fakes::DownloadConnectionLostTracker tracker;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  startup::CommonFetchablesController controller{preloader, labels, settings};
  startup::FetchableLoaderViewBuilder builder{texts};
  ui::UiController facade;
  ui::test::FakeOpenSettings openSettings;
  LoaderPanelPlace place;

  ui::LazyView<startup::FetchableLoaderWindowView> loaderView =
      Lazy<startup::FetchableLoaderWindowView>("ui/windows/fetchable_loader");
  ui::LazyView<startup::FetchableLoaderDialogWindowView> dialogView =
      Lazy<startup::FetchableLoaderDialogWindowView>("ui/windows/fetchable_loader_dialog");
  ui::LazyView<ui::ConnectionLostWindowView> connectionView =
      Lazy<ui::ConnectionLostWindowView>("ui/windows/connection_lost");
  ui::LazyView<startup::FetchableLoaderPanelView> panelView =
      Lazy<startup::FetchableLoaderPanelView>("ui/panels/fetchable_loader_panel");
  startup::FetchableLoaderWindow loader{loaderView, controller, builder, fibers, facade, settings, &tracker};
  startup::FetchableLoaderDialogWindow dialog{dialogView, controller, builder, facade, fibers, &tracker};
  // Unlike the windows, the panel takes a finished view, so Get instantiates the template while
  // the fixture is still being constructed. The templates, the canvas object and panelView must
  // all stand above this line.
  startup::FetchableLoaderPanel panel{panelView.Get(), facade, controller, place};
  ui::ConnectionLostWindow connectionLost{connectionView};
  ui::test::FakeWindow journal{EWindowType::Journal};
  ui::EmptyWindow mainWindow;
  // Holds plain pointers to the window members above, which must therefore be declared first and
  // so outlive it.
  ui::WindowsStorage storage{{&mainWindow, &loader, &dialog, &connectionLost, &journal}};
  ui::WindowsController stack{storage, facade, openSettings};
  std::vector<std::string> opens;
  // Declared last and so destroyed first, while the log and the windows its handlers refer to
  // still exist.
  engine::SubscriptionBag subs;
};

TEST_F(LoaderWindowsFixture, OpenedWithNothingRunningShowsZerosAndTheDonePanel) {
  stack.OpenSingle(EWindowType::FetchableLoader);
  Settle();
  ASSERT_EQ(stack.Current(), EWindowType::FetchableLoader);
  auto& view = loaderView.Get();
  // The unit is part of the total size text and not of the current one. The final false is the
  // download panel, whose place the done panel takes although the progress is zero.
  EXPECT_EQ(Read(view), (Shown{"0%", "0.0", "0.0MB", "0", "0", false}));
  EXPECT_TRUE(view.IsDonePanelShown());
  EXPECT_FLOAT_EQ(view.Progress(), 0.0f);
  // No label is due, yet the caller is set: the window asks for a check by itself when it opens,
  // under ClickContinue.
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::ClickContinue) << "each opening checks";
}

TEST_F(LoaderWindowsFixture, PanelTapDuringADownloadOpensTheWindowOnTheRunningDownload) {
  HalfwayDownload();
  panel.Show();
  panelView.Get().ForceOnClick();
  Settle();
  ASSERT_EQ(stack.Current(), EWindowType::FetchableLoader);
  EXPECT_EQ(preloader.runs.size(), 1u) << "the window's own check is refused";
  // The caller of the running download stays. Had the window's own check been accepted, this would
  // read ClickContinue and a second run would be listed.
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::MetaScene);
  auto& view = loaderView.Get();
  EXPECT_EQ(Read(view), (Shown{"50%", "2.0", "4.0MB", "1", "2", true}));
  // 2 of 4 MB gives 0.5. One of two labels is a half as well, so these numbers do not tell which
  // of the two shares drives the slider.
  EXPECT_FLOAT_EQ(view.Progress(), 0.5f);
  EXPECT_EQ(opens, std::vector<std::string>{"tap"});

  preloader.Loaded("b", 2, 4'000'000);
  // The download panel goes away once all bytes and labels are in, before the preloader reports
  // the end with Done.
  EXPECT_EQ(Read(view), (Shown{"100%", "4.0", "4.0MB", "2", "2", false})) << "follows the download while open";
}

TEST_F(LoaderWindowsFixture, ADownloadStoppedHalfwayShowsAFullSliderOverItsLastTexts) {
  HalfwayDownload();
  stack.OpenSingle(EWindowType::FetchableLoader);
  Settle();
  controller.StopLoading();
  auto& view = loaderView.Get();
  // The builder is called by hand, so the expectations cover how it draws a stopped state, whether
  // or not the open window redraws itself on a stop.
  builder.Build(view, controller.StateModel());
  EXPECT_FLOAT_EQ(view.Progress(), 1.0f);
  EXPECT_EQ(Read(view), (Shown{"50%", "2.0", "4.0MB", "1", "2", true}));
}

TEST_F(LoaderWindowsFixture, AFailureWhileOpenSendsThePlayerToNoInternetAndTheLoaderChecksAgainAfterIt) {
  HalfwayDownload();
  stack.OpenSingle(EWindowType::FetchableLoader);
  Settle();
  preloader.Fail("offline");
  // With the first Settle this makes 60 frames, or 1.2 s at the runner's 0.02 s a frame. That is
  // well short of the 3 s timer, so a window seen now cannot have come from it.
  Settle();
  EXPECT_EQ(stack.FrontWindow(), EWindowType::ConnectionLost) << "at once, not at the timer";
  EXPECT_EQ(tracker.triggers, std::vector<std::string>{"BundleDownload"});

  // The front window's closing raises no after-switch; the loader beneath checks again
  // and reports its opening as an automatic one, as when it is opened afresh.
  CloseConnectionLost();
  Settle();
  EXPECT_EQ(stack.FrontWindow(), EWindowType::None);
  EXPECT_EQ(stack.Current(), EWindowType::FetchableLoader);
  // The first run is from HalfwayDownload, the second from the loader's check once the front
  // window is gone.
  EXPECT_EQ(preloader.runs.size(), 2u);
  EXPECT_EQ(opens, std::vector<std::string>{"auto"});

  // The new check fails too: the cycle goes on.
  preloader.Fail("offline");
  Settle();
  EXPECT_EQ(stack.FrontWindow(), EWindowType::ConnectionLost);
}

TEST_F(LoaderWindowsFixture, ANoInternetWindowOnTheStackReplacesTheLoaderWhichOpensAgainAfterIt) {
  // Now ConnectionLost takes the loader's place as the current window instead of lying in front of
  // it. The set is changed after the stack was built, so the test relies on the stack looking at
  // it when a window opens.
  openSettings.front.clear();
  HalfwayDownload();
  stack.OpenSingle(EWindowType::FetchableLoader);
  Settle();
  preloader.Fail("offline");
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::ConnectionLost);
  CloseConnectionLost();
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::FetchableLoader);
  // The loader really closes and opens again on this path, yet the result matches the front window
  // case: one automatic opening and a second run.
  EXPECT_EQ(opens, std::vector<std::string>{"auto"});
  EXPECT_EQ(preloader.runs.size(), 2u) << "the reopening checks again";
}

TEST_F(LoaderWindowsFixture, AfterTheCloseButtonALaterFailureOpensNothing) {
  HalfwayDownload();
  stack.OpenSingle(EWindowType::FetchableLoader);
  Settle();
  Click(loaderView.Get(), "CloseButton");
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);
  preloader.Fail("offline");
  // 200 frames are 4 s, longer than the 3 s timer, so a timer left running by the closed window
  // would have shown itself by now.
  Step(200);
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);
  EXPECT_TRUE(tracker.triggers.empty());
}

TEST_F(LoaderWindowsFixture, DialogSendsAFailureToNoInternetOnlyAtItsTimer) {
  HalfwayDownload();
  stack.OpenSingle(EWindowType::FetchableLoaderDialog);
  Settle();
  preloader.Fail("offline");
  Settle();
  // Only 60 frames, 1.2 s, have passed since the opening was asked for, so the dialog still holds
  // the failure back.
  EXPECT_EQ(stack.Current(), EWindowType::FetchableLoaderDialog);
  // Brings the total to 180 frames, 3.6 s, which is past the timer even when the time of the
  // opening animation is taken off.
  Step(120);  // past 3 s from the opening
  EXPECT_EQ(stack.FrontWindow(), EWindowType::ConnectionLost);
  CloseConnectionLost();
  Settle();
  EXPECT_EQ(stack.FrontWindow(), EWindowType::None);
  EXPECT_EQ(stack.Current(), EWindowType::FetchableLoaderDialog);
  // One failure leaves two triggers here, while the loader window leaves one: the first comes with
  // the timer, the second after the no-internet window closes.
  EXPECT_EQ(tracker.triggers, (std::vector<std::string>{"BundleDownload", "BundleDownload"}))
      << "set again before the dialog checks again";
  EXPECT_EQ(preloader.runs.size(), 2u);
}

TEST_F(LoaderWindowsFixture, DialogCloseButtonLeadsToTheJournal) {
  stack.OpenSingle(EWindowType::FetchableLoaderDialog);
  Settle();
  Click(dialogView.Get(), "CloseButton");
  Settle();
  // The journal was not opened before in this test, so it is the dialog that asks for it and not a
  // return to an earlier window.
  EXPECT_EQ(stack.Current(), EWindowType::Journal);
}

TEST_F(LoaderWindowsFixture, CloseButtonCanBeHidden) {
  // Set before the view has been shown, the flag has to be kept and applied at the opening. The
  // second call, made while the window is open, must reach the view without another frame.
  loader.SetCloseAvailable(false);
  stack.OpenSingle(EWindowType::FetchableLoader);
  Settle();
  EXPECT_FALSE(loaderView.Get().IsCloseAvailable());
  loader.SetCloseAvailable(true);
  EXPECT_TRUE(loaderView.Get().IsCloseAvailable());
}

// A tapped quest task asks for the content due at the player's progress; only while
// that is what downloads does the dialog stand in the task's way.
TEST(FetchableTaskBlocker, HoldsTheTaskBehindTheDialogOnlyWhileTheQuestsContentDownloads) {
  condition_fakes::FakeFetchables fetchables;
  // Records OpenSingle and ignores the other requests, so an opening made through OpenEnqueue
  // would leave the list empty and fail the test.
  struct Windows : ui::IUiController {
    ui::EWindowType Current() const override { return ui::EWindowType::Journal; }
    bool IsWindowSwitching() const override { return false; }
    void OpenEnqueue(ui::EWindowType) override {}
    void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
    void BackOnce() override {}
    std::vector<ui::EWindowType> opened;
  } windows;
  meta::FetchableTaskBlocker blocker(fetchables, windows);
  std::vector<bool> reported;
  auto watch = blocker.OnWindowOpenAuto.Subscribe([&](bool automatic) { reported.push_back(automatic); });

  const struct {
    contracts::ELoadingReason reason;
    bool blocked;
  } cases[] = {{contracts::ELoadingReason::None, false},
               {contracts::ELoadingReason::Level, false},
               {contracts::ELoadingReason::Quest, true}};
  for (const auto& c : cases) {
    fetchables.reason = c.reason;
    // The recorder is shared by the cases and not cleared, so each case compares the growth of the
    // list instead of its size.
    const std::size_t before = windows.opened.size();
    EXPECT_EQ(blocker.GetBlock(7), c.blocked) << static_cast<int>(c.reason);
    EXPECT_EQ(windows.opened.size() - before, c.blocked ? 1u : 0u) << static_cast<int>(c.reason);
    // The check is made under this caller even in the cases that do not block, so the blocker asks
    // for content before it decides.
    EXPECT_EQ(fetchables.checks.back().caller, contracts::ELoadingCallerType::NewDayQuest);
  }
  // Three calls, one opening: the None and Level cases added nothing.
  EXPECT_EQ(windows.opened, (std::vector<ui::EWindowType>{ui::EWindowType::FetchableLoaderDialog}));
  EXPECT_EQ(reported, (std::vector<bool>{false})) << "reported as opened by the player";
}

}  // namespace
