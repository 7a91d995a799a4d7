/*
 * Parses the duck event's settings and answers questions about them from the record last taken.
 * Initialize fetches a record and SetRecord stores it, rebuilds the lookup of bonuses and the
 * streak ceiling, then tells the listeners. The date, level and notification queries keep no
 * result: they work from the record's condition groups on each call, the date ones also from the
 * current time.
 */
#include "events/duck/model/duck_config.h"

#include <algorithm>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "engine/core/record_codec.h"
#include "events/duck/model/duck_storage.h"
#include "storage/player_records.h"

namespace events {

namespace {

// One shared empty list, so that GetBonuses can return a reference even when no entry matches.
const EventDuckBonuses& NoBonuses() {
  static const EventDuckBonuses kNone;
  return kNone;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, EventDuckConfigData& out) {
  using Data = EventDuckConfigData;
  using codec::ListOf;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  static const auto& bonus =
      *new auto(Record<EventDuckBonusAmountData>(kConfig)
                    .Field("Bonus", &EventDuckBonusAmountData::Bonus, codec::Number<EEventDuckBonusType>{})
                    .Field("Amount", &EventDuckBonusAmountData::Amount, codec::Whole<std::int32_t>{}));
  static const auto& streak =
      *new auto(Record<EventDuckRewardStreakData>(kConfig)
                    .Field("StreakIndex", &EventDuckRewardStreakData::StreakIndex, codec::Whole<std::int32_t>{})
                    .Field("Bonuses", &EventDuckRewardStreakData::Bonuses, ListOf<EventDuckBonusAmountData>(bonus)));
  static const auto& codec =
      *new auto(Record<Data>(kConfig)
                    .Field("EventTimeH", &Data::EventTimeH)
                    .Field("StartDuckPosition", &Data::StartDuckPosition)
                    .Field("TriggerDate", &Data::TriggerDate)
                    .Field("RequiredWinsForStreakProgress", &Data::RequiredWinsForStreakProgress)
                    .Field("StreakRegressPerFail", &Data::StreakRegressPerFail)
                    .Field("SpawnAnimationDuration", &Data::SpawnAnimationDuration)
                    .Field("RewardStreaks", &Data::RewardStreaks, ListOf<EventDuckRewardStreakData>(streak))
                    .Field("_conditionDatas", &Data::_conditionDatas, config::ConditionRuleGroups()));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  // Reached only when the whole text was read: on an error the caller's record stays as it was.
  out = std::move(*read);
  return {};
}

void EventDuckConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventDuckConfigData>(config::EConfigType::EventDuck);
  // None readable: keep what we had, and raise nothing.
  if (!record) return;
  SetRecord(std::move(*record));
}

void EventDuckConfigProvider::SetRecord(EventDuckConfigData record) {
  // The pointers in _bonuses lead into _data, so replacing the record makes them stale until Index
  // has run; nothing may call GetBonuses between these two steps.
  _data = std::move(record);
  Index();
  // Raised last because listeners may query the provider at once and must find the new bonuses and
  // ceiling.
  OnInitialized.Raise();
}

void EventDuckConfigProvider::Index() {
  _bonuses.clear();
  _maxStreakProgress = 0;
  // The largest index, negative ones too; 0 only for no entry at all.
  for (std::size_t i = 0; i < _data.RewardStreaks.size(); ++i) {
    const auto& entry = _data.RewardStreaks[i];
    EventDuckBonuses list;
    // Points at the bonus inside _data rather than a copy. The debug setters change plain numbers
    // only and leave these pointers valid.
    for (const auto& bonus : entry.Bonuses) list.push_back(&bonus);
    _bonuses.push_back(std::move(list));
    // The first entry replaces the initial 0 instead of competing with it: indexes -3 and -1 give
    // -1, not 0.
    _maxStreakProgress = i == 0 ? entry.StreakIndex : std::max(_maxStreakProgress, entry.StreakIndex);
  }
}

const EventDuckBonuses& EventDuckConfigProvider::GetBonuses(std::int32_t rewardStreakIndex) const {
  // _bonuses runs parallel to RewardStreaks, so the position found in one serves the other.
  // Indexes may be unsorted or have gaps; if two entries share an index, the first wins. The
  // returned reference holds until the next record is taken.
  for (std::size_t i = 0; i < _data.RewardStreaks.size(); ++i)
    if (_data.RewardStreaks[i].StreakIndex == rewardStreakIndex) return _bonuses[i];
  return NoBonuses();
}

std::int32_t EventDuckConfigProvider::GetMoves(std::int32_t rewardStreak) const {
  for (const auto* bonus : GetBonuses(rewardStreak))
    if (bonus->GetBonusType() == EEventDuckBonusType::Moves) return bonus->GetBonusAmount();
  return 0;
}

std::int32_t EventDuckConfigProvider::GetRequiredPlayerLevel() const { return RequiredPlayerLevel(GetConditions()); }

engine::DateTime EventDuckConfigProvider::GetStartDate() const {
  return DateWindowStart(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

engine::DateTime EventDuckConfigProvider::GetFinishDate() const {
  return DateWindowFinish(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

std::string EventDuckConfigProvider::GetEventDateId() const {
  // A record without start rules may be one taken before the configuration came: the
  // identifier takes the configuration again first. Not from inside that taking, which
  // tells its listeners, who may ask again.
  if (_data._conditionDatas.empty() && !_retaking) {
    _retaking = true;
    // Despite the const getter, this can replace the record and raise OnInitialized, so references
    // taken earlier from GetBonuses or GetConditions may no longer hold after the call.
    const_cast<EventDuckConfigProvider*>(this)->Initialize();
    _retaking = false;
  }
  return DateWindowId(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

engine::DateTime EventDuckConfigProvider::GetNextStartDateFromConfig() const {
  return NextDateWindowStart(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

bool EventDuckConfigProvider::CheckSendStartEventNotification(engine::DateTime startData) const {
  // The rules are tested at the given start moment, not at the current time, and are told whether
  // no run has been started yet.
  return StartRulesHoldAt(GetConditions(), _timeParser, startData, _storage.FirstStartCount() == 0,
                          _playerProgress.Level(), _fetchables);
}

}  // namespace events
