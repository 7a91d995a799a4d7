#pragma once
// The duck event's saved record (key "DuckEventStateStorageData"): the current or last run
// (times, identity, whether it runs, how many runs started), the streak with the wins not
// yet turned into a step, the streak fixed when a level started, and a loss held in
// reserve while a level is being played.

#include <cstdint>
#include <string>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "engine/core/record_codec_fwd.h"
#include "storage/record_storage.h"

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

// The record's field table: ReadRecord and WriteRecord go through it.
const codec::Record<EventDuckStateStorageData>& EventDuckStateStorageCodec();
bool ReadRecord(const std::string& text, EventDuckStateStorageData& out);
std::string WriteRecord(const EventDuckStateStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventDuckStateStorage : public storage::RecordAccess<EventDuckStateStorageData> {
 public:
  virtual ~IEventDuckStateStorage() = default;
  std::int32_t FirstStartCount() const { return Get(&Record::FirstStartCount); }
  std::int32_t StreakProgress() const { return Get(&Record::StreakProgress); }
  std::int32_t VictoryLevelCount() const { return Get(&Record::VictoryLevelCount); }
  engine::DateTime LastTimeEventWindowLaunched() const { return Time(&Record::LastTimeEventWindowLaunched); }
  engine::DateTime EventStartTime() const { return Time(&Record::EventStartTime); }
  engine::DateTime EventFinishTime() const { return Time(&Record::EventFinishTime); }
  const std::string& EventDateId() const { return Get(&Record::EventDateId); }
  bool IsRunning() const { return Get(&Record::IsRunning); }
  bool IsPausedDefeat() const { return Get(&Record::IsPausedDefeat); }
  std::int32_t CoreReservedStreakProgress() const { return Get(&Record::CoreReservedStreakProgress); }
  // Not saved: the event still had time when the level started.
  virtual bool IsShowPanelAfterCompleteEvent() const = 0;

  void SetFirstStartCount(std::int32_t value) { Set(&Record::FirstStartCount, value); }
  void SetStreakProgress(std::int32_t value) { Set(&Record::StreakProgress, value); }
  void SetVictoryLevelCount(std::int32_t value) { Set(&Record::VictoryLevelCount, value); }
  void SetLastTimeEventWindowLaunched(engine::DateTime value) { SetTime(&Record::LastTimeEventWindowLaunched, value); }
  void SetEventStartTime(engine::DateTime value) { SetTime(&Record::EventStartTime, value); }
  void SetEventFinishTime(engine::DateTime value) { SetTime(&Record::EventFinishTime, value); }
  void SetEventDateId(const std::string& value) { Set(&Record::EventDateId, value); }
  void SetIsRunning(bool value) { Set(&Record::IsRunning, value); }
  void SetIsPausedDefeat(bool value) { Set(&Record::IsPausedDefeat, value); }
  void SetCoreReservedStreakProgress(std::int32_t value) { Set(&Record::CoreReservedStreakProgress, value); }
  virtual void SetIsShowPanelAfterCompleteEvent(bool value) = 0;
};

class EventDuckStateStorage : public storage::RecordStorage<EventDuckStateStorageData, IEventDuckStateStorage>,
                              public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "DuckEventStateStorageData";

  EventDuckStateStorage() : RecordStorage(StorageKey) {}

  bool IsShowPanelAfterCompleteEvent() const override { return _isShowPanelAfterCompleteEvent; }
  void SetIsShowPanelAfterCompleteEvent(bool value) override { _isShowPanelAfterCompleteEvent = value; }

  config::EFirstStartEventType FirstStartEventType() const override { return config::EFirstStartEventType::EventDuck; }
  bool IsFirstStarted() const override { return _data.FirstStartCount != 0; }

 private:
  bool _isShowPanelAfterCompleteEvent = false;
};

}  // namespace events
