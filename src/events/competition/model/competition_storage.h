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
#include "storage/data_storage.h"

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

bool ReadRecord(const std::string& text, EventCompetitionStorageData& out);
std::string WriteRecord(const EventCompetitionStorageData& record);

// Every setter of an equal value changes nothing; otherwise it saves.
class IEventCompetitionStorage {
 public:
  virtual ~IEventCompetitionStorage() = default;
  virtual engine::DateTime EventStartTime() const = 0;
  virtual void SetEventStartTime(engine::DateTime value) = 0;
  virtual engine::DateTime EventFinishTime() const = 0;
  virtual void SetEventFinishTime(engine::DateTime value) = 0;
  virtual engine::DateTime CalculatingScoresFinishTime() const = 0;
  virtual void SetCalculatingScoresFinishTime(engine::DateTime value) = 0;
  virtual const std::string& EventDateId() const = 0;
  virtual void SetEventDateId(const std::string& value) = 0;
  virtual bool EventRunning() const = 0;
  virtual void SetEventRunning(bool value) = 0;
  virtual bool IsDebugStarted() const = 0;
  virtual void SetIsDebugStarted(bool value) = 0;
  virtual bool TestTimeIsUp() const = 0;
  virtual void SetTestTimeIsUp(bool value) = 0;
  virtual bool TestNoInternet() const = 0;
  virtual void SetTestNoInternet(bool value) = 0;
  virtual EEventCompetitionState EventState() const = 0;
  virtual void SetEventState(EEventCompetitionState value) = 0;
  virtual std::int32_t ReceivedScores() const = 0;
  virtual void SetReceivedScores(std::int32_t value) = 0;
  virtual std::int32_t ScoresReceivedInCurrentLevel() const = 0;
  virtual void SetScoresReceivedInCurrentLevel(std::int32_t value) = 0;
  virtual std::int32_t Progress() const = 0;
  virtual void SetProgress(std::int32_t value) = 0;
  virtual std::int32_t ClampedProgress() const = 0;
  virtual void SetClampedProgress(std::int32_t value) = 0;
  virtual std::int32_t LastSeenPlace() const = 0;
  virtual void SetLastSeenPlace(std::int32_t value) = 0;
  virtual std::int32_t CurrentPlace() const = 0;
  virtual void SetCurrentPlace(std::int32_t value) = 0;
  virtual std::int32_t CurrentStage() const = 0;
  virtual void SetCurrentStage(std::int32_t value) = 0;
  virtual bool FinalCutsceneShown() const = 0;
  virtual void SetFinalCutsceneShown(bool value) = 0;
  virtual bool FinalRewardReceived() const = 0;
  virtual void SetFinalRewardReceived(bool value) = 0;
  virtual std::int32_t StartCount() const = 0;
  virtual void SetStartCount(std::int32_t value) = 0;
};

class EventCompetitionStorage : public storage::DataStorage<EventCompetitionStorageData>,
                                public IEventCompetitionStorage,
                                public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "EventCompetitionStorageData";

  EventCompetitionStorage() : DataStorage(StorageKey) {}

  engine::DateTime EventStartTime() const override { return engine::DateTime::FromTicks(_data.EventStartTime); }
  void SetEventStartTime(engine::DateTime value) override { Set(_data.EventStartTime, value.Ticks()); }
  engine::DateTime EventFinishTime() const override { return engine::DateTime::FromTicks(_data.EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) override { Set(_data.EventFinishTime, value.Ticks()); }
  engine::DateTime CalculatingScoresFinishTime() const override {
    return engine::DateTime::FromTicks(_data.CalculatingScoresFinishTime);
  }
  void SetCalculatingScoresFinishTime(engine::DateTime value) override {
    Set(_data.CalculatingScoresFinishTime, value.Ticks());
  }
  const std::string& EventDateId() const override { return _data.EventDateId; }
  void SetEventDateId(const std::string& value) override { Set(_data.EventDateId, value); }
  bool EventRunning() const override { return _data.EventRunning; }
  void SetEventRunning(bool value) override { Set(_data.EventRunning, value); }
  bool IsDebugStarted() const override { return _data.IsDebugStarted; }
  void SetIsDebugStarted(bool value) override { Set(_data.IsDebugStarted, value); }
  bool TestTimeIsUp() const override { return _data.TestTimeIsUp; }
  void SetTestTimeIsUp(bool value) override { Set(_data.TestTimeIsUp, value); }
  bool TestNoInternet() const override { return _data.TestNoInternet; }
  void SetTestNoInternet(bool value) override { Set(_data.TestNoInternet, value); }
  EEventCompetitionState EventState() const override { return _data.EventState; }
  void SetEventState(EEventCompetitionState value) override { Set(_data.EventState, value); }
  std::int32_t ReceivedScores() const override { return _data.ReceivedScores; }
  void SetReceivedScores(std::int32_t value) override { Set(_data.ReceivedScores, value); }
  std::int32_t ScoresReceivedInCurrentLevel() const override { return _data.ScoresReceivedInCurrentLevel; }
  void SetScoresReceivedInCurrentLevel(std::int32_t value) override { Set(_data.ScoresReceivedInCurrentLevel, value); }
  std::int32_t Progress() const override { return _data.Progress; }
  void SetProgress(std::int32_t value) override { Set(_data.Progress, value); }
  std::int32_t ClampedProgress() const override { return _data.ClampedProgress; }
  void SetClampedProgress(std::int32_t value) override { Set(_data.ClampedProgress, value); }
  std::int32_t LastSeenPlace() const override { return _data.LastSeenPlace; }
  void SetLastSeenPlace(std::int32_t value) override { Set(_data.LastSeenPlace, value); }
  std::int32_t CurrentPlace() const override { return _data.CurrentPlace; }
  void SetCurrentPlace(std::int32_t value) override { Set(_data.CurrentPlace, value); }
  std::int32_t CurrentStage() const override { return _data.CurrentStage; }
  void SetCurrentStage(std::int32_t value) override { Set(_data.CurrentStage, value); }
  bool FinalCutsceneShown() const override { return _data.FinalCutsceneShown; }
  void SetFinalCutsceneShown(bool value) override { Set(_data.FinalCutsceneShown, value); }
  bool FinalRewardReceived() const override { return _data.FinalRewardReceived; }
  void SetFinalRewardReceived(bool value) override { Set(_data.FinalRewardReceived, value); }
  std::int32_t StartCount() const override { return _data.StartCount; }
  void SetStartCount(std::int32_t value) override { Set(_data.StartCount, value); }

  config::EFirstStartEventType FirstStartEventType() const override {
    return config::EFirstStartEventType::EventCompetition;
  }
  bool IsFirstStarted() const override { return _data.StartCount != 0; }

 protected:
  // A state or stage no build of the game writes is logged naming the field, and the
  // run is taken as ended without reward, so the launcher closes it and pays nothing.
  void OnDataSet() override;

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

}  // namespace events
