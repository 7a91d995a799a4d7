/*
 * Keeps the counters that rules test and turns their record to and from text through one shared
 * codec. Each mutator edits _data first and calls Changed() last, so that call sees finished
 * values. Losses go into the streak and the session count together, but each of the two is put
 * back on its own.
 */
#include "config/conditions/conditions_storage.h"

#include "engine/core/record_codec.h"

namespace config {

namespace {
// Counters wrap around like any 32-bit counter instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  // Signed overflow is undefined in C++, so the sum is taken unsigned: 2147483647 + 1 gives
  // -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

const codec::Record<ConditionsStorageData>& ConditionsStorageCodec() {
  // Built on first use and never destroyed, so it stays usable while other statics are torn down
  // at exit.
  static const auto& codec = *new auto(codec::Record<ConditionsStorageData>(codec::Rules::Saved)
                                           .Field("WinStreakCount", &ConditionsStorageData::WinStreakCount)
                                           .Field("LoseStreakCount", &ConditionsStorageData::LoseStreakCount)
                                           .Field("DesignChangeCount", &ConditionsStorageData::DesignChangeCount)
                                           .Field("SessionLoseCount", &ConditionsStorageData::SessionLoseCount));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, ConditionsStorageData& out) {
  return codec::ReadInto(ConditionsStorageCodec(), text, out);
}

std::string WriteRecord(const ConditionsStorageData& record) { return ConditionsStorageCodec().WriteText(record); }

void ConditionsStorage::AddLoseCount(std::int32_t count) {
  _data.LoseStreakCount = WrappingAdd(_data.LoseStreakCount, count);
  _data.SessionLoseCount = WrappingAdd(_data.SessionLoseCount, count);
  _isResetSessionLoseCountAfterDataInstalled = false;
  Changed();
}

// Touches the streak alone: SetLoseCount(0) leaves the session losses and the reset flag as they
// were.
void ConditionsStorage::SetLoseCount(std::int32_t count) {
  if (_data.LoseStreakCount == count) return;
  _data.LoseStreakCount = count;
  Changed();
}

void ConditionsStorage::ResetSessionLoseCount() {
  // There is no equality check here: a reset raises the flag and calls Changed() even when the
  // count is already 0.
  _isResetSessionLoseCountAfterDataInstalled = true;
  _data.SessionLoseCount = 0;
  Changed();
}

void ConditionsStorage::AddWinCount(std::int32_t count) {
  _data.WinStreakCount = WrappingAdd(_data.WinStreakCount, count);
  Changed();
}

void ConditionsStorage::SetWinCount(std::int32_t count) {
  if (_data.WinStreakCount == count) return;
  _data.WinStreakCount = count;
  Changed();
}

void ConditionsStorage::AddDesignChangeCount(std::int32_t count) {
  _data.DesignChangeCount = WrappingAdd(_data.DesignChangeCount, count);
  Changed();
}

void ConditionsStorage::SetDesignChangeCount(std::int32_t count) {
  if (_data.DesignChangeCount == count) return;
  _data.DesignChangeCount = count;
  Changed();
}

}  // namespace config
