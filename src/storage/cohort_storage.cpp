/*
 * Keeps the payer cohort in a saved record with two slots, the real cohort and a tester's forced
 * one; IsDebug picks the slot that Current reads and SetCurrent writes. Setters assign first and
 * call Changed last, so the record written already holds the new value.
 */
#include "storage/cohort_storage.h"

#include "engine/core/record_codec.h"

namespace storage {

const char* CohortName(ECohort cohort) {
  switch (cohort) {
    case ECohort::Nonpaying: return "Nonpaying";
    case ECohort::Average: return "Average";
    case ECohort::Paying: return "Paying";
  }
  // Reached only by a number outside the three members, which the enum's 32-bit underlying type
  // can hold.
  return "Nonpaying";
}

namespace {

const codec::Record<CohortStorageData>& CohortCodec() {
  static const auto& codec = *new auto(codec::Record<CohortStorageData>(codec::Rules::Saved)
                                           .Field("IsDebug", &CohortStorageData::IsDebug)
                                           .Field("DebugCohort", &CohortStorageData::DebugCohort)
                                           .Field("CurrentCohort", &CohortStorageData::CurrentCohort,
                                                  codec::MaybeOf<ECohort>(codec::Number<ECohort>{})));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, CohortStorageData& out) { return codec::ReadInto(CohortCodec(), text, out); }

std::string WriteRecord(const CohortStorageData& record) { return CohortCodec().WriteText(record); }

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
  // An empty CurrentCohort equals no cohort, so a first check that yields Nonpaying (0) is still
  // stored and saved; a second Nonpaying stops here.
  if (_data.CurrentCohort == value) return;
  _data.CurrentCohort = value;
  Changed();
}

void CohortStorage::SetDebugState(bool value) {
  if (_data.IsDebug == value) return;
  // Both cohorts stay as they are, so switching the state off brings the real one back.
  _data.IsDebug = value;
  Changed();
}

}  // namespace storage
