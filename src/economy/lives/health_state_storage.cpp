#include "economy/lives/health_state_storage.h"

#include <nlohmann/json.hpp>

#include "storage/record_json.h"

namespace economy {

namespace rj = storage::record_json;

bool ReadRecord(const std::string& text, HealthStateStorageData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  HealthStateStorageData record;
  if (!rj::ReadMember(*object, "InfiniteLifesEndTime", record.InfiniteLifesEndTime) ||
      !rj::ReadMember(*object, "LastTimeLifeReceived", record.LastTimeLifeReceived) ||
      !rj::ReadMember(*object, "LastTimeMaxLifes", record.LastTimeMaxLifes))
    return false;
  out = record;
  return true;
}

std::string WriteRecord(const HealthStateStorageData& record) {
  nlohmann::ordered_json json;
  json["InfiniteLifesEndTime"] = record.InfiniteLifesEndTime;
  json["LastTimeLifeReceived"] = record.LastTimeLifeReceived;
  json["LastTimeMaxLifes"] = record.LastTimeMaxLifes;
  return json.dump();
}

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
