/*
 * Checks how a player's paying cohort is computed from the purchase history, stored, lowered by
 * checks, raised by purchases and overridden for debugging. The fixture joins real storages on an
 * in-test save layer to a controller driven by a fixed clock, a settable configuration and
 * hand-stepped fibers. Purchases reach the controller through the history, and its results are
 * read back from the cohort storage or from the written record. The controller is created on first
 * use, so each test arranges its configuration and records beforehand. The last tests cover the
 * storage, its JSON form and the configuration provider without the controller.
 */
#include "config/cohorts/cohorts.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../app/fiber_test_double.h"
#include "../storage/records_fixture.h"
#include "fakes/log_capture.h"
#include "text_config_database.h"

namespace {

using config::CohortConfigData;
using config::CohortController;
using storage::ECohort;
using storage::EOfferType;

// Time stands still unless a test changes the field, so the ages of purchases stay exact.
class FixedClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now{2024, 6, 1, 12, 0};
};

// Ready by default, so a check runs at once; tests that need a waiting check turn the flag off
// before creating the controller.
class FakeConfig : public config::ICohortConfigDataProvider {
 public:
  bool Inited() const override { return inited; }
  const CohortConfigData& GetData() const override { return data; }
  bool inited = true;
  CohortConfigData data;
};

class CohortTest : public ::testing::Test {
 protected:
  // With these limits a regular payer is Paying below 7 days, Average from 7 and Nonpaying from 7
  // + 14 = 21. The storages are loaded here, before any controller can use them.
  CohortTest() {
    config.data.PayingToAverageDays = 7;
    config.data.AverageToNonpayingDays = 14;
    layer.Load({&history, &cohorts});
  }

  // Days may be fractional, which lets cases sit close to a limit: 6.99 days is 603,936 seconds,
  // just short of the 604,800 in seven days.
  void Buy(double daysAgo, EOfferType type = EOfferType::Normal) {
    history.RecordPurchase(clock.now.AddSeconds(-daysAgo * 86400.0), "offer", 4.99f, type);
  }
  // Builds the controller once and returns the same one afterwards. Merely calling it has an
  // effect, since the controller listens for purchases from its creation.
  CohortController& Controller() {
    if (!controller) controller.emplace(config, clock, history, cohorts, fibers);
    return *controller;
  }

  FixedClock clock;
  FakeConfig config;
  app::testing::FiberTestDouble fibers;
  records_test::SaveLayer layer;
  storage::PlayerPurchaseHistoryStorage history;
  storage::CohortStorage cohorts;
  std::optional<CohortController> controller;
};

TEST_F(CohortTest, NewPlayerIsNonpayingAndTheFirstCheckStoresIt) {
  EXPECT_EQ(Controller().GetCurrentCohort(), ECohort::Nonpaying);
  EXPECT_EQ(cohorts.Current(), ECohort::Nonpaying) << "the check ran at once: configuration was ready";
  EXPECT_EQ(layer.WritesOf("CohortStorageData"), 1);
}

TEST_F(CohortTest, ComputedCohortFollowsTheDaysSinceTheLastPurchase) {
  struct Case {
    double lastDaysAgo;
    EOfferType lastType;
    bool twoPurchases;
    ECohort expected;
  };
  // Whole days count: 7.9 becomes 7, which is no longer below the limit, so the result is Average.
  // A lone Super or SSSuper purchase starts one cohort lower, Average at 3 days and Nonpaying at
  // 14, while an earlier purchase beside it restores the normal limits.
  const Case cases[] = {
      {3, EOfferType::Normal, true, ECohort::Paying},     {10, EOfferType::Normal, true, ECohort::Average},
      {21, EOfferType::Normal, true, ECohort::Nonpaying}, {3, EOfferType::Super, false, ECohort::Average},
      {14, EOfferType::Super, false, ECohort::Nonpaying}, {3, EOfferType::Super, true, ECohort::Paying},
      {7.9, EOfferType::Normal, true, ECohort::Average},  {6.99, EOfferType::Normal, true, ECohort::Paying},
      {3, EOfferType::SSSuper, false, ECohort::Average},  {3, EOfferType::None, false, ECohort::Paying},
  };
  for (const auto& c : cases) {
    history.ClearPurchases();
    // The older purchase is recorded first and lies 30 days further back, so the case's own
    // purchase remains the last one.
    if (c.twoPurchases) Buy(c.lastDaysAgo + 30);
    Buy(c.lastDaysAgo, c.lastType);
    EXPECT_EQ(Controller().ComputeCohort(), c.expected)
        << c.lastDaysAgo << " days, type " << static_cast<int>(c.lastType) << ", two " << c.twoPurchases;
  }
}

TEST_F(CohortTest, ChecksOnlyLower) {
  Buy(40);
  Buy(10);  // computes Average
  // Put above the computed cohort by hand, so the check has something to lower.
  cohorts.SetCurrent(ECohort::Paying);
  Controller().CheckCohort();
  EXPECT_EQ(cohorts.Current(), ECohort::Average);

  history.ClearPurchases();
  Buy(40);
  Buy(1);  // computes Paying
  Controller().CheckCohort();
  EXPECT_EQ(cohorts.Current(), ECohort::Average) << "a check never raises";
}

TEST_F(CohortTest, PurchasesRaiseByTheRuleTableOnly) {
  // The Average rule points downwards on purpose, to show that a matching rule is ignored when its
  // target is below the current cohort.
  config.data.CohortOfferData = {
      {ECohort::Nonpaying, {{EOfferType::First, ECohort::Average}, {EOfferType::Normal, ECohort::Paying}}},
      {ECohort::Average, {{EOfferType::Normal, ECohort::Nonpaying}}},
  };
  cohorts.SetCurrent(ECohort::Nonpaying);
  // Called only to create the controller; without it nobody would react to the purchases that
  // follow.
  Controller();

  Buy(0, EOfferType::Holiday);  // no rule for this kind
  EXPECT_EQ(cohorts.Current(), ECohort::Nonpaying);
  Buy(0, EOfferType::First);
  EXPECT_EQ(cohorts.Current(), ECohort::Average);
  Buy(0, EOfferType::Normal);  // the Average rule would lower
  EXPECT_EQ(cohorts.Current(), ECohort::Average);
}

TEST_F(CohortTest, ChecksWaitForConfigurationAndASecondRequestIsDropped) {
  config.inited = false;
  Buy(40);
  Buy(1);
  Controller().Initialize();
  // With nothing stored yet, the answer falls back to Nonpaying even though the purchases would
  // compute Paying. The frames after it show that no cohort is stored while the configuration is
  // not ready.
  EXPECT_EQ(Controller().GetCurrentCohort(), ECohort::Nonpaying);
  fibers.Frame(3);
  EXPECT_FALSE(cohorts.Current().has_value());

  config.inited = true;
  fibers.Frame();
  // A first check stores whatever it computes. The rule against raising applies only when a cohort
  // is already stored.
  EXPECT_EQ(cohorts.Current(), ECohort::Paying);
  EXPECT_EQ(layer.WritesOf("CohortStorageData"), 1) << "one check ran, not two";
}

TEST_F(CohortTest, ForcedCohortIsReturnedSurvivesARestartAndTheRealOneComesBack) {
  cohorts.SetCurrent(ECohort::Average);
  Controller().SetDebugCohort(ECohort::Paying);
  EXPECT_EQ(Controller().GetCurrentCohort(), ECohort::Paying);

  // A restart is imitated by a fresh storage that parses the record the first one wrote, so the
  // forced cohort must have reached the saved text.
  storage::CohortStorage restarted;
  ASSERT_TRUE(restarted.ParseRecord(layer.store->GetString("CohortStorageData")).has_value());
  restarted.SetData(*restarted.ParseRecord(layer.store->GetString("CohortStorageData")));
  EXPECT_EQ(restarted.Current(), ECohort::Paying);

  // The real cohort was kept beside the forced one, so Average returns without a new computation.
  Controller().ResetToCurrentCohort();
  EXPECT_EQ(Controller().GetCurrentCohort(), ECohort::Average);
}

TEST_F(CohortTest, DisposeStopsListeningAndThePendingCheck) {
  config.inited = false;
  config.data.CohortOfferData = {{ECohort::Nonpaying, {{EOfferType::Normal, ECohort::Paying}}}};
  Controller().Initialize();
  Controller().Dispose();
  config.inited = true;
  fibers.Frame(2);
  EXPECT_FALSE(cohorts.Current().has_value());
  // The rule would turn this Normal purchase into Paying, so an unchanged Nonpaying shows that the
  // purchase listener is gone as well as the pending check.
  cohorts.SetCurrent(ECohort::Nonpaying);
  Buy(0);
  EXPECT_EQ(cohorts.Current(), ECohort::Nonpaying);
}

TEST(CohortStorage, WritesOnlyChangesAndNoneChangesNothing) {
  storage::CohortStorage cohorts;
  int writes = 0;
  auto sub = cohorts.OnDataChanged.Subscribe([&] { ++writes; });
  cohorts.SetCurrent(std::nullopt);
  cohorts.SetCurrent(ECohort::Average);
  cohorts.SetCurrent(ECohort::Average);
  cohorts.SetDebugState(false);
  // Only the first Average counts: setting no cohort, repeating the same one and switching off a
  // force that was never on all leave the record unchanged.
  EXPECT_EQ(writes, 1);
  cohorts.SetDebugState(true);
  cohorts.SetCurrent(ECohort::Nonpaying);
  EXPECT_EQ(cohorts.Current(), ECohort::Nonpaying);
  EXPECT_EQ(cohorts.Data().CurrentCohort, ECohort::Average) << "a force leaves the real cohort alone";
  // Turning the force on is the second write and the cohort set under it the third.
  EXPECT_EQ(writes, 3);
}

TEST(CohortStorage, RecordRoundTripsWithItsKeys) {
  storage::CohortStorageData record;
  EXPECT_EQ(WriteRecord(record), R"({"CurrentCohort":null,"DebugCohort":0,"IsDebug":false})");
  record.CurrentCohort = ECohort::Paying;
  record.IsDebug = true;
  record.DebugCohort = ECohort::Average;
  storage::CohortStorageData read;
  ASSERT_TRUE(ReadRecord(WriteRecord(record), read));
  EXPECT_EQ(read, record);
  // The target still holds Paying from the read before, so a missing key has to reset the field
  // instead of keeping the old value.
  ASSERT_TRUE(ReadRecord(R"({"IsDebug":true,"Other":1})", read));
  EXPECT_FALSE(read.CurrentCohort.has_value());
  // Cohorts are stored as numbers, so a name in their place is rejected.
  EXPECT_FALSE(ReadRecord(R"({"CurrentCohort":"Paying"})", read));
}

TEST(CohortConfig, ReadsTheRecordWithItsKeys) {
  CohortConfigData data;
  // Cohorts and offer types are numbers here as well: offer type 2 reads as Super and cohort 1 as
  // Average. The unknown key is skipped.
  ASSERT_TRUE(config::ReadConfig(R"({"AverageToNonpayingDays":14,"PayingToAverageDays":7,
    "CohortOfferData":[{"CurrentCohort":0,"OfferData":[{"OfferType":2,"CohortType":1}]}],"Unknown":true})",
                                 data));
  EXPECT_EQ(data.AverageToNonpayingDays, 14);
  EXPECT_EQ(data.PayingToAverageDays, 7);
  ASSERT_EQ(data.CohortOfferData.size(), 1u);
  ASSERT_EQ(data.CohortOfferData[0].OfferData.size(), 1u);
  EXPECT_EQ(data.CohortOfferData[0].OfferData[0].OfferType, EOfferType::Super);
  EXPECT_EQ(data.CohortOfferData[0].OfferData[0].CohortType, ECohort::Average);
}

TEST(CohortConfig, ProviderWithoutARecordStaysUnreadyAndReportsNothing) {
  config::testing::TextConfigDatabase database;
  config::CohortConfigDataProvider provider(database);
  // Captures from the Info level up and starts before Initialize, so even a harmless message about
  // the absent record would be seen.
  fakes::LogCapture log(engine::LogLevel::Info);
  provider.Initialize();
  EXPECT_FALSE(provider.Inited());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
