/*
 * Checks how a launch compares the configured test name and group with the remembered pair, and
 * what it then stores and reports. The fixture wires a real controller and a real storage to a
 * provider whose record the test sets by hand, and counts finished launches and saves through
 * subscriptions. Each launch finishes exactly once whether or not anything is reported. The
 * remaining tests cover the JSON records, where an absent value must stay distinct from an empty
 * one, and the provider that reads its record from the configuration database.
 */
#include "config/ab_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/config_chain.h"
#include "config_test_support.h"
#include "contracts/analytics/analytics.h"
#include "engine/files/files.h"

namespace config::testing {
namespace {

using Text = std::optional<std::string>;

// An empty optional stands for a configuration without a record; a test sets or resets the field
// directly.
struct FixedProvider : IABTestDataProvider {
  const std::optional<ABTestData>& GetData() const override { return data; }
  std::optional<ABTestData> data;
};

// The order of members matters: the controller takes references to the four objects above it, and
// the subscriptions come last, so they end before the controller and storage they listen to.
struct ABTest : ::testing::Test {
  RecordingAnalytics analytics;
  FixedCommonHelper helper;
  FixedProvider provider;
  ABTestStorage storage;
  ABTestController controller{helper, analytics, provider, storage};
  int done = 0;
  int saves = 0;
  engine::Subscription doneSub = controller.OnDone.Subscribe([this] { ++done; });
  engine::Subscription saveSub = storage.OnDataChanged.Subscribe([this] { ++saves; });

  void Start(Text name, Text cohort) {
    provider.data = ABTestData{std::move(name), std::move(cohort)};
    controller.Launch();
  }
  // Writes the remembered pair straight into the storage, skipping the controller, so nothing is
  // reported for it.
  void Remember(Text name, Text cohort) { storage.SetData(std::any(ABTestData{std::move(name), std::move(cohort)})); }
};

TEST_F(ABTest, FirstStartStoresThePairAndReportsOnceTheSameConfigurationAgainReportsNothing) {
  Start("menu_test", "B");
  Start("menu_test", "B");
  EXPECT_EQ(done, 2);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].first, "ABTest");
  const contracts::AnalyticsParameters expected{{"Level_id", std::int64_t{12}},
                                                {"LevelName", std::string("level_12")},
                                                {"Cohort", std::string("Null")},
                                                {"ABTestName", std::string("menu_test")},
                                                {"ABTestCohort", std::string("B")}};
  EXPECT_EQ(analytics.events[0].second, expected);
  EXPECT_EQ(storage.GetABTestName(), Text("menu_test"));
  EXPECT_EQ(storage.GetABTestCohort(), Text("B"));
  // The first start changes the name and then the group, which makes two saves; the second start
  // finds both equal and adds none.
  EXPECT_EQ(saves, 2) << "name and group are each saved when they change";
}

TEST_F(ABTest, ChangesAgainstTheRememberedPair) {
  struct Case {
    const char* what;
    Text rememberedName, rememberedCohort, name, cohort;
    bool reported;
  };
  // An empty text and an absent value are different inputs here. A remembered empty group against
  // an absent one counts as a change, yet a configured pair that is wholly empty or wholly absent
  // is ignored.
  const Case cases[] = {
      {"only the group changes", "t", "A", "t", "B", true},
      {"both empty: nothing, whatever was remembered", "t", "A", "", "", false},
      {"both absent: nothing", "t", "A", std::nullopt, std::nullopt, false},
      {"group absent differs from a remembered empty text", "t", "", "t", std::nullopt, true},
      {"same pair", "t", "A", "t", "A", false},
      {"a new test with no group", std::nullopt, std::nullopt, "t", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so the counters are cleared and the remembered pair is set
    // again before each launch.
    analytics.events.clear();
    done = 0;
    Remember(c.rememberedName, c.rememberedCohort);
    Start(c.name, c.cohort);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(analytics.events.size(), c.reported ? 1u : 0u);
    // An unreported launch must also leave the storage alone: with t and A remembered and two
    // empty texts configured, t and A are still there afterwards.
    EXPECT_EQ(storage.GetABTestName(), c.reported ? c.name : c.rememberedName);
    EXPECT_EQ(storage.GetABTestCohort(), c.reported ? c.cohort : c.rememberedCohort);
    if (c.reported && !c.cohort) {
      // An absent group is sent as the empty alternative of the value type, not as an empty
      // string.
      EXPECT_EQ(analytics.events[0].second.at("ABTestCohort"), contracts::AnalyticsValue(std::monostate{}));
    }
  }
}

TEST_F(ABTest, WithoutAnyRecordTheStepStillFinishes) {
  // No record at all still has to raise OnDone, since whoever waits for this step relies on that
  // event.
  provider.data.reset();
  controller.Launch();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(controller.LauncherType(), app::EPreloaderLauncherType::ABTest);
}

TEST(ABTestRecords, ConfigurationAndSavedRecordsKeepAbsentApartFromEmpty) {
  ABTestData read;
  ASSERT_TRUE(ReadConfig(R"({"ABTestName": "x", "ABTestCohort": null, "Other": 1})", read));
  EXPECT_EQ(read, (ABTestData{"x", std::nullopt}));

  const ABTestData saved{std::nullopt, ""};
  EXPECT_EQ(WriteRecord(saved), R"({"ABTestCohort":"","ABTestName":null})");
  // Starts out filled with junk, so the null name in the record has to clear the old value for the
  // comparison to hold.
  ABTestData back{"junk", "junk"};
  ASSERT_TRUE(ReadRecord(WriteRecord(saved), back));
  EXPECT_EQ(back, saved);
  // A number where text is expected makes the whole read fail; it is not converted.
  EXPECT_FALSE(ReadRecord(R"({"ABTestName": 3})", back));
  EXPECT_EQ(ABTestStorage().Key(), "ABTestStorageData");
}

TEST(ABTestRecords, ProviderReadsTheConfiguredRecordWhenConfigurationIsReady) {
  ConfigDatabaseAsset asset({Entry(EConfigType::ABTest, R"({"ABTestName": "t", "ABTestCohort": "A"})")}, {});
  VellumConfigSerializer serializer;
  DefaultAssetConfigDatabase database(asset, serializer);
  ABTestDataProvider provider(database);
  // The provider reads nothing on construction; its data appears only after Initialize.
  EXPECT_FALSE(provider.GetData());
  provider.Initialize();
  ASSERT_TRUE(provider.GetData());
  EXPECT_EQ(*provider.GetData(), (ABTestData{"t", "A"}));
}

}  // namespace
}  // namespace config::testing
