/*
 * Keeps three points in time as raw ticks in the saved record and hands them out as DateTime
 * values. Reading builds the value from the ticks; the setters go through Store, which reports a
 * change to the storage base just when the ticks differ.
 */
#include "economy/lives/health_state_storage.h"

#include "engine/core/record_codec.h"

namespace economy {

namespace {

const codec::Record<HealthStateStorageData>& HealthStateCodec() {
  // One codec serves both reading and writing, so the key names cannot drift apart. It is never
  // deleted and therefore outlives other static objects.
  static const auto& codec =
      *new auto(codec::Record<HealthStateStorageData>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("InfiniteLifesEndTime", &HealthStateStorageData::InfiniteLifesEndTime, codec::Time())
                    .Field("LastTimeLifeReceived", &HealthStateStorageData::LastTimeLifeReceived, codec::Time())
                    .Field("LastTimeMaxLifes", &HealthStateStorageData::LastTimeMaxLifes, codec::Time()));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, HealthStateStorageData& out) {
  return codec::ReadInto(HealthStateCodec(), text, out);
}

std::string WriteRecord(const HealthStateStorageData& record) { return HealthStateCodec().WriteText(record); }

engine::DateTime HealthStateStorage::InfiniteLifesEndTime() const {
  return engine::DateTime::FromTicks(_data.InfiniteLifesEndTime);
}
void HealthStateStorage::SetInfiniteLifesEndTime(engine::DateTime value) { Store(_data.InfiniteLifesEndTime, value); }

engine::DateTime HealthStateStorage::LastTimeLifeReceived() const {
  return engine::DateTime::FromTicks(_data.LastTimeLifeReceived);
}
void HealthStateStorage::SetLastTimeLifeReceived(engine::DateTime value) { Store(_data.LastTimeLifeReceived, value); }

engine::DateTime HealthStateStorage::LastTimeMaxLifes() const {
  return engine::DateTime::FromTicks(_data.LastTimeMaxLifes);
}
void HealthStateStorage::SetLastTimeMaxLifes(engine::DateTime value) { Store(_data.LastTimeMaxLifes, value); }

void HealthStateStorage::Store(std::int64_t& field, engine::DateTime value) {
  // Setting the same time again causes no save, so callers may repeat a stamp freely.
  if (field == value.Ticks()) return;
  // The field refers into the record, so it must hold the new ticks before Changed is called.
  field = value.Ticks();
  Changed();
}

}  // namespace economy
