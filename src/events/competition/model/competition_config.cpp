/*
 * Turns the competition's remote record into answers about dates, rewards, boosters and whether a
 * start notification may go out. Initialize fetches the record and hands it to SetRecord, which
 * stores it and derives two lookups from it: rewards by stage and the time windows of the
 * condition groups. The date getters then pick a window by the clock at the moment of each call,
 * so their answers change as time passes without a reload. Until a record has arrived, the getters
 * fall back to the current time, the minimum date, -1, null or an empty list.
 */
#include "events/competition/model/competition_config.h"

#include <algorithm>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "events/competition/model/competition_storage.h"
#include "storage/player_records.h"

namespace events {

namespace {

using config::ECompareType;
using config::EConditionType;

constexpr const char* kLogName = "EventCompetitionConfigProvider";

}  // namespace

// Parses into a temporary and moves it to `out` only on success, so a failed read returns the
// error and leaves `out` as it was.
engine::Result<void> ReadConfig(const std::string& text, EventCompetitionConfigData& out) {
  using codec::ListOf;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  // The codecs are built once, on the first call, and deliberately never freed, so no destructor
  // runs for them at exit. The inner ones come first because the outer ones take them as
  // arguments.
  static const auto& stageReward =
      *new auto(Record<EventCompetitionStageRewardData>(kConfig)
                    .Field("_place", &EventCompetitionStageRewardData::_place)
                    .Field("_chestDataId", &EventCompetitionStageRewardData::_chestDataId, codec::TextOrNull{})
                    .Field("_items", &EventCompetitionStageRewardData::_items,
                           economy::CurrencyItemListKind("EventCompetition _items")));
  static const auto& reward = *new auto(Record<EventCompetitionRewardData>(kConfig)
                                            .Field("_stage", &EventCompetitionRewardData::_stage)
                                            .Field("_rewards", &EventCompetitionRewardData::_rewards,
                                                   ListOf<EventCompetitionStageRewardData>(stageReward)));
  static const auto& booster =
      *new auto(Record<EventCompetitionBoosterData>(kConfig)
                    .Field("_blockType", &EventCompetitionBoosterData::_blockType)
                    .Field("_bombType", &EventCompetitionBoosterData::_bombType)
                    .Field("_eventBooster", &EventCompetitionBoosterData::_eventBooster)
                    .Field("_scores", &EventCompetitionBoosterData::_scores)
                    .Field("_localization", &EventCompetitionBoosterData::_localization, codec::TextOrNull{})
                    .Field("_boostId", &EventCompetitionBoosterData::_boostId));
  using Data = EventCompetitionConfigData;
  static const auto& codec =
      *new auto(Record<Data>(kConfig)
                    .Field("_conditionDatas", &Data::_conditionDatas, config::ConditionRuleGroups())
                    .Field("_rewards", &Data::_rewards, ListOf<EventCompetitionRewardData>(reward))
                    .Field("_boosters", &Data::_boosters, ListOf<EventCompetitionBoosterData>(booster))
                    .Field("_eventTimeH", &Data::_eventTimeH)
                    .Field("_firstStageMinTimeH", &Data::_firstStageMinTimeH)
                    .Field("_secondStageMinTimeH", &Data::_secondStageMinTimeH)
                    .Field("_secondStageScoreCalculationTimeMin", &Data::_secondStageScoreCalculationTimeMin)
                    .Field("_firstStageScoresRequired", &Data::_firstStageScoresRequired)
                    .Field("_pushNotificationPlaceChangeDelayTimeMin", &Data::_pushNotificationPlaceChangeDelayTimeMin)
                    .Field("_minCoinsWarningCount", &Data::_minCoinsWarningCount)
                    .Field("_handleLeftoverBoosts", &Data::_handleLeftoverBoosts)
                    .Field("_handleBonusBoosts", &Data::_handleBonusBoosts));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

EventCompetitionConfigProvider::EventCompetitionConfigProvider(config::IConfigDatabase& configDatabase,
                                                               app::ITimeParser& timeParser,
                                                               app::IDateTimeProvider& dateTimeProvider,
                                                               storage::IPlayerProgressStorage& playerProgress,
                                                               contracts::ICommonFetchablesController& fetchables,
                                                               IEventCompetitionStorage& storage)
    : _configDatabase(configDatabase),
      _timeParser(timeParser),
      _dateTimeProvider(dateTimeProvider),
      _playerProgress(playerProgress),
      _fetchables(fetchables),
      _storage(storage) {}

// May run again: without a record, the data, reward table and windows of the earlier load all stay
// in force together.
void EventCompetitionConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventCompetitionConfigData>(config::EConfigType::EventCompetition);
  // No record at the first start of the application: keep what we had.
  if (!record) return;
  SetRecord(std::move(*record));
}

// Replaces the record and rebuilds what is derived from it. Pointers and references handed out
// earlier by GetReward, GetConditions and GetAllBoosters must not be kept across this call.
void EventCompetitionConfigProvider::SetRecord(EventCompetitionConfigData record) {
  _data = std::move(record);
  _rewardTable.clear();
  for (const auto& entry : _data->Rewards()) {
    // The record counts stages from 1, the table from 0: `_stage` 2 goes to slot 1. A value of 0
    // or less lands in slot 0 with stage 1. When two entries share a slot, the later one wins.
    const auto index = static_cast<std::size_t>(std::max(0, entry._stage - 1));
    // Slots skipped by a gap in the stage numbers stay empty, which GetReward checks for.
    if (_rewardTable.size() <= index) _rewardTable.resize(index + 1);
    _rewardTable[index] = entry;
  }
  BuildWindows();
}

// Needs `_data` to be set. Windows keep the order of the condition groups; nothing sorts them
// here.
void EventCompetitionConfigProvider::BuildWindows() {
  _windows.clear();
  const auto& groups = _data->ConditionDatas();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto* start = config::FirstDateLine(groups[i], ECompareType::MoreThan);
    // A group without a start date gives no window, yet CheckSendStartEventNotification still
    // looks at it.
    if (!start || start->String.empty()) continue;
    Window window;
    window.group = i;
    window.startText = start->String;
    // A date that does not read counts as the minimum date: begun.
    if (!_timeParser.TryParse(start->String, window.start)) {
      engine::Log::Error(std::string(kLogName) + ": _conditionDatas[" + std::to_string(i) + "] start \"" +
                         start->String + "\" is not a date \"MM/dd/yyyy HH:mm\"");
      window.start = engine::DateTime::MinValue;
    }
    // The minimum date stands for an end that is absent or does not read. In the second case
    // `endText` still keeps the raw text, so it remains part of the event's id.
    window.end = engine::DateTime::MinValue;
    if (const auto* end = config::FirstDateLine(groups[i], ECompareType::LessThan)) {
      window.endText = end->String;
      if (!_timeParser.TryParse(end->String, window.end)) window.end = engine::DateTime::MinValue;
    }
    // Windows may overlap: the last begun before the first still to come is the current
    // one, and a run never starts in a window that began before the last run's finish.
    _windows.push_back(std::move(window));
  }
}

// Stops at the first window still to come, so it relies on the groups being listed by ascending
// start: one listed after a future window is not reached. With starts on days 1, 5 and 9, day 6
// gives the second. A start equal to now counts as begun. The end is not checked, so a finished
// window stays current until the next begins; null when none has begun.
const EventCompetitionConfigProvider::Window* EventCompetitionConfigProvider::CurrentWindow() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const Window* current = nullptr;
  for (const auto& window : _windows) {
    if (window.start > now) break;
    current = &window;
  }
  return current;
}

engine::DateTime EventCompetitionConfigProvider::GetStartDate() const {
  const auto* window = _data ? CurrentWindow() : nullptr;
  return window ? window->start : _dateTimeProvider.GetCurrentTime();
}

engine::DateTime EventCompetitionConfigProvider::GetFinishDate() const {
  const auto* window = _data ? CurrentWindow() : nullptr;
  return window ? window->end : engine::DateTime::MinValue;
}

// The id is the two date texts joined as written in the record, so rewriting a date in the record,
// even to the same moment, gives a different id.
std::string EventCompetitionConfigProvider::GetEventDateId() const {
  const auto* window = _data ? CurrentWindow() : nullptr;
  return window ? window->startText + window->endText : "FirstStart";
}

const config::ConditionDataGroups& EventCompetitionConfigProvider::GetConditions() const {
  // Static because the function returns a reference, which must outlive the call.
  static const config::ConditionDataGroups kNone;
  return _data ? _data->ConditionDatas() : kNone;
}

// `stage` is 0-based here, unlike the record's `_stage`. The pointer leads into the reward table;
// null means no such stage, or no reward for that place.
const EventCompetitionStageRewardData* EventCompetitionConfigProvider::GetReward(std::int32_t stage,
                                                                                 std::int32_t place) const {
  if (stage < 0 || static_cast<std::size_t>(stage) >= _rewardTable.size() || !_rewardTable[stage]) return nullptr;
  const auto& rewards = _rewardTable[stage]->_rewards;
  if (rewards.empty()) return nullptr;
  // The first stage has no places: its first reward is given whatever `place` says.
  if (stage == 0) return &rewards.front();
  for (const auto& reward : rewards)
    if (reward._place == place) return &reward;
  return nullptr;
}

// No value means there is no record or it lists no boosters; an empty list means it has boosters
// but none is marked `_eventBooster`.
std::optional<std::vector<EventCompetitionBoosterData>> EventCompetitionConfigProvider::GetEventBoosters() const {
  if (!_data || _data->Boosters().empty()) return std::nullopt;
  std::vector<EventCompetitionBoosterData> result;
  for (const auto& booster : _data->Boosters())
    if (booster._eventBooster) result.push_back(booster);
  return result;
}

const std::vector<EventCompetitionBoosterData>& EventCompetitionConfigProvider::GetAllBoosters() const {
  static const std::vector<EventCompetitionBoosterData> kNone;
  return _data ? _data->Boosters() : kNone;
}

std::int32_t EventCompetitionConfigProvider::GetRequiredScoresForFirstStage() const {
  // -1 marks a record not yet loaded, as distinct from a configured 0.
  return _data ? _data->FirstStageScoresRequired() : -1;
}

std::int32_t EventCompetitionConfigProvider::GetSecondStageScoreCalculationTimeMin() const {
  return _data ? _data->SecondStageScoreCalculationTimeMin() : -1;
}

// Takes the first match in list order, so it too relies on ascending starts. A window starting
// exactly now counts; with none ahead the answer is the current time.
engine::DateTime EventCompetitionConfigProvider::GetNextStartDateFromConfig() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  for (const auto& window : _windows)
    if (window.start >= now) return window.start;
  return now;
}

// True when at least one condition group holds in full. Dates are judged at `nextStartData`, while
// level, start count and loaded bundles are judged as they are now.
bool EventCompetitionConfigProvider::CheckSendStartEventNotification(engine::DateTime nextStartData) const {
  if (!_data) return false;
  const bool neverStarted = _storage.StartCount() == 0;
  for (const auto& group : _data->ConditionDatas()) {
    // Counts the lines that hold; the group passes only if the count reaches its size, so one line
    // left uncounted rejects it.
    std::size_t holding = 0;
    for (const auto& line : group) {
      switch (line.Condition) {
        case EConditionType::CurrentDateTime: {
          engine::DateTime date;
          // This break leaves the switch, not the loop: the line goes uncounted and the group
          // fails. BuildWindows, by contrast, treats an unreadable start as already begun.
          if (!_timeParser.TryParse(line.String, date)) break;
          // The start is inclusive and the end exclusive, so a window's own start date passes: for
          // 10:00 to 12:00, 10:00 satisfies both lines and 12:00 only the first.
          if (line.Comparer == ECompareType::MoreThan && date <= nextStartData) ++holding;
          if (line.Comparer == ECompareType::LessThan && date > nextStartData) ++holding;
          break;
        }
        case EConditionType::IsFirstStartEvent:
          if (neverStarted) ++holding;
          break;
        case EConditionType::Level:
          // Strict on both sides: with Value0 20, MoreThan needs level 21 and LessThan level 19.
          if (line.Comparer == ECompareType::MoreThan && _playerProgress.Level() > line.Value0) ++holding;
          if (line.Comparer == ECompareType::LessThan && _playerProgress.Level() < line.Value0) ++holding;
          break;
        case EConditionType::HaveBundle:
          if (_fetchables.IsLabelLoaded(line.String)) ++holding;
          break;
        // A condition kind not handled above is never counted, so a group containing one cannot
        // pass.
        default: break;
      }
    }
    if (holding == group.size()) return true;
  }
  return false;
}

}  // namespace events
