#include "economy/lives/health_state_storage.h"

#include "engine/core/record_codec.h"

namespace economy {

namespace {

const engine::record_codec::Record<HealthStateStorageData>& HealthStateCodec() {
  namespace rc = engine::record_codec;
  static const auto& codec =
      *new auto(rc::Record<HealthStateStorageData>(rc::Rules::Saved)
                    .KeepOrder()
                    .Field("InfiniteLifesEndTime", &HealthStateStorageData::InfiniteLifesEndTime, rc::Time())
                    .Field("LastTimeLifeReceived", &HealthStateStorageData::LastTimeLifeReceived, rc::Time())
                    .Field("LastTimeMaxLifes", &HealthStateStorageData::LastTimeMaxLifes, rc::Time()));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, HealthStateStorageData& out) {
  return engine::record_codec::ReadInto(HealthStateCodec(), text, out);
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
  if (field == value.Ticks()) return;
  field = value.Ticks();
  Changed();
}

}  // namespace economy
