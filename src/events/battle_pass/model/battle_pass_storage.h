#pragma once
// The battle pass's saved season (key "BattlePassStorageData"): which season runs, the
// state of its presentation, the player's position on the track, the premium pass and
// the state of every step of every reward track. Date-times are saved as ISO 8601 text
// ("2026-12-24T18:00:00"), read back as the same wall-clock time.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/ports/battle_pass_points.h"
#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace events {

// The steps of a season's presentation; there is no 6 and no 9.
enum class EBattlePassEventState : std::int32_t {
  Undefined = -1,
  Initial = 0,
  StartCutsceneShow = 1,
  StartWindowOpen = 2,
  MainWindowOpen = 3,
  InProgress = 4,
  EndCutsceneShow = 5,
  EndWindowOpen = 7,
  RewardReceive = 8,
  Completed = 10,
};

// The reward tracks. The member names are part of the reward ids and of the save.
enum class EBattlePassRewardConfigType : std::int32_t {
  None = 0,
  Free = 1,
  Premium = 2,
  Final = 3,
};

// "Free", "Premium", "Final", "None"; empty for a value that is no member.
std::string RewardConfigTypeName(EBattlePassRewardConfigType type);

enum class EBattlePassStepState : std::int32_t {
  Empty = 0,
  Opened = 1,
  Closed = 2,
  Ready = 3,
  Completed = 4,
  Locked = 5,
};

enum class EBattlePassTutorialType : std::int32_t {
  None = 0,
  ShowPremium = 1,
  ShowPreview = 2,
};

struct BattlePassStepData {
  std::int32_t StepNumber = 0;
  EBattlePassStepState State = EBattlePassStepState::Empty;

  bool operator==(const BattlePassStepData&) const = default;
};

using BattlePassStepTable = std::map<std::int32_t, BattlePassStepData>;
using BattlePassStepTables = std::map<EBattlePassRewardConfigType, BattlePassStepTable>;

struct BattlePassStorageData {
  std::int32_t State = 0;  // EBattlePassEventState as a number
  std::string SeasonId;
  bool IsRunning = false;
  bool IsPremiumPassActive = false;
  bool IsPremiumTaken = false;
  std::int32_t RunsCount = 0;
  std::int32_t CurrentStepProgress = 0;
  std::int32_t NextStepProgress = 0;
  std::int32_t ReceivedPointsCount = 0;
  engine::DateTime StartDateTime = engine::DateTime::MinValue;
  engine::DateTime FinishDateTime = engine::DateTime::MinValue;
  bool IsDebug = false;
  bool IsNotify = false;
  std::int32_t PointsModifier = 1;
  std::vector<std::int32_t> PassedTutorials;  // EBattlePassTutorialType numbers
  BattlePassStepTables StepData;

  bool operator==(const BattlePassStorageData&) const = default;
};

// A text that does not read leaves `out` untouched and answers false. A step table
// under a name that is no track, or a step whose number is not its key, is logged
// naming the record and the field and dropped; the rest of the record is kept.
bool ReadRecord(const std::string& text, BattlePassStorageData& out);
std::string WriteRecord(const BattlePassStorageData& record);

class IBattlePassStorage : public board::IBattlePassPointsModifier {
 public:
  ~IBattlePassStorage() override = default;
  // Setters of an equal value change nothing; otherwise they save.
  virtual void SetPointsModifier(std::int32_t value) = 0;
  virtual std::int32_t RunsCount() const = 0;
  virtual void SetRunsCount(std::int32_t value) = 0;
  virtual bool IsRunning() const = 0;
  virtual void SetIsRunning(bool value) = 0;
  virtual bool IsPremiumActive() const = 0;
  virtual void SetIsPremiumActive(bool value) = 0;
  virtual bool IsPremiumTaken() const = 0;
  virtual void SetIsPremiumTaken(bool value) = 0;
  virtual bool IsDebugActive() const = 0;
  virtual void SetIsDebugActive(bool value) = 0;
  virtual bool IsNotify() const = 0;
  virtual void SetIsNotify(bool value) = 0;
  virtual engine::DateTime StartDate() const = 0;
  virtual void SetStartDate(engine::DateTime value) = 0;
  virtual engine::DateTime FinishDate() const = 0;
  virtual void SetFinishDate(engine::DateTime value) = 0;
  virtual std::int32_t ReceivedScores() const = 0;
  virtual void SetReceivedScores(std::int32_t value) = 0;
  virtual const std::string& SeasonId() const = 0;
  virtual void SetSeasonId(const std::string& value) = 0;
  virtual EBattlePassEventState State() const = 0;
  virtual void SetState(EBattlePassEventState value) = 0;
  // Not saved: set again by the first position and step update of each run.
  virtual bool IsComplete() const = 0;
  virtual void SetIsComplete(bool value) = 0;
  virtual bool IsRewardReady() const = 0;
  virtual void SetIsRewardReady(bool value) = 0;
  virtual std::int32_t CurrentStep() const = 0;
  virtual void SetCurrentStep(std::int32_t value) = 0;
  virtual std::int32_t NextStep() const = 0;
  virtual void SetNextStep(std::int32_t value) = 0;
  virtual std::vector<std::int32_t>& PassedTutorials() = 0;
  // The saved table of one track itself (changes in place reach the next save);
  // nullptr when the track has none.
  virtual BattlePassStepTable* GetStepData(EBattlePassRewardConfigType rewardType) = 0;
  virtual void SetStepData(BattlePassStepTables data) = 0;
  // Saves after changes made in place.
  virtual void ForceSaveInvoke() = 0;
  // Ends and clears the season: not running, state Initial, progress cleared.
  virtual void ResetAll() = 0;
  // Clears the season's progress, premium flags, steps and tutorials; keeps the id,
  // the dates, the runs count and the debug flag.
  virtual void ResetProgress() = 0;
};

class BattlePassStorage : public storage::DataStorage<BattlePassStorageData>,
                          public IBattlePassStorage,
                          public config::IFirstStartEvent {
 public:
  static constexpr const char* StorageKey = "BattlePassStorageData";
  BattlePassStorage() : DataStorage(StorageKey) {}

  std::int32_t PointsModifier() const override { return _data.PointsModifier; }
  void SetPointsModifier(std::int32_t value) override { Set(_data.PointsModifier, value); }
  std::int32_t RunsCount() const override { return _data.RunsCount; }
  void SetRunsCount(std::int32_t value) override { Set(_data.RunsCount, value); }
  bool IsRunning() const override { return _data.IsRunning; }
  void SetIsRunning(bool value) override { Set(_data.IsRunning, value); }
  bool IsPremiumActive() const override { return _data.IsPremiumPassActive; }
  void SetIsPremiumActive(bool value) override { Set(_data.IsPremiumPassActive, value); }
  bool IsPremiumTaken() const override { return _data.IsPremiumTaken; }
  void SetIsPremiumTaken(bool value) override { Set(_data.IsPremiumTaken, value); }
  bool IsDebugActive() const override { return _data.IsDebug; }
  void SetIsDebugActive(bool value) override { Set(_data.IsDebug, value); }
  bool IsNotify() const override { return _data.IsNotify; }
  void SetIsNotify(bool value) override { Set(_data.IsNotify, value); }
  engine::DateTime StartDate() const override { return _data.StartDateTime; }
  void SetStartDate(engine::DateTime value) override { Set(_data.StartDateTime, value); }
  engine::DateTime FinishDate() const override { return _data.FinishDateTime; }
  void SetFinishDate(engine::DateTime value) override { Set(_data.FinishDateTime, value); }
  std::int32_t ReceivedScores() const override { return _data.ReceivedPointsCount; }
  void SetReceivedScores(std::int32_t value) override { Set(_data.ReceivedPointsCount, value); }
  const std::string& SeasonId() const override { return _data.SeasonId; }
  // An empty id written over an empty one still saves.
  void SetSeasonId(const std::string& value) override;
  EBattlePassEventState State() const override { return static_cast<EBattlePassEventState>(_data.State); }
  void SetState(EBattlePassEventState value) override { Set(_data.State, static_cast<std::int32_t>(value)); }
  bool IsComplete() const override { return _isComplete; }
  void SetIsComplete(bool value) override { _isComplete = value; }
  bool IsRewardReady() const override { return _isRewardReady; }
  void SetIsRewardReady(bool value) override { _isRewardReady = value; }
  std::int32_t CurrentStep() const override { return _data.CurrentStepProgress; }
  void SetCurrentStep(std::int32_t value) override { Set(_data.CurrentStepProgress, value); }
  std::int32_t NextStep() const override { return _data.NextStepProgress; }
  void SetNextStep(std::int32_t value) override { Set(_data.NextStepProgress, value); }
  std::vector<std::int32_t>& PassedTutorials() override { return _data.PassedTutorials; }
  BattlePassStepTable* GetStepData(EBattlePassRewardConfigType rewardType) override;
  void SetStepData(BattlePassStepTables data) override;
  void ForceSaveInvoke() override { Changed(); }
  void ResetAll() override;
  void ResetProgress() override;

  config::EFirstStartEventType FirstStartEventType() const override {
    return config::EFirstStartEventType::EventBattlePass;
  }
  bool IsFirstStarted() const override { return _data.RunsCount != 0; }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  void ClearProgress();

  bool _isComplete = false;
  bool _isRewardReady = false;
};

// Lives for one run of the game only: the main window opened by itself for a
// completed pass in this run.
class IBattlePassVirtualStorage {
 public:
  virtual ~IBattlePassVirtualStorage() = default;
  virtual bool IsInSessionShowed() const = 0;
  virtual void SetIsInSessionShowed(bool value) = 0;
};

class BattlePassVirtualStorage : public IBattlePassVirtualStorage {
 public:
  bool IsInSessionShowed() const override { return _isInSessionShowed; }
  void SetIsInSessionShowed(bool value) override { _isInSessionShowed = value; }

 private:
  bool _isInSessionShowed = false;
};

}  // namespace events
