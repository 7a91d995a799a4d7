// The road of a run through the launcher, its briefings and the clock: each reward
// paid once, deadlines passed while the game was closed settled at the next start, and
// saved records no build writes ended cleanly.
#include <gtest/gtest.h>

#include "app/scene_switching.h"
#include "events/competition/debug/competition_debug.h"
#include "events/competition_test_support.h"
#include "fakes/log_capture.h"

namespace competition_state_test {

using namespace competition_testing;

TEST(CompetitionRun, TheRoadFromStartToThePlaceRewardPaysEachRewardOnce) {
  Saved saved;
  {
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    // The very first run lasts its configured hours, whatever its window.
    EXPECT_TRUE(saved.storage.EventRunning());
    EXPECT_EQ(saved.storage.EventFinishTime(), saved.clock.now.AddHours(72));
    EXPECT_EQ(saved.storage.EventDateId(), "12/28/2026 10:0001/04/2027 10:00");
    EXPECT_EQ(saved.storage.EventState(), S::FirstStageScoring);
    EXPECT_EQ(home.handedOn, 1);
  }
  saved.storage.SetReceivedScores(160);
  {
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    // Points counted, the goal reached, the stage reward shown and the state moved on.
    EXPECT_EQ(saved.Balance(), 160);
    EXPECT_EQ(saved.storage.ReceivedScores(), 0);
    ASSERT_EQ(home.window.shown.size(), 1u);
    EXPECT_EQ(home.window.shown[0]->Reason(), "BoostStage1");
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageStart);
    EXPECT_EQ(saved.storage.CurrentStage(), 1);
    EXPECT_NE(saved.bots.SecondStageStartTime(), 0);
    home.CloseRewardWindow();
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageScoring);
    EXPECT_EQ(home.handedOn, 1);
  }
  {
    // A later start pays nothing again.
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    EXPECT_TRUE(home.window.shown.empty());
    EXPECT_EQ(home.handedOn, 1);
  }
  // Past the finish and the calculation: the next start settles to the place reward.
  saved.clock.now = saved.storage.CalculatingScoresFinishTime().AddMinutes(1);
  saved.storage.SetReceivedScores(30);
  // Far ahead of the field: first place.
  saved.currencies.SetCurrency(economy::ECurrencyType::CompetitionEventScore, 5000);
  {
    Home home(saved, Record(kOpenWeek));
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageRewarding);
    EXPECT_EQ(saved.storage.ReceivedScores(), 0);
    home.Launch();
    ASSERT_EQ(home.window.shown.size(), 1u);
    EXPECT_EQ(*home.window.shown[0]->Reason(), "BoostPlace1");
    EXPECT_EQ(home.window.shown[0]->Items()->front().IntField(), 1000);
    EXPECT_TRUE(saved.storage.FinalRewardReceived());
    EXPECT_TRUE(saved.storage.EventRunning());
    home.CloseRewardWindow();
    EXPECT_FALSE(saved.storage.EventRunning());
    EXPECT_EQ(home.handedOn, 1);
  }
  {
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    EXPECT_TRUE(home.window.shown.empty());
    EXPECT_FALSE(saved.storage.EventRunning());
  }
  EXPECT_EQ(saved.memory.RecordedRewards().size(), 2u);
}

TEST(CompetitionRun, DeadlinesPassedWhileClosedSettleAtTheNextStart) {
  struct Case {
    const char* what;
    S state;
    std::int32_t stage;
    double hoursAfterFinish;  // the clock at the start, from the finish time
    S settled;
    bool running;
  };
  const std::vector<Case> cases = {
      {"stage 2 after the calculation", S::SecondStageScoring, 1, 2.0, S::SecondStageRewarding, true},
      {"stage 2 during the calculation", S::SecondStageScoring, 1, 0.5, S::SecondStageScoring, true},
      {"start cutscene never seen, time over", S::FirstStageStart, 0, 1.0, S::FirstStageEventEnded, false},
      {"stage 1 scoring, time over", S::FirstStageScoring, 0, 1.0, S::FirstStageScoring, true},
  };
  for (const auto& c : cases) {
    Saved saved;
    {
      Home home(saved, Record(kOpenWeek));
      home.Launch();
    }
    saved.storage.SetEventState(c.state);
    saved.storage.SetCurrentStage(c.stage);
    saved.storage.SetReceivedScores(40);
    saved.clock.now = saved.storage.EventFinishTime().AddHours(c.hoursAfterFinish);
    Home home(saved, Record(kOpenWeek));
    EXPECT_EQ(saved.storage.EventState(), c.settled) << c.what;
    EXPECT_EQ(saved.storage.EventRunning(), c.running) << c.what;
    EXPECT_EQ(saved.storage.ReceivedScores(), c.settled == S::SecondStageRewarding ? 0 : 40) << c.what;
  }
}

TEST(CompetitionRun, StageOneTimeUpEndsTheRunWithoutRewardAndPendingPointsUncounted) {
  Saved saved;
  {
    Home home(saved, Record(kOpenWeek));
    home.Launch();
  }
  saved.storage.SetReceivedScores(40);
  saved.clock.now = saved.storage.EventFinishTime().AddHours(1);
  Home home(saved, Record(kOpenWeek));
  home.Launch();
  EXPECT_FALSE(saved.storage.EventRunning());
  EXPECT_EQ(saved.storage.EventState(), S::FirstStageEventEnded);
  EXPECT_EQ(saved.Balance(), 0);
  EXPECT_TRUE(home.window.shown.empty());
  EXPECT_EQ(home.handedOn, 1);
}

TEST(CompetitionRun, ASavedRecordNoBuildWritesEndsTheRunCleanly) {
  Saved saved;
  {
    Home home(saved, Record(kOpenWeek));
    home.Launch();
  }
  fakes::ErrorLog errors;
  EventCompetitionStorageData data = saved.storage.Data();
  data.EventState = static_cast<S>(42);
  data.ReceivedScores = 500;
  saved.storage.SetData(std::any(data));
  EXPECT_TRUE(errors.OneLineWith({"EventCompetitionStorage", "EventState", "42"})) << errors.All();
  Home home(saved, Record(kOpenWeek));
  home.Launch();
  EXPECT_FALSE(saved.storage.EventRunning());
  EXPECT_TRUE(home.window.shown.empty());
  EXPECT_EQ(saved.Balance(), 0);
}

TEST(CompetitionRun, AWindowGivesOneRunAndANewRunWaitsForTheNextWindow) {
  Saved saved;
  const std::string twoWeeks =
      "[" + Window("12/28/2026 10:00", "01/04/2027 10:00") + "," + Window("01/04/2027 10:00", "01/11/2027 10:00") + "]";
  {
    Home home(saved, Record(twoWeeks));
    home.Launch();
    home.controller.ForceEventStateEnd();  // stage 1 time up: the run ends at the next briefing
    home.launcher.Launch();
    home.fibers.Frame(3);
  }
  EXPECT_FALSE(saved.storage.EventRunning());
  {
    Home home(saved, Record(twoWeeks));
    EXPECT_FALSE(home.controller.TryStartNewEvent());
  }
  saved.clock.now = engine::DateTime(2027, 1, 4, 12, 0);
  Home home(saved, Record(twoWeeks));
  EXPECT_TRUE(home.controller.TryStartNewEvent());
  EXPECT_EQ(saved.storage.EventFinishTime(), engine::DateTime(2027, 1, 11, 10, 0));
  EXPECT_EQ(saved.storage.StartCount(), 2);
}

}  // namespace competition_state_test

namespace competition_debug_test {

using namespace competition_testing;

class Reloads : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::MetaStory; }
  void Activate(app::ESceneType) override { ++count; }
  int count = 0;
};

struct Tab {
  explicit Tab(Home& home)
      : model(home.controller, home.saved.storage, home.config, home.saved.currencies, home.players, home.identity,
              home.proxy, reloads) {}
  Reloads reloads;
  EventCompetitionDebugModel model;
};

TEST(CompetitionDebugTab, StepsARunThroughItsStatesAndSteersTheOpponents) {
  Saved saved;
  {
    Home home(saved, Record(kOpenWeek));
    Tab tab(home);
    EXPECT_EQ(tab.model.StateText(), "No run (0 so far)");
    tab.model.ForceStart();
    EXPECT_EQ(tab.reloads.count, 1);
    EXPECT_TRUE(saved.storage.IsDebugStarted());
  }
  {
    Home home(saved, Record(kOpenWeek));
    Tab tab(home);
    home.Launch();
    EXPECT_EQ(saved.storage.EventState(), S::FirstStageScoring);
    EXPECT_EQ(tab.model.AddPendingPoints("ten"), "0");
    EXPECT_EQ(tab.model.AddPendingPoints("40"), "40");
    tab.model.ReachFirstStageGoal();
    EXPECT_EQ(saved.storage.ReceivedScores(), 150);
    EXPECT_EQ(tab.model.SetLeaderboardUpdateCount("0"), "12");
    EXPECT_EQ(tab.model.SetLeaderboardUpdateCount("30"), "30");
    tab.model.ResetBotsDebug();
    EXPECT_EQ(tab.model.LeaderboardUpdateCountText(), "12");
  }
  {
    Home home(saved, Record(kOpenWeek));
    Tab tab(home);
    home.Launch();
    home.CloseRewardWindow();
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageScoring);
    EXPECT_NE(tab.model.StateText().find("SecondStageScoring, stage 2, points 150 + 0 pending of 150, place "),
              std::string::npos)
        << tab.model.StateText();
    // Time up in stage 2: the calculation, then the place reward's state.
    tab.model.TimeUp();
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageCalculatingScores);
    EXPECT_EQ(tab.model.SetFinishInHours("5"), "Refused after the scoring time");
    tab.model.TimeUp();
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageRewarding);
  }
  Home home(saved, Record(kOpenWeek));
  home.Launch();
  home.CloseRewardWindow();
  EXPECT_FALSE(saved.storage.EventRunning());
  EXPECT_FALSE(saved.storage.IsDebugStarted());
}

}  // namespace competition_debug_test
