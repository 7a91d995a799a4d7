#include "debug/tabs/info_tab.h"

#include "board/boosters/take_preboost.h"
#include "board/loading/level_data_sources.h"
#include "config/application_version.h"
#include "config/content_limit.h"
#include "contracts/analytics/device_id.h"
#include "debug/tabs/debug_texts.h"
#include "economy/daily/daily_rewards.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "events/chain/model/event_chain_config.h"
#include "events/duck/model/duck_config.h"
#include "events/money_box/model/money_box_config.h"
#include "meta/profile/feedback_request.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/quest_graph.h"
#include "storage/cohort_storage.h"

namespace debug {

namespace {

// The first level condition wins and later ones are ignored. The returned pointer leads into the
// given list, so it must not be kept longer than the list.
const config::ConditionData* FirstLevelCondition(const config::ConditionDataList& conditions) {
  for (const auto& condition : conditions)
    if (condition.Condition == config::EConditionType::Level) return &condition;
  return nullptr;
}

// Shows the comparison as configured, without working out the first level that meets it: MoreThan
// with 12 gives ">12", not "13".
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

// Groups are tried in order, and one without a level condition is passed over; only the first
// level found is shown, even if later groups name others.
std::string GetRequiredLevelInfo(const config::ConditionDataGroups& groups) {
  for (const auto& group : groups)
    if (const auto* condition = FirstLevelCondition(group)) return LevelInfo(*condition);
  return "??";
}

void GameVersionInfo::CreateData(GeneralInfoCallback infoCallback) {
  if (infoCallback) infoCallback({{"CurrentGameVersion", _versionProvider.Version()}});
}

// A player without a stored cohort is shown as Nonpaying.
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
                                               meta::IFeedbackConfigProvider* feedbackConfigProvider,
                                               events::IEventMoneyBoxDataProvider* moneyBoxDataProvider,
                                               board::ITakePreBoostDataProvider& takePreBoostDataProvider,
                                               economy::IRewardedViedeoDataProvider& rewardedVideoDataProvider,
                                               events::IEventDuckConfigProvider* duckConfigProvider,
                                               config::IContentLimitDataProvider& contentLimitDataProvider,
                                               events::IEventChainConfigProvider* chainConfigProvider)
    : _dailyRewardDataProvider(dailyRewardDataProvider),
      _feedbackConfigProvider(feedbackConfigProvider),
      _moneyBoxDataProvider(moneyBoxDataProvider),
      _takePreBoostDataProvider(takePreBoostDataProvider),
      _rewardedVideoDataProvider(rewardedVideoDataProvider),
      _duckConfigProvider(duckConfigProvider),
      _contentLimitDataProvider(contentLimitDataProvider),
      _chainConfigProvider(chainConfigProvider) {}

void FeatureUnlockLevelInfo::CreateData(GeneralInfoCallback infoCallback) {
  if (!infoCallback) return;
  // The data itself can be missing although its provider exists, so this pointer is tested before
  // its conditions are read.
  const auto* rewardedVideo = _rewardedVideoDataProvider.GetData();
  // The chest line uses no conditions: it is built from the last level number, so 120 gives
  // ">=120".
  infoCallback({
      {"DailyRewardUnlockLVL", GetRequiredLevelInfo(_dailyRewardDataProvider.GetConditions())},
      {"FeedbackUnlockLVL",
       _feedbackConfigProvider ? GetRequiredLevelInfo(_feedbackConfigProvider->GetConditions()) : "??"},
      {"MoneyBoxUnlockLVL",
       _moneyBoxDataProvider ? GetRequiredLevelInfo(_moneyBoxDataProvider->GetConditions()) : "??"},
      {"TakePreboostUnlockLVL", GetRequiredLevelInfo(_takePreBoostDataProvider.GetConditions())},
      {"RewardVideoUnlockLVL", rewardedVideo ? GetRequiredLevelInfo(rewardedVideo->Conditions) : "??"},
      {"EventDuckUnlockLVL", _duckConfigProvider ? GetRequiredLevelInfo(_duckConfigProvider->GetConditions()) : "??"},
      {"EventChestUnlockLVL", ">=" + std::to_string(_contentLimitDataProvider.LastLevelNumber())},
      {"EventChainUnlockLVL",
       _chainConfigProvider ? GetRequiredLevelInfo(_chainConfigProvider->GetConditions()) : "??"},
  });
}

QuestsInfo::QuestsInfo(meta::IDaySettingsProvider& daySettingsProvider,
                       config::IContentLimitDataProvider& contentLimitDataProvider,
                       board::IStoryLevelNameProvider& storyLevelNameProvider,
                       board::ILevelDataProvider& levelDataProvider)
    : _daySettingsProvider(daySettingsProvider),
      _contentLimitDataProvider(contentLimitDataProvider),
      _storyLevelNameProvider(storyLevelNameProvider),
      _levelDataProvider(levelDataProvider) {}

void QuestsInfo::CreateData(GeneralInfoCallback infoCallback) {
  // Settings gathered by an earlier call are used again, and the days are not requested a second
  // time.
  if (!_daySettings.empty()) {
    if (infoCallback) infoCallback(Lines());
    return;
  }
  const std::size_t days = _daySettingsProvider.Days().size();
  for (const std::int32_t day : _daySettingsProvider.Days()) {
    // The answer may come during this call or after it. It captures this, so the object must still
    // exist when it comes. A null answer is stored too, since the check below compares the number
    // of answers with the number of days.
    _daySettingsProvider.GetDaySettings(
        day, [this](const std::shared_ptr<meta::IDaySettings>& settings) { _daySettings.push_back(settings); });
    // Settings that arrive later stay for the next opening.
    if (_daySettings.size() == days && infoCallback) infoCallback(Lines());
  }
}

std::vector<GeneralInfoData> QuestsInfo::Lines() {
  const std::int32_t lastQuest = _contentLimitDataProvider.LastQuestId();
  std::int32_t total = 0;
  std::int32_t provided = 0;
  std::int32_t price = 0;
  for (const auto& day : _daySettings) {
    // Null answers were kept only for the count and have no quests to add.
    if (!day) continue;
    for (const meta::QuestNode& node : day->QuestGraph().Nodes()) {
      ++total;
      // A quest past the limit counts in the total only. With a limit of 10, quests 9, 10 and 11
      // priced 2, 3 and 4 give a total of 3, 2 provided and a price of 5.
      if (node.Number > lastQuest) continue;
      ++provided;
      // A quest without tasks still counts as provided but adds no price.
      if (node.Task)
        for (const meta::Task& task : *node.Task) price += task.Price;
    }
  }
  // The last level number is itself left out of the provided levels: 101 gives 100.
  return {{"TotalQuestCount", std::to_string(total)},
          {"ProvidedLevelCount", std::to_string(_contentLimitDataProvider.LastLevelNumber() - 1)},
          {"ProvidedQuestCount", std::to_string(provided)},
          {"RequiredLevelCount", RequiredLevelCount(price)}};
}

// Plays through the levels from 1 and takes each one's yield off the price until nothing is left.
// A price of 4 with levels NORMAL, EXPERT and HARD goes 3, 1, 0 and gives "3". The check follows
// the subtraction, so a price of 0 still gives "1".
std::string QuestsInfo::RequiredLevelCount(std::int32_t price) {
  for (std::int32_t level = 1;; ++level) {
    const auto data = _levelDataProvider.LoadData(_storyLevelNameProvider.GetLevelName(level));
    // Missing level data is what ends the loop when the price is never covered; the number shown
    // is that of the first level without data.
    if (!data) return ">" + std::to_string(level);
    switch (data->Difficulty) {
      case board::ELevelDifficulty::NORMAL:
      case board::ELevelDifficulty::HARD: price -= 1; break;
      case board::ELevelDifficulty::EXPERT: price -= 2; break;
    }
    if (price < 1) return std::to_string(level);
  }
}

}  // namespace debug
