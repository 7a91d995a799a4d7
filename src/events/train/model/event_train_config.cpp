/*
 * Parses the train record and answers questions about its launches. Initialize keeps the parsed
 * record in a member, then draws a date window from each launch's condition groups and caches it
 * under the launch's address. Window lookups work on that cache, while the start-notification
 * check goes back to the raw condition lines. Before a successful Initialize the launch list and
 * the cache are both empty, so the lookups return null.
 */
#include "events/train/model/event_train_config.h"

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "storage/player_records.h"

namespace events {

namespace {

using config::ECompareType;
using config::EConditionType;

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, EventTrainData& out) {
  using codec::ListOf;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  // The codecs are built from the inside out, because a list field takes the finished codec of its
  // element. Each is created on the first call and never destroyed, so none is torn down at exit
  // while something could still read.
  static const auto& reward =
      *new auto(Record<RewardData>(kConfig)
                    .Field("_progress", &RewardData::_progress)
                    .Field("_items", &RewardData::_items, economy::CurrencyItemListKind("EventTrain _items")));
  static const auto& launch =
      *new auto(Record<LaunchParamsData>(kConfig)
                    .Field("_rewardDatas", &LaunchParamsData::_rewardDatas, ListOf<RewardData>(reward))
                    .Field("_levels", &LaunchParamsData::_levels, ListOf<std::string>())
                    .Field("_conditionDatas", &LaunchParamsData::_conditionDatas, config::ConditionRuleGroups()));
  using Data = EventTrainData;
  static const auto& codec =
      *new auto(Record<Data>(kConfig)
                    .Field("_metaStartWindowShowCooldownM", &Data::_metaStartWindowShowCooldownM)
                    .Field("_metaWindowShowExpireH", &Data::_metaWindowShowExpireH)
                    .Field("_eventMinStartTimeH", &Data::_eventMinStartTimeH)
                    .Field("_stageMinStartTimeH", &Data::_stageMinStartTimeH)
                    .Field("_eventDurationTimeH", &Data::_eventDurationTimeH)
                    .Field("_maxHealth", &Data::_maxHealth)
                    .Field("_healthRestorationDelayM", &Data::_healthRestorationDelayM)
                    .Field("_healthRestorationPrice", &Data::_healthRestorationPrice)
                    .Field("_launchParamDatas", &Data::_launchParamDatas, ListOf<LaunchParamsData>(launch))
                    .Field("_pushNotificationMinTimeH", &Data::_pushNotificationMinTimeH));
  // The text is parsed into a separate value and moved over only on success, so a failed read
  // leaves the caller's out as it was.
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

StartFinishEventModel EventTrainDataProvider::ReadWindow(const LaunchParamsData& launch, bool& dated) const {
  dated = false;
  StartFinishEventModel window;
  for (const auto& group : launch._conditionDatas) {
    StartFinishEventModel model;
    bool groupDated = false;
    for (const auto& line : group) {
      // Other kinds of line and dates that do not parse are skipped, so one end is enough to date
      // a group: a lone MoreThan line sets StartTime and leaves FinishTime at MinValue. A repeated
      // bound overwrites the earlier one.
      if (line.Condition != EConditionType::CurrentDateTime) continue;
      engine::DateTime date;
      if (!_timeParser.TryParse(line.String, date)) continue;
      if (line.Comparer == ECompareType::MoreThan) {
        model.StartTime = date;
        groupDated = true;
      } else if (line.Comparer == ECompareType::LessThan) {
        model.FinishTime = date;
        groupDated = true;
      }
    }
    // A launch has one window: a second dated group would be a second key of the same
    // launch, so the first one holds.
    if (!groupDated || dated) continue;
    window = model;
    dated = true;
  }
  return window;
}

void EventTrainDataProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventTrainData>(config::EConfigType::EventTrain);
  if (!record) return;
  _eventTrainData = std::move(*record);
  // The windows are keyed by the launches of this record, so a new record starts a new cache.
  _startFinishModels.clear();
  // Walks the member's own elements by reference, since the cache stores their addresses; a copy
  // here would leave keys that match no launch of GetData().
  for (const auto& launch : _eventTrainData._launchParamDatas) {
    bool dated = false;
    const StartFinishEventModel window = ReadWindow(launch, dated);
    if (dated) _startFinishModels.emplace_back(&launch, window);
  }
}

const StartFinishEventModel* EventTrainDataProvider::GetStartFinishModel(const LaunchParamsData& paramsData) const {
  for (const auto& [launch, window] : _startFinishModels)
    if (launch == &paramsData) return &window;
  return nullptr;
}

const LaunchParamsData* EventTrainDataProvider::GetNextLaunchParams() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // List order decides, not the nearest date: with launches starting on day 10 and day 5, in that
  // order, day 1 yields the day 10 launch.
  for (const auto& [launch, window] : _startFinishModels) {
    if (window.StartTime == engine::DateTime::MinValue || window.FinishTime == engine::DateTime::MinValue) continue;
    if (window.FinishTime <= now || window.StartTime <= now) continue;
    return launch;
  }
  return nullptr;
}

bool EventTrainDataProvider::IsAbleStartNotifications(const LaunchParamsData& paramsData) const {
  // Lines of all groups are pooled into one tally. A launch with only date lines counts 0 and
  // gives false. Level bounds are strict, so MoreThan 20 needs level 21, and a Level line with
  // another comparer is counted but can never be met.
  int counted = 0;
  int met = 0;
  for (const auto& group : paramsData._conditionDatas) {
    for (const auto& line : group) {
      if (line.Condition == EConditionType::Level) {
        ++counted;
        const std::int32_t level = _playerProgress.Level();
        if ((line.Comparer == ECompareType::MoreThan && level > line.Value0) ||
            (line.Comparer == ECompareType::LessThan && level < line.Value0))
          ++met;
      } else if (line.Condition == EConditionType::HaveBundle) {
        ++counted;
        if (_fetchables.IsLabelLoaded(line.String)) ++met;
      }
    }
  }
  return counted > 0 && counted == met;
}

}  // namespace events
