// The road of a run through the launcher, its briefings and the clock: each reward
// paid once, deadlines passed while the game was closed settled at the next start, and
// saved records no build writes ended cleanly.
#include <gtest/gtest.h>

#include "app/scene_switching.h"
#include "events/competition/debug/competition_debug.h"
#include "events/competition_test_support.h"
#include "fakes/log_capture.h"
#include "storage/debug_console_storage.h"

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
    // The leaderboard first; the reward once its list has scrolled in.
    EXPECT_EQ(home.windows.single, std::vector<ui::EWindowType>{ui::EWindowType::EventCompetitionLeaderboards});
    EXPECT_TRUE(home.window.shown.empty());
    home.LeaderboardOpened();
    ASSERT_EQ(home.window.shown.size(), 1u);
    EXPECT_EQ(*home.window.shown[0]->Reason(), "BoostPlace1");
    EXPECT_EQ(home.window.shown[0]->Items()->front().IntField(), 1000);
    EXPECT_TRUE(saved.storage.FinalRewardReceived());
    EXPECT_TRUE(home.cutscenes.started.empty());
    // Back on the main window the end cutscene; the run ends with it.
    home.CloseRewardWindow();
    ASSERT_EQ(home.cutscenes.started.size(), 1u);
    EXPECT_TRUE(saved.storage.EventRunning());
    home.FinishEndCutscene();
    EXPECT_TRUE(saved.storage.FinalCutsceneShown());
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

// A run through its first stage, then past its finish and its calculation: the next home
// scene settles it to the place reward's state, the player with `balance` points (first
// of the field by far with the default).
void ReachThePlaceReward(Saved& saved, std::int32_t balance = 5000) {
  {
    Home home(saved, Record(kOpenWeek));
    home.Launch();
  }
  saved.storage.SetReceivedScores(160);
  {
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    home.CloseRewardWindow();
  }
  ASSERT_EQ(saved.storage.EventState(), S::SecondStageScoring);
  saved.currencies.SetCurrency(economy::ECurrencyType::CompetitionEventScore, balance);
  saved.clock.now = saved.storage.CalculatingScoresFinishTime().AddMinutes(1);
}

TEST(CompetitionScoring, AFirstStageScoringThatReachesTheGoalBlocksInputBeforeItsBriefingBegins) {
  for (const int received : {160, 40}) {
    SCOPED_TRACE(received);
    Saved saved;
    Home home(saved, Record(kOpenWeek));
    saved.storage.SetReceivedScores(received);
    std::vector<int> blocksAtInit;
    auto onInit = home.scorePlayer.OnScoreInit.Subscribe(
        [&](EEventCompetitionState) { blocksAtInit.push_back(home.blocker.blocks); });
    EXPECT_TRUE(home.scorePlayer.TryScorePlayer(0, S::FirstStageScoring));
    const bool reached = received >= home.config.GetRequiredScoresForFirstStage();
    EXPECT_EQ(blocksAtInit, std::vector<int>{reached ? 1 : 0});
    EXPECT_EQ(home.blocker.blocks, 0) << "released once the points have flown";
  }
}

TEST(CompetitionPlaceReward, OfflineTheEndCutsceneGoesFirstAndTheRewardWaitsForTheLeaderboard) {
  using W = ui::EWindowType;
  Saved saved;
  ReachThePlaceReward(saved);
  {
    Home home(saved, Record(kOpenWeek));
    home.internet.reachable = false;
    home.Launch();
    ASSERT_EQ(home.cutscenes.started.size(), 1u) << "offline the end cutscene plays first";
    EXPECT_TRUE(home.windows.single.empty());
    // Its window still closing: the rewarding waits for the main window.
    home.windows.current = W::Cutscene;
    home.FinishEndCutscene();
    EXPECT_TRUE(saved.storage.FinalCutsceneShown());
    home.finalRewarding.OnAfterWindowSwitch(W::EventCompetition, W::Cutscene);
    EXPECT_TRUE(home.windows.single.empty()) << "only the main window lets it go on";
    home.windows.current = W::MainWindow;
    home.finalRewarding.OnAfterWindowSwitch(W::MainWindow, W::Cutscene);
    // Still offline: the no-internet window, nothing paid, the run still open.
    EXPECT_EQ(home.windows.single, std::vector<W>{W::EventCompetitionNoInternet});
    EXPECT_TRUE(home.window.shown.empty());
    EXPECT_FALSE(saved.storage.FinalRewardReceived());
    EXPECT_TRUE(saved.storage.EventRunning());
    home.launcher.OnAfterWindowSwitch(W::MainWindow, W::EventCompetitionNoInternet);
    EXPECT_EQ(home.handedOn, 1) << "closing the no-internet window lets the queue go on";
  }
  {
    // Offline again: no timer, no retry of its own; the cutscene is not shown twice.
    Home home(saved, Record(kOpenWeek));
    home.internet.reachable = false;
    home.Launch();
    EXPECT_TRUE(home.cutscenes.started.empty());
    EXPECT_EQ(home.windows.single, std::vector<W>{W::EventCompetitionNoInternet});
    EXPECT_FALSE(saved.storage.FinalRewardReceived());
  }
  {
    // Online at last: the leaderboard, then the reward, and the run ends.
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    EXPECT_EQ(home.windows.single, std::vector<W>{W::EventCompetitionLeaderboards});
    EXPECT_EQ(home.leaderboards.reason, ELeaderboardOpenReason::FinalRewarding);
    EXPECT_TRUE(home.window.shown.empty()) << "no reward before the leaderboard has shown the place";
    home.LeaderboardOpened();
    ASSERT_EQ(home.window.shown.size(), 1u);
    EXPECT_EQ(*home.window.shown[0]->Reason(), "BoostPlace1");
    EXPECT_FALSE(saved.storage.EventRunning());
    home.CloseRewardWindow();
    EXPECT_TRUE(home.cutscenes.started.empty());
    EXPECT_EQ(home.handedOn, 1);
  }
  EXPECT_EQ(saved.memory.RecordedRewards().size(), 2u) << "the stage reward and the place reward, each once";
}

TEST(CompetitionPlaceReward, EachInterruptedOrderResumesWithWhatIsMissing) {
  using W = ui::EWindowType;
  {
    // Online on the cutscene's end: the leaderboard, the reward, then the end.
    Saved saved;
    ReachThePlaceReward(saved);
    Home home(saved, Record(kOpenWeek));
    home.internet.reachable = false;
    home.Launch();
    home.internet.reachable = true;
    home.FinishEndCutscene();
    EXPECT_EQ(home.windows.single, std::vector<W>{W::EventCompetitionLeaderboards});
    home.LeaderboardOpened();
    ASSERT_EQ(home.window.shown.size(), 1u);
    EXPECT_FALSE(saved.storage.EventRunning());
    EXPECT_EQ(home.handedOn, 0) << "the rewarding ends once the player is back home";
    home.CloseRewardWindow();
    EXPECT_EQ(home.cutscenes.started.size(), 1u);
    EXPECT_EQ(home.handedOn, 1);
  }
  {
    // Stopped after the reward was paid: only the end cutscene is left.
    Saved saved;
    ReachThePlaceReward(saved);
    {
      Home home(saved, Record(kOpenWeek));
      home.Launch();
      home.LeaderboardOpened();
    }
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    EXPECT_TRUE(home.windows.single.empty());
    EXPECT_TRUE(home.window.shown.empty());
    ASSERT_EQ(home.cutscenes.started.size(), 1u);
    // A tap on the panel while it plays starts nothing more.
    home.finalRewarding.TryRewardPlayer(S::SecondStageRewarding);
    EXPECT_EQ(home.cutscenes.started.size(), 1u);
    home.FinishEndCutscene();
    EXPECT_FALSE(saved.storage.EventRunning());
    EXPECT_EQ(home.handedOn, 1);
    EXPECT_EQ(saved.memory.RecordedRewards().size(), 2u);
  }
  {
    // Last of the field, a place with no reward: nothing shown, the cutscene still plays
    // once the leaderboard closes to the main window.
    Saved saved;
    ReachThePlaceReward(saved, 0);
    Home home(saved, Record(kOpenWeek));
    home.Launch();
    home.LeaderboardOpened();
    EXPECT_TRUE(home.window.shown.empty());
    EXPECT_TRUE(saved.storage.FinalRewardReceived());
    EXPECT_TRUE(home.cutscenes.started.empty());
    home.finalRewarding.OnAfterWindowSwitch(W::MainWindow, W::EventCompetitionLeaderboards);
    home.FinishEndCutscene();
    EXPECT_FALSE(saved.storage.EventRunning());
    EXPECT_EQ(home.handedOn, 1);
  }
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

// A remote stop (a start rule line "hard event finish" 1) counts the current state's time
// up and hands on, with a run in progress or without one; no run starts under it.
TEST(CompetitionRun, ARemoteStopEndsTheStatesTimeWithOrWithoutARunAndStartsNone) {
  const std::string stopped =
      "[" + Window("12/28/2026 10:00", "01/04/2027 10:00") + R"(, [{"Condition": 37, "Comparer": 0, "Value0": 1}]])";
  for (const bool running : {true, false}) {
    Saved saved;
    if (running) {
      Home home(saved, Record(kOpenWeek));
      home.Launch();
      ASSERT_TRUE(saved.storage.EventRunning());
    }
    const S before = saved.storage.EventState();
    ASSERT_NE(before, S::FirstStageEventEnded);
    Home home(saved, Record(stopped));
    home.Launch();
    EXPECT_EQ(saved.storage.EventState(), S::FirstStageEventEnded) << (running ? "a run" : "no run");
    EXPECT_EQ(saved.storage.EventRunning(), running) << "the stop starts no run and closes none itself";
    EXPECT_EQ(home.handedOn, 1);
  }
}

TEST(CompetitionRun, AReturningPlayerSeesTheEndCutsceneOnlyForARunTheyTookUp) {
  struct Case {
    const char* what;
    S leftIn;
    std::int32_t pending;
    bool endCutscene;
  };
  const Case cases[] = {
      {"scoring, never a point", S::FirstStageScoring, 0, true},
      {"scoring, points still pending", S::FirstStageScoring, 40, true},
      {"the start cutscene never seen", S::FirstStageStart, 0, false},
  };
  for (const auto& c : cases) {
    Saved saved;
    {
      Home home(saved, Record(kOpenWeek));
      home.Launch();
    }
    saved.storage.SetEventState(c.leftIn);
    saved.storage.SetReceivedScores(c.pending);
    // Back four days later: the first stage's time is long over.
    saved.clock.now = saved.clock.now.AddHours(96);
    Home home(saved, Record(kOpenWeek), Bots(), true);
    home.Launch();
    ASSERT_EQ(home.cutscenes.started.size(), c.endCutscene ? 1u : 0u) << c.what;
    if (c.endCutscene) {
      EXPECT_EQ(home.cutscenes.started[0], home.endCutscene->Data) << c.what;
      EXPECT_TRUE(saved.storage.EventRunning()) << c.what << ": the run ends with its cutscene";
      EXPECT_EQ(home.handedOn, 0) << c.what;
      home.FinishEndCutscene();
    }
    EXPECT_FALSE(saved.storage.EventRunning()) << c.what;
    EXPECT_EQ(saved.storage.EventState(), S::FirstStageEventEnded) << c.what;
    EXPECT_EQ(saved.Balance(), 0) << c.what << ": pending points are not counted after the time";
    EXPECT_TRUE(home.window.shown.empty()) << c.what;
    EXPECT_EQ(home.handedOn, 1) << c.what;
  }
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

struct Tab {
  explicit Tab(Home& home)
      : model(home.controller, home.saved.storage, home.config, home.saved.currencies, home.proxy, home.saved.bots,
              console) {}
  storage::DebugConsoleStorage console;
  EventCompetitionDebugModel model;
};

TEST(CompetitionDebugTab, GuardsTheRunsOperationsAndStepsItThroughItsStates) {
  Saved saved;
  {
    Home home(saved, Record(kOpenWeek));
    Tab tab(home);
    EXPECT_EQ(tab.model.StateText(), "FirstStageStart") << "a fresh record";
    EXPECT_EQ(tab.model.ForceEventTimeHText(), "168") << "no run: the configured window's hours";
    // Outside a debug run the run's operations are refused and change nothing.
    EXPECT_TRUE(tab.model.ForceEndState());
    EXPECT_TRUE(tab.model.SetReceivedScores(40));
    EXPECT_TRUE(tab.model.SetScoresInCurrency(40));
    EXPECT_TRUE(tab.model.ForceEventTimeH(5));
    EXPECT_EQ(saved.storage.ReceivedScores(), 0);
    EXPECT_EQ(saved.Balance(), 0);
    EXPECT_FALSE(tab.model.ForceStart());
    EXPECT_TRUE(saved.storage.IsDebugStarted());
    EXPECT_TRUE(tab.console.IsEnabledEventLaunch(app::ELauncherType::EventCompetition));
    EXPECT_EQ(tab.model.ForceEventTimeHText(), "72");
    EXPECT_TRUE(tab.model.ForceStart()) << "refused until the debug run ends";
  }
  {
    Home home(saved, Record(kOpenWeek));
    Tab tab(home);
    home.Launch();
    EXPECT_EQ(tab.model.StateText(), "FirstStageScoring");
    EXPECT_FALSE(tab.model.SetReceivedScores(-1)) << "any whole number, while debug-started";
    EXPECT_EQ(tab.model.ReceivedScoresText(), "-1");
    EXPECT_FALSE(tab.model.SetReceivedScores(40));
    EXPECT_EQ(tab.model.ReceivedScoresText(), "40");
    EXPECT_FALSE(tab.model.SetScoresInCurrency(150));
    EXPECT_EQ(tab.model.ScoresInCurrencyText(), "150");
    EXPECT_FALSE(tab.model.ForceEventTimeH(30));
    EXPECT_EQ(saved.storage.EventFinishTime(), saved.clock.now.AddHours(30));
  }
  {
    // The stage reward, then stage 2; time up twice reaches the place reward's state,
    // where ending the state is refused.
    Home home(saved, Record(kOpenWeek));
    Tab tab(home);
    home.Launch();
    home.CloseRewardWindow();
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageScoring);
    EXPECT_FALSE(tab.model.ForceEndState());
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageCalculatingScores);
    EXPECT_FALSE(tab.console.IsEnabledEventLaunch(app::ELauncherType::EventCompetition));
    EXPECT_TRUE(tab.model.ForceEventTimeH(5)) << "no new finish during the calculation";
    EXPECT_FALSE(tab.model.ForceEndState());
    EXPECT_EQ(saved.storage.EventState(), S::SecondStageRewarding);
    EXPECT_TRUE(tab.model.ForceEndState());
  }
  Home home(saved, Record(kOpenWeek));
  home.Launch();
  home.TakePlaceReward();
  EXPECT_FALSE(saved.storage.EventRunning());
  EXPECT_FALSE(saved.storage.IsDebugStarted());
  Tab tab(home);
  EXPECT_FALSE(tab.model.ForceStart()) << "the run over, a new one may start";
}

TEST(CompetitionDebugTab, TheOpponentsOverridesWorkAtAnyTimeAndResetToTheConfiguration) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  Tab tab(home);
  EXPECT_EQ(tab.model.RequiredLevelsTexts(), (std::vector<std::string>{"200", "100", "2000", "1000"}));
  const std::string ownLevel = tab.model.PlayerLevelText();
  tab.model.SetLeaderboardUpdateCount(30);
  tab.model.SetPlayerLevel(77);
  EXPECT_EQ(tab.model.LeaderboardUpdateCountText(), "30");
  EXPECT_EQ(tab.model.PlayerLevelText(), "77");
  tab.model.ResetBotsDebug();
  EXPECT_EQ(tab.model.LeaderboardUpdateCountText(), "12");
  EXPECT_EQ(tab.model.PlayerLevelText(), ownLevel) << "the competition's own clamped progress";

  BotsConfigData lists = Bots();
  lists._firstPlaceRequireCompleteLevelsAtEventStart = {3, 14, 15};
  lists._lastPlaceRequireCompleteLevelsAtEventEnd = {};
  Home other(saved, Record(kOpenWeek), lists);
  Tab listed(other);
  EXPECT_EQ(listed.model.RequiredLevelsTexts(), (std::vector<std::string>{"3,14,15", "100", "2000", ""}));
}

}  // namespace competition_debug_test
