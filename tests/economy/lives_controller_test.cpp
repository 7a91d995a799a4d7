/*
 * Checks how lives refill by the clock, how infinite lives end, and how both carry over a restart.
 * Most tests share a fixture whose balances, clock and saved text outlive the controller, so each
 * launch continues from what the last one wrote. A test prepares the balance or the record,
 * launches, moves the clock by hand and runs a frame before it reads the countdown. The expected
 * numbers come from two stamps, the last payout and the last time at the maximum, with the later
 * one as the base.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "economy/lives/health_config.h"
#include "economy/lives/health_controller.h"
#include "economy/lives/health_state_storage.h"
#include "fakes/storage_transactions.h"
#include "lives_test_support.h"

namespace economy {
namespace {

using engine::DateTime;
// In seconds; must equal RestorationDelay in the fixture's config text, or the expected countdowns
// no longer hold.
constexpr int kDelay = 1800;

// One player's save on one device: the saved lives record (kept as its saved text, so
// a restart reads it back), the balances and the game clock. Launch() is one start of
// a scene with its own lives controller.
class LivesSave : public ::testing::Test {
 protected:
  LivesSave() {
    database.texts[config::EConfigType::Health] = R"({"MaxLifes": 5, "RestorationDelay": 1800, "LifePrice": 900})";
    config.Initialize();
  }
  ~LivesSave() override { Close(); }

  // Plays a restart: the record is rebuilt from savedText alone, while balances and clock carry
  // on. One update has already run on return, so lives earned while closed are paid by then.
  HealthController& Launch() {
    // The old controller works on the old state object, so it has to go before that object is
    // replaced.
    Close();
    state = std::make_unique<HealthStateStorage>();
    HealthStateStorageData record;
    if (ReadRecord(savedText, record)) state->SetData(record);
    // Subscribed after loading, so reading a save cannot write it back, but before the controller
    // exists, so stamps made in Initialize() are saved.
    _saving = state->OnDataChanged.Subscribe([this] {
      savedText = state->WriteRecord();
      savedInScope = transactions.InScope();
    });
    controller = std::make_unique<HealthController>(config, *state, balances, clock, transactions);
    controller->Initialize();
    controller->CustomUpdate(0.02f);
    return *controller;
  }
  void Close() {
    if (controller) controller->Dispose();
    controller.reset();
  }
  // Needs a Launch() first; no controller exists before it. The clock stays where it is.
  void Frame() { controller->CustomUpdate(0.02f); }
  int Lives() { return balances.GetCurrency(ECurrencyType::Life); }
  // A record whose refill counts from `secondsAgo`.
  void SaveBase(double secondsAgo, int lives) {
    // Only the stamp of the maximum is written, so no payout stamp of an earlier case shifts the
    // base of the next.
    balances.balances[ECurrencyType::Life] = lives;
    HealthStateStorageData record;
    record.LastTimeMaxLifes = clock.now.AddSeconds(-secondsAgo).Ticks();
    savedText = WriteRecord(record);
  }

  test::TextConfigDatabase database;
  HealthConfigProvider config{database};
  test::MemoryCurrencyStorage balances;
  test::ScriptedClock clock;
  fakes::CountingTransactions transactions;
  std::string savedText = "{}";
  bool savedInScope = false;  // the last save of the record was inside a change scope
  std::unique_ptr<HealthStateStorage> state;
  std::unique_ptr<HealthController> controller;

 private:
  // Declared last and so destroyed first, while the state and savedText that its callback uses
  // still exist.
  engine::Subscription _saving;
};

// A time before the year 1 is no time the game wrote: it reads as none, the other
// times of the record stay.
TEST(HealthStateRecord, ANegativeTimeReadsAsTheDefault) {
  HealthStateStorageData record;
  ASSERT_TRUE(ReadRecord(R"({"InfiniteLifesEndTime":-1,"LastTimeLifeReceived":5,"LastTimeMaxLifes":-9000})", record));
  EXPECT_EQ(record.InfiniteLifesEndTime, 0);
  EXPECT_EQ(record.LastTimeLifeReceived, 5);
  EXPECT_EQ(record.LastTimeMaxLifes, 0);
}

TEST_F(LivesSave, RefillPaysWholeIntervalsCappedAtTheMaximumAndCarriesTheRest) {
  struct Case {
    int lives;
    double elapsed;
    int expectedLives;
    float expectedNext;
  };
  // The remainder shortens the next wait: 4000 s less two intervals of 1800 leaves 400, and 1800 -
  // 400 = 1400. At the maximum the full delay is shown.
  const Case cases[] = {
      {3, 7000, 5, kDelay},    // three intervals, capped at the maximum
      {2, 4000, 4, 1400},      // two lives; 400 s of the third interval carry over
      {4, 1799.9, 4, 1},       // truncated to 1799 s: one second left
      {4, 1800, 5, kDelay},    // exactly one interval
      {0, 100000, 5, kDelay},  // a long absence fills up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.elapsed) + " s");
    SaveBase(c.elapsed, c.lives);
    const DateTime base = clock.now.AddSeconds(-c.elapsed);
    auto& lives = Launch();
    // Launch() has paid the lives in its own update, which shows the full delay; this second one
    // brings out the carried remainder.
    Frame();
    EXPECT_EQ(Lives(), c.expectedLives);
    EXPECT_EQ(lives.CurrentLifes(), c.expectedLives);
    EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), c.expectedNext);
    // 7000 s hold three intervals, 5400 s, though two lives fill the balance. The payout stamp
    // moves by all three, so the surplus interval is not kept for later.
    if (c.lives == 3) {
      EXPECT_EQ(state->LastTimeLifeReceived(), base.AddSeconds(3 * kDelay)) << "all three intervals are spent";
      EXPECT_EQ(state->LastTimeMaxLifes(), clock.now) << "reaching the maximum stamps now";
      EXPECT_TRUE(savedInScope) << "the stamp is saved in the change that pays the lives";
    }
  }
}

TEST_F(LivesSave, AClosedGameShowsTheLivesEarnedMeanwhileAndTheRightCountdown) {
  balances.balances[ECurrencyType::Life] = 5;
  auto& first = Launch();
  ASSERT_TRUE(first.ConsumeLife());
  ASSERT_TRUE(first.ConsumeLife());
  clock.Advance(600);
  Frame();
  EXPECT_EQ(first.CurrentLifes(), 3);
  EXPECT_FLOAT_EQ(first.NextLifeSecondsLeft(), 1200) << "the first loss from a full balance starts the clock";
  Close();

  clock.Advance(1500);  // the game is closed for 25 minutes
  // 2100 s after the first loss: one interval is paid and 300 s are carried, so 1800 - 300 = 1500
  // s remain.
  auto& second = Launch();
  Frame();  // the update that pays a life shows the full delay for that frame
  EXPECT_EQ(second.CurrentLifes(), 4);
  EXPECT_FLOAT_EQ(second.NextLifeSecondsLeft(), 1500);

  clock.Advance(1500);
  Frame();
  EXPECT_EQ(second.CurrentLifes(), 5);
  EXPECT_FLOAT_EQ(second.NextLifeSecondsLeft(), kDelay);
}

TEST_F(LivesSave, ANewSaveCountsItsRefillFromTheFirstStart) {
  // savedText is still {} here. Counted from an empty stamp, the time passed would fill the
  // balance at once, so the first start has to stamp now.
  balances.balances[ECurrencyType::Life] = 2;
  auto& lives = Launch();
  EXPECT_EQ(state->LastTimeMaxLifes(), clock.now);
  EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), kDelay);
  EXPECT_EQ(Lives(), 2);
}

TEST_F(LivesSave, TakingASecondLifeKeepsTheCountdownRunning) {
  balances.balances[ECurrencyType::Life] = 5;
  auto& lives = Launch();
  lives.ConsumeLife();
  const DateTime firstLoss = state->LastTimeMaxLifes();
  clock.Advance(300);
  // Taken from 4 lives, not from the maximum. A new stamp here would cost the player the 300 s
  // already waited.
  lives.ConsumeLife();
  Frame();
  EXPECT_EQ(state->LastTimeMaxLifes(), firstLoss);
  EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), 1500);
}

TEST_F(LivesSave, AClockSetBackWaitsForItToCatchUpAndNeverPaysTwice) {
  SaveBase(1000, 3);
  auto& lives = Launch();
  ASSERT_FLOAT_EQ(lives.NextLifeSecondsLeft(), 800);

  // The base now lies 2600 s ahead, so the wait is 1800 + 2600 = 4400 s; a negative elapsed time
  // must neither pay nor take a life.
  clock.Advance(-3600);
  Frame();
  EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), 800 + 3600) << "no life until the clock is back";
  EXPECT_EQ(Lives(), 3);

  clock.Advance(3600 + 800);
  Frame();
  EXPECT_EQ(Lives(), 4);
  // The payout stamp stays put while the clock goes back, so on return no time has passed since it
  // and the full delay is left.
  clock.Advance(-2 * 3600);
  Frame();
  clock.Advance(2 * 3600);
  Frame();
  EXPECT_EQ(Lives(), 4) << "back and forth again pays nothing more";
  EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), kDelay);
}

// The stamps take the clock as it reads. A life taken while the clock is set back is
// stamped then; the last payout's stamp still lies ahead, so the refill counts from it.
TEST_F(LivesSave, ALifeTakenWhileTheClockIsBackIsStampedAsTheClockReads) {
  SaveBase(4 * kDelay, 1);
  auto& lives = Launch();
  ASSERT_EQ(Lives(), 5);
  const engine::DateTime lastPayout = state->LastTimeLifeReceived();
  clock.Advance(-86400);
  Frame();
  ASSERT_TRUE(lives.ConsumeLife());
  EXPECT_EQ(state->LastTimeMaxLifes(), clock.now);
  Frame();
  EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), 86400 + kDelay);

  // Ten seconds past the last payout. Counted from the stamp of the lost life instead, 86410 s
  // would hold 48 intervals and refill it at once.
  clock.Advance(86400 + 10);
  Frame();
  EXPECT_EQ(Lives(), 4) << "setting the clock right again gives no free life";
  EXPECT_EQ(state->LastTimeLifeReceived(), lastPayout);
  EXPECT_FLOAT_EQ(lives.NextLifeSecondsLeft(), kDelay - 10);
}

TEST_F(LivesSave, InfiniteLivesRunOutAtTheirSavedEnd) {
  balances.balances[ECurrencyType::Life] = 1;
  auto& lives = Launch();
  // The end is saved with its half second, but readings drop the fraction: 90.5 s left reads as
  // 90.
  lives.SetInfiniteLifesSecondsLeft(90.5f);
  EXPECT_EQ(Lives(), 5) << "granting infinite lives fills the balance";
  lives.ConsumeLife();
  Frame();
  EXPECT_TRUE(lives.IsInfiniteLives());
  EXPECT_FLOAT_EQ(lives.InfiniteLifesSecondsLeft(), 90);
  EXPECT_FALSE(lives.ConsumeLife()) << "nothing is taken while they run";
  EXPECT_EQ(lives.CurrentLifes(), 5);
  Close();

  clock.Advance(90);
  auto& later = Launch();
  EXPECT_FALSE(later.IsInfiniteLives()) << "half a second left reads as none";
  EXPECT_FLOAT_EQ(later.InfiniteLifesSecondsLeft(), 0);
  balances.AddCurrency(ECurrencyType::Life, -3);
  Frame();
  EXPECT_EQ(Lives(), 2) << "no refill while the end is still ahead";

  clock.Advance(1);
  Frame();
  EXPECT_TRUE(later.ConsumeLife());
  EXPECT_EQ(later.CurrentLifes(), 1);
}

// A tester who moves the clock forward and back (in either order) finds the infinite
// lives running again once it reads as before: their saved end is never rewritten.
TEST_F(LivesSave, InfiniteLivesRunToTheirSavedEndWhereverTheClockWent) {
  struct Case {
    const char* name;
    double first;  // seconds the clock moves, then back again
    float secondsLeftMeanwhile;
  };
  // With 600 s granted, a day back leaves 86400 + 600 s; a day forward passes the end, which reads
  // as 0 and not as a negative number.
  const Case cases[] = {
      {"back, then forward", -86400, 86400 + 600},
      {"forward, then back", 86400, 0},
  };
  for (const Case& c : cases) {
    auto& lives = Launch();
    // Sets the time left from now and does not add to it: the second case starts with the first
    // one's end still saved and must again read 600.
    lives.SetInfiniteLifesSecondsLeft(600);
    Frame();
    const engine::DateTime end = state->InfiniteLifesEndTime();
    clock.Advance(c.first);
    Frame();
    EXPECT_FLOAT_EQ(lives.InfiniteLifesSecondsLeft(), c.secondsLeftMeanwhile) << c.name;
    clock.Advance(-c.first);
    Frame();
    EXPECT_FLOAT_EQ(lives.InfiniteLifesSecondsLeft(), 600) << c.name;
    EXPECT_TRUE(lives.IsInfiniteLives()) << c.name;
    EXPECT_EQ(state->InfiniteLifesEndTime(), end) << c.name;
  }
}

TEST_F(LivesSave, BalanceOperationsRespectTheMaximum) {
  balances.balances[ECurrencyType::Life] = 0;
  auto& lives = Launch();
  EXPECT_FALSE(lives.ConsumeLife());
  EXPECT_EQ(Lives(), 0);
  // At 0 a reservation takes nothing, so the release after it has nothing to give back and must
  // not create a life.
  lives.ReserveLife();
  EXPECT_EQ(lives.CurrentLifes(), 0) << "nothing to reserve";
  lives.ReleaseLife();
  EXPECT_EQ(Lives(), 0);

  balances.balances[ECurrencyType::Life] = 5;
  lives.ReturnConsumeLife();
  EXPECT_EQ(Lives(), 5) << "never above the maximum";
  // A reservation moves one life out of the balance, 5 to 4, but CurrentLifes() still counts it
  // until it is released.
  lives.ReserveLife();
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(lives.CurrentLifes(), 5);
  lives.ReleaseLife();
  EXPECT_EQ(Lives(), 5);

  balances.balances[ECurrencyType::Life] = 7;
  lives.RestoreHealth();
  EXPECT_EQ(Lives(), 7) << "a balance above the maximum is left alone";
  balances.balances[ECurrencyType::Life] = 1;
  lives.RestoreHealth();
  EXPECT_EQ(Lives(), 5);
}

TEST(LivesConfig, ReadsTheRecordAndKeepsThePreviousValuesOnFailure) {
  test::TextConfigDatabase database;
  HealthConfigProvider provider(database);
  provider.Initialize();
  EXPECT_EQ(provider.MaxLifes(), 0) << "nothing before configuration";

  database.texts[config::EConfigType::Health] = R"({"MaxLifes": 5, "RestorationDelay": 1800, "LifePrice": 900})";
  provider.Initialize();
  provider.SetMaxLifes(8);
  EXPECT_EQ(provider.MaxLifes(), 8);
  provider.Reset();
  EXPECT_EQ(provider.MaxLifes(), 5);
  EXPECT_EQ(provider.RestorationDelay(), 1800);

  test::CapturedLog log;
  // A wrong type fails the whole read: LifePrice, which this text leaves out, keeps 900 and does
  // not fall to 0.
  database.texts[config::EConfigType::Health] = R"({"MaxLifes": "many"})";
  provider.Initialize();
  EXPECT_TRUE(log.Contains("MaxLifes")) << "the failure names the member";
  EXPECT_EQ(provider.MaxLifes(), 5);
  EXPECT_EQ(provider.LifePrice(), 900);
}

TEST(LivesConfig, ZeroDelayRefillsOneLifePerUpdateAndZeroMaximumNone) {
  test::TextConfigDatabase database;
  // A delay of 0 has no intervals to divide by, so an update pays one life: four updates give 1,
  // 2, 3 and then 3 again at the maximum.
  database.texts[config::EConfigType::Health] = R"({"MaxLifes": 3, "RestorationDelay": 0})";
  HealthConfigProvider provider(database);
  provider.Initialize();
  test::MemoryCurrencyStorage balances;
  test::ScriptedClock clock;
  HealthStateStorage state;
  fakes::CountingTransactions transactions;
  HealthController lives(provider, state, balances, clock, transactions);
  lives.Initialize();
  lives.CustomUpdate(0.02f);
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Life), 1);
  lives.CustomUpdate(0.02f);
  lives.CustomUpdate(0.02f);
  lives.CustomUpdate(0.02f);
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Life), 3);

  provider.SetMaxLifes(0);
  balances.balances[ECurrencyType::Life] = 0;
  lives.CustomUpdate(0.02f);
  EXPECT_EQ(balances.GetCurrency(ECurrencyType::Life), 0);
  lives.Dispose();
}

TEST(LivesRecord, SavesTicksUnderItsKeyInFieldOrderAndIgnoresOtherRecords) {
  HealthStateStorage state;
  int saves = 0;
  auto sub = state.OnDataChanged.Subscribe([&] { ++saves; });
  state.SetLastTimeLifeReceived(DateTime::FromTicks(42));
  state.SetLastTimeLifeReceived(DateTime::FromTicks(42));
  EXPECT_EQ(saves, 1) << "an unchanged time is not saved again";
  EXPECT_EQ(state.Key(), "HealthStateStorageData");
  EXPECT_EQ(state.WriteRecord(), R"({"InfiniteLifesEndTime":0,"LastTimeLifeReceived":42,"LastTimeMaxLifes":0})");
  // A value of another type leaves the 42 in place. The text below is valid JSON, but an array and
  // not an object, so nothing is parsed.
  state.SetData(std::string("not a record"));
  EXPECT_EQ(state.LastTimeLifeReceived().Ticks(), 42);
  EXPECT_FALSE(state.ParseRecord("[1]"));
}

}  // namespace
}  // namespace economy
