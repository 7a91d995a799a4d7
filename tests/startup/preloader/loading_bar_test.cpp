// The loading bar the content step drives: its progress, its texts and the imitated
// progress that fills the wait when there is nothing to download.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fibers.h"
#include "preloader_fakes.h"
#include "startup/preloader/preloader_controller.h"
#include "startup/preloader/preloader_view.h"

namespace {

using namespace preloader_test;
using startup::LoadingBarController;
using startup::PreloaderView;

constexpr float kFrame = 1.0f / 60.0f;

// The scene base is complete before these members are initialised, so Lazy finds its components
// registered. The members then depend on their order: view is built from lazyView.
struct LoadingBar : PreloaderScene, ::testing::Test {
  ui::LazyView<PreloaderView> lazyView = Lazy<PreloaderView>("ui/preloader/preloader_screen");
  PreloaderView& view = lazyView.Get();
  app::FiberManager fibers{app.GetScene()};
  PreloaderFakeLocalization localization;

  LoadingBarController Make(float waitTime) { return LoadingBarController(fibers, app, view, localization, waitTime); }
};

TEST(LoadingBarText, PercentRoundsHalvesAwayFromZeroAndANothingShowsOnlyTheSign) {
  struct Case {
    float progress;
    const char* text;
  };
  // Worked values: 0.004 is 0.4 percent and rounds to nothing, 0.0078125 is 0.78 and gives 1, and
  // 0.996 gives 100. 0.125 is exact in binary, so 12.5 is a true tie; rounding to even would give
  // 12.
  for (const Case c : {Case{0.0f, "Loading (%)"}, Case{0.004f, "Loading (%)"}, Case{0.0078125f, "Loading (1%)"},
                       Case{0.125f, "Loading (13%)"}, Case{0.5f, "Loading (50%)"}, Case{0.996f, "Loading (100%)"}}) {
    EXPECT_EQ(LoadingBarController::FormatProgress("Loading", c.progress), c.text) << c.progress;
  }
}

TEST_F(LoadingBar, StartsEmptyWithTheLoadingTextAndShowsWhatTheContentStepReports) {
  auto bar = Make(1.0f);
  bar.ShowProgressBar(false);
  bar.Initialize();
  EXPECT_TRUE(view.IsProgressBarShown());
  // The starting text has an explicit zero, unlike FormatProgress, which gives "Loading (%)" for
  // 0.
  EXPECT_EQ(view.MessageOnBar(), "Loading (0%)");
  EXPECT_EQ(view.LoadingProgress(), 0.0f);

  bar.ShowNormalizedProgress(0.4f, true);
  EXPECT_FLOAT_EQ(view.LoadingProgress(), 0.4f);
  EXPECT_TRUE(view.IsSizeShown());
  bar.ShowMessageOnTotalSize("12.5 MB");
  bar.ShowMessageOnBar("Loading (40%)");
  EXPECT_EQ(view.MessageOnTotalSize(), "12.5 MB");
  EXPECT_EQ(view.MessageOnBar(), "Loading (40%)");
  bar.ShowNormalizedProgress(0.6f, false);
  EXPECT_FALSE(view.IsSizeShown());
}

TEST_F(LoadingBar, ImitationRunsTheWaitTimeFromEmptyToJustUnderFullThenCallsOnDone) {
  auto bar = Make(3.0f);
  // Leaves a filled bar and a visible size text behind, both of which the imitation has to reset.
  bar.ShowNormalizedProgress(0.9f, true);
  int done = 0;
  std::vector<float> seen;
  bar.ShowImitationProgress([&] { ++done; });
  EXPECT_FALSE(view.IsSizeShown());
  int frames = 0;
  // Three seconds at 60 frames each make about 180 frames; the cap of 400 keeps a callback that
  // never comes from hanging the test.
  while (done == 0 && frames < 400) {
    // Sampled before the step, so the last entry is the progress just before the frame that calls
    // back.
    seen.push_back(view.LoadingProgress());
    app.Step(1, kFrame);
    ++frames;
  }
  ASSERT_EQ(done, 1);
  EXPECT_NEAR(frames, 180, 2) << "three seconds of frames";
  EXPECT_EQ(seen.front(), 0.0f);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_LT(seen.back(), 1.0f);
  EXPECT_GT(seen.back(), 0.98f);
  // rfind with position 0 matches only at the start, so this is a prefix check: ninety-odd percent
  // passes and 100 does not.
  EXPECT_EQ(view.MessageOnBar().rfind("Loading (9", 0), 0u) << view.MessageOnBar();
  app.Step(10, kFrame);
  EXPECT_EQ(done, 1);
}

TEST_F(LoadingBar, AShortWaitStopsShortOfFullAndNoWaitCallsBackAtOnce) {
  auto bar = Make(0.5f);
  int done = 0;
  bar.ShowImitationProgress([&] { ++done; });
  float last = 0.0f;
  while (done == 0) {
    last = view.LoadingProgress();
    app.Step(1, kFrame);
  }
  // Half a second ends near 0.5, although the three-second wait came close to 1: below one second
  // the bar is measured against a full second.
  EXPECT_NEAR(last, 0.5f, 0.02f) << "a share of one second";

  auto instant = Make(0.0f);
  view.ShowMessageOnBar("before");
  int instantDone = 0;
  instant.ShowImitationProgress([&] { ++instantDone; });
  // Counted without stepping the application, so the callback must run inside the call itself.
  EXPECT_EQ(instantDone, 1);
  EXPECT_EQ(view.MessageOnBar(), "before") << "nothing is drawn";
}

TEST_F(LoadingBar, ARestartedImitationStartsFromEmptyAndOnlyItsOnDoneIsCalled) {
  auto bar = Make(1.0f);
  std::vector<std::string> calls;
  bar.ShowImitationProgress([&] { calls.push_back("first"); });
  app.Step(30, kFrame);
  EXPECT_GT(view.LoadingProgress(), 0.4f);
  bar.ShowImitationProgress([&] { calls.push_back("second"); });
  EXPECT_EQ(view.LoadingProgress(), 0.0f);
  // Sixty frames have now passed since the first imitation began, enough for its second to run
  // out, but only thirty since the restart. An empty list therefore shows that the first one was
  // dropped.
  app.Step(30, kFrame);
  EXPECT_TRUE(calls.empty()) << "the new one runs its full second";
  app.Step(40, kFrame);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(LoadingBar, DisposeStopsARunningImitation) {
  auto bar = Make(1.0f);
  int done = 0;
  bar.ShowImitationProgress([&] { ++done; });
  bar.Dispose();
  // Two seconds, twice the wait, so a surviving imitation would have called back.
  app.Step(120, kFrame);
  EXPECT_EQ(done, 0);
}

}  // namespace
