#include "app/game_time.h"

#include <utility>

#include "storage/record_json.h"

namespace app {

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

DateTimeProvider::DateTimeProvider(IDateTimeProviderStorage& storage, LocalClock localClock)
    : _storage(storage), _localClock(std::move(localClock)) {}

engine::DateTime DateTimeProvider::GetCurrentTime() const {
  // Whole seconds are exact in a double across the whole date range; beyond it the
  // date is pinned to its ends.
  return _localClock().AddSeconds(static_cast<double>(_storage.TimeOffset()));
}

void DateTimeProvider::SetTimeOffset(std::int64_t seconds) { _storage.SetTimeOffset(seconds); }

}  // namespace app
