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
#include "engine/core/record_codec_fwd.h"
#include "storage/record_storage.h"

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

// The record's field table: ReadRecord and WriteRecord go through it.
const codec::Record<EventChaintStorageData>& EventChainStorageCodec();
bool ReadRecord(const std::string& text, EventChaintStorageData& out);
std::string WriteRecord(const EventChaintStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventChainStorage : public storage::RecordAccess<EventChaintStorageData> {
 public:
  virtual ~IEventChainStorage() = default;
  // After every change of a saved field (the storage's own change event).
  virtual engine::Event<>& OnChanged() = 0;

  std::int32_t Progress() const { return Get(&Record::Progress); }
  void SetProgress(std::int32_t value) { Set(&Record::Progress, value); }
  std::int32_t LastRunProgress() const { return Get(&Record::LastRunProgress); }
  void SetLastRunProgress(std::int32_t value) { Set(&Record::LastRunProgress, value); }
  std::int32_t FirstStartCount() const { return Get(&Record::FirstStartCount); }
  void SetFirstStartCount(std::int32_t value) { Set(&Record::FirstStartCount, value); }
  std::int32_t LastRewardedProgress() const { return Get(&Record::LastRewardedProgress); }
  void SetLastRewardedProgress(std::int32_t value) { Set(&Record::LastRewardedProgress, value); }
  std::int32_t ChainPassAttempt() const { return Get(&Record::ChainPassAttempt); }
  void SetChainPassAttempt(std::int32_t value) { Set(&Record::ChainPassAttempt, value); }
  bool EventWindowShown() const { return Get(&Record::EventWindowShown); }
  void SetEventWindowShown(bool value) { Set(&Record::EventWindowShown, value); }
  bool EventWindowTutorialShown() const { return Get(&Record::EventWindowTutorialShown); }
  void SetEventWindowTutorialShown(bool value) { Set(&Record::EventWindowTutorialShown, value); }
  engine::DateTime LastTimeMetaWindowShowed() const { return Time(&Record::LastTimeMetaWindowShowed); }
  void SetLastTimeMetaWindowShowed(engine::DateTime value) { SetTime(&Record::LastTimeMetaWindowShowed, value); }
  // Not saved: the story home scene opened the event window in this application run.
  virtual bool MetaWindowShowedDuringCurrentSession() const = 0;
  virtual void SetMetaWindowShowedDuringCurrentSession(bool value) = 0;
  engine::DateTime EventStartTime() const { return Time(&Record::EventStartTime); }
  void SetEventStartTime(engine::DateTime value) { SetTime(&Record::EventStartTime, value); }
  engine::DateTime EventFinishTime() const { return Time(&Record::EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) { SetTime(&Record::EventFinishTime, value); }
  engine::DateTime LastTimeHealthRestore() const { return Time(&Record::LastTimeHealthRestore); }
  void SetLastTimeHealthRestore(engine::DateTime value) { SetTime(&Record::LastTimeHealthRestore, value); }
  engine::DateTime NextTimeHealthRestore() const { return Time(&Record::NextTimeHealthRestore); }
  void SetNextTimeHealthRestore(engine::DateTime value) { SetTime(&Record::NextTimeHealthRestore, value); }
  const std::string& EventDateId() const { return Get(&Record::EventDateId); }
  void SetEventDateId(std::string value) { Set(&Record::EventDateId, std::move(value)); }
  std::int32_t HealthRestorationDelay() const { return Get(&Record::HealthRestorationDelay); }
  void SetHealthRestorationDelay(std::int32_t value) { Set(&Record::HealthRestorationDelay, value); }
  std::int32_t HealthRestorationPrice() const { return Get(&Record::HealthRestorationPrice); }
  void SetHealthRestorationPrice(std::int32_t value) { Set(&Record::HealthRestorationPrice, value); }
  const std::string& RewardName() const { return Get(&Record::RewardName); }
  void SetRewardName(std::string value) { Set(&Record::RewardName, std::move(value)); }
};

class EventChainStorage : public storage::RecordStorage<EventChaintStorageData, IEventChainStorage>,
                          public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "EventChainStorageData";
  // The record's field in the saved-state view of the patches.
  static constexpr const char* GameDataField = "EventChaintStorageData";

  EventChainStorage() : RecordStorage(StorageKey) {}

  engine::Event<>& OnChanged() override { return OnDataChanged; }

  bool MetaWindowShowedDuringCurrentSession() const override { return _metaWindowShowedDuringCurrentSession; }
  void SetMetaWindowShowedDuringCurrentSession(bool value) override { _metaWindowShowedDuringCurrentSession = value; }

  config::EFirstStartEventType FirstStartEventType() const override { return config::EFirstStartEventType::EventChain; }
  // Once a second run started, or the first one was force-ended.
  bool IsFirstStarted() const override;

 private:
  bool _metaWindowShowedDuringCurrentSession = false;
};

}  // namespace events
