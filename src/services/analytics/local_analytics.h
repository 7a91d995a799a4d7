#pragma once
// The common parameters of analytics events taken from the saved player records, and
// the install's own device id.

#include <cstdint>
#include <functional>
#include <string>

#include "contracts/analytics/analytics.h"
#include "contracts/analytics/device_id.h"

namespace engine {
class IKeyValueStore;
}  // namespace engine

namespace storage {
class IPlayerProgressStorage;
class ICohortStorage;
}  // namespace storage

namespace services {

class LocalCommonAnalyticsHelper : public contracts::ICommonAnalyticsHelper {
 public:
  LocalCommonAnalyticsHelper(storage::IPlayerProgressStorage& progress, storage::ICohortStorage& cohort)
      : _progress(progress), _cohort(cohort) {}
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override;
  // The story attempt's level name when it is the level played next; else empty.
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override;
  // The cohort's member name ("Paying"), or "Null".
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override;
  void WriteStoryLevelFailAttempt(contracts::AnalyticsParameters& data) override;

 private:
  storage::IPlayerProgressStorage& _progress;
  storage::ICohortStorage& _cohort;
};

// The analytics device id of this install: drawn at the first ask, kept in the preference
// store and the same in every later run. Made here rather than fetched, so it is never
// missing.
class LocalAnalyticsDeviceIdHolder : public contracts::IAnalyticsDeviceIdHolder {
 public:
  static constexpr const char* StorageKey = "AnalyticsDeviceId";
  // 64 random bits a call; two make a new id.
  using RandomBits = std::function<std::uint64_t()>;

  // Without `randomBits`, the device's random source.
  explicit LocalAnalyticsDeviceIdHolder(engine::IKeyValueStore& store, RandomBits randomBits = {});
  // 32 lowercase hexadecimal digits, isError false. A failed save is logged by the store;
  // the id then holds for this run.
  std::string GetDeviceId(bool& isError) override;

 private:
  engine::IKeyValueStore& _store;
  RandomBits _randomBits;
  std::string _deviceId;
};

}  // namespace services
