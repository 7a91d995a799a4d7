#include "events/train/level/train_level.h"

#include "app/scene_switching.h"
#include "board/loop/mechanic.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/sequences/presentation/completion.h"
#include "events/train/model/event_train_storage.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace events {

std::int32_t EventTrainBackgroundProgressProvider::Progress() const { return _eventTrainStorage.Progress(); }

CoreTrainWinRecord::CoreTrainWinRecord(board::ICoinsRewardProvider* coinsReward, CoreTrainProgressLauncher& progress) {
  if (coinsReward) _winRecorded = coinsReward->OnWinRecorded.Subscribe([&progress] { progress.CountWin(); });
}

std::int32_t CoreTrainProgressLauncher::GetProgress() const {
  return _counted ? _eventTrainStorage.Progress() - 1 : _eventTrainStorage.Progress();
}

void CoreTrainProgressLauncher::CountWin() {
  if (_counted) return;
  _counted = true;
  _eventTrainStorage.SetProgress(_eventTrainStorage.Progress() + 1);
}

void CoreTrainProgressLauncher::Launch() {
  CountWin();
  OnDone.Raise();
}

void CoreTrainProgressLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

CoreTrainCompletionLauncher::CoreTrainCompletionLauncher(board::IStateMechanicController& stateMechanic,
                                                         ui::IUiController& ui,
                                                         board::ICompletionWindow& completionWindow)
    : _stateMechanicController(stateMechanic), _uiController(ui) {
  _closeSelect = completionWindow.OnCloseSelect.Subscribe([this] { OnDone.Raise(); });
}

void CoreTrainCompletionLauncher::Launch() {
  _stateMechanicController.SetStateMechanicController(true, true);
  _uiController.OpenSingle(ui::EWindowType::LevelCompletion);
}

void CoreTrainCompletionLauncher::Dispose() {
  _closeSelect.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

void CoreTrainQuitController::Quit() {
  _coreContext.SetQuittedCore(true);
  _contextSwitcher.Activate(app::ESceneType::MetaTrain);
}

}  // namespace events
