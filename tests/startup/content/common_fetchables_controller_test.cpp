// The download controller through whole runs of a scripted preloader: which list it
// fetches and why, its events and model, refused checks, stops and failures.
#include "startup/content/common_fetchables_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_settings.h"
#include "download_fakes.h"

namespace {

using contracts::ELoadingCallerType;
using contracts::ELoadingReason;
using Labels = std::vector<std::string>;

// Each event of the controller becomes one line of text that holds the model's numbers and flags
// at the moment of the event. Comparing the events list therefore checks both the order of the
// events and what a listener would read from the model while it is being called. The handlers are
// added in the constructor's body, when all members exist.
struct ControllerFixture : ::testing::Test {
  ControllerFixture() {
    subs += controller.OnLoadingStart.Subscribe([this] { events.push_back("start"); });
    subs += controller.OnChangedState.Subscribe([this] {
      const auto& m = controller.StateModel();
      // With one of two labels in and the run still going this gives "changed 1/2 loading". After
      // a failure the loading part is missing and "error" follows the counts.
      events.push_back("changed " + std::to_string(m.DownloadCurrentCount()) + "/" +
                       std::to_string(m.DownloadTotalCount()) + (m.IsLoading() ? " loading" : "") +
                       (m.IsError() ? " error" : ""));
    });
    subs += controller.OnLoadingDone.Subscribe([this] {
      const auto& m = controller.StateModel();
      // The loading flag is written here too, because listeners of the end are called before a
      // finished run is reset.
      events.push_back("done " + std::to_string(m.DownloadCurrentCount()) + "/" +
                       std::to_string(m.DownloadTotalCount()) + (m.IsLoading() ? " loading" : ""));
    });
  }
  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  app::GlobalSettingsData settings;
  startup::CommonFetchablesController controller{preloader, labels, settings};
  std::vector<std::string> events;
  engine::SubscriptionBag subs;
};

TEST_F(ControllerFixture, ARunReportsStartProgressAndDoneThenTheModelIsIdleAgain) {
  labels.atProgress = {"day1", "day1_quests"};
  controller.CheckRemote(ELoadingCallerType::MetaScene);
  ASSERT_EQ(preloader.runs, std::vector<Labels>{labels.atProgress});
  // The model counts as loading as soon as the check is accepted, before the preloader has
  // reported anything.
  EXPECT_TRUE(controller.StateModel().IsLoading());
  EXPECT_FLOAT_EQ(2'500'000 * preloader.converter, 2.5f) << "decimal megabytes";

  // The count, size and start reports add no "changed" line. The four in the list below come from
  // the two Loaded calls, each with a size report and then a count report: 0/2 and 1/2 for the
  // first label, 1/2 and 2/2 for the second.
  preloader.Begin(2, 12'600'000);
  EXPECT_FLOAT_EQ(controller.StateModel().DownloadTotalSizeMb(), 12.6f);
  preloader.Loaded("day1", 1, 8'000'000);
  EXPECT_FLOAT_EQ(controller.StateModel().DownloadCurrentSizeMb(), 8.0f);
  preloader.Loaded("day1_quests", 2, 12'600'000);
  preloader.Done();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "changed 0/2 loading", "changed 1/2 loading",
                                              "changed 1/2 loading", "changed 2/2 loading", "done 2/2 loading"}))
      << "the size and count reports each raise a change; done still shows the finished run";
  const auto& model = controller.StateModel();
  EXPECT_FALSE(model.IsLoading());
  EXPECT_EQ(model.DownloadTotalCount(), 0);
  EXPECT_FLOAT_EQ(model.DownloadTotalSizeMb(), 0.0f);
  // The reset clears the numbers but not the caller, so it can still be asked for after the end.
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::MetaScene);
  EXPECT_TRUE(controller.IsLabelLoaded("day1_quests"));
  // Labels are compared with their case, so "Day1" does not match the loaded "day1".
  EXPECT_FALSE(controller.IsLabelLoaded("Day1"));
  EXPECT_EQ(controller.GetLoadedLabelsCount(), 2);
}

TEST_F(ControllerFixture, NothingDueIsDoneInsideTheCallWithoutAStart) {
  // With both lists empty the preloader is not started at all. Listeners still get their end, so
  // code that waits for it goes on, and the flag in that line shows no loading.
  controller.CheckRemote(ELoadingCallerType::Preloader);
  EXPECT_EQ(events, std::vector<std::string>{"done 0/0"});
  EXPECT_TRUE(preloader.runs.empty());
  EXPECT_EQ(controller.LoadingReason(), ELoadingReason::Level) << "the loaded count is never below zero";
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::Preloader);
}

// Two separate choices are checked in one table. The level list is fetched only when it is
// strictly longer than the progress list. The reason ignores that choice and compares the loaded
// count with the progress count: Quest while fewer are loaded, otherwise Level. In the last row 5
// is more than 3, so the level list is fetched, but 2 loaded is below 3, so the reason is Quest.
TEST_F(ControllerFixture, TheLongerListIsFetchedAndTheReasonFollowsTheLoadedCount) {
  struct Case {
    int levelCount, progressCount, loadedCount;
    bool fetchesLevelList;
    ELoadingReason reason;
  };
  const Case cases[] = {
      {4, 4, 0, false, ELoadingReason::Quest},  // a tie takes the progress list
      {5, 4, 4, true, ELoadingReason::Level},
      {3, 5, 5, false, ELoadingReason::Level},
      {5, 3, 2, true, ELoadingReason::Quest},  // quest even when the level list is fetched
  };
  for (const auto& c : cases) {
    // Only the sizes matter for the choice. The repeated words differ between the lists, so the
    // run shows which one was taken even when both are of equal length.
    labels.atLevel.assign(static_cast<std::size_t>(c.levelCount), "level");
    labels.atProgress.assign(static_cast<std::size_t>(c.progressCount), "progress");
    preloader.loaded.assign(static_cast<std::size_t>(c.loadedCount), "loaded");
    // Emptied for each row, so that runs[0] is the list of the current one.
    preloader.runs.clear();
    controller.CheckRemote(ELoadingCallerType::ClickContinue);
    ASSERT_EQ(preloader.runs.size(), 1u);
    EXPECT_EQ(preloader.runs[0], c.fetchesLevelList ? labels.atLevel : labels.atProgress)
        << c.levelCount << " level, " << c.progressCount << " progress";
    EXPECT_EQ(controller.LoadingReason(), c.reason) << c.levelCount << " level, " << c.progressCount << " progress";
    // Ends the run, since the next row's check would otherwise be refused as a second download.
    preloader.Done();
  }
}

TEST_F(ControllerFixture, ACheckDuringADownloadIsRefusedWithAChangeAndKeepsCallerAndReason) {
  labels.atProgress = {"day1"};
  controller.CheckRemote(ELoadingCallerType::NewDayQuest);
  preloader.Begin(1, 1'000'000);
  // Drops the lines of the accepted run, which leaves one change for each refused check.
  events.clear();
  controller.CheckRemote(ELoadingCallerType::ClickContinue);
  // Labels given by the caller do not get past the refusal either, and the Debug reason is not
  // stored.
  controller.CheckRemote(ELoadingCallerType::DebugConsole, {"debug"});
  EXPECT_EQ(preloader.runs.size(), 1u) << "no second download";
  EXPECT_EQ(events, (std::vector<std::string>{"changed 0/1 loading", "changed 0/1 loading"}));
  EXPECT_EQ(controller.LoadingCaller(), ELoadingCallerType::NewDayQuest);
  EXPECT_EQ(controller.LoadingReason(), ELoadingReason::Quest);
}

TEST_F(ControllerFixture, GivenLabelsAreFetchedExactlyWithTheDebugReason) {
  labels.atLevel = {"level"};
  // Given labels replace both lists, so the level label set above is not fetched. The repeated "x"
  // is passed on as it is, without sorting or removing doubles.
  controller.CheckRemote(ELoadingCallerType::DebugConsole, {"x", "x", "y"});
  EXPECT_EQ(preloader.runs, std::vector<Labels>{(Labels{"x", "x", "y"})});
  EXPECT_EQ(controller.LoadingReason(), ELoadingReason::Debug);
}

TEST_F(ControllerFixture, StopLoadingEndsTheDownloadSilentlyAndKeepsItsNumbers) {
  labels.atProgress = {"a", "b"};
  controller.CheckRemote(ELoadingCallerType::MetaScene);
  preloader.Begin(2, 4'000'000);
  preloader.Loaded("a", 1, 2'000'000);
  events.clear();
  // Unlike a finished run, a stopped one raises no event and does not zero the model. Only the
  // loading flag drops, while the count of 1 and the 2.0 megabytes remain.
  controller.StopLoading();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(preloader.stops, 1);
  const auto& model = controller.StateModel();
  EXPECT_FALSE(model.IsLoading());
  EXPECT_EQ(model.DownloadCurrentCount(), 1);
  EXPECT_FLOAT_EQ(model.DownloadCurrentSizeMb(), 2.0f);
  controller.CheckRemote(ELoadingCallerType::SocialSync);
  EXPECT_EQ(preloader.runs.size(), 2u) << "a stopped download no longer refuses checks";
}

TEST_F(ControllerFixture, AFailureIsKeptUntilTheNextAcceptedCheckOrSizeCalculation) {
  labels.atProgress = {"a"};
  controller.CheckRemote(ELoadingCallerType::MetaScene);
  preloader.Begin(1, 1'000'000);
  events.clear();
  preloader.Fail("timeout");
  // The failure arrives as an ordinary change with the error set and the loading flag already off.
  // No "done" follows, so a listener of the end alone does not hear of it.
  EXPECT_EQ(events, std::vector<std::string>{"changed 0/1 error"});
  EXPECT_EQ(controller.StateModel().Error(), "timeout");
  EXPECT_FALSE(controller.StateModel().IsLoading());

  controller.CheckRemote(ELoadingCallerType::ClickContinue);
  EXPECT_FALSE(controller.StateModel().IsError()) << "an accepted check starts from idle";
  preloader.Fail("again");
  // Raised directly instead of through Begin, so only the size report can be what clears the
  // error. The value is already in megabytes.
  preloader.OnSizeCalculated.Raise(3.0f);
  EXPECT_FALSE(controller.StateModel().IsError()) << "a new size clears the failure";
}

TEST_F(ControllerFixture, ACheckStartedByADoneHandlerIsNotWipedByTheReset) {
  // Nothing due first; a listener of that end asks for the debug labels at once.
  engine::Subscription again = controller.OnLoadingDone.Subscribe([this] {
    // The check runs nested inside the end of the first one. If the controller reset its model
    // after calling the listeners without regard to this, the new run would look idle. The test
    // for empty runs keeps the handler from starting another download at each later end.
    if (preloader.runs.empty()) controller.CheckRemote(ELoadingCallerType::DebugConsole, {"late"});
  });
  controller.CheckRemote(ELoadingCallerType::MetaScene);
  ASSERT_EQ(preloader.runs.size(), 1u);
  EXPECT_TRUE(controller.StateModel().IsLoading()) << "the new download is still running";
  controller.CheckRemote(ELoadingCallerType::ClickContinue);
  EXPECT_EQ(preloader.runs.size(), 1u) << "and refuses a second one";
}

TEST_F(ControllerFixture, DisposeLeavesNoHandlerOnThePreloader) {
  // The fixture still holds its own subscriptions at this point, so Dispose must clear the
  // controller's own event as well as detach from the preloader.
  controller.Dispose();
  EXPECT_FALSE(preloader.OnPreloadDone.HasSubscribers());
  EXPECT_FALSE(preloader.OnPreloadError.HasSubscribers());
  EXPECT_FALSE(preloader.OnSizeLoaded.HasSubscribers());
  EXPECT_FALSE(controller.OnLoadingDone.HasSubscribers());
}

TEST(FetchablesAnalytics, EachFailureIsReportedOnceWithItsTextAndTheInternetState) {
  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  app::GlobalSettingsData settings;
  startup::CommonFetchablesController controller{preloader, labels, settings};
  download_fakes::DownloadAnalytics analytics;
  download_fakes::DownloadInternet internet;
  startup::FetchablesAnalyticsTracker tracker{controller, analytics, internet};
  labels.atProgress = {"a"};
  for (bool reachable : {true, false}) {
    // Set before each run, so the first failure happens with a connection and the second without.
    // Both carry the same text, and the second is still reported, because the accepted check in
    // between has cleared the error.
    internet.reachable = reachable;
    controller.CheckRemote(ELoadingCallerType::MetaScene);
    preloader.Begin(1, 1'000'000);
    // Two changes without an error, which the tracker has to ignore.
    preloader.Loaded("", 0, 10);
    preloader.Fail("bundle a: 404");
  }
  ASSERT_EQ(analytics.events.size(), 2u) << "progress reports send nothing";
  for (const auto& event : analytics.events) {
    EXPECT_EQ(event.name, "LoadBundleFail");
    EXPECT_EQ(std::get<std::string>(event.parameters.at("BundleName")), "bundle a: 404");
  }
  // The reason depends on the connection state alone: Other when the internet is reachable,
  // NoInternet when it is not. The preloader's text goes unchanged into BundleName.
  EXPECT_EQ(std::get<std::string>(analytics.events[0].parameters.at("FailReason")), "Other");
  EXPECT_EQ(std::get<std::string>(analytics.events[1].parameters.at("FailReason")), "NoInternet");
  // After this the controller still fails its run, but the tracker no longer listens, so the count
  // stays at 2.
  tracker.Dispose();
  controller.CheckRemote(ELoadingCallerType::MetaScene);
  preloader.Fail("late");
  EXPECT_EQ(analytics.events.size(), 2u);
}

}  // namespace
