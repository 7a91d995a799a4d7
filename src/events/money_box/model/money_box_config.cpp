/*
 * Reads the money box record and answers questions about it by combining three sources: the record
 * held in _data, the saved state in the storage and the current time. Cohort terms are looked up
 * by the cohort id saved at the cycle start, and milestones and the coin factor build on that
 * lookup. Runs are named by the configured date texts themselves, so a saved run id can be matched
 * to its window again. Before a record is set the lists are empty, and the lookups fall back to 0,
 * nullptr or "FirstStart".
 */
#include "events/money_box/model/money_box_config.h"

#include <algorithm>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "events/money_box/model/money_box_storage.h"

namespace events {

namespace {

using config::ECompareType;
using config::EConditionType;

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, EventMoneyBoxData& out) {
  using codec::ListOf;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  // Both codecs are built on the first call and never destroyed, so no destructor runs for them at
  // exit. The cohort codec comes first because the record's codec uses it for its list.
  static const auto& cohort = *new auto(Record<CohortData>(kConfig)
                                            .Field("Id", &CohortData::Id)
                                            .Field("Milestone1", &CohortData::Milestone1)
                                            .Field("Milestone2", &CohortData::Milestone2)
                                            .Field("Price", &CohortData::Price, codec::TextOrNull{})
                                            .Field("CoinsMultiplier", &CohortData::CoinsMultiplier));
  using Data = EventMoneyBoxData;
  static const auto& codec =
      *new auto(Record<Data>(kConfig)
                    .Field("LocalizationKey", &Data::LocalizationKey, codec::TextOrNull{})
                    .Field("BuyCDDay", &Data::BuyCDDay)
                    .Field("CohortDatas", &Data::CohortDatas, ListOf<CohortData>(cohort))
                    .Field("ConditionDatas", &Data::ConditionDatas, config::ConditionRuleGroups()));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  // Assigned only after a successful read: on an error the caller's record stays as it was.
  out = std::move(*read);
  return {};
}

EventMoneyBoxDataProvider::EventMoneyBoxDataProvider(config::IConfigDatabase& configDatabase,
                                                     app::ITimeParser& timeParser,
                                                     app::IDateTimeProvider& dateTimeProvider,
                                                     IEventMoneyBoxStorage& storage)
    : _configDatabase(configDatabase),
      _timeParser(timeParser),
      _dateTimeProvider(dateTimeProvider),
      _storage(storage) {}

void EventMoneyBoxDataProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventMoneyBoxData>(config::EConfigType::MoneyBox);
  if (!record) return;
  SetRecord(std::move(*record));
}

void EventMoneyBoxDataProvider::SetRecord(EventMoneyBoxData record) { _data = std::move(record); }

// The pointer leads into _data, so a later SetRecord invalidates it. Among entries with the same
// Id the first one wins.
const CohortData* EventMoneyBoxDataProvider::GetCohortData() const {
  const std::int32_t id = _storage.GetStartedCohortId();
  for (const auto& cohort : _data.CohortDatas)
    if (cohort.Id == id) return &cohort;
  return nullptr;
}

// With milestones 100 and 300, an amount of 100 is still NotReached, 101 to 299 is First and 300
// is Second. Without a cohort entry both milestones are normally 0, and the first comparison then
// keeps an empty box at NotReached.
EEventMoneyBoxType EventMoneyBoxDataProvider::GetMoneyBoxType() const {
  const std::int32_t accumulated = _storage.GetAccumulatedMoney();
  if (accumulated <= GetMilestone(EMilestoneType::Milestone1)) return EEventMoneyBoxType::NotReached;
  if (accumulated < GetMilestone(EMilestoneType::Milestone2)) return EEventMoneyBoxType::First;
  return EEventMoneyBoxType::Second;
}

// Only the first saved id counts. An empty one matches nothing, not even an empty idEvent.
bool EventMoneyBoxDataProvider::IsThisEvent(const std::string& idEvent) const {
  const auto ids = _storage.GetEventDateIds();
  return !ids.empty() && !ids.front().empty() && ids.front() == idEvent;
}

bool EventMoneyBoxDataProvider::IsThisEventPurchased(const std::string& idEvent) const {
  return _storage.IsPurchased() && IsThisEvent(idEvent);
}

bool EventMoneyBoxDataProvider::IsThisEventShowed(const std::string& idEvent) const {
  return IsThisEvent(idEvent) && _storage.GetFirstShowDate() > engine::DateTime::MinValue;
}

// Gives one id per rule group, in configured order, joined from the texts of its date lines.
// Groups without dates all yield "FirstStart", so ids can repeat.
std::vector<std::string> EventMoneyBoxDataProvider::GetEventDateIds() const {
  std::vector<std::string> ids;
  for (const auto& group : _data.ConditionDatas) {
    std::string joined;
    for (const auto& line : group)
      if (line.Condition == EConditionType::CurrentDateTime) joined += line.String;
    ids.push_back(joined.empty() ? "FirstStart" : joined);
  }
  return ids;
}

// The groups have to be listed by ascending start, because the search ends at the first start
// still to come. With starts on 1 March, 1 April and 1 May, 10 April gives the April group. The
// end date is not looked at: a window past its end stays current until the next one begins. Groups
// without a start date are passed over.
const config::ConditionDataList* EventMoneyBoxDataProvider::CurrentWindow() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const config::ConditionDataList* current = nullptr;
  for (const auto& group : _data.ConditionDatas) {
    const auto* start = config::FirstDateLine(group, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    engine::DateTime startDate;
    // A date that does not read counts as the minimum date: begun long ago.
    if (!_timeParser.TryParse(start->String, startDate)) startDate = engine::DateTime::MinValue;
    if (startDate > now) break;
    current = &group;
  }
  return current;
}

std::string EventMoneyBoxDataProvider::GetEventDateId() const {
  const auto* window = CurrentWindow();
  if (!window) return "FirstStart";
  const auto* end = config::FirstDateLine(*window, ECompareType::LessThan);
  // The start line needs no null check, as CurrentWindow returns only groups that have one.
  return config::FirstDateLine(*window, ECompareType::MoreThan)->String + (end ? end->String : std::string());
}

// MinValue stands for no end: no current window, no end line, or an end text that does not parse.
engine::DateTime EventMoneyBoxDataProvider::GetFinishDate() const {
  const auto* window = CurrentWindow();
  const auto* end = window ? config::FirstDateLine(*window, ECompareType::LessThan) : nullptr;
  engine::DateTime date = engine::DateTime::MinValue;
  if (end && !_timeParser.TryParse(end->String, date)) date = engine::DateTime::MinValue;
  return date;
}

std::optional<engine::DateTime> EventMoneyBoxDataProvider::GetRunFinishDate(const std::string& runId) const {
  for (const auto& group : _data.ConditionDatas) {
    const auto* start = config::FirstDateLine(group, ECompareType::MoreThan);
    const auto* end = config::FirstDateLine(group, ECompareType::LessThan);
    // Compares the raw texts, joined start first as in GetEventDateId, so the current time plays
    // no part and an ended run is still found.
    if (!start || start->String.empty() || !end || start->String + end->String != runId) continue;
    engine::DateTime date;
    if (!_timeParser.TryParse(end->String, date)) return std::nullopt;
    return date;
  }
  return std::nullopt;
}

std::int32_t EventMoneyBoxDataProvider::GetMilestone(EMilestoneType type) const {
  const CohortData* cohort = GetCohortData();
  const bool debug = _storage.IsDebugStarted();
  switch (type) {
    case EMilestoneType::Milestone1:
      // A debug milestone below 1 counts as not set, and the cohort's value applies even in a
      // debug start.
      if (debug && _storage.DebugMilestone1() >= 1) return _storage.DebugMilestone1();
      return cohort ? cohort->Milestone1 : 0;
    case EMilestoneType::Milestone2:
      if (debug && _storage.DebugMilestone2() >= 1) return _storage.DebugMilestone2();
      return cohort ? cohort->Milestone2 : 0;
  }
  return 0;
}

// The first level line found across the groups decides, in configured order; 0 means that no rule
// names a level.
std::int32_t EventMoneyBoxDataProvider::GetRequiredLevel() const {
  for (const auto& group : _data.ConditionDatas)
    for (const auto& line : group)
      if (line.Condition == EConditionType::Level) return line.Value0;
  return 0;
}

bool EventMoneyBoxDataProvider::IsOwnCohortId(const std::string& id) const {
  return std::any_of(_data.CohortDatas.begin(), _data.CohortDatas.end(),
                     [&id](const CohortData& cohort) { return !id.empty() && cohort.Price == id; });
}

std::int32_t CoinsMultiplierDataProvider::GetCoinsMultiplier() const {
  // A stored factor of 0 counts as not set. Without a cohort entry the result is 0, which makes a
  // level's filling 0 as well.
  if (_storage.IsDebugStarted() && _storage.CoinsMultiplier() != 0) return _storage.CoinsMultiplier();
  const CohortData* cohort = _dataProvider.GetCohortData();
  return cohort ? cohort->CoinsMultiplier : 0;
}

}  // namespace events
