#pragma once
// The duck event's saved record (key "DuckEventStateStorageData"): the current or last run
// (times, identity, whether it runs, how many runs started), the streak with the wins not
// yet turned into a step, the streak fixed when a level started, and a loss held in
// reserve while a level is being played.

#include <cstdint>
#include <string>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace events {

// Written with its keys in this order; points in time are ticks.
struct EventDuckStateStorageData {
  std::int32_t FirstStartCount = 0;
  std::int32_t VictoryLevelCount = 0;
  std::int32_t StreakProgress = 0;
  std::int64_t LastTimeEventWindowLaunched = 0;
  std::int64_t EventStartTime = 0;
  std::int64_t EventFinishTime = 0;
  std::string EventDateId;
  bool IsRunning = false;
  std::int64_t LastTimeControllerInitialized = 0;
  bool IsPausedDefeat = false;
  std::int32_t CoreReservedStreakProgress = 0;

  EventDuckStateStorageData Clone() const { return *this; }
  bool operator==(const EventDuckStateStorageData&) const = default;
};

bool ReadRecord(const std::string& text, EventDuckStateStorageData& out);
std::string WriteRecord(const EventDuckStateStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventDuckStateStorage {
 public:
  virtual ~IEventDuckStateStorage() = default;
  virtual const EventDuckStateStorageData& Data() const = 0;
  std::int32_t FirstStartCount() const { return Data().FirstStartCount; }
  std::int32_t StreakProgress() const { return Data().StreakProgress; }
  std::int32_t VictoryLevelCount() const { return Data().VictoryLevelCount; }
  engine::DateTime LastTimeEventWindowLaunched() const {
    return engine::DateTime::FromTicks(Data().LastTimeEventWindowLaunched);
  }
  engine::DateTime EventStartTime() const { return engine::DateTime::FromTicks(Data().EventStartTime); }
  engine::DateTime EventFinishTime() const { return engine::DateTime::FromTicks(Data().EventFinishTime); }
  const std::string& EventDateId() const { return Data().EventDateId; }
  bool IsRunning() const { return Data().IsRunning; }
  bool IsPausedDefeat() const { return Data().IsPausedDefeat; }
  std::int32_t CoreReservedStreakProgress() const { return Data().CoreReservedStreakProgress; }
  // Not saved: the event still had time when the level started.
  virtual bool IsShowPanelAfterCompleteEvent() const = 0;

  virtual void SetFirstStartCount(std::int32_t value) = 0;
  virtual void SetStreakProgress(std::int32_t value) = 0;
  virtual void SetVictoryLevelCount(std::int32_t value) = 0;
  virtual void SetLastTimeEventWindowLaunched(engine::DateTime value) = 0;
  virtual void SetEventStartTime(engine::DateTime value) = 0;
  virtual void SetEventFinishTime(engine::DateTime value) = 0;
  virtual void SetEventDateId(const std::string& value) = 0;
  virtual void SetIsRunning(bool value) = 0;
  virtual void SetIsPausedDefeat(bool value) = 0;
  virtual void SetCoreReservedStreakProgress(std::int32_t value) = 0;
  virtual void SetIsShowPanelAfterCompleteEvent(bool value) = 0;
};

class EventDuckStateStorage : public storage::DataStorage<EventDuckStateStorageData>,
                              public IEventDuckStateStorage,
                              public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "DuckEventStateStorageData";

  EventDuckStateStorage() : DataStorage(StorageKey) {}

  const EventDuckStateStorageData& Data() const override { return _data; }
  bool IsShowPanelAfterCompleteEvent() const override { return _isShowPanelAfterCompleteEvent; }
  void SetFirstStartCount(std::int32_t value) override { Set(_data.FirstStartCount, value); }
  void SetStreakProgress(std::int32_t value) override { Set(_data.StreakProgress, value); }
  void SetVictoryLevelCount(std::int32_t value) override { Set(_data.VictoryLevelCount, value); }
  void SetLastTimeEventWindowLaunched(engine::DateTime value) override {
    Set(_data.LastTimeEventWindowLaunched, value.Ticks());
  }
  void SetEventStartTime(engine::DateTime value) override { Set(_data.EventStartTime, value.Ticks()); }
  void SetEventFinishTime(engine::DateTime value) override { Set(_data.EventFinishTime, value.Ticks()); }
  void SetEventDateId(const std::string& value) override { Set(_data.EventDateId, value); }
  void SetIsRunning(bool value) override { Set(_data.IsRunning, value); }
  void SetIsPausedDefeat(bool value) override { Set(_data.IsPausedDefeat, value); }
  void SetCoreReservedStreakProgress(std::int32_t value) override { Set(_data.CoreReservedStreakProgress, value); }
  void SetIsShowPanelAfterCompleteEvent(bool value) override { _isShowPanelAfterCompleteEvent = value; }

  config::EFirstStartEventType FirstStartEventType() const override { return config::EFirstStartEventType::EventDuck; }
  bool IsFirstStarted() const override { return _data.FirstStartCount != 0; }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  bool _isShowPanelAfterCompleteEvent = false;
};

}  // namespace events
