/*
 * Reads the event's configuration from text and answers questions from the last record that was
 * read. The provider fills its record from the config database in Initialize, or on the first
 * GetConditions call if that comes earlier; SetRecord replaces it directly. The finish date is
 * worked out anew on each call from the record's date windows and the current time.
 */
#include "events/double_coins/model/double_coins_config.h"

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "engine/core/record_codec.h"
#include "events/common/event_date_windows.h"

namespace events {

engine::Result<void> ReadConfig(const std::string& text, EventDoubleCoinsConfigData& out) {
  using Data = EventDoubleCoinsConfigData;
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Config)
                    .Field("_eventTimeH", &Data::_eventTimeH)
                    .Field("_triggerDate", &Data::_triggerDate)
                    .Field("_coinMultiplier", &Data::_coinMultiplier)
                    .Field("_abortEventIsNonPayment", &Data::_abortEventIsNonPayment)
                    .Field("_positionSingleCoinsBonus", &Data::_positionSingleCoinsBonus)
                    .Field("_conditionDatas", &Data::_conditionDatas, config::ConditionRuleGroups()));
  auto read = codec.ReadText(text);
  // The caller's data is assigned only after a successful read, so a failed one leaves it
  // untouched.
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

void EventDoubleCoinsConfigProvider::Initialize() {
  // Set before the lookup so that a failed one counts too; otherwise GetConditions would ask the
  // database again on every call.
  _initialized = true;
  auto record = _configDatabase.GetConfig<EventDoubleCoinsConfigData>(config::EConfigType::EventDoubleCoins);
  // None readable: keep what we had.
  if (!record) return;
  SetRecord(std::move(*record));
}

void EventDoubleCoinsConfigProvider::SetRecord(EventDoubleCoinsConfigData record) { _data = std::move(record); }

const config::ConditionDataGroups& EventDoubleCoinsConfigProvider::GetConditions() {
  // Static because the method returns a reference, which must outlive the call.
  static const config::ConditionDataGroups kNone;
  if (!_data && !_initialized) Initialize();
  return _data ? _data->_conditionDatas : kNone;
}

engine::DateTime EventDoubleCoinsConfigProvider::GetFinishDate() const {
  if (!_data) return engine::DateTime::MinValue;
  // A started window without an end ends the run at once.
  return DateWindowFinish(_data->_conditionDatas, _timeParser, _dateTimeProvider.GetCurrentTime());
}

}  // namespace events
