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
#include "storage/data_storage.h"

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
class IEventTrainStorage {
 public:
  virtual ~IEventTrainStorage() = default;
  // After Lives changed (and was saved).
  engine::Event<> OnliveChanged;

  virtual bool IsStarted() const = 0;
  virtual void SetIsStarted(bool value) = 0;
  virtual engine::DateTime StartTime() const = 0;
  virtual void SetStartTime(engine::DateTime value) = 0;
  virtual engine::DateTime FinishTime() const = 0;
  virtual void SetFinishTime(engine::DateTime value) = 0;
  virtual std::int32_t Progress() const = 0;
  virtual void SetProgress(std::int32_t value) = 0;
  // Absent (nullptr) until a run was stored.
  virtual const std::vector<std::string>* Levels() const = 0;
  virtual void SetLevels(std::vector<std::string> value) = 0;
  virtual bool IsAutoTutorialShowed() const = 0;
  virtual void SetIsAutoTutorialShowed(bool value) = 0;
  virtual std::int32_t Lives() const = 0;
  virtual void SetLives(std::int32_t value) = 0;
  virtual engine::DateTime LastLoseLiveTime() const = 0;
  virtual void SetLastLoseLiveTime(engine::DateTime value) = 0;
  virtual std::int32_t HealthRestorationPrice() const = 0;
  virtual void SetHealthRestorationPrice(std::int32_t value) = 0;
  virtual engine::DateTime MetaStartAutoShowTime() const = 0;
  virtual void SetMetaStartAutoShowTime(engine::DateTime value) = 0;
  // Absent (nullptr) until a run was stored.
  virtual const std::vector<RewardStoredData>* RewardDatas() const = 0;
  virtual void SetRewardDatas(std::vector<RewardStoredData> value) = 0;
  virtual std::int32_t LastAnimatedProgress() const = 0;
  virtual void SetLastAnimatedProgress(std::int32_t value) = 0;
  virtual std::int32_t LastRewardedProgress() const = 0;
  virtual void SetLastRewardedProgress(std::int32_t value) = 0;
  // Saved as PassAttempt.
  virtual std::int32_t ChainPassAttempt() const = 0;
  virtual void SetChainPassAttempt(std::int32_t value) = 0;
};

class EventTrainStorage : public storage::DataStorage<EventTrainStorageData>, public IEventTrainStorage {
 public:
  static constexpr const char* StorageKey = "EventTrainStorageData";

  EventTrainStorage() : DataStorage(StorageKey) {}

  bool IsStarted() const override { return _data.IsStarted; }
  void SetIsStarted(bool value) override { Set(_data.IsStarted, value); }
  engine::DateTime StartTime() const override { return engine::DateTime::FromTicks(_data.StartTime); }
  void SetStartTime(engine::DateTime value) override { Set(_data.StartTime, value.Ticks()); }
  engine::DateTime FinishTime() const override { return engine::DateTime::FromTicks(_data.FinishTime); }
  void SetFinishTime(engine::DateTime value) override { Set(_data.FinishTime, value.Ticks()); }
  std::int32_t Progress() const override { return _data.Progress; }
  void SetProgress(std::int32_t value) override { Set(_data.Progress, value); }
  const std::vector<std::string>* Levels() const override { return _data.Levels ? &*_data.Levels : nullptr; }
  void SetLevels(std::vector<std::string> value) override { Set(_data.Levels, std::optional(std::move(value))); }
  bool IsAutoTutorialShowed() const override { return _data.IsAutoTutorialShowed; }
  void SetIsAutoTutorialShowed(bool value) override { Set(_data.IsAutoTutorialShowed, value); }
  std::int32_t Lives() const override { return _data.Lives; }
  void SetLives(std::int32_t value) override {
    if (Set(_data.Lives, value)) OnliveChanged.Raise();
  }
  engine::DateTime LastLoseLiveTime() const override { return engine::DateTime::FromTicks(_data.LastLoseLiveTime); }
  void SetLastLoseLiveTime(engine::DateTime value) override { Set(_data.LastLoseLiveTime, value.Ticks()); }
  std::int32_t HealthRestorationPrice() const override { return _data.HealthRestorationPrice; }
  void SetHealthRestorationPrice(std::int32_t value) override { Set(_data.HealthRestorationPrice, value); }
  engine::DateTime MetaStartAutoShowTime() const override {
    return engine::DateTime::FromTicks(_data.MetaStartAutoShowTime);
  }
  void SetMetaStartAutoShowTime(engine::DateTime value) override { Set(_data.MetaStartAutoShowTime, value.Ticks()); }
  const std::vector<RewardStoredData>* RewardDatas() const override {
    return _data.RewardDatas ? &*_data.RewardDatas : nullptr;
  }
  void SetRewardDatas(std::vector<RewardStoredData> value) override {
    Set(_data.RewardDatas, std::optional(std::move(value)));
  }
  std::int32_t LastAnimatedProgress() const override { return _data.LastAnimatedProgress; }
  void SetLastAnimatedProgress(std::int32_t value) override { Set(_data.LastAnimatedProgress, value); }
  std::int32_t LastRewardedProgress() const override { return _data.LastRewardedProgress; }
  void SetLastRewardedProgress(std::int32_t value) override { Set(_data.LastRewardedProgress, value); }
  std::int32_t ChainPassAttempt() const override { return _data.PassAttempt; }
  void SetChainPassAttempt(std::int32_t value) override { Set(_data.PassAttempt, value); }

  void Dispose() override {
    OnliveChanged.Clear();
    DataStorage::Dispose();
  }

 protected:
  // A running run whose progress lies outside its chain (or that has no chain) cannot be
  // played on: it is logged naming the field and ended, with what it holds kept.
  void OnDataSet() override;

 private:
  template <typename T>
  bool Set(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    Changed();
    return true;
  }
};

}  // namespace events
