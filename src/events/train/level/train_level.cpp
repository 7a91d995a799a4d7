/*
 * Counts a won level into the saved run once per launcher, whether the coin reward or the end step
 * asks first, and leads quitting back to the train's home scene.
 */
#include "events/train/level/train_level.h"

#include "app/scene_switching.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "events/train/model/event_train_storage.h"
#include "storage/player_records.h"

namespace events {

std::int32_t EventTrainBackgroundProgressProvider::Progress() const { return _eventTrainStorage.Progress(); }

CoreTrainWinRecord::CoreTrainWinRecord(board::ICoinsRewardProvider* coinsReward, CoreTrainProgressLauncher& progress) {
  if (coinsReward) _winRecorded = coinsReward->OnWinRecorded.Subscribe([&progress] { progress.CountWin(); });
}

std::int32_t CoreTrainProgressLauncher::GetProgress() const {
  // Keeps giving the progress the level was played at: 4 before the count, and 5 - 1 = 4 after it.
  return _counted ? _eventTrainStorage.Progress() - 1 : _eventTrainStorage.Progress();
}

void CoreTrainProgressLauncher::CountWin() {
  if (_counted) return;
  _counted = true;
  _eventTrainStorage.SetProgress(_eventTrainStorage.Progress() + 1);
}

void CoreTrainProgressLauncher::Launch() {
  // Changes nothing if the coin reward's record has already counted this win.
  CountWin();
  OnDone.Raise();
}

void CoreTrainProgressLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void CoreTrainQuitController::Quit() {
  // Set before the switch, so the flag is in place when the next scene starts.
  _coreContext.SetQuittedCore(true);
  _contextSwitcher.Activate(app::ESceneType::MetaTrain);
}

}  // namespace events
