#include "config/conditions/conditions_storage.h"

#include "storage/record_json.h"

namespace config {

namespace {
// Counters wrap around like any 32-bit counter instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

bool ReadRecord(const std::string& text, ConditionsStorageData& out) {
  namespace rj = storage::record_json;
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  ConditionsStorageData record;
  if (!rj::ReadMember(*object, "WinStreakCount", record.WinStreakCount) ||
      !rj::ReadMember(*object, "LoseStreakCount", record.LoseStreakCount) ||
      !rj::ReadMember(*object, "DesignChangeCount", record.DesignChangeCount) ||
      !rj::ReadMember(*object, "SessionLoseCount", record.SessionLoseCount))
    return false;
  out = record;
  return true;
}

std::string WriteRecord(const ConditionsStorageData& record) {
  nlohmann::json json = nlohmann::json::object();
  json["WinStreakCount"] = record.WinStreakCount;
  json["LoseStreakCount"] = record.LoseStreakCount;
  json["DesignChangeCount"] = record.DesignChangeCount;
  json["SessionLoseCount"] = record.SessionLoseCount;
  return json.dump();
}

void ConditionsStorage::AddLoseCount(std::int32_t count) {
  _data.LoseStreakCount = WrappingAdd(_data.LoseStreakCount, count);
  _data.SessionLoseCount = WrappingAdd(_data.SessionLoseCount, count);
  _isResetSessionLoseCountAfterDataInstalled = false;
  Changed();
}

void ConditionsStorage::SetLoseCount(std::int32_t count) {
  if (_data.LoseStreakCount == count) return;
  _data.LoseStreakCount = count;
  Changed();
}

void ConditionsStorage::ResetSessionLoseCount() {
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
