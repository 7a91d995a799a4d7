#pragma once
// The battle pass's saved season (key "BattlePassStorageData"). Least form: the season
// id, its state, whether it runs, how many seasons ever started, and its start and
// finish; the tracks and tutorials arrive with the battle pass. Date-times are saved
// as ISO 8601 text ("2026-12-24T18:00:00"), read back as the same wall-clock time.

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace events {

struct BattlePassStorageData {
  std::int32_t State = 0;  // EBattlePassEventState as a number
  std::string SeasonId;
  bool IsRunning = false;
  std::int32_t RunsCount = 0;
  engine::DateTime StartDateTime = engine::DateTime::MinValue;
  engine::DateTime FinishDateTime = engine::DateTime::MinValue;

  bool operator==(const BattlePassStorageData&) const = default;
};

bool ReadRecord(const std::string& text, BattlePassStorageData& out);
std::string WriteRecord(const BattlePassStorageData& record);

class IBattlePassStorage {
 public:
  virtual ~IBattlePassStorage() = default;
  // Setters of an equal value change nothing; otherwise they save.
  virtual std::int32_t RunsCount() const = 0;
  virtual void SetRunsCount(std::int32_t value) = 0;
  virtual bool IsRunning() const = 0;
  virtual void SetIsRunning(bool value) = 0;
  virtual engine::DateTime StartDate() const = 0;
  virtual void SetStartDate(engine::DateTime value) = 0;
  virtual engine::DateTime FinishDate() const = 0;
  virtual void SetFinishDate(engine::DateTime value) = 0;
};

class BattlePassStorage : public storage::DataStorage<BattlePassStorageData>, public IBattlePassStorage {
 public:
  static constexpr const char* StorageKey = "BattlePassStorageData";
  BattlePassStorage() : DataStorage(StorageKey) {}

  std::int32_t RunsCount() const override { return _data.RunsCount; }
  void SetRunsCount(std::int32_t value) override;
  bool IsRunning() const override { return _data.IsRunning; }
  void SetIsRunning(bool value) override;
  engine::DateTime StartDate() const override { return _data.StartDateTime; }
  void SetStartDate(engine::DateTime value) override;
  engine::DateTime FinishDate() const override { return _data.FinishDateTime; }
  void SetFinishDate(engine::DateTime value) override;
};

}  // namespace events
