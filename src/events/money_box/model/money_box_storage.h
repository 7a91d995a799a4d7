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
#include "events/money_box/model/money_box_config.h"
#include "storage/data_storage.h"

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

bool ReadRecord(const std::string& text, EventMoneyBoxStorageData& out);
std::string WriteRecord(const EventMoneyBoxStorageData& record);

// A setter that "raises on change" stores and raises only when the value differs;
// raising is OnChange, then the save layer's OnDataChanged.
class IEventMoneyBoxStorage {
 public:
  virtual ~IEventMoneyBoxStorage() = default;
  engine::Event<> OnChange;

  // Always raises.
  virtual void AddAccumulatedMoney(std::int32_t value) = 0;
  virtual void SetAccumulatedMoney(std::int32_t value) = 0;
  virtual std::int32_t GetAccumulatedMoney() const = 0;
  virtual bool HaveAccumulatedMoney(std::int32_t value) const = 0;
  // Always raises.
  virtual void ResetAccumulatedMoney() = 0;
  virtual bool IsPurchased() const = 0;
  virtual std::optional<engine::DateTime> GetPurchasedDate() const = 0;
  // Sets IsPurchased too; always raises.
  virtual void SetPurchasedDate(engine::DateTime date) = 0;
  virtual void ResetPurchase() = 0;
  virtual bool IsStarted() const = 0;
  // Raises nothing: the value reaches the save with the next change that raises.
  virtual void SetIsStarted(bool value) = 0;
  virtual bool IsDebugStarted() const = 0;
  virtual void SetIsDebugStarted(bool value) = 0;
  virtual std::int32_t DebugMilestone1() const = 0;
  virtual void SetDebugMilestone1(std::int32_t value) = 0;
  virtual std::int32_t DebugMilestone2() const = 0;
  virtual void SetDebugMilestone2(std::int32_t value) = 0;
  // Saved as "DebugCoinsMultiplier".
  virtual std::int32_t CoinsMultiplier() const = 0;
  virtual void SetCoinsMultiplier(std::int32_t value) = 0;
  virtual std::int32_t FirstStartCount() const = 0;
  virtual void SetFirstStartCount(std::int32_t value) = 0;
  virtual void SetStartedCohortId(std::int32_t id) = 0;
  virtual std::int32_t GetStartedCohortId() const = 0;
  virtual void SetLastShowedProgress(EShowedProgressType value) = 0;
  virtual EShowedProgressType GetLastShowedProgress() const = 0;
  virtual engine::DateTime GetFirstShowDate() const = 0;
  virtual void SetFirstShowDate(engine::DateTime date) = 0;
  virtual std::vector<std::string> GetEventDateIds() const = 0;
  virtual void SetEventDateId(const std::string& value) = 0;
  virtual void ClearFirstShowDate() = 0;
};

class EventMoneyBoxStorage : public storage::DataStorage<EventMoneyBoxStorageData>, public IEventMoneyBoxStorage {
 public:
  static constexpr const char* StorageKey = "MoneyBoxStorageData";

  EventMoneyBoxStorage() : DataStorage(StorageKey) {}

  void AddAccumulatedMoney(std::int32_t value) override;
  void SetAccumulatedMoney(std::int32_t value) override { Set(_data.AccumulatedMoney, value); }
  std::int32_t GetAccumulatedMoney() const override { return _data.AccumulatedMoney; }
  bool HaveAccumulatedMoney(std::int32_t value) const override { return _data.AccumulatedMoney >= value; }
  void ResetAccumulatedMoney() override {
    _data.AccumulatedMoney = 0;
    Raise();
  }
  bool IsPurchased() const override { return _data.IsPurchased; }
  std::optional<engine::DateTime> GetPurchasedDate() const override;
  void SetPurchasedDate(engine::DateTime date) override {
    _data.PurchasedTime = date.Ticks();
    _data.IsPurchased = true;
    Raise();
  }
  void ResetPurchase() override { Set(_data.IsPurchased, false); }
  bool IsStarted() const override { return _data.IsStarted; }
  void SetIsStarted(bool value) override { _data.IsStarted = value; }
  bool IsDebugStarted() const override { return _data.IsDebugStarted; }
  void SetIsDebugStarted(bool value) override { Set(_data.IsDebugStarted, value); }
  std::int32_t DebugMilestone1() const override { return _data.DebugMilestone1; }
  void SetDebugMilestone1(std::int32_t value) override { Set(_data.DebugMilestone1, value); }
  std::int32_t DebugMilestone2() const override { return _data.DebugMilestone2; }
  void SetDebugMilestone2(std::int32_t value) override { Set(_data.DebugMilestone2, value); }
  std::int32_t CoinsMultiplier() const override { return _data.DebugCoinsMultiplier; }
  void SetCoinsMultiplier(std::int32_t value) override { Set(_data.DebugCoinsMultiplier, value); }
  std::int32_t FirstStartCount() const override { return _data.FirstStartCount; }
  void SetFirstStartCount(std::int32_t value) override { Set(_data.FirstStartCount, value); }
  void SetStartedCohortId(std::int32_t id) override { Set(_data.StartedCohortId, id); }
  std::int32_t GetStartedCohortId() const override { return _data.StartedCohortId; }
  void SetLastShowedProgress(EShowedProgressType value) override { Set(_data.LastShowedProgress, value); }
  EShowedProgressType GetLastShowedProgress() const override { return _data.LastShowedProgress; }
  engine::DateTime GetFirstShowDate() const override { return engine::DateTime::FromTicks(_data.FirstShowTime); }
  void SetFirstShowDate(engine::DateTime date) override { Set(_data.FirstShowTime, date.Ticks()); }
  std::vector<std::string> GetEventDateIds() const override { return {_data.EventDateId}; }
  void SetEventDateId(const std::string& value) override { Set(_data.EventDateId, value); }
  void ClearFirstShowDate() override { Set(_data.FirstShowTime, std::int64_t{0}); }

  void Dispose() override {
    OnChange.Clear();
    DataStorage::Dispose();
  }

 protected:
  // A record no build of the game writes (coins below 0, an unknown milestone window) is
  // logged naming the field; the box is emptied of the impossible amount and its cycle
  // ended, so nothing is paid out of it and the next allowed start begins cleanly.
  void OnDataSet() override;

 private:
  void Raise() {
    OnChange.Raise();
    Changed();
  }
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Raise();
  }
};

}  // namespace events
