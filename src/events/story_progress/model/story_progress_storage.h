/*
 * Declares the event's saved record, the typed access to it and the storage that keeps it under
 * one key. The getters and setters of IEventStoryProgressStorage go through the helpers of
 * RecordAccess by pointer to member, so the rule for saving a change sits in one place.
 * EventStoryProgressStorage adds the key and answers from the run number whether the event has
 * ever started.
 */
#pragma once
// The story-progress event's saved record (key "EventStoryProgressStorageData"): the
// current or last run (its times, identity, stage and progress), the milestone the windows
// showed last, and the work a level left for the home scene: a win not yet counted and a
// milestone reached but not yet paid.

#include <cstdint>
#include <string>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "engine/core/record_codec_fwd.h"
#include "storage/record_storage.h"

namespace events {

// Written with its keys in this order; points in time are ticks.
struct EventStoryProgressStorageData {
  // Zero in either time means that no run is saved; the notification collector tests both before
  // it uses the end.
  std::int64_t EventStartTime = 0;
  std::int64_t EventFinishTime = 0;
  // Counts on from stage 0 into stage 1, and is compared directly with the milestones' configured
  // progress.
  std::int32_t Progress = 0;
  std::int32_t ProgressInStage = 0;
  std::int32_t LastRewardedProgress = 0;
  // Holds a milestone index, not an amount of progress: the window stores ProgressBoundLowerIndex
  // here once it has shown the markers.
  std::int32_t LastSeenProgress = 0;
  // Index of the milestone the bar runs toward, counted within the current stage. The window's
  // scale therefore adds the number of stage 0's milestones when it paints stage 1.
  std::int32_t ProgressBoundLowerIndex = 0;
  // Stays 0 until a run has been counted, which is what IsFirstStarted tests.
  std::int32_t EventNumber = 0;
  // Counted from 0, unlike the `_stage` of the configured rewards, which counts from 1.
  std::int32_t Stage = 0;
  bool ShowEventWindow = false;
  std::string EventDateId;
  bool EventRunning = false;
  std::int32_t TempRewardProgress = 0;
  std::int32_t TempRewardStage = 0;
  bool HasTempReward = false;
  bool IsDebugStarted = false;
  bool IsWaitingClaimProgress = false;

  EventStoryProgressStorageData Clone() const { return *this; }
  // Compares each member, so a newly added field takes part without a change here.
  bool operator==(const EventStoryProgressStorageData&) const = default;
};

// The record's field table: ReadRecord and WriteRecord go through it.
const codec::Record<EventStoryProgressStorageData>& EventStoryProgressStorageCodec();
bool ReadRecord(const std::string& text, EventStoryProgressStorageData& out);
std::string WriteRecord(const EventStoryProgressStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventStoryProgressStorage : public storage::RecordAccess<EventStoryProgressStorageData> {
 public:
  virtual ~IEventStoryProgressStorage() = default;
  // The record holds raw ticks; this getter and the next give them as DateTime, while Data() gives
  // the ticks themselves.
  engine::DateTime EventStartTime() const { return Time(&Record::EventStartTime); }
  engine::DateTime EventFinishTime() const { return Time(&Record::EventFinishTime); }
  std::int32_t Progress() const { return Get(&Record::Progress); }
  std::int32_t ProgressInStage() const { return Get(&Record::ProgressInStage); }
  std::int32_t Stage() const { return Get(&Record::Stage); }
  std::int32_t LastSeenProgress() const { return Get(&Record::LastSeenProgress); }
  std::int32_t ProgressBoundLowerIndex() const { return Get(&Record::ProgressBoundLowerIndex); }
  std::int32_t EventNumber() const { return Get(&Record::EventNumber); }
  bool ShowEventWindow() const { return Get(&Record::ShowEventWindow); }
  // Refers to the text inside the record, so a later SetEventDateId changes what the caller sees.
  // Copy it to compare an old identity with a new one.
  const std::string& EventDateId() const { return Get(&Record::EventDateId); }
  bool EventRunning() const { return Get(&Record::EventRunning); }
  std::int32_t TempRewardProgress() const { return Get(&Record::TempRewardProgress); }
  std::int32_t TempRewardStage() const { return Get(&Record::TempRewardStage); }
  bool HasTempReward() const { return Get(&Record::HasTempReward); }
  bool IsDebugStarted() const { return Get(&Record::IsDebugStarted); }
  bool IsWaitingClaimProgress() const { return Get(&Record::IsWaitingClaimProgress); }

  void SetEventStartTime(engine::DateTime value) { SetTime(&Record::EventStartTime, value); }
  void SetEventFinishTime(engine::DateTime value) { SetTime(&Record::EventFinishTime, value); }
  void SetProgress(std::int32_t value) { Set(&Record::Progress, value); }
  void SetProgressInStage(std::int32_t value) { Set(&Record::ProgressInStage, value); }
  void SetStage(std::int32_t value) { Set(&Record::Stage, value); }
  void SetLastSeenProgress(std::int32_t value) { Set(&Record::LastSeenProgress, value); }
  void SetProgressBoundLowerIndex(std::int32_t value) { Set(&Record::ProgressBoundLowerIndex, value); }
  void SetEventNumber(std::int32_t value) { Set(&Record::EventNumber, value); }
  void SetShowEventWindow(bool value) { Set(&Record::ShowEventWindow, value); }
  void SetEventDateId(const std::string& value) { Set(&Record::EventDateId, value); }
  void SetEventRunning(bool value) { Set(&Record::EventRunning, value); }
  void SetTempRewardProgress(std::int32_t value) { Set(&Record::TempRewardProgress, value); }
  void SetTempRewardStage(std::int32_t value) { Set(&Record::TempRewardStage, value); }
  void SetHasTempReward(bool value) { Set(&Record::HasTempReward, value); }
  void SetIsDebugStarted(bool value) { Set(&Record::IsDebugStarted, value); }
  void SetIsWaitingClaimProgress(bool value) { Set(&Record::IsWaitingClaimProgress, value); }
};

class EventStoryProgressStorage
    : public storage::RecordStorage<EventStoryProgressStorageData, IEventStoryProgressStorage>,
      public config::IFirstStartEvent {
 public:
  // Progress already saved is found by this text, so changing it would start players with a fresh
  // record.
  static constexpr const char* StorageKey = "EventStoryProgressStorageData";

  EventStoryProgressStorage() : RecordStorage(StorageKey) {}

  config::EFirstStartEventType FirstStartEventType() const override {
    return config::EFirstStartEventType::EventStoryProgress;
  }
  // A fresh record has number 0, so this turns true with the first number set and does not depend
  // on whether a run is active now.
  bool IsFirstStarted() const override { return _data.EventNumber != 0; }
};

}  // namespace events
