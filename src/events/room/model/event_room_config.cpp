/*
 * Parses the event's configuration record and answers questions about its rooms, date windows and
 * exchange tiers. Initialize moves the record into _data; until then the queries see default
 * values and empty lists. The date queries walk the launch entries in list order against the
 * current game time, so the order of the entries decides the result. The check for the start
 * notification also draws on the save, the player's level and the loaded content.
 */
#include "events/room/model/event_room_config.h"

#include <algorithm>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/record_codec.h"
#include "events/room/model/event_room_storage.h"
#include "storage/player_records.h"

namespace events {

using config::ECompareType;
using config::EConditionType;

// Fills `out` only when the text reads without error; otherwise `out` stays as it was and the
// error is returned.
engine::Result<void> ReadConfig(const std::string& text, EventRoomConfigData& out) {
  using codec::ListOf;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  // The codecs are built once, on the first call, and never deleted, so no static destructor can
  // find them gone. The two entry codecs come first because the record's codec is built from them.
  static const auto& launch = *new auto(
      Record<EventRoomLaunchSettingsData>(kConfig)
          .Field("_roomID", &EventRoomLaunchSettingsData::_roomID, codec::TextOrNull{})
          .Field("_questRewardID", &EventRoomLaunchSettingsData::_questRewardID, codec::TextOrNull{})
          .Field("_conditionDatas", &EventRoomLaunchSettingsData::_conditionDatas, config::ConditionRuleList()));
  static const auto& bonus = *new auto(
      Record<ExchangeBonusData>(kConfig)
          .Field("_currency", &ExchangeBonusData::_currency)
          .Field("_chestDataId", &ExchangeBonusData::_chestDataId, codec::TextOrNull{})
          .Field("_items", &ExchangeBonusData::_items, economy::CurrencyItemListKind("Event2DLocation _items")));
  using Data = EventRoomConfigData;
  static const auto& codec = *new auto(
      Record<Data>(kConfig)
          .Field("_eventTimeH", &Data::_eventTimeH)
          .Field("_triggerDate", &Data::_triggerDate)
          .Field("_eventMinTimeH", &Data::_eventMinTimeH)
          .Field("_metaWindowExpireH", &Data::_metaWindowExpireH)
          .Field("_cooldownShowWindowH", &Data::_cooldownShowWindowH)
          .Field("_pushNotificationMinTimeD", &Data::_pushNotificationMinTimeD)
          .Field("_startBalance", &Data::_startBalance)
          .Field("_startMarkCount", &Data::_startMarkCount)
          .Field("_markChance", &Data::_markChance)
          // 0 or less is no cap: a negative one reads as it stands.
          .Field("_markCapOnLevel", &Data::_markCapOnLevel)
          .Field("_exchangeBonus", &Data::_exchangeBonus, ListOf<ExchangeBonusData>(bonus))
          .Field("_roomLaunchSettings", &Data::_roomLaunchSettings, ListOf<EventRoomLaunchSettingsData>(launch)));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

EventRoomConfigProvider::EventRoomConfigProvider(config::IConfigDatabase& configDatabase, app::ITimeParser& timeParser,
                                                 app::IDateTimeProvider& dateTimeProvider,
                                                 storage::IPlayerProgressStorage& playerProgress,
                                                 contracts::ICommonFetchablesController& fetchables,
                                                 IEventRoomStorage& eventRoomStorage)
    : _configDatabase(configDatabase),
      _timeParser(timeParser),
      _dateTimeProvider(dateTimeProvider),
      _playerProgress(playerProgress),
      _fetchables(fetchables),
      _eventRoomStorage(eventRoomStorage) {}

void EventRoomConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventRoomConfigData>(config::EConfigType::Event2DLocation);
  if (!record) return;
  // Replaces the lists that GetRoomsLaunchSettings and GetExchangeItems refer into, so their
  // results must not be kept across this call.
  _data = std::move(*record);
}

std::optional<config::ConditionDataGroups> EventRoomConfigProvider::GetConditions(const std::string& roomID) const {
  // Without this check an empty id would match an entry whose _roomID is empty.
  if (roomID.empty()) return std::nullopt;
  for (const auto& entry : _data.RoomLaunchSettings())
    if (entry._roomID == roomID) return config::ConditionDataGroups{entry._conditionDatas};
  return std::nullopt;
}

engine::DateTime EventRoomConfigProvider::GetNextLaunchData() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  for (const auto& entry : _data.RoomLaunchSettings()) {
    const auto* start = config::FirstDateLine(entry._conditionDatas, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    engine::DateTime date;
    if (!_timeParser.TryParse(start->String, date)) continue;
    // The first hit in list order wins, not the nearest date: with starts on day 20 and then day
    // 10, a call on day 5 gives day 20.
    if (date > now) return date;
  }
  return engine::DateTime::MinValue;
}

engine::DateTime EventRoomConfigProvider::GetFinishDate() const {
  engine::DateTime result = engine::DateTime::MinValue;
  for (const auto& entry : _data.RoomLaunchSettings()) {
    const auto* start = config::FirstDateLine(entry._conditionDatas, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    engine::DateTime startDate;
    _timeParser.TryParse(start->String, startDate);  // a date that does not read counts as MinValue
    // Relies on entries listed by rising start. With windows 1 to 5 and 10 to 14, day 12 gives 14,
    // while day 7 stops at the second entry and gives 5, a finish already past.
    if (startDate > _dateTimeProvider.GetCurrentTime()) break;
    const auto* end = config::FirstDateLine(entry._conditionDatas, ECompareType::LessThan);
    // A started window without an end line leaves the result of the earlier entries in place.
    if (!end || end->String.empty()) continue;
    engine::DateTime endDate;
    _timeParser.TryParse(end->String, endDate);
    result = endDate;
  }
  return result;
}

const ExchangeBonusData* EventRoomConfigProvider::GetExchangeItems(std::int32_t tokens) const {
  const ExchangeBonusData* found = nullptr;
  // No early exit, so tiers must be listed by rising threshold for the highest reached one to win:
  // with 10, 50 and 100, 60 tokens give the tier of 50. The pointer refers into _data.
  for (const auto& tier : _data.ExchangeBonus())
    if (tier._currency <= tokens) found = &tier;
  return found;
}

bool EventRoomConfigProvider::CheckSendStartEventNotification(engine::DateTime startData) const {
  const bool neverStarted = _eventRoomStorage.StartCount() == 0;
  for (const auto& entry : _data.RoomLaunchSettings()) {
    // Scores the entry by its lines that hold; the entry passes when the score reaches its number
    // of lines. An entry without lines passes with 0 of 0.
    std::size_t satisfied = 0;
    for (const auto& line : entry._conditionDatas) {
      switch (line.Condition) {
        case EConditionType::CurrentDateTime: {
          engine::DateTime date;
          // This leaves the switch, not the loop: a date that does not read counts as a line not
          // met.
          if (!_timeParser.TryParse(line.String, date)) break;
          if (line.Comparer == ECompareType::MoreThan) {
            if (date <= startData) ++satisfied;
            // Before the first event a start line counts twice, so one other line may fail.
            if (neverStarted) ++satisfied;
          } else if (line.Comparer == ECompareType::LessThan) {
            // The end must lie after startData, while a start equal to startData is accepted
            // above.
            if (date > startData) ++satisfied;
          }
          break;
        }
        // Neither the comparer nor the value of the line is read: it holds as long as no event was
        // ever started.
        case EConditionType::CountStart:
          if (neverStarted) ++satisfied;
          break;
        case EConditionType::Level:
          // Both bounds are exclusive: MoreThan 10 needs at least level 11, LessThan 10 at most
          // level 9.
          if (line.Comparer == ECompareType::MoreThan && _playerProgress.Level() > line.Value0) ++satisfied;
          if (line.Comparer == ECompareType::LessThan && _playerProgress.Level() < line.Value0) ++satisfied;
          break;
        case EConditionType::HaveBundle:
          if (_fetchables.IsLabelLoaded(line.String)) ++satisfied;
          break;
        // A condition of another kind adds nothing to the score but still counts in the number of
        // lines to reach.
        default: break;
      }
    }
    if (satisfied >= entry._conditionDatas.size()) return true;
  }
  return false;
}

}  // namespace events
