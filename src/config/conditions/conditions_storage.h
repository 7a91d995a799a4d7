#pragma once
// Facts that rules test and no feature tracks on its own: win and lose streaks, the
// losses since the last win or loss-triggered offer, building design changes (saved,
// key "ConditionsStorage") and the levels won since the application started (memory
// only). Both live in the project scope; the level scene, the home scene's triggers,
// the offers and the debug console write them.

#include <cstdint>
#include <string>

#include "storage/data_storage.h"

namespace config {

class ILoseCounterStorage {
 public:
  virtual ~ILoseCounterStorage() = default;
  virtual void AddLoseCount(std::int32_t count) = 0;
  virtual void SetLoseCount(std::int32_t count) = 0;
  virtual std::int32_t GetLoseCount() const = 0;
  virtual std::int32_t GetSessionLoseCount() const = 0;
  virtual void ResetSessionLoseCount() = 0;
  // True once the session lose count was reset, until a loss is added or a record is
  // installed.
  virtual bool IsResetSessionLoseCountAfterDataInstalled() const = 0;
};

class IWinCounterStorage {
 public:
  virtual ~IWinCounterStorage() = default;
  virtual void AddWinCount(std::int32_t count) = 0;
  virtual void SetWinCount(std::int32_t count) = 0;
  virtual std::int32_t GetWinCount() const = 0;
};

class IDesignChangeCounterStorage {
 public:
  virtual ~IDesignChangeCounterStorage() = default;
  virtual void AddDesignChangeCount(std::int32_t count) = 0;
  virtual void SetDesignChangeCount(std::int32_t count) = 0;
  virtual std::int32_t GetDesignChangeCount() const = 0;
};

class IConditionsStorage : public ILoseCounterStorage, public IWinCounterStorage, public IDesignChangeCounterStorage {};

struct ConditionsStorageData {
  std::int32_t WinStreakCount = 0;
  std::int32_t LoseStreakCount = 0;
  std::int32_t DesignChangeCount = 0;
  // Not cleared by a restart of the application.
  std::int32_t SessionLoseCount = 0;

  bool operator==(const ConditionsStorageData&) const = default;
};

bool ReadRecord(const std::string& text, ConditionsStorageData& out);
std::string WriteRecord(const ConditionsStorageData& record);

// Setters of an equal value write nothing; additions always write, 0 included. The
// counters are plain signed additions, not clamped.
class ConditionsStorage : public storage::DataStorage<ConditionsStorageData>, public IConditionsStorage {
 public:
  // The storage's own class name, not the record's.
  static constexpr const char* StorageKey = "ConditionsStorage";

  ConditionsStorage() : DataStorage(StorageKey) {}

  void AddLoseCount(std::int32_t count) override;
  void SetLoseCount(std::int32_t count) override;
  std::int32_t GetLoseCount() const override { return _data.LoseStreakCount; }
  std::int32_t GetSessionLoseCount() const override { return _data.SessionLoseCount; }
  void ResetSessionLoseCount() override;
  bool IsResetSessionLoseCountAfterDataInstalled() const override { return _isResetSessionLoseCountAfterDataInstalled; }

  void AddWinCount(std::int32_t count) override;
  void SetWinCount(std::int32_t count) override;
  std::int32_t GetWinCount() const override { return _data.WinStreakCount; }

  void AddDesignChangeCount(std::int32_t count) override;
  void SetDesignChangeCount(std::int32_t count) override;
  std::int32_t GetDesignChangeCount() const override { return _data.DesignChangeCount; }

 protected:
  void OnDataSet() override { _isResetSessionLoseCountAfterDataInstalled = false; }

 private:
  bool _isResetSessionLoseCountAfterDataInstalled = false;
};

class IConditionsVirtualStorage {
 public:
  virtual ~IConditionsVirtualStorage() = default;
  virtual std::int32_t SessionLevelsCompleted() const = 0;
  virtual void SetSessionLevelsCompleted(std::int32_t value) = 0;
};

// Never saved: starts at 0 with each run.
class ConditionsVirtualStorage : public IConditionsVirtualStorage {
 public:
  std::int32_t SessionLevelsCompleted() const override { return _sessionLevelsCompleted; }
  void SetSessionLevelsCompleted(std::int32_t value) override { _sessionLevelsCompleted = value; }

 private:
  std::int32_t _sessionLevelsCompleted = 0;
};

}  // namespace config
