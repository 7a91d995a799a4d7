/*
 * Implements three sequence steps that report completion through OnDone: starting play, closing
 * the windows and advancing the story level. The first and the last report within Launch, while
 * the window step can stay pending over several window switches.
 */
#include "board/sequences/core_step_launchers.h"

#include "board/hints/block_tip_analyzer.h"
#include "board/loop/mechanic.h"
#include "storage/player_records.h"

namespace board {

void RunCoreLauncher::Launch() {
  OnDone.Raise();
  _stateMechanicController.SetStateMechanicController(true, false);
  if (!_tipAnalyzer) return;
  _tipAnalyzer->SetEnable(true);
  _tipAnalyzer->CheckPossibleCombines();
}

void RunCoreLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void CloseAllUILauncher::Launch() {
  if (_uiController.IsWindowSwitching() || _uiController.Current() != ui::EWindowType::MainWindow) {
    // Set before BackFull, so a switch that ends inside that call already finds the step waiting.
    _isWaitWindow = true;
    _uiController.BackFull();
    return;
  }
  OnDone.Raise();
}

void CloseAllUILauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (!_isWaitWindow) return;
  if (newWindow != ui::EWindowType::MainWindow || _uiController.IsWindowSwitching()) {
    _uiController.BackFull();
    return;
  }
  // Cleared before the event, so later window switches do not report the step done again.
  _isWaitWindow = false;
  OnDone.Raise();
}

void CloseAllUILauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void CoreStoryProgressLauncher::Launch() {
  // Stored before OnDone, so a listener that calls GetProgress gets the raised level: 5 if 4 was
  // stored.
  _playerProgressStorage.SetLevel(_playerProgressStorage.Level() + 1);
  OnDone.Raise();
}

std::int32_t CoreStoryProgressLauncher::GetProgress() const { return _playerProgressStorage.Level(); }

void CoreStoryProgressLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace board
