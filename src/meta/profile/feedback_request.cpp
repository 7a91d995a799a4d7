/*
 * Reads the feedback request's rules from configuration and sends its analytics events. Initialize
 * fills the record that GetConditions copies from, and the tracker's public methods all go through
 * Report.
 */
#include "meta/profile/feedback_request.h"

#include "config/conditions/condition_json.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/record_codec.h"

namespace meta {

engine::Result<void> ReadConfig(const std::string& text, FeedbackConfig& out) {
  static const auto& codec =
      *new auto(codec::Record<FeedbackConfig>(codec::Rules::Config)
                    .Field("_conditionDatas", &FeedbackConfig::_conditionDatas, config::ConditionRuleList()));
  return codec.ReadTextInto(text, out);
}

void FeedbackConfigProvider::Initialize() {
  if (auto read = _configDatabase.GetConfig<FeedbackConfig>(config::EConfigType::Feedback)) _config = std::move(*read);
}

void FeedbackAnalyticsTracker::Report(const char* action) {
  // A fresh parameter set per event, so the action and level of one report cannot leak into the
  // next.
  contracts::AnalyticsParameters data;
  data["Action"] = std::string(action);
  _helper.WriteCurrentStoryLevel(data);
  _helper.WriteCurrentStoryLevelName(data);
  _analytics.ReportEvent("Feedback", data);
}

}  // namespace meta
