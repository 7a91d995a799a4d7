#include "events/double_coins/model/double_coins_config.h"

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace events {

namespace {

using config::ECompareType;
using config::EConditionType;

constexpr const char* kDoubleCoinsLog = "EventDoubleCoinsConfigProvider";

// A date that does not read counts as the minimum date.
engine::DateTime ParseOrMin(const app::ITimeParser& parser, const std::string& text) {
  engine::DateTime date;
  return parser.TryParse(text, date) ? date : engine::DateTime::MinValue;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, EventDoubleCoinsConfigData& out) {
  using Data = EventDoubleCoinsConfigData;
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Config)
                    .Field("_eventTimeH", &Data::_eventTimeH, codec::NotNegative<std::int32_t>())
                    .Field("_triggerDate", &Data::_triggerDate)
                    .Field("_coinMultiplier", &Data::_coinMultiplier)
                    .Field("_abortEventIsNonPayment", &Data::_abortEventIsNonPayment)
                    .Field("_positionSingleCoinsBonus", &Data::_positionSingleCoinsBonus)
                    .Field("_conditionDatas", &Data::_conditionDatas, config::ConditionRuleGroups()));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

std::vector<std::string> CheckEventDoubleCoinsConfig(const EventDoubleCoinsConfigData& data,
                                                     const app::ITimeParser& timeParser) {
  std::vector<std::string> problems;
  if (data._coinMultiplier < kMinCoinMultiplier || data._coinMultiplier > kMaxCoinMultiplier)
    problems.push_back("_coinMultiplier " + std::to_string(data._coinMultiplier) + " must be from " +
                       std::to_string(kMinCoinMultiplier) + " to " + std::to_string(kMaxCoinMultiplier));
  if (data._triggerDate != 1 && data._eventTimeH <= 0)
    problems.push_back("_eventTimeH " + std::to_string(data._eventTimeH) +
                       " must be above 0 when runs do not end with their date window");
  for (std::size_t i = 0; i < data._conditionDatas.size(); ++i) {
    const auto& group = data._conditionDatas[i];
    const auto* start = config::FirstDateLine(group, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    const std::string field = "_conditionDatas[" + std::to_string(i) + "]";
    engine::DateTime startDate;
    if (!timeParser.TryParse(start->String, startDate)) {
      problems.push_back(field + " start \"" + start->String + "\" is not a date \"MM/dd/yyyy HH:mm\"");
      continue;
    }
    const auto* end = config::FirstDateLine(group, ECompareType::LessThan);
    engine::DateTime endDate;
    if (!end || !timeParser.TryParse(end->String, endDate)) {
      problems.push_back(field + " has no end date \"MM/dd/yyyy HH:mm\" after its start \"" + start->String + "\"");
      continue;
    }
    if (!(startDate < endDate))
      problems.push_back(field + " ends \"" + end->String + "\" before it starts \"" + start->String + "\"");
  }
  return problems;
}

void EventDoubleCoinsConfigProvider::Initialize() {
  _initialized = true;
  auto record = _configDatabase.GetConfig<EventDoubleCoinsConfigData>(config::EConfigType::EventDoubleCoins);
  // None readable: keep what we had.
  if (!record) return;
  SetRecord(std::move(*record));
}

void EventDoubleCoinsConfigProvider::SetRecord(EventDoubleCoinsConfigData record) {
  _data = std::move(record);
  const auto problems = CheckEventDoubleCoinsConfig(*_data, _timeParser);
  for (const auto& problem : problems)
    engine::Log::Error(std::string(kDoubleCoinsLog) + ": " + problem + "; no run starts and no purchase is multiplied");
  _usable = problems.empty();
}

const config::ConditionDataGroups& EventDoubleCoinsConfigProvider::GetConditions() {
  static const config::ConditionDataGroups kNone;
  if (!_data && !_initialized) Initialize();
  return _data ? _data->_conditionDatas : kNone;
}

engine::DateTime EventDoubleCoinsConfigProvider::GetFinishDate() const {
  engine::DateTime result = engine::DateTime::MinValue;
  if (!_data) return result;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  for (const auto& group : _data->_conditionDatas) {
    const auto* start = config::FirstDateLine(group, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    if (ParseOrMin(_timeParser, start->String) > now) return result;
    // Every started window carries an end (the check refuses a record without one).
    if (const auto* end = config::FirstDateLine(group, ECompareType::LessThan))
      result = ParseOrMin(_timeParser, end->String);
  }
  return result;
}

}  // namespace events
