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

class EventLog : public contracts::IAnalyticsMediator, public contracts::ICommonAnalyticsHelper {
 public:
  void ReportEvent(const std::string& name, const contracts::AnalyticsParameters& data) override {
    events.emplace_back(name, data);
  }
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters&) override {}
  void WritePlayerCohort(contracts::AnalyticsParameters&) override {}
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

TEST(BattlePassAnalytics, TheBattlePassEventCountsWhatWaitsOnEachTrack) {
  BattlePassStorage storage;
  Clock clock;
  EventBattlePassAnalyticsHelper helper(storage, clock);
  EventLog log;
  BattlePassAnalyticsTracker tracker(log, log, helper, storage);
  storage.SetIsRunning(true);
  storage.SetStepData({{EBattlePassRewardConfigType::Free,
                        {{0, {0, EBattlePassStepState::Completed}},
                         {1, {1, EBattlePassStepState::Ready}},
                         {2, {2, EBattlePassStepState::Ready}}}},
                       {EBattlePassRewardConfigType::Premium, {{0, {0, EBattlePassStepState::Ready}}}}});
  tracker.ReportEvent("Start");
  storage.SetIsPremiumActive(true);
  tracker.ReportWindowOpenEvent("Buy");
  ASSERT_EQ(log.events.size(), 2u);
  auto& [name, data] = log.events[0];
  EXPECT_EQ(name, "BattlePass");
  EXPECT_EQ(data["Action"], contracts::AnalyticsValue(std::string("Start")));
  EXPECT_EQ(data["RewardNotGetFree"], contracts::AnalyticsValue(std::int64_t{2}));
  EXPECT_EQ(data.count("RewardNotGetPaid"), 0u);
  EXPECT_EQ(data.count("CurrentWindow"), 0u);
  EXPECT_EQ(data["Level_id"], contracts::AnalyticsValue(std::int64_t{7}));
  EXPECT_EQ(log.events[1].second["RewardNotGetPaid"], contracts::AnalyticsValue(std::int64_t{1}));
  EXPECT_EQ(log.events[1].second.count("CurrentWindow"), 1u);
}

}  // namespace
