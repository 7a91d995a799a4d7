#pragma once
// The competition's one saved record (key "EventCompetitionStorageData"): the run in
// progress (times, window id, state, stage, flags of the final rewarding), the points
// won in levels and not yet counted, and the places. One object in the project scope:
// the home scene's state machine, the level scenes' scoring and the debug console read
// and write the same instance.

#include <cstdint>
#include <string>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "engine/core/record_codec_fwd.h"
#include "storage/record_storage.h"

namespace events {

// The eight states of a run, saved as numbers.
enum class EEventCompetitionState : std::int32_t {
  FirstStageStart = 0,
  FirstStageScoring = 1,
  FirstStageRewarding = 2,
  SecondStageStart = 3,
  SecondStageScoring = 4,
  SecondStageCalculatingScores = 5,
  SecondStageRewarding = 6,
  FirstStageEventEnded = 7,
};

const char* EventCompetitionStateName(EEventCompetitionState state);

// Written with its keys in this order; points in time are ticks.
struct EventCompetitionStorageData {
  std::int32_t StartCount = 0;
  std::int64_t EventStartTime = 0;
  std::int64_t EventFinishTime = 0;
  std::int64_t CalculatingScoresFinishTime = 0;
  std::string EventDateId;
  bool EventRunning = false;
  bool IsDebugStarted = false;
  bool FinalCutsceneShown = false;
  bool FinalRewardReceived = false;
  bool TestTimeIsUp = false;
  bool TestNoInternet = false;
  std::int32_t Progress = 0;
  std::int32_t ClampedProgress = 0;
  std::int32_t LastSeenPlace = 0;
  std::int32_t CurrentPlace = 0;
  std::int32_t ReceivedScores = 0;
  std::int32_t ScoresReceivedInCurrentLevel = 0;
  std::int32_t CurrentStage = 0;
  EEventCompetitionState EventState = EEventCompetitionState::FirstStageStart;

  bool operator==(const EventCompetitionStorageData&) const = default;
};

// The record's field table: ReadRecord and WriteRecord go through it.
const codec::Record<EventCompetitionStorageData>& EventCompetitionStorageCodec();
bool ReadRecord(const std::string& text, EventCompetitionStorageData& out);
std::string WriteRecord(const EventCompetitionStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventCompetitionStorage : public storage::RecordAccess<EventCompetitionStorageData> {
 public:
  engine::DateTime EventStartTime() const { return Time(&Record::EventStartTime); }
  void SetEventStartTime(engine::DateTime value) { SetTime(&Record::EventStartTime, value); }
  engine::DateTime EventFinishTime() const { return Time(&Record::EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) { SetTime(&Record::EventFinishTime, value); }
  engine::DateTime CalculatingScoresFinishTime() const { return Time(&Record::CalculatingScoresFinishTime); }
  void SetCalculatingScoresFinishTime(engine::DateTime value) { SetTime(&Record::CalculatingScoresFinishTime, value); }
  const std::string& EventDateId() const { return Get(&Record::EventDateId); }
  void SetEventDateId(const std::string& value) { Set(&Record::EventDateId, value); }
  bool EventRunning() const { return Get(&Record::EventRunning); }
  void SetEventRunning(bool value) { Set(&Record::EventRunning, value); }
  bool IsDebugStarted() const { return Get(&Record::IsDebugStarted); }
  void SetIsDebugStarted(bool value) { Set(&Record::IsDebugStarted, value); }
  bool TestTimeIsUp() const { return Get(&Record::TestTimeIsUp); }
  void SetTestTimeIsUp(bool value) { Set(&Record::TestTimeIsUp, value); }
  bool TestNoInternet() const { return Get(&Record::TestNoInternet); }
  void SetTestNoInternet(bool value) { Set(&Record::TestNoInternet, value); }
  EEventCompetitionState EventState() const { return Get(&Record::EventState); }
  void SetEventState(EEventCompetitionState value) { Set(&Record::EventState, value); }
  std::int32_t ReceivedScores() const { return Get(&Record::ReceivedScores); }
  void SetReceivedScores(std::int32_t value) { Set(&Record::ReceivedScores, value); }
  std::int32_t ScoresReceivedInCurrentLevel() const { return Get(&Record::ScoresReceivedInCurrentLevel); }
  void SetScoresReceivedInCurrentLevel(std::int32_t value) { Set(&Record::ScoresReceivedInCurrentLevel, value); }
  std::int32_t Progress() const { return Get(&Record::Progress); }
  void SetProgress(std::int32_t value) { Set(&Record::Progress, value); }
  std::int32_t ClampedProgress() const { return Get(&Record::ClampedProgress); }
  void SetClampedProgress(std::int32_t value) { Set(&Record::ClampedProgress, value); }
  std::int32_t LastSeenPlace() const { return Get(&Record::LastSeenPlace); }
  void SetLastSeenPlace(std::int32_t value) { Set(&Record::LastSeenPlace, value); }
  std::int32_t CurrentPlace() const { return Get(&Record::CurrentPlace); }
  void SetCurrentPlace(std::int32_t value) { Set(&Record::CurrentPlace, value); }
  std::int32_t CurrentStage() const { return Get(&Record::CurrentStage); }
  void SetCurrentStage(std::int32_t value) { Set(&Record::CurrentStage, value); }
  bool FinalCutsceneShown() const { return Get(&Record::FinalCutsceneShown); }
  void SetFinalCutsceneShown(bool value) { Set(&Record::FinalCutsceneShown, value); }
  bool FinalRewardReceived() const { return Get(&Record::FinalRewardReceived); }
  void SetFinalRewardReceived(bool value) { Set(&Record::FinalRewardReceived, value); }
  std::int32_t StartCount() const { return Get(&Record::StartCount); }
  void SetStartCount(std::int32_t value) { Set(&Record::StartCount, value); }
};

class EventCompetitionStorage : public storage::RecordStorage<EventCompetitionStorageData, IEventCompetitionStorage>,
                                public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "EventCompetitionStorageData";

  EventCompetitionStorage() : RecordStorage(StorageKey) {}

  config::EFirstStartEventType FirstStartEventType() const override {
    return config::EFirstStartEventType::EventCompetition;
  }
  bool IsFirstStarted() const override { return _data.StartCount != 0; }

 protected:
  // A state or stage no build of the game writes is logged naming the field, and the
  // run is taken as ended without reward, so the launcher closes it and pays nothing.
  void OnDataSet() override;
};

}  // namespace events
