// What the competition tells outside the game: its five local notifications and its
// keys in other features' analytics reports.
#include <gtest/gtest.h>

#include <functional>

#include "events/competition/analytics/competition_analytics.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/model/competition_notifications.h"
#include "events/competition_test_support.h"
#include "fakes/analytics_fakes.h"
#include "fakes/texts.h"

namespace competition_reports_test {

using namespace competition_testing;
using contracts::ENotificationType;

// Uses the enum's number as the localization key, so a notification's text shows which type it was
// built for. Together with the "text " prefix of the echoing texts below, type 15 reads "text 15".
class TypeNames : public contracts::INotificationDataProvider {
 public:
  std::string GetLocalizationKey(ENotificationType type) override { return std::to_string(static_cast<int>(type)); }
};

// Gives the time of the first entry of the type. A type missing from the list gives MinValue,
// which can't be mistaken for the MaxValue expected below for a listed place change that isn't
// wanted.
engine::DateTime FireTime(const std::vector<contracts::NotificationInfo>& list, ENotificationType type) {
  for (const auto& info : list)
    if (info.NotificationType == type) return info.EstimatedFireTime;
  return engine::DateTime::MinValue;
}

TEST(CompetitionNotifications, FireTimesAndThePlaceChangeConditions) {
  Saved saved;
  // Built but not launched, so no run exists yet when the first collection is made.
  Home home(saved, Record(kOpenWeek));
  TypeNames names;
  fakes::Texts texts(fakes::EchoKeys{}, "text ");
  EventCompetitionNotificationCollector collector(saved.clock, home.config, saved.storage, names, texts);
  const auto all = [](ENotificationType) { return true; };
  // Before the first run only the start can be offered (its date passed: now).
  auto before = collector.Collect(all);
  // ASSERT rather than EXPECT, because the next lines read before[0] and must not run on an empty
  // list.
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].NotificationType, ENotificationType::EventCompetitionStart);
  EXPECT_EQ(before[0].Text, "text 15");

  home.Launch();
  // The record is replaced once the run is under way and the collector already built. Its 120
  // minutes are the place change delay that the cases below count with.
  home.config.SetRecord(
      ReadRecordText(R"({"_conditionDatas": )" + kOpenWeek +
                     R"(, "_boosters": [{"_blockType": 1, "_bombType": 0, "_eventBooster": true, "_scores": 5}],
          "_pushNotificationPlaceChangeDelayTimeMin": 120, "_secondStageScoreCalculationTimeMin": 60})"));
  const engine::DateTime finish = saved.storage.EventFinishTime();
  // The place is saved counting from zero, with -1 for none, so 18 stands for 19th. The clock
  // values are evaluated while the list is built, so moving the clock in the loop doesn't shift
  // the later cases.
  struct Case {
    std::int32_t place;
    engine::DateTime now;
    bool wanted;
  };
  // Two limits are tried from both sides. For the place, 18 is still notified and 19 no longer.
  // For the time, 120 minutes before the finish plus the 120 minute delay lands on the finish and
  // counts, while 119 minutes before it lands one minute late and doesn't.
  const std::vector<Case> cases = {
      {-1, saved.clock.now, false},         // no place yet
      {18, saved.clock.now, true},          // 19th place
      {19, saved.clock.now, false},         // 20th place
      {3, finish.AddMinutes(-120), true},   // fires exactly at the finish
      {3, finish.AddMinutes(-119), false},  // would fire after it
  };
  for (const auto& c : cases) {
    saved.storage.SetCurrentPlace(c.place);
    saved.clock.now = c.now;
    const auto list = collector.Collect(all);
    // The count stays at five whether or not the place change is wanted: an unwanted one remains
    // in the list with MaxValue as its time instead of being left out.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(FireTime(list, ENotificationType::EventCompetitionPlayerPlaceChange),
              c.wanted ? c.now.AddMinutes(120) : engine::DateTime::MaxValue)
        << c.place << " " << c.now.ToString();
    // These times hang on the saved finish and not on the clock. In the last two cases, about two
    // hours before the finish, both moments have already passed and are still returned unchanged.
    EXPECT_EQ(FireTime(list, ENotificationType::EventCompetition2DaysLeft), finish.AddHours(-48));
    EXPECT_EQ(FireTime(list, ENotificationType::EventCompetition1DayLeft), finish.AddHours(-24));
    EXPECT_EQ(FireTime(list, ENotificationType::EventCompetitionCalcScoreFinish),
              saved.storage.CalculatingScoresFinishTime());
  }
  // Types the player does not allow are not offered.
  EXPECT_TRUE(collector.Collect([](ENotificationType) { return false; }).empty());
}

TEST(CompetitionAnalytics, KeysOnlyWhileARunIsInProgress) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  EventCompetitionAnalyticsHelper helper(saved.storage, saved.clock, saved.currencies);
  contracts::AnalyticsParameters none;
  // Without a run the helper must leave the parameters untouched, not write zeros, so that reports
  // of other features carry no competition keys.
  helper.WriteEventProgress(none);
  EXPECT_TRUE(none.empty());

  home.Launch();
  // Counted points and points still pending are set apart, because the report adds them up: 120 in
  // the currency plus 30 received make a BoostPoints of 150.
  saved.currencies.SetCurrency(economy::ECurrencyType::CompetitionEventScore, 120);
  saved.storage.SetReceivedScores(30);
  contracts::AnalyticsParameters first;
  helper.WriteEventProgress(first);
  // The stage is saved from zero and reported from one, so the first stage's 0 goes out as 1.
  EXPECT_EQ(std::get<std::int64_t>(first["BoostStage"]), 1);
  EXPECT_EQ(std::get<std::int64_t>(first["BoostPoints"]), 150);
  // In the first stage the position key is absent altogether; it appears once the saved stage is
  // 1, as checked further down.
  EXPECT_FALSE(first.contains("BoostPosition"));
  // The time left is reported in seconds: the whole 72 hours, since the clock hasn't moved since
  // the launch.
  EXPECT_DOUBLE_EQ(std::get<double>(first["TimerBoost"]), 72.0 * 3600.0);

  saved.storage.SetCurrentStage(1);
  // A missing place goes through the same step from zero-based to one-based, so -1 is reported as
  // 0 and the key is still written.
  saved.storage.SetCurrentPlace(-1);
  // An hour past the finish the timer must stop at 0 and not go down to -3600.
  saved.clock.now = saved.storage.EventFinishTime().AddHours(1);
  contracts::AnalyticsParameters second;
  helper.WriteEventProgress(second);
  EXPECT_EQ(std::get<std::int64_t>(second["BoostPosition"]), 0);
  EXPECT_DOUBLE_EQ(std::get<double>(second["TimerBoost"]), 0.0);
}

TEST(CompetitionAnalytics, TheLeaderboardsWindowsReportWhetherThePlayerAskedForThem) {
  using W = ui::EWindowType;
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  home.Launch();
  saved.storage.SetCurrentStage(1);
  saved.storage.SetEventState(S::SecondStageScoring);
  bp_testing::EventLog log;
  EventCompetitionWindowOpenningHandler handler{home.finalRewarding, nullptr, saved.storage, home.windows, home.door};
  // The log is passed twice, as the receiver of the events and as the source of the common keys.
  // The handler is handed over by pointer so that the tracker can learn of the player's requests.
  EventCompetitionAnalyticsTracker tracker(log, log, saved.currencies, saved.storage, saved.clock, home.briefings,
                                           home.controller, {}, &handler);
  tracker.Initialize();
  struct Case {
    const char* what;
    bool askedByPlayer;
    W window;
    const char* how;
  };
  // The order matters, as one tracker serves all the cases. An "auto" case follows a "manually"
  // one twice, which shows that a request is used up by the window it led to and doesn't colour
  // the next report.
  const Case cases[] = {
      {"the leaderboard from a tap on the panel", true, W::EventCompetitionLeaderboards, "manually"},
      {"the leaderboard from the final rewarding", false, W::EventCompetitionLeaderboards, "auto"},
      {"no internet after a tap", true, W::EventCompetitionNoInternet, "manually"},
      {"scores being counted, opened by the game", false, W::EventCompetitionCalculatingScores, "auto"},
  };
  for (const auto& c : cases) {
    log.events.clear();
    // Stands for the player's tap. Without it the same window switch has to be reported as "auto".
    if (c.askedByPlayer) handler.OnHandleWindowOpen.Raise();
    // Another window between the request and the leaderboard keeps the request.
    tracker.OnBeforeWindowSwitch(W::EventCompetitionTutorial, W::MainWindow);
    tracker.OnBeforeWindowSwitch(c.window, W::MainWindow);
    // Exactly one event also proves that the tutorial window, switched to just before, reported
    // nothing.
    ASSERT_EQ(log.events.size(), 1u) << c.what;
    EXPECT_EQ(std::get<std::string>(log.events[0].second["Action"]), "ShowLeaderBoard") << c.what;
    EXPECT_EQ(std::get<std::string>(log.events[0].second["ShowWindowOpen"]), c.how) << c.what;
  }
  // The tracker goes first, while the handler it points to is still in use.
  tracker.Dispose();
  handler.Dispose();
}

// The other events' keys a report may carry: the streak's does, the story progress's not.
using OtherEventKeys = fakes::RunningEventKeys;

TEST(CompetitionAnalytics, EveryMomentOfTheRunReportsItsActionWithTheSharedKeys) {
  using W = ui::EWindowType;
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  home.Launch();
  // Saved stage 1 is the second stage, hence the BoostStage of 2 expected from each report below.
  // With 120 counted points and none pending, BoostPoints is 120.
  saved.storage.SetCurrentStage(1);
  saved.currencies.AddCurrency(economy::ECurrencyType::CompetitionEventScore, 120);
  bp_testing::EventLog log;
  OtherEventKeys streak(contracts::ELiveEventKeys::WinStreak, "WinStreak");
  OtherEventKeys progress(contracts::ELiveEventKeys::StoryProgress, "ProgressStage");
  // No window handler is given here: for the competition's own window, "auto" or "manually"
  // depends on the briefing raised before it, not on a tap.
  EventCompetitionAnalyticsTracker tracker(log, log, saved.currencies, saved.storage, saved.clock, home.briefings,
                                           home.controller, {&streak, &progress}, nullptr);
  tracker.Initialize();
  struct Case {
    const char* what;
    std::function<void()> raise;
    const char* action;  // nullptr: nothing is sent
    const char* how;     // "ShowWindowOpen", nullptr: none
  };
  // The events are raised directly and the saved run stays as it was set up, so the shared keys
  // can be compared with the same values after each moment. The last case relies on the one before
  // it.
  const Case cases[] = {
      {"a new run", [&] { home.controller.OnEventStart.Raise(); }, "Start", nullptr},
      {"the second stage's time over",
       [&] { home.controller.OnEventStateChange.Raise(S::SecondStageCalculatingScores); }, "Finish", nullptr},
      {"the scores counted", [&] { home.controller.OnEventStateChange.Raise(S::SecondStageRewarding); }, "ResultsDone",
       nullptr},
      {"another state", [&] { home.controller.OnEventStateChange.Raise(S::SecondStageScoring); }, nullptr, nullptr},
      {"the end after the first stage", [&] { home.controller.OnEventFinish.Raise(S::FirstStageEventEnded); },
       "TimeoutFinishStage", nullptr},
      {"an end in another state", [&] { home.controller.OnEventFinish.Raise(S::SecondStageRewarding); }, nullptr,
       nullptr},
      {"the window after a stage's briefing",
       [&] {
         // The briefing marks the next opening of the window as the game's doing. That opening
         // uses the mark up, so the same switch in the following case counts as the player's.
         home.briefings.OnBriefingInit.Raise(S::SecondStageStart);
         tracker.OnBeforeWindowSwitch(W::EventCompetition, W::MainWindow);
       },
       "ShowWindowStage2", "auto"},
      {"the window again, by the player", [&] { tracker.OnBeforeWindowSwitch(W::EventCompetition, W::MainWindow); },
       "ShowWindowStage2", "manually"},
  };
  for (const auto& c : cases) {
    log.events.clear();
    c.raise();
    // Silence is the expected result here, so the case ends before anything reads log.events[0].
    if (!c.action) {
      EXPECT_TRUE(log.events.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(log.events.size(), 1u) << c.what;
    const auto& [name, data] = log.events[0];
    EXPECT_EQ(name, "BoostPointsEvent") << c.what;
    EXPECT_EQ(std::get<std::string>(data.at("Action")), c.action) << c.what;
    EXPECT_EQ(data.count("ShowWindowOpen"), c.how ? 1u : 0u) << c.what;
    if (c.how) {
      EXPECT_EQ(std::get<std::string>(data.at("ShowWindowOpen")), c.how) << c.what;
    }
    EXPECT_EQ(std::get<std::int64_t>(data.at("Level_id")), 7) << c.what;
    EXPECT_EQ(std::get<std::int64_t>(data.at("BoostStage")), 2) << c.what;
    EXPECT_EQ(std::get<std::int64_t>(data.at("BoostPoints")), 120) << c.what;
    // Only the presence of these two is checked; their values are covered by the test of the
    // progress helper above.
    EXPECT_TRUE(data.count("BoostPosition") && data.count("TimerBoost")) << c.what;
    EXPECT_EQ(data.count("WinStreak"), 1u) << c.what;
    // The story progress source is registered with the tracker just like the streak, so its key is
    // missing because the tracker picks by key type, not because nobody offered it.
    EXPECT_EQ(data.count("ProgressStage"), 0u) << "the story progress is no key of these: " << c.what;
  }
  tracker.Dispose();
}

// The shared keys after the action, then the other events with the streak first, the
// competition's own last.
TEST(CompetitionAnalytics, TheKeysComeInTheReportsOrder) {
  Saved saved;
  Home home(saved, Record(kOpenWeek));
  home.Launch();
  saved.storage.SetCurrentStage(1);
  bp_testing::EventLog log;
  fakes::FixedCommonAnalytics common;
  // Registered in the reverse of the order expected in the report, so a tracker that merely
  // followed its list would fail.
  OtherEventKeys season(contracts::ELiveEventKeys::BattlePass, "BattlePassPoints");
  OtherEventKeys chest(contracts::ELiveEventKeys::SandboxChainName, "SandboxChainName");
  OtherEventKeys streak(contracts::ELiveEventKeys::WinStreak, "WinStreak");
  // A separate source of common keys takes the log's place here, so that their position between
  // the action and the other events' keys can be seen.
  EventCompetitionAnalyticsTracker tracker(log, common, saved.currencies, saved.storage, saved.clock, home.briefings,
                                           home.controller, {&season, &chest, &streak}, nullptr);
  tracker.Initialize();
  home.controller.OnEventStart.Raise();
  ASSERT_EQ(log.events.size(), 1u);
  std::vector<std::string> keys;
  // Collected by walking the parameters, which therefore have to keep the order of insertion. The
  // expected list isn't alphabetical, so a container sorted by key would break it.
  for (const auto& [key, value] : log.events[0].second) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Action", "Attempt", "Level_id", "LevelName", "Cohort", "WinStreak",
                                            "SandboxChainName", "BattlePassPoints", "BoostStage", "BoostPoints",
                                            "BoostPosition", "TimerBoost"}));
  tracker.Dispose();
}

}  // namespace competition_reports_test
