#pragma once
// Analytics on this machine: every event appended as one JSON line to a file under the
// data folder, and the common parameters taken from the saved player records. They
// stand in for the analytics services.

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

class LocalAnalyticsMediator : public contracts::IAnalyticsMediator {
 public:
  static constexpr const char* FileName = "analytics_events.jsonl";

  // `filePath`: the file the lines are appended to; its folder must exist.
  explicit LocalAnalyticsMediator(std::string filePath) : _filePath(std::move(filePath)) {}
  // Writes {"event": message, "parameters": {...}}; a failed write is logged.
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override;

  // The line written for one event (null for an absent value).
  static std::string EventLine(const std::string& message, const contracts::AnalyticsParameters& parameters);

 private:
  std::string _filePath;
};

class LocalCommonAnalyticsHelper : public contracts::ICommonAnalyticsHelper {
 public:
  LocalCommonAnalyticsHelper(storage::IPlayerProgressStorage& progress, storage::ICohortStorage& cohort)
      : _progress(progress), _cohort(cohort) {}
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override;
  // The story attempt's level name when it is the level played next; else empty.
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override;
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override;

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
