#include "storage/cohort_storage.h"

#include "storage/record_json.h"
#include "storage/record_json_extra.h"

namespace storage {

namespace rj = record_json;
namespace extra = record_json::extra;
using nlohmann::json;

bool ReadRecord(const std::string& text, CohortStorageData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  CohortStorageData record;
  if (!rj::ReadMember(*object, "IsDebug", record.IsDebug) ||
      !extra::ReadEnumMember(*object, "DebugCohort", record.DebugCohort))
    return false;
  if (const auto it = object->find("CurrentCohort"); it != object->end() && !it->is_null()) {
    ECohort cohort = ECohort::Nonpaying;
    if (!extra::ReadEnumValue(*it, cohort)) return false;
    record.CurrentCohort = cohort;
  }
  out = record;
  return true;
}

std::string WriteRecord(const CohortStorageData& record) {
  json current = nullptr;
  if (record.CurrentCohort) current = static_cast<std::int32_t>(*record.CurrentCohort);
  return json{{"IsDebug", record.IsDebug},
              {"DebugCohort", static_cast<std::int32_t>(record.DebugCohort)},
              {"CurrentCohort", std::move(current)}}
      .dump();
}

std::optional<ECohort> CohortStorage::Current() const {
  if (_data.IsDebug) return _data.DebugCohort;
  return _data.CurrentCohort;
}

void CohortStorage::SetCurrent(std::optional<ECohort> value) {
  if (!value) return;
  if (_data.IsDebug) {
    // A tester's force is always written, so the console's choice is certainly saved.
    _data.DebugCohort = *value;
    Changed();
    return;
  }
  if (_data.CurrentCohort == value) return;
  _data.CurrentCohort = value;
  Changed();
}

void CohortStorage::SetDebugState(bool value) {
  if (_data.IsDebug == value) return;
  _data.IsDebug = value;
  Changed();
}

}  // namespace storage
