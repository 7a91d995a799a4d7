/*
 * Shows the level-complete window as an end step of a train level and reports the step done when
 * the window raises its close selection. That subscription is made in the constructor, so it
 * already stands when Launch opens the window.
 */
#include "events/train/level/presentation/train_completion.h"

#include "board/loop/mechanic.h"
#include "board/sequences/presentation/completion.h"
#include "ui/windows/ui_controller.h"

namespace events {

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
  // Released first, so a late close no longer raises the step's end.
  _closeSelect.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
