// The home scene's own checks and the loader panel's states, on the real download
// controller and a scripted preloader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_settings.h"
#include "download_fakes.h"
#include "startup/content/common_fetchables_controller.h"
#include "startup/content/loader_panel.h"
#include "startup/content/meta_loader_controllers.h"

namespace {

using contracts::ELoadingCallerType;
using ui::EWindowType;

// Runs the home scene's controllers against a scripted preloader and fakes that record what they
// are told. A test sets the due labels, starts a check through the controller, then raises begin,
// progress, failure or end on the preloader; the controllers react through their subscriptions and
// leave entries in the window and panel lists. Window switches are not simulated by a stack, so
// the tests call OnAfterWindowSwitch themselves, with the new window first and the closed one
// second.
struct MetaFixture : ::testing::Test {
  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  download_fakes::DownloadUi ui;
  download_fakes::DownloadInternet internet;
  download_fakes::DownloadPanel panel;
  app::GlobalSettingsData settings;
  startup::CommonFetchablesController controller{preloader, labels, settings};
};

TEST_F(MetaFixture, TheSceneStartChecksOnlyWhenTheLastCheckFoundTheInternet) {
  labels.atProgress = {"a"};
  startup::MetaFetchableLoaderController sceneStart{controller, internet};
  internet.reachable = false;
  sceneStart.Initialize();
  EXPECT_TRUE(preloader.runs.empty());
  // The same object is initialized again, so the flag must be read at each call and not kept from
  // the first one.
  internet.reachable = true;
  sceneStart.Initialize();
  EXPECT_EQ(preloader.runs.size(), 1u);
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::MetaScene);
}

TEST_F(MetaFixture, SyncErrorOpensTheLoadErrorWindowOnlyForOtherCallersWithContentMissing) {
  startup::MetaSyncErrorController syncError{ui, controller, labels};
  struct Case {
    ELoadingCallerType caller;
    std::vector<std::string> due;
    bool opens;
    const char* why;
  };
  const Case cases[] = {
      {ELoadingCallerType::MetaScene, {"a", "b"}, false, "the scene's automatic check opens nothing"},
      {ELoadingCallerType::ClickContinue, {"a"}, false, "every label of the current progress is in"},
      {ELoadingCallerType::ClickContinue, {"a", "b"}, true, "a label of the current progress is missing"},
      {ELoadingCallerType::NewDayQuest, {"a", "b"}, true, "the quest gate's check"},
  };
  for (const auto& c : cases) {
    ui.opened.clear();
    // The controller and the preloader live through all cases, so the loaded set is put back each
    // time. With "a" loaded, due "a" lacks nothing, while due "a" and "b" lacks "b".
    preloader.loaded = {"a"};
    labels.atProgress = c.due;
    controller.CheckRemote(c.caller);
    preloader.Begin(1, 1'000'000);
    preloader.Fail("offline");
    // Comparing the whole list also catches a window opened twice. The first and third cases have
    // the same labels missing and differ by caller alone.
    EXPECT_EQ(ui.opened, c.opens ? std::vector<std::string>{"enqueue 122"} : std::vector<std::string>{}) << c.why;
  }
}

TEST_F(MetaFixture, ClosingTheLoadErrorWindowChecksAgainOnce) {
  startup::MetaSyncErrorController syncError{ui, controller, labels};
  labels.atProgress = {"a"};
  controller.CheckRemote(ELoadingCallerType::ClickContinue);
  preloader.Fail("offline");
  // Stands for the closing of the load-error window, since BundleLoadError is the old window here.
  // The retry keeps the ClickContinue caller.
  syncError.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::BundleLoadError);
  ASSERT_EQ(preloader.runs.size(), 2u);
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::ClickContinue);
  // The same closing again, with no new failure in between: the first one used up the pending
  // retry.
  syncError.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::BundleLoadError);
  EXPECT_EQ(preloader.runs.size(), 2u) << "no failure, no retry";
}

TEST_F(MetaFixture, PanelShowsOnTheMainWindowFromTheStartToTheSuccessfulEnd) {
  startup::FetchableLoaderPanelStateController states{controller, panel, ui};
  labels.atProgress = {"a"};
  controller.CheckRemote(ELoadingCallerType::MetaScene);
  preloader.Begin(1, 1'000'000);
  EXPECT_TRUE(panel.isShow);
  EXPECT_EQ(ui.panels, std::vector<std::string>{"21 on"});
  preloader.Fail("offline");
  EXPECT_TRUE(panel.isShow) << "a failure leaves the panel shown";

  // The retry starts while the panel is still shown from the failed run; the successful end is
  // what hides it.
  controller.CheckRemote(ELoadingCallerType::ClickContinue);
  preloader.Begin(1, 1'000'000);
  preloader.Done();
  EXPECT_FALSE(panel.isShow);
  EXPECT_EQ(ui.panels.back(), "21 off");
}

TEST_F(MetaFixture, PanelOnAnotherWindowWaitsForThePanelSystemAndKeepsItsStateAtTheEnd) {
  startup::FetchableLoaderPanelStateController states{controller, panel, ui};
  // Must be set before the download begins, because the controller decides by the current window
  // when the start reaches it.
  ui.current = EWindowType::Journal;
  labels.atProgress = {"a"};
  controller.CheckRemote(ELoadingCallerType::NewDayQuest);
  preloader.Begin(1, 1'000'000);
  EXPECT_TRUE(panel.isShow) << "CanShow lets the panel system show it on the main window";
  // The flag and the request differ on purpose: isShow says the panel may be shown, while "21 off"
  // keeps it hidden on this window.
  EXPECT_EQ(ui.panels, std::vector<std::string>{"21 off"});
  preloader.Done();
  EXPECT_FALSE(panel.isShow);
  EXPECT_EQ(ui.panels.size(), 1u) << "off the main window the panel system decides";
}

TEST_F(MetaFixture, PanelOfALaterSceneShowsADownloadThatBeganBeforeIt) {
  labels.atProgress = {"a", "b"};
  controller.CheckRemote(ELoadingCallerType::Preloader);
  preloader.Begin(2, 2'000'000);
  // Created after Begin, so it has missed the start event and the flag is still false below. The
  // next progress event has to do the work of the start.
  startup::FetchableLoaderPanelStateController states{controller, panel, ui};
  EXPECT_FALSE(panel.isShow);
  preloader.Loaded("a", 1, 1'000'000);
  EXPECT_TRUE(panel.isShow);
  EXPECT_EQ(ui.panels.front(), "21 on");
}

}  // namespace
