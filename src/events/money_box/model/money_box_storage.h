#pragma once
// The money box's one saved record (key "MoneyBoxStorageData"): the cycle in progress, the
// coins in the box, the purchase, and the debug overrides. One object in the project
// scope: the home scene's launch step, the level scenes' filling, the room and the debug
// console read and write the same instance.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/record_codec_fwd.h"
#include "events/money_box/model/money_box_config.h"
#include "storage/record_storage.h"

namespace events {

// Written with its keys in this order; points in time are ticks.
struct EventMoneyBoxStorageData {
  bool IsStarted = false;
  std::int32_t AccumulatedMoney = 0;
  bool IsPurchased = false;
  std::int64_t PurchasedTime = 0;
  std::int64_t FirstShowTime = 0;
  std::int32_t FirstStartCount = 0;
  std::int32_t StartedCohortId = 0;
  std::int32_t LastAddedMoney = 0;
  EShowedProgressType LastShowedProgress = EShowedProgressType::FirstStart;
  std::string EventDateId;
  std::int32_t DebugCoinsMultiplier = 0;
  bool IsDebugStarted = false;
  std::int32_t DebugMilestone1 = 0;
  std::int32_t DebugMilestone2 = 0;

  bool operator==(const EventMoneyBoxStorageData&) const = default;
};

// The record's field table: ReadRecord and WriteRecord go through it.
const codec::Record<EventMoneyBoxStorageData>& EventMoneyBoxStorageCodec();
bool ReadRecord(const std::string& text, EventMoneyBoxStorageData& out);
std::string WriteRecord(const EventMoneyBoxStorageData& record);

// A setter that "raises on change" stores and raises only when the value differs;
// raising is OnChange, then the save layer's OnDataChanged.
class IEventMoneyBoxStorage : public storage::RecordAccess<EventMoneyBoxStorageData> {
 public:
  virtual ~IEventMoneyBoxStorage() = default;
  engine::Event<> OnChange;

  // Always raises.
  virtual void AddAccumulatedMoney(std::int32_t value) = 0;
  void SetAccumulatedMoney(std::int32_t value) { Set(&Record::AccumulatedMoney, value); }
  std::int32_t GetAccumulatedMoney() const { return Get(&Record::AccumulatedMoney); }
  bool HaveAccumulatedMoney(std::int32_t value) const { return Get(&Record::AccumulatedMoney) >= value; }
  // Always raises.
  virtual void ResetAccumulatedMoney() = 0;
  bool IsPurchased() const { return Get(&Record::IsPurchased); }
  virtual std::optional<engine::DateTime> GetPurchasedDate() const = 0;
  // Sets IsPurchased too; always raises.
  virtual void SetPurchasedDate(engine::DateTime date) = 0;
  void ResetPurchase() { Set(&Record::IsPurchased, false); }
  bool IsStarted() const { return Get(&Record::IsStarted); }
  // Raises nothing: the value reaches the save with the next change that raises.
  virtual void SetIsStarted(bool value) = 0;
  bool IsDebugStarted() const { return Get(&Record::IsDebugStarted); }
  void SetIsDebugStarted(bool value) { Set(&Record::IsDebugStarted, value); }
  std::int32_t DebugMilestone1() const { return Get(&Record::DebugMilestone1); }
  void SetDebugMilestone1(std::int32_t value) { Set(&Record::DebugMilestone1, value); }
  std::int32_t DebugMilestone2() const { return Get(&Record::DebugMilestone2); }
  void SetDebugMilestone2(std::int32_t value) { Set(&Record::DebugMilestone2, value); }
  // Saved as "DebugCoinsMultiplier".
  std::int32_t CoinsMultiplier() const { return Get(&Record::DebugCoinsMultiplier); }
  void SetCoinsMultiplier(std::int32_t value) { Set(&Record::DebugCoinsMultiplier, value); }
  std::int32_t FirstStartCount() const { return Get(&Record::FirstStartCount); }
  void SetFirstStartCount(std::int32_t value) { Set(&Record::FirstStartCount, value); }
  void SetStartedCohortId(std::int32_t id) { Set(&Record::StartedCohortId, id); }
  std::int32_t GetStartedCohortId() const { return Get(&Record::StartedCohortId); }
  void SetLastShowedProgress(EShowedProgressType value) { Set(&Record::LastShowedProgress, value); }
  EShowedProgressType GetLastShowedProgress() const { return Get(&Record::LastShowedProgress); }
  engine::DateTime GetFirstShowDate() const { return Time(&Record::FirstShowTime); }
  void SetFirstShowDate(engine::DateTime date) { SetTime(&Record::FirstShowTime, date); }
  std::vector<std::string> GetEventDateIds() const { return {Get(&Record::EventDateId)}; }
  void SetEventDateId(const std::string& value) { Set(&Record::EventDateId, value); }
  void ClearFirstShowDate() { Set(&Record::FirstShowTime, std::int64_t{0}); }
};

class EventMoneyBoxStorage : public storage::RecordStorage<EventMoneyBoxStorageData, IEventMoneyBoxStorage> {
 public:
  static constexpr const char* StorageKey = "MoneyBoxStorageData";

  EventMoneyBoxStorage() : RecordStorage(StorageKey) {}

  void AddAccumulatedMoney(std::int32_t value) override;
  void ResetAccumulatedMoney() override {
    _data.AccumulatedMoney = 0;
    Raise();
  }
  std::optional<engine::DateTime> GetPurchasedDate() const override;
  void SetPurchasedDate(engine::DateTime date) override {
    _data.PurchasedTime = date.Ticks();
    _data.IsPurchased = true;
    Raise();
  }
  void SetIsStarted(bool value) override { _data.IsStarted = value; }

  void Dispose() override {
    OnChange.Clear();
    DataStorage::Dispose();
  }

 protected:
  // A record no build of the game writes (coins below 0, an unknown milestone window) is
  // logged naming the field; the box is emptied of the impossible amount and its cycle
  // ended, so nothing is paid out of it and the next allowed start begins cleanly.
  void OnDataSet() override;
  void SaveChange() override { Raise(); }

 private:
  void Raise() {
    OnChange.Raise();
    Changed();
  }
};

}  // namespace events
