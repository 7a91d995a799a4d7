#pragma once
// The train event's one saved record (key "EventTrainStorageData"): the current (or
// last) run with its date window, its chain of levels and the progress through it, its
// reward boxes, the event's own lives, and what the player has already been shown. One
// object in the project scope: the story home scene, the train's scenes and the debug
// console read and write the same instance.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "storage/record_storage.h"

namespace events {

// One saved reward box: paid at `Progress` levels won; kept in the list once paid.
struct RewardStoredData {
  std::int32_t Progress = 0;
  std::optional<std::vector<economy::CurrencyItemData>> Items;

  bool operator==(const RewardStoredData&) const = default;
};

// Written with its keys in this order; points in time are ticks, 0 for never. The lists
// are absent until the first run starts.
struct EventTrainStorageData {
  bool IsStarted = false;
  std::int64_t StartTime = 0;
  std::int64_t FinishTime = 0;
  std::int32_t Progress = 0;
  std::int32_t LastAnimatedProgress = 0;
  std::int32_t LastRewardedProgress = 0;
  std::optional<std::vector<std::string>> Levels;
  bool IsAutoTutorialShowed = false;
  std::int32_t Lives = 0;
  std::int32_t HealthRestorationPrice = 0;
  std::int64_t LastLoseLiveTime = 0;
  std::int64_t MetaStartAutoShowTime = 0;
  std::optional<std::vector<RewardStoredData>> RewardDatas;
  std::int32_t PassAttempt = 0;

  bool operator==(const EventTrainStorageData&) const = default;
};

bool ReadRecord(const std::string& text, EventTrainStorageData& out);
std::string WriteRecord(const EventTrainStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventTrainStorage : public storage::RecordAccess<EventTrainStorageData> {
 public:
  virtual ~IEventTrainStorage() = default;
  // After Lives changed (and was saved).
  engine::Event<> OnliveChanged;

  bool IsStarted() const { return Get(&Record::IsStarted); }
  void SetIsStarted(bool value) { Set(&Record::IsStarted, value); }
  engine::DateTime StartTime() const { return Time(&Record::StartTime); }
  void SetStartTime(engine::DateTime value) { SetTime(&Record::StartTime, value); }
  engine::DateTime FinishTime() const { return Time(&Record::FinishTime); }
  void SetFinishTime(engine::DateTime value) { SetTime(&Record::FinishTime, value); }
  std::int32_t Progress() const { return Get(&Record::Progress); }
  void SetProgress(std::int32_t value) { Set(&Record::Progress, value); }
  // Absent (nullptr) until a run was stored.
  const std::vector<std::string>* Levels() const { return Present(Get(&Record::Levels)); }
  void SetLevels(std::vector<std::string> value) { Set(&Record::Levels, std::optional(std::move(value))); }
  bool IsAutoTutorialShowed() const { return Get(&Record::IsAutoTutorialShowed); }
  void SetIsAutoTutorialShowed(bool value) { Set(&Record::IsAutoTutorialShowed, value); }
  std::int32_t Lives() const { return Get(&Record::Lives); }
  void SetLives(std::int32_t value) {
    if (Set(&Record::Lives, value)) OnliveChanged.Raise();
  }
  engine::DateTime LastLoseLiveTime() const { return Time(&Record::LastLoseLiveTime); }
  void SetLastLoseLiveTime(engine::DateTime value) { SetTime(&Record::LastLoseLiveTime, value); }
  std::int32_t HealthRestorationPrice() const { return Get(&Record::HealthRestorationPrice); }
  void SetHealthRestorationPrice(std::int32_t value) { Set(&Record::HealthRestorationPrice, value); }
  engine::DateTime MetaStartAutoShowTime() const { return Time(&Record::MetaStartAutoShowTime); }
  void SetMetaStartAutoShowTime(engine::DateTime value) { SetTime(&Record::MetaStartAutoShowTime, value); }
  // Absent (nullptr) until a run was stored.
  const std::vector<RewardStoredData>* RewardDatas() const { return Present(Get(&Record::RewardDatas)); }
  void SetRewardDatas(std::vector<RewardStoredData> value) {
    Set(&Record::RewardDatas, std::optional(std::move(value)));
  }
  std::int32_t LastAnimatedProgress() const { return Get(&Record::LastAnimatedProgress); }
  void SetLastAnimatedProgress(std::int32_t value) { Set(&Record::LastAnimatedProgress, value); }
  std::int32_t LastRewardedProgress() const { return Get(&Record::LastRewardedProgress); }
  void SetLastRewardedProgress(std::int32_t value) { Set(&Record::LastRewardedProgress, value); }
  // Saved as PassAttempt.
  std::int32_t ChainPassAttempt() const { return Get(&Record::PassAttempt); }
  void SetChainPassAttempt(std::int32_t value) { Set(&Record::PassAttempt, value); }

 private:
  template <typename T>
  static const T* Present(const std::optional<T>& list) {
    return list ? &*list : nullptr;
  }
};

class EventTrainStorage : public storage::RecordStorage<EventTrainStorageData, IEventTrainStorage> {
 public:
  static constexpr const char* StorageKey = "EventTrainStorageData";

  EventTrainStorage() : RecordStorage(StorageKey) {}

  void Dispose() override {
    OnliveChanged.Clear();
    DataStorage::Dispose();
  }
};

}  // namespace events
