#pragma once
// The chain event's one saved record (key "EventChainStorageData"): the current (or last)
// run with its date window and reward table, the progress along the run's level chain,
// the last milestone paid, the event's lives times and the once-per-run flags. One object
// in the project scope: the story home scene, the chain's scenes and the debug console
// read and write the same instance.

#include <cstdint>
#include <string>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "storage/data_storage.h"

namespace events {

// Written with its keys in this order; points in time are ticks, 0 for never.
struct EventChaintStorageData {
  std::string RewardName;
  std::int32_t Progress = 0;
  std::int32_t FirstStartCount = 0;
  std::int32_t LastRunProgress = 0;
  std::int32_t LastRewardedProgress = 0;
  std::int64_t EventStartTime = 0;
  std::int64_t EventFinishTime = 0;
  std::int64_t LastTimeMetaWindowShowed = 0;
  std::int64_t LastTimeHealthRestore = 0;
  std::int64_t NextTimeHealthRestore = 0;
  bool EventWindowShown = false;
  bool EventWindowTutorialShown = false;
  std::string EventDateId;
  std::int32_t ChainPassAttempt = 0;
  std::int32_t HealthRestorationDelay = 0;
  std::int32_t HealthRestorationPrice = 0;

  bool operator==(const EventChaintStorageData&) const = default;
};

bool ReadRecord(const std::string& text, EventChaintStorageData& out);
std::string WriteRecord(const EventChaintStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventChainStorage {
 public:
  virtual ~IEventChainStorage() = default;
  // After every change of a saved field (the storage's own change event).
  virtual engine::Event<>& OnChanged() = 0;

  virtual std::int32_t Progress() const = 0;
  virtual void SetProgress(std::int32_t value) = 0;
  virtual std::int32_t LastRunProgress() const = 0;
  virtual void SetLastRunProgress(std::int32_t value) = 0;
  virtual std::int32_t FirstStartCount() const = 0;
  virtual void SetFirstStartCount(std::int32_t value) = 0;
  virtual std::int32_t LastRewardedProgress() const = 0;
  virtual void SetLastRewardedProgress(std::int32_t value) = 0;
  virtual std::int32_t ChainPassAttempt() const = 0;
  virtual void SetChainPassAttempt(std::int32_t value) = 0;
  virtual bool EventWindowShown() const = 0;
  virtual void SetEventWindowShown(bool value) = 0;
  virtual bool EventWindowTutorialShown() const = 0;
  virtual void SetEventWindowTutorialShown(bool value) = 0;
  virtual engine::DateTime LastTimeMetaWindowShowed() const = 0;
  virtual void SetLastTimeMetaWindowShowed(engine::DateTime value) = 0;
  // Not saved: the story home scene opened the event window in this application run.
  virtual bool MetaWindowShowedDuringCurrentSession() const = 0;
  virtual void SetMetaWindowShowedDuringCurrentSession(bool value) = 0;
  virtual engine::DateTime EventStartTime() const = 0;
  virtual void SetEventStartTime(engine::DateTime value) = 0;
  virtual engine::DateTime EventFinishTime() const = 0;
  virtual void SetEventFinishTime(engine::DateTime value) = 0;
  virtual engine::DateTime LastTimeHealthRestore() const = 0;
  virtual void SetLastTimeHealthRestore(engine::DateTime value) = 0;
  virtual engine::DateTime NextTimeHealthRestore() const = 0;
  virtual void SetNextTimeHealthRestore(engine::DateTime value) = 0;
  virtual const std::string& EventDateId() const = 0;
  virtual void SetEventDateId(std::string value) = 0;
  virtual std::int32_t HealthRestorationDelay() const = 0;
  virtual void SetHealthRestorationDelay(std::int32_t value) = 0;
  virtual std::int32_t HealthRestorationPrice() const = 0;
  virtual void SetHealthRestorationPrice(std::int32_t value) = 0;
  virtual const std::string& RewardName() const = 0;
  virtual void SetRewardName(std::string value) = 0;
};

class EventChainStorage : public storage::DataStorage<EventChaintStorageData>,
                          public IEventChainStorage,
                          public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "EventChainStorageData";
  // The record's field in the saved-state view of the patches.
  static constexpr const char* GameDataField = "EventChaintStorageData";

  EventChainStorage() : DataStorage(StorageKey) {}

  engine::Event<>& OnChanged() override { return OnDataChanged; }

  std::int32_t Progress() const override { return _data.Progress; }
  void SetProgress(std::int32_t value) override { Set(_data.Progress, value); }
  std::int32_t LastRunProgress() const override { return _data.LastRunProgress; }
  void SetLastRunProgress(std::int32_t value) override { Set(_data.LastRunProgress, value); }
  std::int32_t FirstStartCount() const override { return _data.FirstStartCount; }
  void SetFirstStartCount(std::int32_t value) override { Set(_data.FirstStartCount, value); }
  std::int32_t LastRewardedProgress() const override { return _data.LastRewardedProgress; }
  void SetLastRewardedProgress(std::int32_t value) override { Set(_data.LastRewardedProgress, value); }
  std::int32_t ChainPassAttempt() const override { return _data.ChainPassAttempt; }
  void SetChainPassAttempt(std::int32_t value) override { Set(_data.ChainPassAttempt, value); }
  bool EventWindowShown() const override { return _data.EventWindowShown; }
  void SetEventWindowShown(bool value) override { Set(_data.EventWindowShown, value); }
  bool EventWindowTutorialShown() const override { return _data.EventWindowTutorialShown; }
  void SetEventWindowTutorialShown(bool value) override { Set(_data.EventWindowTutorialShown, value); }
  engine::DateTime LastTimeMetaWindowShowed() const override { return Time(_data.LastTimeMetaWindowShowed); }
  void SetLastTimeMetaWindowShowed(engine::DateTime value) override {
    Set(_data.LastTimeMetaWindowShowed, value.Ticks());
  }
  bool MetaWindowShowedDuringCurrentSession() const override { return _metaWindowShowedDuringCurrentSession; }
  void SetMetaWindowShowedDuringCurrentSession(bool value) override { _metaWindowShowedDuringCurrentSession = value; }
  engine::DateTime EventStartTime() const override { return Time(_data.EventStartTime); }
  void SetEventStartTime(engine::DateTime value) override { Set(_data.EventStartTime, value.Ticks()); }
  engine::DateTime EventFinishTime() const override { return Time(_data.EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) override { Set(_data.EventFinishTime, value.Ticks()); }
  engine::DateTime LastTimeHealthRestore() const override { return Time(_data.LastTimeHealthRestore); }
  void SetLastTimeHealthRestore(engine::DateTime value) override { Set(_data.LastTimeHealthRestore, value.Ticks()); }
  engine::DateTime NextTimeHealthRestore() const override { return Time(_data.NextTimeHealthRestore); }
  void SetNextTimeHealthRestore(engine::DateTime value) override { Set(_data.NextTimeHealthRestore, value.Ticks()); }
  const std::string& EventDateId() const override { return _data.EventDateId; }
  void SetEventDateId(std::string value) override { Set(_data.EventDateId, std::move(value)); }
  std::int32_t HealthRestorationDelay() const override { return _data.HealthRestorationDelay; }
  void SetHealthRestorationDelay(std::int32_t value) override { Set(_data.HealthRestorationDelay, value); }
  std::int32_t HealthRestorationPrice() const override { return _data.HealthRestorationPrice; }
  void SetHealthRestorationPrice(std::int32_t value) override { Set(_data.HealthRestorationPrice, value); }
  const std::string& RewardName() const override { return _data.RewardName; }
  void SetRewardName(std::string value) override { Set(_data.RewardName, std::move(value)); }

  config::EFirstStartEventType FirstStartEventType() const override { return config::EFirstStartEventType::EventChain; }
  // Once a second run started, or the first one was force-ended.
  bool IsFirstStarted() const override;

 private:
  static engine::DateTime Time(std::int64_t ticks) { return engine::DateTime::FromTicks(ticks); }
  template <typename T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Changed();
  }

  bool _metaWindowShowedDuringCurrentSession = false;
};

}  // namespace events
