#pragma once
// The double-coins event's saved record (key "EventDoubleCoinsStorageData"): the current
// or last run's times, when the launcher last opened the window by itself, how many runs
// started, the offer of the shop purchase in progress and the offers already multiplied
// in this run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace events {

// Written with its keys in this order; points in time are ticks.
struct EventDoubleCoinsStorageData {
  std::int64_t EventStartTime = 0;
  std::int64_t EventFinishTime = 0;
  std::int64_t LastTimeMetaWindowShowed = 0;
  std::int32_t StartCount = 0;
  std::string PurchaseId;
  std::optional<std::vector<std::string>> AllPurchased;

  bool operator==(const EventDoubleCoinsStorageData&) const = default;
};

bool ReadRecord(const std::string& text, EventDoubleCoinsStorageData& out);
std::string WriteRecord(const EventDoubleCoinsStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventDoubleCoinsStorage {
 public:
  virtual ~IEventDoubleCoinsStorage() = default;
  virtual engine::DateTime EventFinishTime() const = 0;
  virtual void SetEventFinishTime(engine::DateTime value) = 0;
  virtual engine::DateTime EventStartTime() const = 0;
  virtual void SetEventStartTime(engine::DateTime value) = 0;
  virtual engine::DateTime LastTimeEventWindowLaunched() const = 0;
  virtual void SetLastTimeEventWindowLaunched(engine::DateTime value) = 0;
  virtual std::int32_t StartCount() const = 0;
  virtual void SetStartCount(std::int32_t value) = 0;
  virtual const std::string& PurchaseId() const = 0;
  virtual void SetPurchaseId(const std::string& value) = 0;
  virtual bool IsFirstStarted() const = 0;
  virtual bool IsPurchasedItem(const std::string& purchaseId) const = 0;
  // Empties the list when there is one (a change even when it was empty).
  virtual void ClearAllPurchased() = 0;
  // An empty id or one already listed changes nothing.
  virtual void AddToAllPurchased(const std::string& purchaseId) = 0;
};

class EventDoubleCoinsStorage : public storage::DataStorage<EventDoubleCoinsStorageData>,
                                public IEventDoubleCoinsStorage,
                                public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "EventDoubleCoinsStorageData";

  EventDoubleCoinsStorage() : DataStorage(StorageKey) {}

  engine::DateTime EventFinishTime() const override { return engine::DateTime::FromTicks(_data.EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) override { Set(_data.EventFinishTime, value.Ticks()); }
  engine::DateTime EventStartTime() const override { return engine::DateTime::FromTicks(_data.EventStartTime); }
  void SetEventStartTime(engine::DateTime value) override { Set(_data.EventStartTime, value.Ticks()); }
  engine::DateTime LastTimeEventWindowLaunched() const override {
    return engine::DateTime::FromTicks(_data.LastTimeMetaWindowShowed);
  }
  void SetLastTimeEventWindowLaunched(engine::DateTime value) override {
    Set(_data.LastTimeMetaWindowShowed, value.Ticks());
  }
  std::int32_t StartCount() const override { return _data.StartCount; }
  void SetStartCount(std::int32_t value) override { Set(_data.StartCount, value); }
  const std::string& PurchaseId() const override { return _data.PurchaseId; }
  void SetPurchaseId(const std::string& value) override { Set(_data.PurchaseId, value); }
  bool IsFirstStarted() const override { return _data.StartCount != 0; }
  bool IsPurchasedItem(const std::string& purchaseId) const override;
  void ClearAllPurchased() override;
  void AddToAllPurchased(const std::string& purchaseId) override;

  config::EFirstStartEventType FirstStartEventType() const override {
    return config::EFirstStartEventType::EventDoubleCoins;
  }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

}  // namespace events
