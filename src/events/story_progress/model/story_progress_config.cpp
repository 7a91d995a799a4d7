/*
 * Reads the event's settings from JSON and answers questions about stages, milestones and date
 * windows from them. SetRecord stores a record and builds a lookup from zero-based stage number to
 * the entry's index; the stage queries go through that lookup, mostly by way of FindStage. The
 * date queries pass the record's conditions and the current time to shared window helpers. Until a
 * record has been stored, the lookup is empty and the conditions are an empty set, so queries give
 * their "not configured" answers.
 */
#include "events/story_progress/model/story_progress_config.h"

#include <algorithm>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/conditions/condition_json.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/record_codec.h"
#include "events/common/event_date_windows.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "storage/player_records.h"

namespace events {

namespace {

// Stages are numbered from 1 in the config and from 0 in code: a written 2 becomes 1. Anything
// below 1 is clamped, so a written 0 and a written 1 both mean stage 0.
std::int32_t StageOf(const EventStoryProgressRewardData& entry) { return std::max(0, entry._stage - 1); }

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, EventStoryProgressConfigData& out) {
  using Data = EventStoryProgressConfigData;
  using codec::ListOf;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  // The codecs are built on the first call and deliberately never destroyed, so no destructor runs
  // for them at program exit. They nest, so the order matters: milestone goes into stage, and
  // stage into the whole record.
  static const auto& milestone =
      *new auto(Record<EventStoryProgressStageRewardData>(kConfig)
                    .Field("_progress", &EventStoryProgressStageRewardData::_progress)
                    .Field("_chestDataId", &EventStoryProgressStageRewardData::_chestDataId, codec::TextOrNull{})
                    .Field("_items", &EventStoryProgressStageRewardData::_items,
                           economy::CurrencyItemListKind("EventStoryProgressStageRewardData")));
  static const auto& stage = *new auto(Record<EventStoryProgressRewardData>(kConfig)
                                           .Field("_stage", &EventStoryProgressRewardData::_stage)
                                           .Field("_rewards", &EventStoryProgressRewardData::_rewards,
                                                  ListOf<EventStoryProgressStageRewardData>(milestone)));
  static const auto& codec =
      *new auto(Record<Data>(kConfig)
                    .Field("_eventTimeH", &Data::_eventTimeH)
                    .Field("_eventMinTimeH", &Data::_eventMinTimeH)
                    .Field("_secondStageMinTimeH", &Data::_secondStageMinTimeH)
                    .Field("_pushNotificationMinTimeH", &Data::_pushNotificationMinTimeH)
                    .Field("_triggerDate", &Data::_triggerDate)
                    .Field("_secondStage", &Data::_secondStage)
                    .Field("_rewards", &Data::_rewards, ListOf<EventStoryProgressRewardData>(stage))
                    .Field("_conditionDatas", &Data::_conditionDatas, config::ConditionRuleGroups()));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  // Assigned only after the whole text has been read, so on an error the caller's record keeps its
  // former content.
  out = std::move(*read);
  return {};
}

void EventStoryProgressConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventStoryProgressConfigData>(config::EConfigType::EventStoryProgress);
  // None readable: keep what we had.
  if (!record) return;
  SetRecord(std::move(*record));
}

// Replaces the whole record, so pointers handed out earlier by FindStage or GetReward must not be
// kept across this call.
void EventStoryProgressConfigProvider::SetRecord(EventStoryProgressConfigData record) {
  _data = std::move(record);
  _stages.clear();
  // The lookup holds indexes into the record just stored, so both must change together. Entries
  // written with stages 1, 2, 1 give stage 0 at index 2 and stage 1 at index 1.
  for (std::size_t i = 0; i < _data->_rewards.size(); ++i) {
    const std::int32_t stage = StageOf(_data->_rewards[i]);
    auto found = std::find_if(_stages.begin(), _stages.end(), [stage](const auto& s) { return s.first == stage; });
    // A later entry of the same stage replaces the earlier one in its place.
    if (found != _stages.end())
      found->second = i;
    else
      _stages.emplace_back(stage, i);
  }
}

const config::ConditionDataGroups& EventStoryProgressConfigProvider::GetConditions() const {
  // The result is a reference, so the empty fallback has to outlive the call.
  static const config::ConditionDataGroups kNone;
  return _data ? _data->_conditionDatas : kNone;
}

// Reading _data unchecked relies on SetRecord filling it before it adds any stage.
const EventStoryProgressRewardData* EventStoryProgressConfigProvider::FindStage(std::int32_t stage) const {
  for (const auto& [number, index] : _stages)
    if (number == stage) return &_data->_rewards[index];
  return nullptr;
}

std::int32_t EventStoryProgressConfigProvider::GetStageMaxProgress(std::int32_t stage) const {
  const auto* entry = FindStage(stage);
  // A stage written without milestones has no first one to start from: it answers as one
  // not configured, and a run in it waits for its end.
  if (!entry || entry->_rewards.empty()) return -1;
  std::int32_t result = entry->_rewards.front()._progress;
  // Milestones may be written in any order, so all are scanned instead of taking the last.
  for (const auto& reward : entry->_rewards) result = std::max(result, reward._progress);
  return result;
}

std::int32_t EventStoryProgressConfigProvider::GetStageMinProgress(std::int32_t stage) const {
  const auto* entry = FindStage(stage);
  if (!entry || entry->_rewards.empty()) return -1;
  std::int32_t result = entry->_rewards.front()._progress;
  for (const auto& reward : entry->_rewards) result = std::min(result, reward._progress);
  return result;
}

// Finds the first stage with a milestone span holding the progress, taking milestones as written,
// unsorted. With milestones 5, 10 in stage 0 and 15, 20 in stage 1, progress 10 is past stage 0
// and gives stage 1. Progress 20 or more fits no span and gives the last stage listed; with no
// stages the answer is 0.
std::int32_t EventStoryProgressConfigProvider::GetStageByProgress(std::int32_t progress) const {
  std::int32_t last = 0;
  for (const auto& [stage, index] : _stages) {
    last = stage;
    std::int32_t previous = 0;
    for (const auto& reward : _data->_rewards[index]._rewards) {
      if (previous <= progress && progress < reward._progress) return stage;
      previous = reward._progress;
    }
  }
  return last;
}

engine::DateTime EventStoryProgressConfigProvider::GetStartDate() const {
  return DateWindowStart(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

engine::DateTime EventStoryProgressConfigProvider::GetFinishDate() const {
  return DateWindowFinish(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

std::string EventStoryProgressConfigProvider::GetEventDateId() const {
  return DateWindowId(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

// Matches only the exact milestone value: with milestones 5 and 10, progress 7 gives null. Among
// equal values the first written wins.
const EventStoryProgressStageRewardData* EventStoryProgressConfigProvider::GetReward(std::int32_t stage,
                                                                                     std::int32_t progress) const {
  const auto* entry = FindStage(stage);
  if (!entry) return nullptr;
  for (const auto& reward : entry->_rewards)
    if (reward._progress == progress) return &reward;
  return nullptr;
}

std::optional<std::vector<EventStoryProgressStageRewardData>> EventStoryProgressConfigProvider::GetAllRewardsInStage(
    std::int32_t stage) const {
  const auto* entry = FindStage(stage);
  if (!entry) return std::nullopt;
  // Sorts a copy, leaving the record's order and its indexes alone; equal milestones keep their
  // written order.
  auto sorted = entry->_rewards;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a._progress < b._progress; });
  return sorted;
}

void EventStoryProgressConfigProvider::GetStageCurrentProgressBounds(std::int32_t stage, std::int32_t boundMinIndex,
                                                                     std::int32_t& lowerProgressBound,
                                                                     std::int32_t& upperProgressBound) const {
  // Zeroed first, so an unknown stage or an index out of range yields the bounds 0 and 0.
  lowerProgressBound = 0;
  upperProgressBound = 0;
  const auto sorted = GetAllRewardsInStage(stage);
  // A saved index below 0 would read before the first milestone.
  if (!sorted || boundMinIndex < 0 || boundMinIndex >= static_cast<std::int32_t>(sorted->size())) return;
  // The lower bound is the preceding milestone, which for a later stage's first one is the
  // previous stage's highest. With 5, 10 in stage 0 and 15, 20 in stage 1, stage 1 gives 10 to 15
  // at index 0 and 15 to 20 at index 1.
  if (boundMinIndex > 0)
    lowerProgressBound = (*sorted)[boundMinIndex - 1]._progress;
  else if (stage > 0 && HasRewards(stage - 1))
    lowerProgressBound = GetStageMaxProgress(stage - 1);
  upperProgressBound = (*sorted)[boundMinIndex]._progress;
}

std::int32_t EventStoryProgressConfigProvider::GetRequiredPlayerLevel() const {
  return RequiredPlayerLevel(GetConditions());
}

engine::DateTime EventStoryProgressConfigProvider::GetNextStartDateFromConfig() const {
  return NextDateWindowStart(GetConditions(), _timeParser, _dateTimeProvider.GetCurrentTime());
}

// The rules are tested at the given start date, not at the present moment, but with the player's
// present level. An event number of 0 is passed on as a flag.
bool EventStoryProgressConfigProvider::CheckSendStartEventNotification(engine::DateTime startData) const {
  return StartRulesHoldAt(GetConditions(), _timeParser, startData, _storage.EventNumber() == 0, _playerProgress.Level(),
                          _fetchables);
}

}  // namespace events
