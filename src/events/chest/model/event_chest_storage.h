#pragma once
// The chest event's saved record (key "SandboxEventStorageData"): the chain played and
// how far, the event's state and end time, the seed of the next chest and the step at
// which the last chest opened, and the panel's arrow.

#include <cstdint>
#include <string>

#include "economy/rewards/pending_reward.h"
#include "engine/core/date_time.h"
#include "meta/flow/core_data_controllers.h"
#include "storage/record_storage.h"

namespace events {

enum class EEventChestState : std::int32_t { None = 0, Active = 1, ActiveWithTimer = 2 };

const char* EventChestStateName(EEventChestState state);

// Written with its keys in this order; the time as ticks.
struct EventChestStorageData {
  std::string ChainName;
  std::int32_t Progress = 0;
  std::int32_t LastRunProgress = 0;
  std::int64_t EventFinishTime = 0;
  EEventChestState State = EEventChestState::None;
  std::int32_t NextRewardSeed = 0;
  std::int32_t LastRewardedProgress = 0;
  float TutorialArrowTimeLeft = 0.0f;
  bool SkipTutorialArrow = false;

  bool operator==(const EventChestStorageData&) const = default;
};

bool ReadRecord(const std::string& text, EventChestStorageData& out);
std::string WriteRecord(const EventChestStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventChestStorage : public meta::IEventChestStorage, public storage::RecordAccess<EventChestStorageData> {
 public:
  EEventChestState State() const { return Get(&Record::State); }
  void SetState(EEventChestState value) { Set(&Record::State, value); }
  virtual void SetProgress(std::int32_t value) = 0;
  std::int32_t LastRunProgress() const { return Get(&Record::LastRunProgress); }
  void SetLastRunProgress(std::int32_t value) { Set(&Record::LastRunProgress, value); }
  void SetChainName(const std::string& value) { Set(&Record::ChainName, value); }
  engine::DateTime EventFinishTime() const { return Time(&Record::EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) { SetTime(&Record::EventFinishTime, value); }
  std::int32_t NextRewardSeed() const { return Get(&Record::NextRewardSeed); }
  void SetNextRewardSeed(std::int32_t value) { Set(&Record::NextRewardSeed, value); }
  std::int32_t LastRewardedProgress() const { return Get(&Record::LastRewardedProgress); }
  void SetLastRewardedProgress(std::int32_t value) { Set(&Record::LastRewardedProgress, value); }
  float TutorialArrowTimeLeft() const { return Get(&Record::TutorialArrowTimeLeft); }
  void SetTutorialArrowTimeLeft(float value) { Set(&Record::TutorialArrowTimeLeft, value); }
  bool SkipTutorialArrow() const { return Get(&Record::SkipTutorialArrow); }
  void SetSkipTutorialArrow(bool value) { Set(&Record::SkipTutorialArrow, value); }
};

// Also the counter a pending chest-level win is replayed into at the next start.
class EventChestStorage : public storage::RecordStorage<EventChestStorageData, IEventChestStorage>,
                          public economy::ISaveRewardProgressCounter {
 public:
  static constexpr const char* StorageKey = "SandboxEventStorageData";

  EventChestStorage() : RecordStorage(StorageKey) {}

  // The progress answers the home scene's view and the pending reward's counter too.
  std::int32_t Progress() const override { return Get(&Record::Progress); }
  void SetProgress(std::int32_t value) override { Set(&Record::Progress, value); }
  std::string ChainName() const override { return Get(&Record::ChainName); }

  storage::ECoreType CoreType() const override { return storage::ECoreType::Sandbox; }
};

}  // namespace events
