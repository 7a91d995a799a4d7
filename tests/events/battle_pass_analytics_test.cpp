// The season's keys in other features' analytics records.
#include "events/battle_pass/battle_pass_analytics.h"

#include <gtest/gtest.h>

#include "events/battle_pass_test_support.h"

namespace {

using namespace bp_testing;

TEST(BattlePassAnalytics, KeysOnlyWhileASeasonRuns) {
  BattlePassStorage storage;
  Clock clock;
  EventBattlePassAnalyticsHelper helper(storage, clock);
  contracts::AnalyticsParameters data;
  helper.WriteEventProgress(data);
  helper.WriteEventInfo(data);
  helper.WriteWindowData(data);
  EXPECT_TRUE(data.empty());

  storage.SetIsRunning(true);
  storage.SetCurrentStep(14);
  storage.SetReceivedScores(190);
  storage.SetIsComplete(true);
  storage.SetStartDate(clock.now.AddDays(1));  // not started yet: no timer
  storage.SetFinishDate(clock.now.AddDays(2));
  helper.WriteEventProgress(data);
  helper.WriteEventInfo(data);
  helper.WriteWindowData(data);
  EXPECT_EQ(data["BattlePassPoints"], contracts::AnalyticsValue(std::string("190")));
  EXPECT_EQ(data["BattlePassStage"], contracts::AnalyticsValue(std::string("15")));
  EXPECT_EQ(data["TicketBought"], contracts::AnalyticsValue(std::string("False")));
  EXPECT_EQ(data["TypeBattlePassPoints"], contracts::AnalyticsValue(std::int64_t{1}));
  EXPECT_EQ(data.count("Timer"), 0u);
  EXPECT_EQ(data["CurrentWindow"], contracts::AnalyticsValue(std::monostate{}));

  storage.SetStartDate(clock.now.AddDays(-1));
  storage.SetFinishDate(clock.now.AddSeconds(90.5));
  helper.SetCurrentWindow("MainEventWindow");
  helper.WriteEventInfo(data);
  helper.WriteWindowData(data);
  EXPECT_EQ(data["Timer"], contracts::AnalyticsValue(std::string("90.5")));
  EXPECT_EQ(data["CurrentWindow"], contracts::AnalyticsValue(std::string("MainEventWindow")));
}

}  // namespace
