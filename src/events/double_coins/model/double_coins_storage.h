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
#include "engine/core/record_codec_fwd.h"
#include "storage/record_storage.h"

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

// The record's field table: ReadRecord and WriteRecord go through it.
const codec::Record<EventDoubleCoinsStorageData>& EventDoubleCoinsStorageCodec();
bool ReadRecord(const std::string& text, EventDoubleCoinsStorageData& out);
std::string WriteRecord(const EventDoubleCoinsStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventDoubleCoinsStorage : public storage::RecordAccess<EventDoubleCoinsStorageData> {
 public:
  virtual ~IEventDoubleCoinsStorage() = default;
  engine::DateTime EventFinishTime() const { return Time(&Record::EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) { SetTime(&Record::EventFinishTime, value); }
  engine::DateTime EventStartTime() const { return Time(&Record::EventStartTime); }
  void SetEventStartTime(engine::DateTime value) { SetTime(&Record::EventStartTime, value); }
  engine::DateTime LastTimeEventWindowLaunched() const { return Time(&Record::LastTimeMetaWindowShowed); }
  void SetLastTimeEventWindowLaunched(engine::DateTime value) { SetTime(&Record::LastTimeMetaWindowShowed, value); }
  std::int32_t StartCount() const { return Get(&Record::StartCount); }
  void SetStartCount(std::int32_t value) { Set(&Record::StartCount, value); }
  const std::string& PurchaseId() const { return Get(&Record::PurchaseId); }
  void SetPurchaseId(const std::string& value) { Set(&Record::PurchaseId, value); }
  virtual bool IsFirstStarted() const = 0;
  virtual bool IsPurchasedItem(const std::string& purchaseId) const = 0;
  // Empties the list when there is one (a change even when it was empty).
  virtual void ClearAllPurchased() = 0;
  // An empty id or one already listed changes nothing.
  virtual void AddToAllPurchased(const std::string& purchaseId) = 0;
};

class EventDoubleCoinsStorage : public storage::RecordStorage<EventDoubleCoinsStorageData, IEventDoubleCoinsStorage>,
                                public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "EventDoubleCoinsStorageData";

  EventDoubleCoinsStorage() : RecordStorage(StorageKey) {}

  bool IsFirstStarted() const override { return _data.StartCount != 0; }
  bool IsPurchasedItem(const std::string& purchaseId) const override;
  void ClearAllPurchased() override;
  void AddToAllPurchased(const std::string& purchaseId) override;

  config::EFirstStartEventType FirstStartEventType() const override {
    return config::EFirstStartEventType::EventDoubleCoins;
  }

 private:
};

}  // namespace events
