#pragma once
// The story-progress event's saved record (key "EventStoryProgressStorageData"): the
// current or last run (its times, identity, stage and progress), the milestone the windows
// showed last, and the work a level left for the home scene: a win not yet counted and a
// milestone reached but not yet paid.

#include <cstdint>
#include <string>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace events {

// Written with its keys in this order; points in time are ticks.
struct EventStoryProgressStorageData {
  std::int64_t EventStartTime = 0;
  std::int64_t EventFinishTime = 0;
  std::int32_t Progress = 0;
  std::int32_t ProgressInStage = 0;
  std::int32_t LastRewardedProgress = 0;
  std::int32_t LastSeenProgress = 0;
  std::int32_t ProgressBoundLowerIndex = 0;
  std::int32_t EventNumber = 0;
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
  bool operator==(const EventStoryProgressStorageData&) const = default;
};

bool ReadRecord(const std::string& text, EventStoryProgressStorageData& out);
std::string WriteRecord(const EventStoryProgressStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventStoryProgressStorage {
 public:
  virtual ~IEventStoryProgressStorage() = default;
  virtual const EventStoryProgressStorageData& Data() const = 0;
  engine::DateTime EventStartTime() const { return engine::DateTime::FromTicks(Data().EventStartTime); }
  engine::DateTime EventFinishTime() const { return engine::DateTime::FromTicks(Data().EventFinishTime); }
  std::int32_t Progress() const { return Data().Progress; }
  std::int32_t ProgressInStage() const { return Data().ProgressInStage; }
  std::int32_t Stage() const { return Data().Stage; }
  std::int32_t LastSeenProgress() const { return Data().LastSeenProgress; }
  std::int32_t ProgressBoundLowerIndex() const { return Data().ProgressBoundLowerIndex; }
  std::int32_t EventNumber() const { return Data().EventNumber; }
  bool ShowEventWindow() const { return Data().ShowEventWindow; }
  const std::string& EventDateId() const { return Data().EventDateId; }
  bool EventRunning() const { return Data().EventRunning; }
  std::int32_t TempRewardProgress() const { return Data().TempRewardProgress; }
  std::int32_t TempRewardStage() const { return Data().TempRewardStage; }
  bool HasTempReward() const { return Data().HasTempReward; }
  bool IsDebugStarted() const { return Data().IsDebugStarted; }
  bool IsWaitingClaimProgress() const { return Data().IsWaitingClaimProgress; }

  virtual void SetEventStartTime(engine::DateTime value) = 0;
  virtual void SetEventFinishTime(engine::DateTime value) = 0;
  virtual void SetProgress(std::int32_t value) = 0;
  virtual void SetProgressInStage(std::int32_t value) = 0;
  virtual void SetStage(std::int32_t value) = 0;
  virtual void SetLastSeenProgress(std::int32_t value) = 0;
  virtual void SetProgressBoundLowerIndex(std::int32_t value) = 0;
  virtual void SetEventNumber(std::int32_t value) = 0;
  virtual void SetShowEventWindow(bool value) = 0;
  virtual void SetEventDateId(const std::string& value) = 0;
  virtual void SetEventRunning(bool value) = 0;
  virtual void SetTempRewardProgress(std::int32_t value) = 0;
  virtual void SetTempRewardStage(std::int32_t value) = 0;
  virtual void SetHasTempReward(bool value) = 0;
  virtual void SetIsDebugStarted(bool value) = 0;
  virtual void SetIsWaitingClaimProgress(bool value) = 0;
};

class EventStoryProgressStorage : public storage::DataStorage<EventStoryProgressStorageData>,
                                  public IEventStoryProgressStorage,
                                  public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "EventStoryProgressStorageData";

  EventStoryProgressStorage() : DataStorage(StorageKey) {}

  const EventStoryProgressStorageData& Data() const override { return _data; }
  void SetEventStartTime(engine::DateTime value) override { Set(_data.EventStartTime, value.Ticks()); }
  void SetEventFinishTime(engine::DateTime value) override { Set(_data.EventFinishTime, value.Ticks()); }
  void SetProgress(std::int32_t value) override { Set(_data.Progress, value); }
  void SetProgressInStage(std::int32_t value) override { Set(_data.ProgressInStage, value); }
  void SetStage(std::int32_t value) override { Set(_data.Stage, value); }
  void SetLastSeenProgress(std::int32_t value) override { Set(_data.LastSeenProgress, value); }
  void SetProgressBoundLowerIndex(std::int32_t value) override { Set(_data.ProgressBoundLowerIndex, value); }
  void SetEventNumber(std::int32_t value) override { Set(_data.EventNumber, value); }
  void SetShowEventWindow(bool value) override { Set(_data.ShowEventWindow, value); }
  void SetEventDateId(const std::string& value) override { Set(_data.EventDateId, value); }
  void SetEventRunning(bool value) override { Set(_data.EventRunning, value); }
  void SetTempRewardProgress(std::int32_t value) override { Set(_data.TempRewardProgress, value); }
  void SetTempRewardStage(std::int32_t value) override { Set(_data.TempRewardStage, value); }
  void SetHasTempReward(bool value) override { Set(_data.HasTempReward, value); }
  void SetIsDebugStarted(bool value) override { Set(_data.IsDebugStarted, value); }
  void SetIsWaitingClaimProgress(bool value) override { Set(_data.IsWaitingClaimProgress, value); }

  config::EFirstStartEventType FirstStartEventType() const override {
    return config::EFirstStartEventType::EventStoryProgress;
  }
  bool IsFirstStarted() const override { return _data.EventNumber != 0; }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

}  // namespace events
