#pragma once
// Stand-ins for the analytics helpers a report takes its shared keys from, so a test can
// hold a report to the order of its keys.

#include <cstdint>

#include "contracts/analytics/analytics.h"

namespace fakes {

// The story's shared keys with fixed values: level 7 "QZ_7", cohort "Null", attempt 1.
struct FixedCommonAnalytics : contracts::ICommonAnalyticsHelper {
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override { data["LevelName"] = "QZ_7"; }
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override { data["Cohort"] = "Null"; }
  void WriteStoryLevelFailAttempt(contracts::AnalyticsParameters& data) override { data["Attempt"] = std::int64_t{1}; }
};

// Another live event that runs: it writes its one key, `key` = `value`.
struct RunningEventKeys : contracts::IEventProgressAnalyticsHelper {
  RunningEventKeys(contracts::ELiveEventKeys keys, const char* key, std::int64_t value = 1)
      : keys(keys), key(key), value(value) {}
  contracts::ELiveEventKeys Keys() const override { return keys; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { data[key] = value; }
  contracts::ELiveEventKeys keys;
  const char* key;
  std::int64_t value;
};

}  // namespace fakes
