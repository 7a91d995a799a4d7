#pragma once
// Attempts and replay of the level scene. The attempt controller counts how many times
// in a row the player has started the current level (one saved record per level kind);
// a start that the player leaves or pauses away before the first move is given back.
// The replay controllers decide whether something must run before a failed level is
// offered again.

#include <cstdint>
#include <memory>

#include "app/main_loop.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_finish_condition.h"
#include "engine/core/event.h"
#include "storage/player_records.h"

namespace board {

class ILevelGoalModel;
class IVictoryController;
class ITakePreBoostController;

class ILevelAttemptController {
 public:
  virtual ~ILevelAttemptController() = default;
  engine::Event<> OnLevelAttemptChanged;
  // The current attempt; -1 before the first level has loaded.
  virtual std::int32_t GetCurrentLevelAttempt() const = 0;
  virtual void OnLevelFinish(ELevelFinishCondition condition) = 0;
};

class LevelAttemptController : public ILevelAttemptController,
                               public ILevelLoadingEnd,
                               public app::IApplicationPauseListener,
                               public app::IApplicationQuitListener,
                               public engine::IDisposable {
 public:
  LevelAttemptController(storage::IPlayerProgressStorage& progressStorage, ILevelContextProvider& levelContextProvider,
                         ILevelGoalModel& levelGoalModel, IVictoryController& victoryController);

  std::int32_t GetCurrentLevelAttempt() const override;
  void OnLevelFinish(ELevelFinishCondition condition) override;
  void OnLevelLoadingEnd() override;
  void OnApplicationPause(bool paused) override;
  // An attempt held back at the last pause stays taken back.
  void OnApplicationQuit() override {}
  void Dispose() override { OnLevelAttemptChanged.Clear(); }

 private:
  std::shared_ptr<storage::LevelAttemptData> NewRecord();
  void AddAttempt();
  void TakeAttemptBack();
  void Save();
  bool CanGiveBack() const;

  storage::IPlayerProgressStorage& _progressStorage;
  ILevelContextProvider& _levelContextProvider;
  ILevelGoalModel& _levelGoalModel;
  IVictoryController& _victoryController;
  bool _attemptReserved = false;
  std::shared_ptr<storage::LevelAttemptData> _cachedAttemptData;
};

class ILevelReplayController {
 public:
  virtual ~ILevelReplayController() = default;
  // True when a window of the controller's own must run before the replay.
  virtual bool WaitBeforeReplay() = 0;
  // Called after a win.
  virtual void ResetReplay() = 0;
};

// Story levels: the take-a-pre-level-booster offer gets its chance first.
class LevelReplayStoryController : public ILevelReplayController {
 public:
  explicit LevelReplayStoryController(ITakePreBoostController& takePreBoostController);
  bool WaitBeforeReplay() override;
  void ResetReplay() override;

 private:
  ITakePreBoostController& _takePreBoostController;
};

// Event levels: the play-level window opens at once.
class LevelReplayEventController : public ILevelReplayController {
 public:
  bool WaitBeforeReplay() override { return false; }
  void ResetReplay() override {}
};

}  // namespace board
