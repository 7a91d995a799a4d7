#pragma once
// The player's saved payer cohort. The cohort rules (checks that only lower it,
// purchases that only raise it) live with the configuration in config/cohorts.h.

#include <cstdint>
#include <optional>
#include <string>

#include "storage/data_storage.h"

namespace storage {

// A higher number is a more paying cohort; the rules compare the numbers.
enum class ECohort : std::int32_t {
  Nonpaying = 0,
  Average = 1,
  Paying = 2,
};

// The member's name, as the reports write a cohort.
const char* CohortName(ECohort cohort);

// Key "CohortStorageData".
struct CohortStorageData {
  bool IsDebug = false;  // a tester's forced cohort is in force
  ECohort DebugCohort = ECohort::Nonpaying;
  std::optional<ECohort> CurrentCohort;  // the real cohort; none until the first check

  bool operator==(const CohortStorageData&) const = default;
};

bool ReadRecord(const std::string& text, CohortStorageData& out);
std::string WriteRecord(const CohortStorageData& record);

class ICohortStorage {
 public:
  virtual ~ICohortStorage() = default;
  // The forced cohort while the debug state is on, else the real one (none before the
  // first check).
  virtual std::optional<ECohort> Current() const = 0;
  // Writing none changes nothing. With the debug state on the value becomes the forced
  // cohort; otherwise a different value is stored. A change saves.
  virtual void SetCurrent(std::optional<ECohort> value) = 0;
  virtual bool GetDebugState() const = 0;
  virtual void SetDebugState(bool value) = 0;
};

class CohortStorage : public DataStorage<CohortStorageData>, public ICohortStorage {
 public:
  static constexpr const char* StorageKey = "CohortStorageData";
  CohortStorage() : DataStorage(StorageKey) {}

  std::optional<ECohort> Current() const override;
  void SetCurrent(std::optional<ECohort> value) override;
  bool GetDebugState() const override { return _data.IsDebug; }
  void SetDebugState(bool value) override;
};

}  // namespace storage
