// The re-check after a cloud save: a stopped download, a new check for the new save's
// progress behind the loader window, and the scene's behaviour once it has finished.
#include "startup/content/after_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_settings.h"
#include "download_fakes.h"
#include "startup/content/common_fetchables_controller.h"

namespace {

using contracts::ELoadingCallerType;
using contracts::ESaveType;
using ui::EWindowType;

// The real re-check controller is wired to the real download controller, with fakes at the edges.
// A save event enters through sync, the preloader's reports are played by hand, and the results
// are read from scenes, ui, loaderWindow and background. The after member comes last because it is
// built from references to the members above it. The constructor reports the main window as
// opened, so each test starts with that window in front.
struct AfterLoadingFixture : ::testing::Test {
  AfterLoadingFixture() { after.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::None); }
  void Switch(EWindowType newWindow, EWindowType oldWindow) {
    // The ui fake does not announce switches, so a switch is played in two steps. The current
    // window is set first, so that both the argument and a query to the ui give the same answer
    // during the handler.
    ui.current = newWindow;
    after.OnAfterWindowSwitch(newWindow, oldWindow);
  }

  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  download_fakes::DownloadUi ui;
  download_fakes::DownloadLoaderWindow loaderWindow;
  download_fakes::DownloadSceneSwitcher scenes;
  download_fakes::DownloadSyncBackground background;
  app::GlobalSettingsData settings;
  contracts::IDataStorageSyncController sync;
  startup::CommonFetchablesController controller{preloader, labels, settings};
  startup::MetaAfterLoadingBehaviour rebuild{scenes};
  startup::AfterLoadingController after{sync, controller, loaderWindow, ui, rebuild, settings, &background};
};

TEST_F(AfterLoadingFixture, ACloudCopyWithNothingDueRebuildsTheHomeSceneAtOnce) {
  // Both label lists are empty, so the check ends inside this call and the rebuild has already run
  // when Raise returns. No preloader report is needed.
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  EXPECT_EQ(scenes.activations, std::vector<app::ESceneType>{app::ESceneType::MetaStory});
  EXPECT_TRUE(ui.opened.empty());
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::SocialSync);
}

TEST_F(AfterLoadingFixture, TheNewSavesContentDownloadsBehindTheLoaderWindowAndTheSceneIsRebuiltOnce) {
  labels.atProgress = {"day4"};
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  preloader.Begin(1, 2'000'000);
  EXPECT_EQ(loaderWindow.closeAvailable, std::vector<bool>{false}) << "the player cannot close it meanwhile";
  EXPECT_EQ(ui.opened, std::vector<std::string>{"single 125"});
  int autoOpens = 0;
  // Subscribed only after the window has opened, so that opening is not counted. An automatic one
  // would add 1 and any other 100, which lets the final 0 rule out both kinds.
  auto sub = after.OnWindowOpenAuto.Subscribe([&](bool automatic) { autoOpens += automatic ? 1 : 100; });
  EXPECT_TRUE(scenes.activations.empty()) << "not before the download has finished";
  preloader.Loaded("day4", 1, 2'000'000);
  preloader.Done();
  EXPECT_EQ(scenes.activations.size(), 1u);

  // A later download in the same scene does not rebuild it again.
  labels.atProgress = {"day4", "day5"};
  // This check goes straight to the download controller without a save event, so no new rebuild is
  // armed. The one armed by the sync was used up by the first successful end.
  controller.CheckRemote(ELoadingCallerType::ClickContinue);
  preloader.Begin(1, 1'000'000);
  preloader.Done();
  EXPECT_EQ(scenes.activations.size(), 1u);
  EXPECT_EQ(autoOpens, 0);
}

TEST_F(AfterLoadingFixture, ARunningDownloadIsStoppedAndTheCheckStartsAnewForTheNewProgress) {
  labels.atProgress = {"day1"};
  controller.CheckRemote(ELoadingCallerType::MetaScene);
  preloader.Begin(1, 5'000'000);
  labels.atProgress = {"day1", "day2", "day3"};
  // The stop has to come before the new check, because a check during a running download is
  // refused. Without it runs would still hold only the day1 list and the new save's three labels
  // would not be fetched.
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  EXPECT_EQ(preloader.stops, 1);
  ASSERT_EQ(preloader.runs.size(), 2u);
  EXPECT_EQ(preloader.runs[1], labels.atProgress);
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::SocialSync);
}

TEST_F(AfterLoadingFixture, BehindAnotherWindowTheLoaderOpensWhenTheMainWindowIsBackAndStillLoading) {
  Switch(EWindowType::Settings, EWindowType::MainWindow);
  labels.atProgress = {"a"};
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  preloader.Begin(1, 1'000'000);
  EXPECT_TRUE(ui.opened.empty());
  // The download began behind the settings window and is still running, so the return to the main
  // window is what opens the loader.
  Switch(EWindowType::MainWindow, EWindowType::Settings);
  EXPECT_EQ(ui.opened, std::vector<std::string>{"single 125"});

  // Finished before the player came back: the behaviour already ran, no window opens.
  preloader.Done();
  // Clearing the record leaves room for openings of the second round only. The activations are not
  // cleared, so the final 2 is one rebuild for each round.
  ui.opened.clear();
  Switch(EWindowType::Settings, EWindowType::MainWindow);
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  preloader.Begin(1, 1'000'000);
  preloader.Done();
  Switch(EWindowType::MainWindow, EWindowType::Settings);
  EXPECT_TRUE(ui.opened.empty());
  EXPECT_EQ(scenes.activations.size(), 2u);
}

TEST_F(AfterLoadingFixture, RepeatedSyncsNeverDoubleTheHandlersAndAPushOnlyHidesTheBackground) {
  labels.atProgress = {"a"};
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  // The second sync arrives before the first download has ended. If it added its handlers on top
  // of the first ones, the single Done below would activate the scene twice.
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  preloader.Begin(1, 1'000'000);
  preloader.Done();
  EXPECT_EQ(scenes.activations.size(), 1u);
  ASSERT_EQ(preloader.runs.size(), 2u) << "each sync stops and checks again";

  sync.OnDataSaved.Raise(ESaveType::LocalToRemote);
  // Exactly one entry, so the two earlier copies from the cloud did not touch the background.
  EXPECT_EQ(background.shows, std::vector<bool>{false});
  EXPECT_EQ(preloader.runs.size(), 2u) << "a push checks nothing";
}

TEST_F(AfterLoadingFixture, AFailedReCheckWaitsForTheNextSuccessfulEndInTheScene) {
  labels.atProgress = {"a"};
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  preloader.Begin(1, 1'000'000);
  // A failure neither rebuilds the scene nor drops the waiting rebuild. The next check comes from
  // another caller, yet its successful end still triggers it, once.
  preloader.Fail("offline");
  EXPECT_TRUE(scenes.activations.empty());
  controller.CheckRemote(ELoadingCallerType::ClickContinue);
  preloader.Begin(1, 1'000'000);
  preloader.Done();
  EXPECT_EQ(scenes.activations.size(), 1u);
}

TEST_F(AfterLoadingFixture, DisposeLeavesNoHandlerOnTheLongLivedController) {
  labels.atProgress = {"a"};
  sync.OnDataSaved.Raise(ESaveType::RemoteToLocal);
  // Disposed in the middle of a run: the download controller lives on and still receives the start
  // and the end below, but nothing may reach the window or the scene any more.
  after.Dispose();
  EXPECT_FALSE(sync.OnDataSaved.HasSubscribers());
  preloader.Begin(1, 1'000'000);
  preloader.Done();
  EXPECT_TRUE(scenes.activations.empty());
  EXPECT_TRUE(ui.opened.empty());
}

TEST(PreloaderAfterLoading, HidesTheSyncBackgroundAndClosesEveryWindow) {
  download_fakes::DownloadUi ui;
  download_fakes::DownloadSyncBackground background;
  app::GlobalSettingsData settings;
  startup::PreloaderAfterLoadingBehaviour behaviour{ui, &background, settings};
  behaviour.Execute();
  EXPECT_EQ(background.shows, std::vector<bool>{false});
  EXPECT_EQ(ui.opened, std::vector<std::string>{"back full"});
  // The background is optional and may be null. Both behaviours share one ui, so the second
  // Execute brings the record to 2 entries.
  startup::PreloaderAfterLoadingBehaviour withoutBackground{ui, nullptr, settings};
  withoutBackground.Execute();
  EXPECT_EQ(ui.opened.size(), 2u);
}

}  // namespace
