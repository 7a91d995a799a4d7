#include "storage/game_time_storage.h"

#include "storage/record_json.h"

namespace storage {

bool ReadRecord(const std::string& text, DateTimeProviderStorageData& out) {
  const auto object = storage::record_json::ParseObject(text);
  if (!object) return false;
  DateTimeProviderStorageData record;
  if (!storage::record_json::ReadMember(*object, "TimeOffset", record.TimeOffset)) return false;
  out = record;
  return true;
}

std::string WriteRecord(const DateTimeProviderStorageData& record) {
  return nlohmann::json{{"TimeOffset", record.TimeOffset}}.dump();
}

void DateTimeProviderStorage::SetTimeOffset(std::int64_t seconds) {
  if (_data.TimeOffset == seconds) return;
  _data.TimeOffset = seconds;
  Changed();
}

}  // namespace storage
