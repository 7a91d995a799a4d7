/*
 * Turns the chain event's saved run into text and back through one shared field table, and judges
 * from the run count and the finish time whether the first start is over.
 */
#include "events/chain/model/event_chain_storage.h"

#include "engine/core/record_codec.h"

namespace events {

// Built on the first call and never destroyed, so references to it stay valid until the program
// ends. A member without a line in this table is neither read nor written, though the struct's
// equality still compares it.
const codec::Record<EventChaintStorageData>& EventChainStorageCodec() {
  using codec::Record;
  using Data = EventChaintStorageData;
  // A record that was never run holds null texts: they read as empty.
  static const auto& codec = *new auto(Record<Data>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("RewardName", &Data::RewardName, codec::TextOrNull{})
                                           .Field("Progress", &Data::Progress)
                                           .Field("FirstStartCount", &Data::FirstStartCount)
                                           .Field("LastRunProgress", &Data::LastRunProgress)
                                           .Field("LastRewardedProgress", &Data::LastRewardedProgress)
                                           .Field("EventStartTime", &Data::EventStartTime)
                                           .Field("EventFinishTime", &Data::EventFinishTime)
                                           .Field("LastTimeMetaWindowShowed", &Data::LastTimeMetaWindowShowed)
                                           .Field("LastTimeHealthRestore", &Data::LastTimeHealthRestore)
                                           .Field("NextTimeHealthRestore", &Data::NextTimeHealthRestore)
                                           .Field("EventWindowShown", &Data::EventWindowShown)
                                           .Field("EventWindowTutorialShown", &Data::EventWindowTutorialShown)
                                           .Field("EventDateId", &Data::EventDateId, codec::TextOrNull{})
                                           .Field("ChainPassAttempt", &Data::ChainPassAttempt)
                                           .Field("HealthRestorationDelay", &Data::HealthRestorationDelay)
                                           .Field("HealthRestorationPrice", &Data::HealthRestorationPrice));
  return codec;
}

bool ReadRecord(const std::string& text, EventChaintStorageData& out) {
  return codec::ReadInto(EventChainStorageCodec(), text, out);
}

std::string WriteRecord(const EventChaintStorageData& record) { return EventChainStorageCodec().WriteText(record); }

bool EventChainStorage::IsFirstStarted() const {
  if (_data.FirstStartCount == 0) return false;
  if (_data.FirstStartCount != 1) return true;
  // ForceEndCurrentChain stores the minimum date, whose ticks are 0. At a count of 1, a run that
  // ended by its date keeps a nonzero finish and gives false, while a forced end gives true. The
  // second start makes the count 2, which returns true above whatever the finish.
  return _data.EventFinishTime == 0;
}

}  // namespace events
