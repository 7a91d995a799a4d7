/*
 * Turns the event's saved record into text and back. Reading and writing share one field table, so
 * a field added there takes part in both directions at once.
 */
#include "events/duck/model/duck_storage.h"

#include "engine/core/record_codec.h"

namespace events {

const codec::Record<EventDuckStateStorageData>& EventDuckStateStorageCodec() {
  using Data = EventDuckStateStorageData;
  // Built on the first call and reused after that. The object is allocated and never deleted, so
  // the reference stays valid even while other statics are being destroyed at exit. The quoted
  // names are the keys in the saved text: renaming a member is harmless, while changing its string
  // means that older saves no longer match it.
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("FirstStartCount", &Data::FirstStartCount)
                    .Field("VictoryLevelCount", &Data::VictoryLevelCount)
                    .Field("StreakProgress", &Data::StreakProgress)
                    .Field("LastTimeEventWindowLaunched", &Data::LastTimeEventWindowLaunched, codec::Time())
                    .Field("EventStartTime", &Data::EventStartTime, codec::Time())
                    .Field("EventFinishTime", &Data::EventFinishTime, codec::Time())
                    .Field("EventDateId", &Data::EventDateId, codec::TextOrNull{})
                    .Field("IsRunning", &Data::IsRunning)
                    .Field("LastTimeControllerInitialized", &Data::LastTimeControllerInitialized, codec::Time())
                    .Field("IsPausedDefeat", &Data::IsPausedDefeat)
                    .Field("CoreReservedStreakProgress", &Data::CoreReservedStreakProgress));
  return codec;
}

bool ReadRecord(const std::string& text, EventDuckStateStorageData& out) {
  return codec::ReadInto(EventDuckStateStorageCodec(), text, out);
}

std::string WriteRecord(const EventDuckStateStorageData& record) {
  return EventDuckStateStorageCodec().WriteText(record);
}

}  // namespace events
