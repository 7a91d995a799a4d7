// The intro video's rule, its controller with the two-tap skip measured on the game
// clock, and its analytics.

#include "startup/preloader/intro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro_fakes.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/player_records.h"

namespace intro_test {

using Calls = std::vector<std::string>;

TEST(IntroStartPredicate, OnlyANewPlayerWhoHasNotSkippedTheStartCutscene) {
  struct Case {
    int level;
    bool skipStartCutscene;
    bool required;
  };
  const Case cases[] = {{1, false, true}, {1, true, false}, {2, false, false}, {0, false, false}, {5, true, false}};
  for (const Case& c : cases) {
    storage::PlayerProgressStorage progress;
    meta::MetaHardTutorialStateStorage tutorials;
    progress.SetLevel(c.level);
    tutorials.SetIsSkipStartCS(c.skipStartCutscene);
    const startup::IntroStartPredicate predicate(progress, tutorials);
    EXPECT_EQ(predicate.IntroRequired(), c.required) << c.level << " " << c.skipStartCutscene;
  }
}

class IntroControllerTest : public ::testing::Test {
 protected:
  IntroControllerTest() {
    subs += controller.OnStart.Subscribe([this] { events.push_back("OnStart"); });
    subs += controller.OnFinish.Subscribe([this] { events.push_back("OnFinish"); });
    subs += controller.OnSkipped.Subscribe([this](int s) { events.push_back("OnSkipped " + std::to_string(s)); });
  }
  startup::IntroController::ViewFactory Factory() {
    return [this]() -> startup::IIntroView& {
      ++viewsMade;
      return view;
    };
  }
  // The view's events as the view raises them, with what the controller had asked before.
  void Tap() { view.OnSkipClicked.Raise(); }
  std::vector<std::string> VideoSkips() const {
    std::vector<std::string> out;
    for (const auto& [name, parameters] : analytics.events)
      if (name == "VideoSkip") out.push_back(std::to_string(std::get<std::int64_t>(parameters.at("sec"))));
    return out;
  }

  RecordingIntroView view;
  int viewsMade = 0;
  IntroClock clock;
  IntroAnalytics analytics;
  startup::IntroController controller{Factory(), clock};
  startup::IntroAnalyticsHandler analyticsHandler{controller, analytics};
  Calls events;
  engine::SubscriptionBag subs;
};

TEST_F(IntroControllerTest, PrepareMakesTheViewOncePlayStartsItAndItsEndFinishes) {
  EXPECT_EQ(viewsMade, 0);
  controller.Prepare();
  controller.Prepare();
  controller.Play();
  EXPECT_EQ(viewsMade, 1);
  EXPECT_EQ(view.calls, (Calls{"Prepare", "Prepare", "Play"}));
  EXPECT_EQ(events, (Calls{"OnStart"}));
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].first, "VideoStart");
  EXPECT_TRUE(analytics.events[0].second.empty());
  view.OnFinished.Raise();
  EXPECT_EQ(events, (Calls{"OnStart", "OnFinish"}));
}

TEST_F(IntroControllerTest, PlayWithoutPrepareMakesTheViewItself) {
  controller.Play();
  EXPECT_EQ(viewsMade, 1);
  EXPECT_EQ(view.calls, (Calls{"Play"}));
  // The view's events are listened to only once it plays.
  RecordingIntroView other;
  startup::IntroController unplayed([&other]() -> startup::IIntroView& { return other; }, clock);
  int raised = 0;
  auto sub = unplayed.OnFinish.Subscribe([&] { ++raised; });
  unplayed.Prepare();
  other.OnFinished.Raise();
  other.OnSkipClicked.Raise();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(other.calls, (Calls{"Prepare"}));
}

TEST_F(IntroControllerTest, TheSkipTakesTwoTapsAndCountsTheWholeSecondsWatched) {
  struct Case {
    int taps;
    double secondsBeforeSecondTap;
    Calls viewCalls;
    Calls events;
    std::vector<std::string> videoSkips;
  };
  const Case cases[] = {
      // One tap only hints; the video goes on to its end.
      {1, 0, {"Play", "ShowSkipText"}, {"OnStart", "OnFinish"}, {}},
      {2, 7.9, {"Play", "ShowSkipText", "Stop"}, {"OnStart", "OnSkipped 7", "OnFinish"}, {"7"}},
      {2, 0.4, {"Play", "ShowSkipText", "Stop"}, {"OnStart", "OnSkipped 0", "OnFinish"}, {"0"}},
      // Later taps after the skip raise nothing.
      {4, 12.0, {"Play", "ShowSkipText", "Stop"}, {"OnStart", "OnSkipped 12", "OnFinish"}, {"12"}},
  };
  for (const Case& c : cases) {
    RecordingIntroView caseView;
    IntroClock caseClock;
    IntroAnalytics caseAnalytics;
    startup::IntroController intro([&caseView]() -> startup::IIntroView& { return caseView; }, caseClock);
    startup::IntroAnalyticsHandler handler(intro, caseAnalytics);
    Calls seen;
    engine::SubscriptionBag bag;
    bag += intro.OnStart.Subscribe([&] { seen.push_back("OnStart"); });
    bag += intro.OnFinish.Subscribe([&] { seen.push_back("OnFinish"); });
    bag += intro.OnSkipped.Subscribe([&](int s) { seen.push_back("OnSkipped " + std::to_string(s)); });
    intro.Play();
    caseClock.Pass(0.3);
    caseView.OnSkipClicked.Raise();
    caseClock.Pass(c.secondsBeforeSecondTap - 0.3);
    for (int tap = 1; tap < c.taps; ++tap) caseView.OnSkipClicked.Raise();
    // The video may still reach its end after a skip.
    caseView.OnFinished.Raise();
    EXPECT_EQ(caseView.calls, c.viewCalls) << c.taps;
    EXPECT_EQ(seen, c.events) << c.taps;
    Calls skips;
    for (const auto& [name, parameters] : caseAnalytics.events)
      if (name == "VideoSkip") skips.push_back(std::to_string(std::get<std::int64_t>(parameters.at("sec"))));
    EXPECT_EQ(skips, c.videoSkips) << c.taps;
  }
}

TEST_F(IntroControllerTest, AMoveOfTheGameClockWhileTheVideoRunsCountsInTheSkip) {
  controller.Play();
  clock.Pass(3.5);
  Tap();
  clock.SetTimeOffset(60);
  Tap();
  EXPECT_EQ(VideoSkips(), (std::vector<std::string>{"63"}));
}

TEST_F(IntroControllerTest, DisposeClearsTheEventsAndDisposesAViewOnlyOnceMade) {
  startup::IntroController neverShown(Factory(), clock);
  neverShown.Dispose();
  EXPECT_EQ(viewsMade, 0);
  EXPECT_TRUE(view.calls.empty());

  controller.Play();
  controller.Dispose();
  EXPECT_EQ(view.calls, (Calls{"Play", "Dispose"}));
  const Calls before = events;
  view.OnFinished.Raise();
  Tap();
  Tap();
  EXPECT_EQ(events, before);
  EXPECT_FALSE(controller.OnStart.HasSubscribers());
}

}  // namespace intro_test
