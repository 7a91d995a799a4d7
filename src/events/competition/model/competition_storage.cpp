/*
 * Turns the competition's saved record into text and back through one table of fields, and repairs
 * a record whose state or stage is out of range. ReadRecord and WriteRecord share the table, so
 * both directions use the same keys. The table names the fields but gives no ranges; that check is
 * made in OnDataSet, on the record already held in _data.
 */
#include "events/competition/model/competition_storage.h"

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace events {

// A struct member without a row here is neither written nor read, so a new field needs both. The
// quoted names are the saved keys: renaming a C++ member leaves the saved text as it is, renaming
// a key does not.
const codec::Record<EventCompetitionStorageData>& EventCompetitionStorageCodec() {
  using Data = EventCompetitionStorageData;
  // Built on the first call and not deleted, so the table stays usable while other statics are
  // destroyed at exit.
  static const auto& codec = *new auto(codec::Record<Data>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("StartCount", &Data::StartCount)
                                           .Field("EventStartTime", &Data::EventStartTime)
                                           .Field("EventFinishTime", &Data::EventFinishTime)
                                           .Field("CalculatingScoresFinishTime", &Data::CalculatingScoresFinishTime)
                                           .Field("EventDateId", &Data::EventDateId, codec::TextOrNull{})
                                           .Field("EventRunning", &Data::EventRunning)
                                           .Field("IsDebugStarted", &Data::IsDebugStarted)
                                           .Field("FinalCutsceneShown", &Data::FinalCutsceneShown)
                                           .Field("FinalRewardReceived", &Data::FinalRewardReceived)
                                           .Field("TestTimeIsUp", &Data::TestTimeIsUp)
                                           .Field("TestNoInternet", &Data::TestNoInternet)
                                           .Field("Progress", &Data::Progress)
                                           .Field("ClampedProgress", &Data::ClampedProgress)
                                           .Field("LastSeenPlace", &Data::LastSeenPlace)
                                           .Field("CurrentPlace", &Data::CurrentPlace)
                                           .Field("ReceivedScores", &Data::ReceivedScores)
                                           .Field("ScoresReceivedInCurrentLevel", &Data::ScoresReceivedInCurrentLevel)
                                           .Field("CurrentStage", &Data::CurrentStage)
                                           .Field("EventState", &Data::EventState));
  return codec;
}

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a state is added. A number outside the enum, such as 8, reaches the empty string at the end.
const char* EventCompetitionStateName(EEventCompetitionState state) {
  switch (state) {
    case EEventCompetitionState::FirstStageStart: return "FirstStageStart";
    case EEventCompetitionState::FirstStageScoring: return "FirstStageScoring";
    case EEventCompetitionState::FirstStageRewarding: return "FirstStageRewarding";
    case EEventCompetitionState::SecondStageStart: return "SecondStageStart";
    case EEventCompetitionState::SecondStageScoring: return "SecondStageScoring";
    case EEventCompetitionState::SecondStageCalculatingScores: return "SecondStageCalculatingScores";
    case EEventCompetitionState::SecondStageRewarding: return "SecondStageRewarding";
    case EEventCompetitionState::FirstStageEventEnded: return "FirstStageEventEnded";
  }
  return "";
}

bool ReadRecord(const std::string& text, EventCompetitionStorageData& out) {
  return codec::ReadInto(EventCompetitionStorageCodec(), text, out);
}

std::string WriteRecord(const EventCompetitionStorageData& record) {
  return EventCompetitionStorageCodec().WriteText(record);
}

void EventCompetitionStorage::OnDataSet() {
  // The enum has a fixed underlying type and can hold any 32-bit number, 12 for example, so the
  // check is made on the number.
  const auto state = static_cast<std::int32_t>(_data.EventState);
  // The upper bound relies on FirstStageEventEnded having the highest value: 7 passes, 8 and -1 do
  // not. A state numbered above it would be rejected here.
  const bool knownState =
      state >= 0 && state <= static_cast<std::int32_t>(EEventCompetitionState::FirstStageEventEnded);
  if (!knownState) {
    engine::Log::Error("EventCompetitionStorage: EventState " + std::to_string(state) +
                       " is no state of a run; the run ends without reward");
    _data.EventState = EEventCompetitionState::FirstStageEventEnded;
  }
  // Checked apart from the state: state 4 with stage 2 is a known state, yet the run still ends.
  // If both fields are bad, both are logged.
  if (_data.CurrentStage != 0 && _data.CurrentStage != 1) {
    engine::Log::Error("EventCompetitionStorage: CurrentStage " + std::to_string(_data.CurrentStage) +
                       " is no stage; the run ends without reward");
    _data.CurrentStage = 0;
    _data.EventState = EEventCompetitionState::FirstStageEventEnded;
  }
}

}  // namespace events
