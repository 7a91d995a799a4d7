// A season's start, continuation and end, the position on the track and the steps'
// states.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "events/battle_pass_test_support.h"
#include "fakes/counting_save_layer.h"
#include "fakes/log_capture.h"

namespace battle_pass_season_test {

using namespace bp_testing;
using events::EBattlePassRewardConfigType;
using events::EBattlePassStepState;
using Track = EBattlePassRewardConfigType;
using State = EBattlePassStepState;

// The windows leave a gap from 15 January to 1 February, which the tests use as a time without a
// season. The fixture's clock starts inside the winter window.
const std::string kTwoSeasons = SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00") + "," +
                                             Season("spring", "02/01/2027 00:00", "03/01/2027 00:00"));

// State that the season rules work on. Each test builds its own HomeRules over it with the season
// record it needs, so a test can look at the storage and wallet directly after a call.
class SeasonTest : public ::testing::Test {
 protected:
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  fakes::CountingTransactions transactions;
  Clock clock;
};

TEST_F(SeasonTest, StartsTheSeasonWhoseWindowIsOpenAndNotTheOneAfterIt) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  // A new season must clear this balance, or its first steps would be paid for with points from
  // the one before.
  currencies.AddCurrency(economy::ECurrencyType::BattlePassScore, 70);  // last season's points
  std::vector<bool> started;
  // The event's flag is true for a season that has just begun and false for one continued from a
  // save, as the restart test below shows.
  auto sub = home.controller.OnStarted.Subscribe([&](bool isNew) { started.push_back(isNew); });

  {
    fakes::LogCapture log(engine::LogLevel::Info);
    ASSERT_TRUE(home.controller.TryStartEvent());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();  // a start is no log line
  }
  EXPECT_EQ(storage.SeasonId(), "winter");
  EXPECT_EQ(storage.StartDate(), (engine::DateTime{2026, 12, 1, 0, 0}));
  EXPECT_EQ(storage.FinishDate(), (engine::DateTime{2027, 1, 15, 0, 0}));
  EXPECT_EQ(storage.RunsCount(), 1);
  EXPECT_TRUE(storage.IsFirstStarted());
  EXPECT_EQ(currencies.GetCurrency(economy::ECurrencyType::BattlePassScore), 0);
  EXPECT_EQ(started, (std::vector<bool>{true}));
  EXPECT_EQ(home.config.GetNextSeasonId(), std::optional<std::string>("spring"));

  // Between the windows nothing runs; the spring window starts its own season.
  home.controller.TryFinishEvent();
  // Winter closed on 15 January and spring opens on 1 February, so no window holds this date.
  clock.now = {2027, 1, 20, 0, 0};
  EXPECT_FALSE(home.controller.TryStartEvent());
  clock.now = {2027, 2, 2, 0, 0};
  EXPECT_TRUE(home.controller.TryStartEvent());
  EXPECT_EQ(storage.SeasonId(), "spring");
  EXPECT_EQ(storage.RunsCount(), 2);
}

TEST_F(SeasonTest, AFinishedSeasonDoesNotStartAgainWhileItsWindowIsOpen) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  ASSERT_TRUE(home.controller.TryStartEvent());
  // Finishing clears the running flag but leaves the finish date of 15 January in the storage.
  // Winter began on 1 December, before that date, and so stays out even though its window is still
  // open.
  home.controller.TryFinishEvent();
  EXPECT_FALSE(storage.IsRunning());
  EXPECT_FALSE(home.controller.TryStartEvent());
  EXPECT_EQ(storage.RunsCount(), 1);
}

TEST_F(SeasonTest, OfTwoSeasonsWhoseConditionsPassTheLaterInTheRecordStarts) {
  // Both windows hold the clock's date, so the order in the record decides. The finish must come
  // from the chosen season too: 5 January, not winter's 15 January.
  HomeRules home(storage, currencies, memory, transactions, clock,
                 SeasonRecord(Season("winter", "12/01/2026 00:00", "01/15/2027 00:00") + "," +
                              Season("holiday", "12/20/2026 00:00", "01/05/2027 00:00")));
  ASSERT_TRUE(home.controller.TryStartEvent());
  EXPECT_EQ(storage.SeasonId(), "holiday");
  EXPECT_EQ(storage.FinishDate(), (engine::DateTime{2027, 1, 5, 0, 0}));
}

TEST_F(SeasonTest, ARunningSeasonSavedWithoutAnIdTakesTheIdOfAWindowEndingWithinADay) {
  struct Case {
    engine::DateTime finish;
    std::string id;
  };
  // Winter ends on 15 January at 00:00. A finish at 10:00 that day is 10 hours after it and one at
  // 14:00 the day before is 10 hours ahead, so both match. 06:00 on the 16th is 30 hours after,
  // and the id stays empty.
  for (const Case& c :
       {Case{{2027, 1, 15, 10, 0}, "winter"}, Case{{2027, 1, 14, 14, 0}, "winter"}, Case{{2027, 1, 16, 6, 0}, ""}}) {
    // A fresh storage for each row, so an id found for one finish cannot pass for the result of
    // the next.
    BattlePassStorage saved;
    HomeRules home(saved, currencies, memory, transactions, clock, kTwoSeasons);
    saved.SetIsRunning(true);
    saved.SetFinishDate(c.finish);
    // The season goes on even when no window matches: the call succeeds in the third row as well,
    // just without an id.
    ASSERT_TRUE(home.controller.TryStartEvent());
    EXPECT_EQ(saved.SeasonId(), c.id) << c.finish.ToString();
  }
}

TEST_F(SeasonTest, ForcedStartRunsTheDefaultSeasonForItsHours) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  // An empty id stands for the default season. Its finish is counted from the clock, 24 hours on,
  // and not taken from winter's window.
  home.controller.TryForceStartEvent("");
  EXPECT_TRUE(storage.IsRunning());
  EXPECT_EQ(storage.SeasonId(), "winter");
  EXPECT_EQ(storage.StartDate(), clock.now);
  EXPECT_EQ(storage.FinishDate(), clock.now.AddHours(24));

  // A forced start replaces the season that is running, needs no open window (spring's is more
  // than a month away) and counts as another run.
  home.controller.TryForceStartEvent("spring");
  EXPECT_EQ(storage.SeasonId(), "spring");
  EXPECT_EQ(storage.RunsCount(), 2);
}

TEST_F(SeasonTest, ARestartContinuesTheSavedSeasonWithItsProgress) {
  // The save outlives the block below. The first storage and wallet are gone when it closes, so
  // the second pair can know only what was saved.
  fakes::SaveLayer save;
  {
    BattlePassStorage first;
    economy::CurrencyStorage wallet;
    save.Load({&first, &wallet});
    HomeRules home(first, wallet, memory, save.transactions, clock, kTwoSeasons);
    ASSERT_TRUE(home.controller.TryStartEvent());
    // Creates the saved states of the steps. The second session never calls this, so the states it
    // is asked for at the end have to come from the save.
    home.steps.TryInitData(true);
    // The first step costs 100, so 120 points give step 1 with 20 received towards the next.
    wallet.AddCurrency(economy::ECurrencyType::BattlePassScore, 120);
    home.progress.Check();
    home.steps.TryUpdateStepsData();
  }
  BattlePassStorage again;
  economy::CurrencyStorage wallet;
  save.Load({&again, &wallet});
  HomeRules home(again, wallet, memory, save.transactions, clock, kTwoSeasons);
  std::vector<bool> started;
  auto sub = home.controller.OnStarted.Subscribe([&](bool isNew) { started.push_back(isNew); });
  ASSERT_TRUE(home.controller.TryStartEvent());
  EXPECT_EQ(started, (std::vector<bool>{false}));
  EXPECT_EQ(again.SeasonId(), "winter");
  EXPECT_EQ(again.RunsCount(), 1);
  EXPECT_EQ(again.CurrentStep(), 1);
  EXPECT_EQ(again.ReceivedScores(), 20);
  // A continued season keeps its balance, whereas a new one sets it to zero.
  EXPECT_EQ(wallet.GetCurrency(economy::ECurrencyType::BattlePassScore), 120);
  EXPECT_EQ(home.StateOf(Track::Free, 0), State::Ready);
  EXPECT_EQ(home.StateOf(Track::Free, 1), State::Ready);
  EXPECT_EQ(home.StateOf(Track::Free, 2), State::Opened);
}

// A kill between the saved finish date and the running flag would keep every season that
// begins before that date from starting.
TEST_F(SeasonTest, ANewSeasonIsSavedInOneCommit) {
  fakes::SaveLayer save;
  BattlePassStorage saved;
  economy::CurrencyStorage wallet;
  save.Load({&saved, &wallet});
  HomeRules home(saved, wallet, memory, save.transactions, clock, kTwoSeasons);
  // Commits made before the start are left out of the count, so only those of TryStartEvent are
  // measured.
  const std::size_t before = save.saves.Commits.size();
  ASSERT_TRUE(home.controller.TryStartEvent());
  ASSERT_EQ(save.saves.Commits.size(), before + 1);
  const auto& keys = save.saves.Commits.back();
  // One commit is not enough by itself: it has to carry the battle pass record, and not just the
  // wallet that a start also clears.
  EXPECT_NE(std::find(keys.begin(), keys.end(), BattlePassStorage::StorageKey), keys.end());
  EXPECT_TRUE(saved.IsRunning());
  EXPECT_EQ(saved.SeasonId(), "winter");
}

TEST_F(SeasonTest, TheClockEndsTheSeasonWhenItsFinishComes) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  ASSERT_TRUE(home.controller.TryStartEvent());
  int over = 0;
  auto sub = home.controller.OnTimeIsOver.Subscribe([&] { ++over; });
  // The briefing start comes before the updates, and it is the updates that notice the finish.
  home.controller.EventBriefingStart();
  home.time.CustomUpdate(0.02f);
  EXPECT_EQ(over, 0);
  EXPECT_GT(home.time.GetRemainingTime(), 0.0);

  clock.now = storage.FinishDate();  // the finish itself counts as over
  home.time.CustomUpdate(0.02f);
  // A second update after the finish must not raise OnTimeIsOver again, so a listener may end the
  // season there without guarding against repeats.
  home.time.CustomUpdate(0.02f);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(home.time.GetRemainingTime(), 0.0);
}

TEST_F(SeasonTest, ExtendingTheSeasonMovesItsEndAndKeepsTheNextOneOut) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  ASSERT_TRUE(home.controller.TryStartEvent());
  // 720 hours move the finish from 15 January to 14 February.
  home.time.AddFinishDate(24 * 30);  // past the spring start
  home.controller.TryFinishEvent();
  clock.now = {2027, 2, 2, 0, 0};
  // Spring's window is open on 2 February, but it began on the 1st, before the saved finish of 14
  // February, so it cannot start although winter has already been ended by hand.
  EXPECT_FALSE(home.controller.TryStartEvent());
}

TEST(BattlePassProgress, PositionFromAPointsBalance) {
  struct Case {
    // The cost of each step by itself, not a running total: 100, 150 and 200 need 450 points in
    // all.
    std::vector<std::int32_t> steps;
    std::int32_t points;
    BattlePassProgressModel expected;
  };
  // Expected values are the current step, the next one and the points received towards it. 250
  // pays 100 and 150 exactly, giving step 2 with 0; 449 leaves 199. From 450 on the position stays
  // at the last cost, shown full, however many points follow. With no costs the steps of the
  // position passed in, 4 and 5, are kept and its 7 points become 0.
  const std::vector<Case> cases = {
      {{100, 150, 200}, 0, {0, 1, 0}},
      {{100, 150, 200}, 99, {0, 1, 99}},
      {{100, 150, 200}, 100, {1, 2, 0}},
      {{100, 150, 200}, 120, {1, 2, 20}},
      {{100, 150, 200}, 250, {2, 3, 0}},
      {{100, 150, 200}, 449, {2, 3, 199}},
      {{100, 150, 200}, 450, {2, 3, 200}},
      {{100, 150, 200}, 9999, {2, 3, 200}},
      {{300, 100}, 250, {0, 1, 100}},
      {{100}, 100, {0, 1, 100}},
      {{}, 500, {4, 5, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PositionForPoints(c.steps, c.points, {4, 5, 7}), c.expected) << c.points << " points";
}

// A step gained is announced before the new position is saved; only the window's
// automatic opening, which listens, marks the pass to open.
TEST_F(SeasonTest, AStepGainedIsAnnouncedBeforeItsPositionIsSaved) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  ASSERT_TRUE(home.controller.TryStartEvent());
  std::vector<std::int32_t> savedAtRaise;
  // Reads the storage while the event is being raised. It still holds step 0 there and 1 once
  // Check returns, so a listener that needs the new position cannot take it from the storage.
  auto sub = home.progress.OnProgressChanged.Subscribe([&] { savedAtRaise.push_back(storage.CurrentStep()); });
  currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 120);
  home.progress.Check();
  EXPECT_EQ(savedAtRaise, std::vector<std::int32_t>{0});
  EXPECT_EQ(storage.CurrentStep(), 1);
  EXPECT_FALSE(storage.IsNotify()) << "the progress itself marks nothing";
  home.progress.Check();
  EXPECT_EQ(savedAtRaise.size(), 1u) << "no step gained";
}

TEST_F(SeasonTest, StepStatesFollowTheBalanceAndThePremiumPass) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  ASSERT_TRUE(home.controller.TryStartEvent());
  home.steps.TryInitData(true);
  ASSERT_EQ(storage.GetStepData(Track::Free)->size(), 4u);  // three step costs: steps 0 to 3
  ASSERT_EQ(storage.GetStepData(Track::Final)->size(), 1u);

  // One row sets the balance and the premium flag, then lists the state expected for every step of
  // the three tracks.
  struct Case {
    std::int32_t points;
    bool premium;
    std::vector<State> free, premiumTrack;
    State final;
    bool complete;
  };
  // Cumulative: each row starts from the states the row above left.
  const std::vector<Case> cases = {
      {0,
       false,
       {State::Ready, State::Opened, State::Opened, State::Opened},
       {State::Locked, State::Locked, State::Locked, State::Locked},
       State::Locked,
       false},
      {120,
       false,
       {State::Ready, State::Ready, State::Opened, State::Opened},
       {State::Locked, State::Locked, State::Locked, State::Locked},
       State::Locked,
       false},
      {120,
       true,
       {State::Ready, State::Ready, State::Opened, State::Opened},
       {State::Completed, State::Ready, State::Opened, State::Opened},
       State::Opened,
       false},
      {450,
       true,
       {State::Ready, State::Ready, State::Ready, State::Ready},
       {State::Completed, State::Ready, State::Ready, State::Ready},
       State::Opened,
       true},
  };
  // Turning premium on at 120 points completes its step 0 without a claim, makes step 1 Ready and
  // opens the final reward. At 450 the pass is complete although rewards are still unclaimed, and
  // free step 3 is Ready even though the position for 450 points stays at step 2. The final reward
  // remains Opened.
  for (const auto& c : cases) {
    currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, c.points);
    storage.SetIsPremiumActive(c.premium);
    // The position is brought up to date before the states, the same order as in the restart test.
    home.progress.Check();
    home.steps.TryUpdateStepsData();
    for (std::int32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(home.StateOf(Track::Free, k), c.free[k]) << c.points << " points, free step " << k;
      EXPECT_EQ(home.StateOf(Track::Premium, k), c.premiumTrack[k]) << c.points << " points, premium step " << k;
    }
    EXPECT_EQ(home.StateOf(Track::Final, 0), c.final) << c.points;
    EXPECT_EQ(storage.IsComplete(), c.complete) << c.points;
    // Holds in the first row too, because free step 0 is Ready without any points and nothing is
    // claimed inside the loop.
    EXPECT_TRUE(storage.IsRewardReady());
  }

  // A claimed step is Completed; a claim of a step not Ready changes nothing.
  home.steps.TryUpdateStep(1, Track::Free);
  // The track has steps 0 to 3, so index 9 is outside it and has to be passed over without
  // failing.
  home.steps.TryUpdateStep(9, Track::Free);
  EXPECT_EQ(home.StateOf(Track::Free, 1), State::Completed);
}

TEST_F(SeasonTest, BuyingThePremiumPassReportsEachStepChangeInOrder) {
  HomeRules home(storage, currencies, memory, transactions, clock, kTwoSeasons);
  ASSERT_TRUE(home.controller.TryStartEvent());
  home.steps.TryInitData(true);
  // The free track is settled at 120 points before the subscription, so what is recorded
  // afterwards comes from the premium pass.
  currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 120);
  home.progress.Check();
  home.steps.TryUpdateStepsData();
  std::vector<std::pair<std::int32_t, State>> premiumChanges;
  auto sub = home.steps.OnRewardStateChange.Subscribe([&](const BattlePassRewardProgressData& change) {
    if (change.RewardType == Track::Premium) premiumChanges.emplace_back(change.RewardIndex, change.RewardState);
  });
  storage.SetIsPremiumActive(true);
  home.steps.TryUpdateStepsData();
  // Steps are reported from the lowest up, and each passes through every state on its way: step 0
  // goes Opened, Ready, Completed within one update instead of jumping from Locked to the end. A
  // listener must expect several reports for the same step.
  const std::vector<std::pair<std::int32_t, State>> expected = {
      {0, State::Opened}, {0, State::Ready},  {0, State::Completed}, {1, State::Opened},
      {1, State::Ready},  {2, State::Opened}, {3, State::Opened}};
  EXPECT_EQ(premiumChanges, expected);
}

}  // namespace battle_pass_season_test
