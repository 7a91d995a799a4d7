#include "debug/tabs/info_tab.h"

#include "board/boosters/take_preboost.h"
#include "config/application_version.h"
#include "config/content_limit.h"
#include "contracts/analytics/device_id.h"
#include "debug/tabs/debug_texts.h"
#include "economy/daily/daily_rewards.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "storage/cohort_storage.h"

namespace debug {

namespace {

const config::ConditionData* FirstLevelCondition(const config::ConditionDataList& conditions) {
  for (const auto& condition : conditions)
    if (condition.Condition == config::EConditionType::Level) return &condition;
  return nullptr;
}

std::string LevelInfo(const config::ConditionData& condition) {
  switch (condition.Comparer) {
    case config::ECompareType::LessThan: return "<" + std::to_string(condition.Value0);
    case config::ECompareType::MoreThan: return ">" + std::to_string(condition.Value0);
    case config::ECompareType::Equal: return "=" + std::to_string(condition.Value0);
  }
  return "??";
}

}  // namespace

std::string GetRequiredLevelInfo(const config::ConditionDataList& conditions) {
  const auto* condition = FirstLevelCondition(conditions);
  return condition ? LevelInfo(*condition) : "??";
}

std::string GetRequiredLevelInfo(const config::ConditionDataGroups& groups) {
  for (const auto& group : groups)
    if (const auto* condition = FirstLevelCondition(group)) return LevelInfo(*condition);
  return "??";
}

void GameVersionInfo::CreateData(GeneralInfoCallback infoCallback) {
  if (infoCallback) infoCallback({{"CurrentGameVersion", _versionProvider.Version()}});
}

void CohortInfo::CreateData(GeneralInfoCallback infoCallback) {
  if (infoCallback)
    infoCallback({{"CurrentPlayerCohort", CohortName(_cohortStorage.Current().value_or(storage::ECohort::Nonpaying))}});
}

void AnalyticsInfo::CreateData(GeneralInfoCallback infoCallback) {
  if (!infoCallback) return;
  bool isError = false;
  infoCallback({{"DeviceId " + _deviceIdHolder.GetDeviceId(isError), "-"}});
}

FeatureUnlockLevelInfo::FeatureUnlockLevelInfo(economy::IDailyRewardDataProvider& dailyRewardDataProvider,
                                               board::ITakePreBoostDataProvider& takePreBoostDataProvider,
                                               economy::IRewardedViedeoDataProvider& rewardedVideoDataProvider,
                                               config::IContentLimitDataProvider& contentLimitDataProvider)
    : _dailyRewardDataProvider(dailyRewardDataProvider),
      _takePreBoostDataProvider(takePreBoostDataProvider),
      _rewardedVideoDataProvider(rewardedVideoDataProvider),
      _contentLimitDataProvider(contentLimitDataProvider) {}

void FeatureUnlockLevelInfo::CreateData(GeneralInfoCallback infoCallback) {
  if (!infoCallback) return;
  const auto* rewardedVideo = _rewardedVideoDataProvider.GetData();
  infoCallback({
      {"DailyRewardUnlockLVL", GetRequiredLevelInfo(_dailyRewardDataProvider.GetConditions())},
      {"TakePreboostUnlockLVL", GetRequiredLevelInfo(_takePreBoostDataProvider.GetConditions())},
      {"RewardVideoUnlockLVL", rewardedVideo ? GetRequiredLevelInfo(rewardedVideo->Conditions) : "??"},
      {"EventChestUnlockLVL", ">=" + std::to_string(_contentLimitDataProvider.LastLevelNumber())},
  });
}

}  // namespace debug
