/*
 * Keeps the count of attempts at the current level and decides what precedes a replay. Loading a
 * level picks up or restarts the saved record and adds one attempt; quitting or pausing before the
 * first move takes it back, and resuming adds it again. Changes are made on the cached record and
 * then written out by Save.
 */
#include "board/sequences/level_attempts.h"

#include "board/boosters/take_preboost_controller.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"

namespace board {

LevelAttemptController::LevelAttemptController(storage::IPlayerProgressStorage& progressStorage,
                                               ILevelContextProvider& levelContextProvider,
                                               ILevelGoalModel& levelGoalModel, IVictoryController& victoryController)
    : _progressStorage(progressStorage),
      _levelContextProvider(levelContextProvider),
      _levelGoalModel(levelGoalModel),
      _victoryController(victoryController) {}

std::int32_t LevelAttemptController::GetCurrentLevelAttempt() const {
  return _cachedAttemptData ? _cachedAttemptData->LevelAttempt : -1;
}

std::shared_ptr<storage::LevelAttemptData> LevelAttemptController::NewRecord() {
  auto record = std::make_shared<storage::LevelAttemptData>();
  record->LevelType = _levelContextProvider.CoreType();
  record->LevelNumber = _levelContextProvider.GetLevelNumber();
  record->LevelName = _levelContextProvider.GetLevelName();
  record->LevelAttempt = 0;
  return record;
}

void LevelAttemptController::OnLevelLoadingEnd() {
  // The controller works on its own copy; the storage only ever receives copies.
  const auto stored = _progressStorage.GetAttemptData(_levelContextProvider.CoreType());
  _cachedAttemptData = stored ? stored->Clone() : NewRecord();
  // A record saved for another level starts over. With 3 stored attempts, the same level name
  // gives 4 after AddAttempt and a different name gives 1.
  if (_cachedAttemptData->LevelName != _levelContextProvider.GetLevelName()) _cachedAttemptData = NewRecord();
  AddAttempt();
}

void LevelAttemptController::AddAttempt() {
  if (!_cachedAttemptData || _cachedAttemptData->LevelName != _levelContextProvider.GetLevelName()) return;
  _cachedAttemptData->LevelAttempt += 1;
  OnLevelAttemptChanged.Raise();
  Save();
}

void LevelAttemptController::TakeAttemptBack() {
  // The count never drops below zero; at zero nothing is saved and no event is raised.
  if (_cachedAttemptData && _cachedAttemptData->LevelAttempt > 0) {
    _cachedAttemptData->LevelAttempt -= 1;
    Save();
  }
}

void LevelAttemptController::Save() {
  if (!_cachedAttemptData) return;
  auto copy = _cachedAttemptData->Clone();
  _progressStorage.SetAttemptData(_levelContextProvider.CoreType(), copy);
  _progressStorage.SetLastPlayedAttemptData(copy);
  OnLevelAttemptChanged.Raise();
}

bool LevelAttemptController::CanGiveBack() const {
  // One used move makes the attempt final. Below progress level 2 an attempt is never given back,
  // even with no move made.
  return _levelGoalModel.UsedMoves() == 0 && _progressStorage.Level() >= 2;
}

void LevelAttemptController::OnLevelFinish(ELevelFinishCondition condition) {
  // Only Quit, the exit before any move, can return the attempt; a fail by moves or by a confirmed
  // quit keeps it counted.
  if (condition != ELevelFinishCondition::Quit || !CanGiveBack()) return;
  TakeAttemptBack();
}

void LevelAttemptController::OnApplicationPause(bool paused) {
  if (paused) {
    if (!CanGiveBack() || _victoryController.State() == EGameState::WON) return;
    // The reduced count is saved at the pause because the application may not come back: 3
    // attempts are stored as 2, and a resume makes them 3 again.
    TakeAttemptBack();
    _attemptReserved = true;
    return;
  }
  // Without the flag, a resume after a pause that took nothing back would add an extra attempt.
  if (_attemptReserved && CanGiveBack()) {
    _attemptReserved = false;
    AddAttempt();
  }
}

LevelReplayStoryController::LevelReplayStoryController(ITakePreBoostController& takePreBoostController)
    : _takePreBoostController(takePreBoostController) {}

// True holds back the play-level window in LevelFinishController::FinishFail.
bool LevelReplayStoryController::WaitBeforeReplay() { return _takePreBoostController.TryShowPreboost(); }

void LevelReplayStoryController::ResetReplay() { _takePreBoostController.ResetAfterWin(); }

}  // namespace board
