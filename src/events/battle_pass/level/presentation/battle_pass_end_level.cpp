/*
 * Runs the battle-pass step of the end sequence: it either finishes at once or hands the score and
 * attempt to the reward window, opens it and waits for its OnClosed. Two flags carry the state
 * between callbacks, one for an opening still owed and one for a step still unfinished.
 */
#include "events/battle_pass/level/presentation/battle_pass_end_level.h"

#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace events {

BattlePassEndLevelLauncher::BattlePassEndLevelLauncher(
    ui::IUiController& uiController, IBattlePassLevelRewardWindow& window, IBattlePassCoreScoreController& scores,
    IBattlePassStorage& storage, board::ISOLauncherData& launcherData, IBattlePassCoreHelper& helper)
    : _uiController(uiController),
      _window(window),
      _scores(scores),
      _storage(storage),
      _launcherData(launcherData),
      _helper(helper) {
  _closed = _window.OnClosed.Subscribe([this] { OnWindowClosed(); });
}

void BattlePassEndLevelLauncher::Launch() {
  const std::int32_t scores = _scores.CurrentScores();
  if (_launcherData.IsSkipped() || !_storage.IsRunning() || _storage.IsComplete() || scores < 1) {
    _waitWindow = false;
    OnDone.Raise();
    return;
  }
  _running = true;
  _window.SetAttempt(_helper.GetCurrentLevelAttempt());
  _window.SetScores(scores);
  if (_uiController.IsWindowSwitching()) {
    // Opening is put off until OnAfterWindowSwitch, as another switch is still in progress.
    _waitWindow = true;
    return;
  }
  _uiController.OpenSingle(ui::EWindowType::BattlePassCoreReward);
}

void BattlePassEndLevelLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType) {
  if (_waitWindow) _uiController.OpenSingle(ui::EWindowType::BattlePassCoreReward);
}

void BattlePassEndLevelLauncher::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Cleared only when the reward window itself starts to open, so if some other switch finishes
  // first, the request is simply repeated.
  if (newWindow == ui::EWindowType::BattlePassCoreReward) _waitWindow = false;
}

void BattlePassEndLevelLauncher::OnWindowClosed() {
  _waitWindow = false;
  // The window can report twice in one opening; OnDone must be raised once per launch.
  if (!_running) return;
  _running = false;
  OnDone.Raise();
}

void BattlePassEndLevelLauncher::Dispose() {
  _closed.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
