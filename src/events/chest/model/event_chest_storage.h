#pragma once
// The chest event's saved record (key "SandboxEventStorageData"): the chain played and
// how far, the event's state and end time, the seed of the next chest and the step at
// which the last chest opened, and the panel's arrow.

#include <cstdint>
#include <string>

#include "economy/rewards/pending_reward.h"
#include "engine/core/date_time.h"
#include "meta/flow/core_data_controllers.h"
#include "storage/data_storage.h"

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
class IEventChestStorage : public meta::IEventChestStorage {
 public:
  virtual EEventChestState State() const = 0;
  virtual void SetState(EEventChestState value) = 0;
  virtual void SetProgress(std::int32_t value) = 0;
  virtual std::int32_t LastRunProgress() const = 0;
  virtual void SetLastRunProgress(std::int32_t value) = 0;
  virtual void SetChainName(const std::string& value) = 0;
  virtual engine::DateTime EventFinishTime() const = 0;
  virtual void SetEventFinishTime(engine::DateTime value) = 0;
  virtual std::int32_t NextRewardSeed() const = 0;
  virtual void SetNextRewardSeed(std::int32_t value) = 0;
  virtual std::int32_t LastRewardedProgress() const = 0;
  virtual void SetLastRewardedProgress(std::int32_t value) = 0;
  virtual float TutorialArrowTimeLeft() const = 0;
  virtual void SetTutorialArrowTimeLeft(float value) = 0;
  virtual bool SkipTutorialArrow() const = 0;
  virtual void SetSkipTutorialArrow(bool value) = 0;
};

// Also the counter a pending chest-level win is replayed into at the next start.
class EventChestStorage : public storage::DataStorage<EventChestStorageData>,
                          public IEventChestStorage,
                          public economy::ISaveRewardProgressCounter {
 public:
  static constexpr const char* StorageKey = "SandboxEventStorageData";

  EventChestStorage() : DataStorage(StorageKey) {}

  EEventChestState State() const override { return _data.State; }
  void SetState(EEventChestState value) override { Set(_data.State, value); }
  std::int32_t Progress() const override { return _data.Progress; }
  void SetProgress(std::int32_t value) override { Set(_data.Progress, value); }
  std::int32_t LastRunProgress() const override { return _data.LastRunProgress; }
  void SetLastRunProgress(std::int32_t value) override { Set(_data.LastRunProgress, value); }
  std::string ChainName() const override { return _data.ChainName; }
  void SetChainName(const std::string& value) override { Set(_data.ChainName, value); }
  engine::DateTime EventFinishTime() const override { return engine::DateTime::FromTicks(_data.EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) override { Set(_data.EventFinishTime, value.Ticks()); }
  std::int32_t NextRewardSeed() const override { return _data.NextRewardSeed; }
  void SetNextRewardSeed(std::int32_t value) override { Set(_data.NextRewardSeed, value); }
  std::int32_t LastRewardedProgress() const override { return _data.LastRewardedProgress; }
  void SetLastRewardedProgress(std::int32_t value) override { Set(_data.LastRewardedProgress, value); }
  float TutorialArrowTimeLeft() const override { return _data.TutorialArrowTimeLeft; }
  void SetTutorialArrowTimeLeft(float value) override { Set(_data.TutorialArrowTimeLeft, value); }
  bool SkipTutorialArrow() const override { return _data.SkipTutorialArrow; }
  void SetSkipTutorialArrow(bool value) override { Set(_data.SkipTutorialArrow, value); }

  storage::ECoreType CoreType() const override { return storage::ECoreType::Sandbox; }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

}  // namespace events
