/*
 * Turns the saved record into text and back through one field table, so that reading and writing
 * agree on the keys. ReadRecord and WriteRecord both fetch that table from
 * EventStoryProgressStorageCodec, which builds it on the first call.
 */
#include "events/story_progress/model/story_progress_storage.h"

#include "engine/core/record_codec.h"

namespace events {

const codec::Record<EventStoryProgressStorageData>& EventStoryProgressStorageCodec() {
  using Data = EventStoryProgressStorageData;
  // Allocated once and never deleted, so the reference stays valid even for calls made while
  // static objects are being destroyed. The key texts are the saved format: under a renamed key,
  // the value in an existing save is no longer found. A field added to the struct needs an entry
  // here too, or it is not saved.
  static const auto& codec = *new auto(codec::Record<Data>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("EventStartTime", &Data::EventStartTime, codec::Time())
                                           .Field("EventFinishTime", &Data::EventFinishTime, codec::Time())
                                           .Field("Progress", &Data::Progress)
                                           .Field("ProgressInStage", &Data::ProgressInStage)
                                           .Field("LastRewardedProgress", &Data::LastRewardedProgress)
                                           .Field("LastSeenProgress", &Data::LastSeenProgress)
                                           .Field("ProgressBoundLowerIndex", &Data::ProgressBoundLowerIndex)
                                           .Field("EventNumber", &Data::EventNumber)
                                           .Field("Stage", &Data::Stage)
                                           .Field("ShowEventWindow", &Data::ShowEventWindow)
                                           .Field("EventDateId", &Data::EventDateId, codec::TextOrNull{})
                                           .Field("EventRunning", &Data::EventRunning)
                                           .Field("TempRewardProgress", &Data::TempRewardProgress)
                                           .Field("TempRewardStage", &Data::TempRewardStage)
                                           .Field("HasTempReward", &Data::HasTempReward)
                                           .Field("IsDebugStarted", &Data::IsDebugStarted)
                                           .Field("IsWaitingClaimProgress", &Data::IsWaitingClaimProgress));
  return codec;
}

// The result of ReadInto is passed on, so the caller has to look at it before relying on `out`.
bool ReadRecord(const std::string& text, EventStoryProgressStorageData& out) {
  return codec::ReadInto(EventStoryProgressStorageCodec(), text, out);
}

std::string WriteRecord(const EventStoryProgressStorageData& record) {
  return EventStoryProgressStorageCodec().WriteText(record);
}

}  // namespace events
