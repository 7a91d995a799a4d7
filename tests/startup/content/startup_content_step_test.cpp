// The start-up content step on the real download controller, a scripted preloader and
// loading bar, and a project routine runner advanced frame by frame.
#include "startup/content/startup_content_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "download_fakes.h"
#include "startup/content/common_fetchables_controller.h"

namespace {

using ui::EWindowType;

// Launches the start-up step and follows it to its end, counted in doneCount, or to the load-error
// window that holds it. With nothing due the bar plays an imitated load; otherwise the
// controller's events drive the bar until the preloader reports the end or a failure. After a
// failure that leaves passed content missing, the tests report the window's closing by hand and
// advance the routine runner, because the retry waits there. The counts of runs and of finished
// steps show whether anything happened twice.
struct StepFixture : ::testing::Test {
  StepFixture() {
    done = step.OnDone.Subscribe([this] { ++doneCount; });
  }
  // A failed download of the due labels, one label of `total` in before it broke.
  void FailAfterOne(const std::vector<std::string>& due) {
    // The list must not be empty, since its first label is the one that comes in. It is set before
    // Launch so that the step finds something to download.
    labels.atProgress = due;
    step.Launch();
    preloader.Begin(static_cast<int>(due.size()), 4'000'000);
    preloader.Loaded(due[0], 1, 1'000'000);
    preloader.Fail("connection reset");
  }
  // The load-error window has closed.
  void CloseErrorWindow() { step.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::BundleLoadError); }

  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  download_fakes::DownloadLoadingBar bar;
  download_fakes::DownloadUi ui;
  download_fakes::DownloadTexts texts;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  startup::CommonFetchablesController controller{preloader, labels, settings};
  startup::FetchablesPreloaderController step{controller, &bar, fibers, ui, texts, labels, settings};
  engine::Subscription done;
  int doneCount = 0;
};

TEST_F(StepFixture, NothingDueFinishesAfterTheImitatedLoadWithoutSizeTexts) {
  step.Launch();
  EXPECT_EQ(bar.log, (std::vector<std::string>{"bar on", "imitation"}));
  EXPECT_EQ(doneCount, 0) << "the imitation's end finishes the step";
  // The bar fake keeps the callback it was given; calling it plays the end of the imitated load.
  bar.imitationDone();
  EXPECT_EQ(doneCount, 1);
  EXPECT_TRUE(bar.totalSizes.empty());
  EXPECT_EQ(step.LauncherType(), app::EPreloaderLauncherType::FetchablesPreloader);
}

TEST_F(StepFixture, ADownloadDrivesTheBarByItsOwnBytesAndFinishesWhenDone) {
  labels.atProgress = {"a", "b"};
  step.Launch();
  preloader.Begin(2, 12'600'000);
  preloader.Loaded("a", 1, 12'200'000);
  ASSERT_FALSE(bar.totalSizes.empty());
  // Sizes are shown in whole megabytes: 12.6 becomes 13, while the 0.4 left over becomes 0 and
  // appears as an empty place in the message.
  EXPECT_EQ(bar.totalSizes.back(), "13 MB");
  EXPECT_EQ(bar.barMessages.back(), "Loading ( MB)") << "less than half a megabyte left prints no digit";
  EXPECT_NEAR(bar.progress.back(), 12.2f / 12.6f, 1e-5f);
  EXPECT_EQ(bar.log.back(), "progress with size");
  preloader.Loaded("b", 2, 12'600'000);
  // All bytes and labels are in, but the step waits for the preloader's own end report.
  EXPECT_EQ(doneCount, 0);
  preloader.Done();
  EXPECT_EQ(doneCount, 1);
  EXPECT_EQ(std::count(bar.log.begin(), bar.log.end(), "imitation"), 0);
}

TEST_F(StepFixture, BarMessageShowsTheWholeMegabytesLeft) {
  labels.atProgress = {"a"};
  step.Launch();
  preloader.Begin(1, 20'000'000);
  // The event carries megabytes, not bytes: 20 less 8 leaves the 12 in the message. It is raised
  // without any label being finished, so size alone moves the text.
  preloader.OnSizeLoaded.Raise(8.0f);
  EXPECT_EQ(bar.barMessages.back(), "Loading (12 MB)");
  EXPECT_EQ(bar.totalSizes.back(), "20 MB");
}

TEST_F(StepFixture, AFailureIsLetThroughWhileNoPassedProgressLacksContent) {
  struct Case {
    std::vector<std::string> passed;
    const char* why;
  };
  const Case cases[] = {
      {{}, "a new player on day 1: nothing is passed yet"},
      {{"a"}, "the one passed label came in before the failure"},
  };
  for (const auto& c : cases) {
    labels.passed = c.passed;
    // The first case leaves "a" loaded. Without the clearing, the second would pass even if its
    // own download brought nothing in.
    preloader.loaded.clear();
    doneCount = 0;
    ui.opened.clear();
    FailAfterOne({"a", "b"});
    EXPECT_EQ(doneCount, 1) << c.why;
    EXPECT_TRUE(ui.opened.empty()) << c.why;
  }
}

TEST_F(StepFixture, MissingPassedContentHoldsTheStartAndRetriesTwoSecondsAfterTheWindowCloses) {
  // Three labels are passed and only "day1" arrives before the failure, so "day2" and "day3" are
  // missing and the step may not finish. "day4" is due but not passed, and would not hold it
  // alone.
  labels.passed = {"day1", "day2", "day3"};
  FailAfterOne({"day1", "day2", "day3", "day4"});
  EXPECT_EQ(doneCount, 0);
  EXPECT_EQ(ui.opened, std::vector<std::string>{"enqueue 122"});

  CloseErrorWindow();
  EXPECT_EQ(bar.barMessages.back(), "Checking");
  EXPECT_EQ(bar.totalSizes.back(), "");
  ASSERT_EQ(preloader.runs.size(), 1u);
  fibers.Frame(99);  // 1.98 s
  EXPECT_EQ(preloader.runs.size(), 1u) << "not before 2 seconds";
  // 101 frames in all, 2.02 s, just past the wait.
  fibers.Frame(2);
  ASSERT_EQ(preloader.runs.size(), 2u) << "the step started again and checked anew";

  // The second attempt succeeds: the step is done once, with no doubled handler.
  preloader.Begin(4, 3'000'000);
  preloader.Loaded("day2", 2, 1'000'000);
  preloader.Done();
  // Two launches lie behind this one end. A handler left over from the first would have made the
  // count 2.
  EXPECT_EQ(doneCount, 1);
}

TEST_F(StepFixture, OnlyTheWindowItOpenedTriggersTheRetry) {
  labels.passed = {"a", "z"};
  step.Launch();
  bar.imitationDone();
  // At this point the step has opened no window, so the matching type alone must not start a
  // retry.
  step.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::BundleLoadError);
  // The due label does arrive, but the passed ones, "a" and "z", do not, so the window opens even
  // though "b" is in.
  FailAfterOne({"b"});
  step.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::ConnectionLost);
  fibers.Frame(200);
  // The one run is from FailAfterOne; the launch with nothing due added none. 200 frames are 4 s,
  // twice the wait.
  EXPECT_EQ(preloader.runs.size(), 1u) << "another window's closing, or one it did not open, retries nothing";
  CloseErrorWindow();
  CloseErrorWindow();
  fibers.Frame(200);
  EXPECT_EQ(preloader.runs.size(), 2u) << "one retry per opening";
}

TEST_F(StepFixture, RelaunchingNeverDoublesTheSubscriptions) {
  labels.atProgress = {"a"};
  step.Launch();
  step.Launch();
  step.Launch();
  // Counted on the controller itself, since a doubled handler could stay hidden if the step merely
  // ignored a second end.
  EXPECT_EQ(controller.OnLoadingDone.SubscriberCount(), 1u);
  EXPECT_EQ(controller.OnChangedState.SubscriberCount(), 1u);
  preloader.Begin(1, 1'000'000);
  preloader.Done();
  EXPECT_EQ(doneCount, 1);
}

TEST_F(StepFixture, DisposeDropsAWaitingRetry) {
  labels.passed = {"x", "y"};
  FailAfterOne({"a", "b"});
  CloseErrorWindow();
  // Called while the retry is still waiting, as no frame has passed since the window closed. It
  // must cancel the routine and also drop the controller subscriptions.
  step.Dispose();
  fibers.Frame(200);
  EXPECT_EQ(preloader.runs.size(), 1u) << "the project runner outlives the scene: no call into a gone step";
  EXPECT_FALSE(controller.OnChangedState.HasSubscribers());
}

TEST(StartupContentStep, WithoutALoadingBarTheImitatedLoadEndsAtOnce) {
  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  download_fakes::DownloadUi ui;
  download_fakes::DownloadTexts texts;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  startup::CommonFetchablesController controller{preloader, labels, settings};
  startup::FetchablesPreloaderController step{controller, nullptr, fibers, ui, texts, labels, settings};
  int doneCount = 0;
  // Subscribed before Launch, because without a bar the step finishes inside that call and a later
  // subscriber would miss it.
  auto sub = step.OnDone.Subscribe([&] { ++doneCount; });
  step.Launch();
  EXPECT_EQ(doneCount, 1);
}

}  // namespace
