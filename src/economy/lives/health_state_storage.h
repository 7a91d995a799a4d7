#pragma once
// The saved points in time from which lives and infinite lives are derived (key
// "HealthStateStorageData"). The lives themselves are the Life balance.

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace economy {

// Ticks of the game clock; 0 when never set. JSON keys are the field names, in this order.
struct HealthStateStorageData {
  std::int64_t InfiniteLifesEndTime = 0;
  std::int64_t LastTimeLifeReceived = 0;
  std::int64_t LastTimeMaxLifes = 0;

  bool operator==(const HealthStateStorageData&) const = default;
};

bool ReadRecord(const std::string& text, HealthStateStorageData& out);
std::string WriteRecord(const HealthStateStorageData& record);

class IHealthStateStorage {
 public:
  virtual ~IHealthStateStorage() = default;
  virtual engine::DateTime InfiniteLifesEndTime() const = 0;
  virtual void SetInfiniteLifesEndTime(engine::DateTime value) = 0;
  // The point in time up to which refill intervals have been paid out.
  virtual engine::DateTime LastTimeLifeReceived() const = 0;
  virtual void SetLastTimeLifeReceived(engine::DateTime value) = 0;
  // The last moment the balance reached or left the maximum.
  virtual engine::DateTime LastTimeMaxLifes() const = 0;
  virtual void SetLastTimeMaxLifes(engine::DateTime value) = 0;
};

class HealthStateStorage : public storage::DataStorage<HealthStateStorageData>, public IHealthStateStorage {
 public:
  static constexpr const char* StorageKey = "HealthStateStorageData";

  HealthStateStorage() : DataStorage(StorageKey) {}

  engine::DateTime InfiniteLifesEndTime() const override;
  void SetInfiniteLifesEndTime(engine::DateTime value) override;
  engine::DateTime LastTimeLifeReceived() const override;
  void SetLastTimeLifeReceived(engine::DateTime value) override;
  engine::DateTime LastTimeMaxLifes() const override;
  void SetLastTimeMaxLifes(engine::DateTime value) override;

 private:
  // Writes the ticks and saves, only when they differ.
  void Store(std::int64_t& field, engine::DateTime value);
};

}  // namespace economy
