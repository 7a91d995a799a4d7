/*
 * Converts the chest event's saved record to and from text. Reading and writing go through one
 * shared codec, so a field's key, place and check are declared once for both directions. A field
 * added to the record needs its own line in that table, or it is neither written nor read back.
 */
#include "events/chest/model/event_chest_storage.h"

#include "engine/core/record_codec.h"

namespace events {

namespace {

// The codec's check for the State field. A stored 3 equals none of the three and fails, so a new
// state has to be added here and to EventChestStateName.
bool KnownState(const EEventChestState& state) {
  return state == EEventChestState::None || state == EEventChestState::Active ||
         state == EEventChestState::ActiveWithTimer;
}

const codec::Record<EventChestStorageData>& EventChestStorageCodec() {
  using Data = EventChestStorageData;
  // Built at the first call and never destroyed, so the reference also holds for a save made while
  // static objects are being torn down.
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("ChainName", &Data::ChainName, codec::TextOrNull{})
                    .Field("Progress", &Data::Progress, codec::NotNegative<std::int32_t>())
                    .Field("LastRunProgress", &Data::LastRunProgress)
                    .Field("EventFinishTime", &Data::EventFinishTime, codec::Time())
                    .Field("State", &Data::State, codec::Known<EEventChestState>(KnownState, "an event state"))
                    .Field("NextRewardSeed", &Data::NextRewardSeed)
                    .Field("LastRewardedProgress", &Data::LastRewardedProgress)
                    .Field("TutorialArrowTimeLeft", &Data::TutorialArrowTimeLeft)
                    .Field("SkipTutorialArrow", &Data::SkipTutorialArrow));
  return codec;
}

}  // namespace

const char* EventChestStateName(EEventChestState state) {
  switch (state) {
    case EEventChestState::None: return "None";
    case EEventChestState::Active: return "Active";
    case EEventChestState::ActiveWithTimer: return "ActiveWithTimer";
  }
  // Reached only by a value cast from outside the enum.
  return "None";
}

bool ReadRecord(const std::string& text, EventChestStorageData& out) {
  return codec::ReadInto(EventChestStorageCodec(), text, out);
}

std::string WriteRecord(const EventChestStorageData& record) { return EventChestStorageCodec().WriteText(record); }

}  // namespace events
