#pragma once
// What the rate-the-game request asks before it opens (its configured rules) and what it
// reports ("Feedback").

#include <string>

#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "engine/core/load_result.h"

namespace contracts {
class IAnalyticsMediator;
class ICommonAnalyticsHelper;
}  // namespace contracts

namespace meta {

// Configuration "Feedback": every rule must hold for the request to open.
struct FeedbackConfig {
  config::ConditionDataList _conditionDatas;
};
engine::Result<void> ReadConfig(const std::string& text, FeedbackConfig& out);

class IFeedbackConfigProvider {
 public:
  virtual ~IFeedbackConfigProvider() = default;
  // Empty before configuration is read or without a record: the request then opens at
  // every home start while online until Yes.
  virtual config::ConditionDataList GetConditions() const = 0;
};

class FeedbackConfigProvider : public IFeedbackConfigProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit FeedbackConfigProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  // A record that reads replaces the held one; none, or one that fails (logged), keeps it.
  void Initialize() override;
  config::ConditionDataList GetConditions() const override { return _config._conditionDatas; }

 private:
  config::IConfigDatabase& _configDatabase;
  FeedbackConfig _config;
};

class IFeedbackAnalyticsTracker {
 public:
  virtual ~IFeedbackAnalyticsTracker() = default;
  virtual void OnWindowShowed() = 0;
  // The close button or a tap beside the window.
  virtual void OnWindowClosed() = 0;
  virtual void OnButtonYesClicked() = 0;
  virtual void OnButtonNoClicked() = 0;
};

// "Feedback" with "Action" ("ShowWindow", "Yes", "No", "Close") and the player's story
// level.
class FeedbackAnalyticsTracker : public IFeedbackAnalyticsTracker {
 public:
  FeedbackAnalyticsTracker(contracts::IAnalyticsMediator& analytics, contracts::ICommonAnalyticsHelper& helper)
      : _analytics(analytics), _helper(helper) {}
  void OnWindowShowed() override { Report("ShowWindow"); }
  void OnWindowClosed() override { Report("Close"); }
  void OnButtonYesClicked() override { Report("Yes"); }
  void OnButtonNoClicked() override { Report("No"); }

 private:
  void Report(const char* action);
  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _helper;
};

}  // namespace meta
