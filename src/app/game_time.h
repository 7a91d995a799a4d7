#pragma once
// The game clock: the device's local wall-clock time plus a saved offset in whole
// seconds. Every feature asks IDateTimeProvider for "now"; testers move the clock from
// the debug console and the move survives a restart through the saved offset (saved by
// storage/game_time_storage.h).

#include <cstdint>
#include <functional>

#include "app/initialization.h"
#include "engine/core/date_time.h"

namespace app {

class IDateTimeProvider {
 public:
  virtual ~IDateTimeProvider() = default;
  virtual engine::DateTime GetCurrentTime() const = 0;
  virtual void SetTimeOffset(std::int64_t seconds) = 0;
};

class IDateTimeProviderStorage {
 public:
  // The record's key, and its place in the save layer's storage list.
  static constexpr const char* StorageKey = "DateTimeProviderStorageData";

  virtual ~IDateTimeProviderStorage() = default;
  virtual std::int64_t TimeOffset() const = 0;
  virtual void SetTimeOffset(std::int64_t seconds) = 0;
};

class DateTimeProvider : public IDateTimeProvider, public ICommonInitializable {
 public:
  // The device's local clock; tests give a fixed one.
  using LocalClock = std::function<engine::DateTime()>;

  explicit DateTimeProvider(IDateTimeProviderStorage& storage, LocalClock localClock = &engine::DateTime::Now);

  engine::DateTime GetCurrentTime() const override;
  void SetTimeOffset(std::int64_t seconds) override;
  // Our date code needs no calendars made available at start.
  void Initialize() override {}

 private:
  IDateTimeProviderStorage& _storage;
  LocalClock _localClock;
};

}  // namespace app
