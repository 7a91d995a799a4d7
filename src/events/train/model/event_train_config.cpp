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

constexpr const char* kProvider = "EventTrainDataProvider: EventTrain ";

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, EventTrainData& out) {
  using codec::ListOf;
  using codec::NotNegative;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  static const auto& reward =
      *new auto(Record<RewardData>(kConfig)
                    .Field("_progress", &RewardData::_progress, NotNegative<std::int32_t>())
                    .Field("_items", &RewardData::_items, economy::CurrencyItemListKind("EventTrain _items")));
  static const auto& launch =
      *new auto(Record<LaunchParamsData>(kConfig)
                    .Field("_rewardDatas", &LaunchParamsData::_rewardDatas, ListOf<RewardData>(reward))
                    .Field("_levels", &LaunchParamsData::_levels, ListOf<std::string>())
                    .Field("_conditionDatas", &LaunchParamsData::_conditionDatas, config::ConditionRuleGroups()));
  using Data = EventTrainData;
  static const auto& codec = *new auto(
      Record<Data>(kConfig)
          .Field("_metaStartWindowShowCooldownM", &Data::_metaStartWindowShowCooldownM, NotNegative<std::int32_t>())
          .Field("_metaWindowShowExpireH", &Data::_metaWindowShowExpireH, NotNegative<std::int32_t>())
          .Field("_eventMinStartTimeH", &Data::_eventMinStartTimeH)
          .Field("_stageMinStartTimeH", &Data::_stageMinStartTimeH)
          .Field("_eventDurationTimeH", &Data::_eventDurationTimeH, NotNegative<std::int32_t>())
          .Field("_maxHealth", &Data::_maxHealth, NotNegative<std::int32_t>())
          .Field("_healthRestorationDelayM", &Data::_healthRestorationDelayM, NotNegative<std::int32_t>())
          .Field("_healthRestorationPrice", &Data::_healthRestorationPrice, NotNegative<std::int32_t>())
          .Field("_launchParamDatas", &Data::_launchParamDatas, ListOf<LaunchParamsData>(launch))
          .Field("_pushNotificationMinTimeH", &Data::_pushNotificationMinTimeH, NotNegative<std::int32_t>()));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

StartFinishEventModel EventTrainDataProvider::ReadWindow(const LaunchParamsData& launch, const std::string& where,
                                                         bool& dated) const {
  dated = false;
  StartFinishEventModel window;
  for (std::size_t g = 0; g < launch._conditionDatas.size(); ++g) {
    StartFinishEventModel model;
    bool groupDated = false;
    for (std::size_t j = 0; j < launch._conditionDatas[g].size(); ++j) {
      const auto& line = launch._conditionDatas[g][j];
      if (line.Condition != EConditionType::CurrentDateTime) continue;
      engine::DateTime date;
      if (!_timeParser.TryParse(line.String, date)) {
        engine::Log::Error(kProvider + where + "._conditionDatas[" + std::to_string(g) + "][" + std::to_string(j) +
                           "].String \"" + line.String + "\" is not a date \"MM/dd/yyyy HH:mm\"");
        continue;
      }
      if (line.Comparer == ECompareType::MoreThan) {
        model.StartTime = date;
        groupDated = true;
      } else if (line.Comparer == ECompareType::LessThan) {
        model.FinishTime = date;
        groupDated = true;
      }
    }
    if (!groupDated) continue;
    if (dated) {
      engine::Log::Error(kProvider + where + "._conditionDatas[" + std::to_string(g) +
                         "] is a second dated group; the run keeps the window of the first");
      continue;
    }
    window = model;
    dated = true;
  }
  return window;
}

void EventTrainDataProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventTrainData>(config::EConfigType::EventTrain);
  if (!record) return;
  _eventTrainData = std::move(*record);
  _startFinishModels.clear();

  // A launch without a date window is named here once and left out: it could never
  // start. A chain of any length plays (the scene's tables beyond it stay unplayed).
  auto& launches = _eventTrainData._launchParamDatas;
  std::vector<LaunchParamsData> kept;
  std::vector<StartFinishEventModel> windows;
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const std::string where = "_launchParamDatas[" + std::to_string(i) + "]";
    const auto& launch = launches[i];
    bool dated = false;
    const StartFinishEventModel window = ReadWindow(launch, where, dated);
    if (!dated) {
      engine::Log::Error(kProvider + where + "._conditionDatas has no date window; the launch is left out");
      continue;
    }
    kept.push_back(launch);
    windows.push_back(window);
  }
  launches = std::move(kept);
  for (std::size_t i = 0; i < launches.size(); ++i) _startFinishModels.emplace_back(&launches[i], windows[i]);
}

const StartFinishEventModel* EventTrainDataProvider::GetStartFinishModel(const LaunchParamsData& paramsData) const {
  for (const auto& [launch, window] : _startFinishModels)
    if (launch == &paramsData) return &window;
  return nullptr;
}

const LaunchParamsData* EventTrainDataProvider::GetNextLaunchParams() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  for (const auto& [launch, window] : _startFinishModels) {
    if (window.StartTime == engine::DateTime::MinValue || window.FinishTime == engine::DateTime::MinValue) continue;
    if (window.FinishTime <= now || window.StartTime <= now) continue;
    return launch;
  }
  return nullptr;
}

bool EventTrainDataProvider::IsAbleStartNotifications(const LaunchParamsData& paramsData) const {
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
