/*
 * Saves the game clock's offset in seconds as a one-field record, read and written through one
 * shared codec.
 */
#include "storage/game_time_storage.h"

#include "engine/core/record_codec.h"

namespace storage {

namespace {

const codec::Record<DateTimeProviderStorageData>& GameTimeCodec() {
  using codec::Record;
  // Allocated once on first use and never destroyed, so a save during static destruction can still
  // use it.
  static const auto& codec = *new auto(Record<DateTimeProviderStorageData>(codec::Rules::Saved)
                                           .Field("TimeOffset", &DateTimeProviderStorageData::TimeOffset));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, DateTimeProviderStorageData& out) {
  return codec::ReadInto(GameTimeCodec(), text, out);
}

std::string WriteRecord(const DateTimeProviderStorageData& record) { return GameTimeCodec().WriteText(record); }

void DateTimeProviderStorage::SetTimeOffset(std::int64_t seconds) {
  if (_data.TimeOffset == seconds) return;
  // Assigned before Changed, because the save layer writes the record in answer to that event.
  _data.TimeOffset = seconds;
  Changed();
}

}  // namespace storage
