/*
 * Routes each way a level can end to its continuation and announces it with a before and an after
 * event. The finish controller subscribes to the windows and the victory controller on
 * construction, and to the end sequence in Initialize. A win runs that sequence and completes when
 * its last step reports done, while quits and fails complete within the call that handles them. A
 * fail first passes the warning mediator, which can stop it once until its state is reset.
 */
#include "board/sequences/level_finish.h"

#include <algorithm>

#include "board/goals/buy_moves_window.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/core_quit_controller.h"
#include "board/goals/redorev_bubble.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "board/ports/core_quit_window.h"
#include "board/ports/settings_window.h"
#include "board/sequences/level_attempts.h"
#include "board/sequences/so_launcher.h"
#include "engine/core/log.h"
#include "engine/di/container.h"

namespace board {

// ---- warnings ----

LevelFinishFailWarningMediator::LevelFinishFailWarningMediator(std::vector<ILevelFinishFailWarning*> warnings,
                                                               IRedorevBubbleController& redorevBubbleController)
    : _warnings(std::move(warnings)), _redorevBubbleController(redorevBubbleController) {
  // Nulls must go first: the sort and TryDisplayWarning call every remaining entry without a
  // check.
  std::erase(_warnings, nullptr);
  // EventRoom (4) is asked before EventDuck (3), and warnings of equal type keep the order they
  // were passed in.
  std::stable_sort(_warnings.begin(), _warnings.end(), [](ILevelFinishFailWarning* a, ILevelFinishFailWarning* b) {
    return static_cast<std::int32_t>(a->WarningType()) > static_cast<std::int32_t>(b->WarningType());
  });
}

bool LevelFinishFailWarningMediator::TryDisplayWarning() {
  // One warning per window switch: the second decline ends the level.
  if (_activeBubbleType != ELevelWarningType::Undefined) return false;
  for (ILevelFinishFailWarning* warning : _warnings) {
    if (!warning->CanShow()) continue;
    IRedorevBubbleContent* content = warning->TryCreateWarning();
    // A warning that can show but has no content gives way to the next one, and does not use up
    // the single warning.
    if (!content) continue;
    _redorevBubbleController.Show(ECharacterEmote::SAD, *content);
    _activeBubbleType = warning->WarningType();
    return true;
  }
  return false;
}

// ---- finish controller ----

LevelFinishController::LevelFinishController(
    IBuyMovesWindow& buyMovesWindow, ICoreHealthController& coreHealthController,
    ICoreQuitController& coreQuitController, ILevelGoalModel& levelGoalModel, IVictoryController& victoryController,
    ui::IUiController& uiController, ISettingsWindow& settingsWindow, ICoreQuitWindow& coreQuitWindow,
    ISOLauncherStorage& launcherStorage, ISOLauncherSequenceExecutor& sequenceExecutor,
    ILevelFinishFailWarningMediator& failWarningMediator, ILevelReplayController& levelReplayController,
    ILevelAttemptController& levelAttemptController)
    : _buyMovesWindow(buyMovesWindow),
      _coreHealthController(coreHealthController),
      _coreQuitController(coreQuitController),
      _levelGoalModel(levelGoalModel),
      _victoryController(victoryController),
      _uiController(uiController),
      _settingsWindow(settingsWindow),
      _coreQuitWindow(coreQuitWindow),
      _launcherStorage(launcherStorage),
      _sequenceExecutor(sequenceExecutor),
      _failWarningMediator(failWarningMediator),
      _levelReplayController(levelReplayController),
      _levelAttemptController(levelAttemptController) {
  // The two fail paths differ only in the condition they pass: a cancelled offer is MovesFail, a
  // confirmed quit is QuitFail. The handlers capture this, so Dispose must drop them before the
  // controller goes away.
  _subscriptions += _buyMovesWindow.OnCancel.Subscribe([this] { FinishFail(ELevelFinishCondition::MovesFail); });
  _subscriptions += _victoryController.OnWin.Subscribe([this] { OnWin(); });
  _subscriptions += _victoryController.OnLoose.Subscribe([this] { OnLoose(); });
  _subscriptions += _settingsWindow.OnQuitClick.Subscribe([this] { AskQuit(); });
  _subscriptions += _coreQuitWindow.OnQuitConfirm.Subscribe([this] { FinishFail(ELevelFinishCondition::QuitFail); });
}

bool LevelFinishController::WillFailOnQuitNow() const {
  return _levelGoalModel.UsedMoves() >= 1 && _victoryController.State() != EGameState::WON;
}

void LevelFinishController::Initialize() {
  // The last launcher's own OnDone marks the win as finished, so this subscription must exist
  // before OnWin starts the end sequence.
  if (ICoreEndLauncher* last = _launcherStorage.GetLastLauncher()) {
    _endSequenceDone = last->OnDone.Subscribe([this] { OnEndSequenceDone(); });
    return;
  }
  engine::Log::Error("LevelFinishController: the level has no end launcher; a win finishes when the end sequence does");
  _endSequenceDone = _sequenceExecutor.OnFinishEnd.Subscribe([this] { OnEndSequenceDone(); });
}

void LevelFinishController::OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType) {
  // Since a switch re-arms the warnings, a fail is held back at most once between two switches.
  _failWarningMediator.ResetState();
}

void LevelFinishController::Dispose() {
  _subscriptions.Clear();
  _endSequenceDone.Reset();
}

void LevelFinishController::OnWin() {
  // Raised before the end steps start, so listeners still see the state from before them, such as
  // the story level not yet advanced.
  OnBeforeLevelFinish.Raise(ELevelFinishCondition::Success);
  _sequenceExecutor.ExecuteEnd();
  // Runs as soon as ExecuteEnd returns, whether or not the end steps are done; OnAfterLevelFinish
  // waits for the last of them.
  _levelReplayController.ResetReplay();
}

void LevelFinishController::OnEndSequenceDone() { OnAfterLevelFinish.Raise(ELevelFinishCondition::Success); }

// Buying moves continues the level, so nothing has finished yet.
void LevelFinishController::OnLoose() { _uiController.OpenSingle(ui::EWindowType::BuyMoves); }

void LevelFinishController::AskQuit() {
  if (_levelGoalModel.UsedMoves() > 0) {
    _uiController.OpenSingle(ui::EWindowType::CoreQuit);
    return;
  }
  // With no move made there is no confirmation and no warning. The attempt controller gets Quit,
  // the one condition for which it may give the attempt back.
  OnBeforeLevelFinish.Raise(ELevelFinishCondition::Quit);
  _coreQuitController.Quit();
  _levelAttemptController.OnLevelFinish(ELevelFinishCondition::Quit);
  OnAfterLevelFinish.Raise(ELevelFinishCondition::Quit);
}

void LevelFinishController::FinishFail(ELevelFinishCondition condition) {
  // Nothing is raised or counted while a warning is shown. The first cancel of the offer may only
  // bring up the warning; a second one, with no window switch between, goes on to the fail below.
  if (_failWarningMediator.TryDisplayWarning()) return;
  OnBeforeLevelFinish.Raise(condition);
  _levelAttemptController.OnLevelFinish(condition);
  // A player who cannot play again goes home. Otherwise the replay window opens, unless the replay
  // controller has put its own window first; then nothing is opened here.
  if (!_coreHealthController.CanPlayCore()) {
    _coreQuitController.Quit();
  } else if (!_levelReplayController.WaitBeforeReplay()) {
    _uiController.OpenSingle(ui::EWindowType::PlayLevel);
  }
  // Raised right away in all three cases, without waiting for the player to act in the window just
  // opened.
  OnAfterLevelFinish.Raise(condition);
}

// ---- wiring ----

void CoreLevelFinishInstaller(engine::di::Scope& scope) {
  using engine::di::All;
  // Bound as ILevelLoadingEnd too, so each loaded level starts with its warning available again.
  scope.Bind<LevelFinishFailWarningMediator>().As<ILevelFinishFailWarningMediator, ILevelLoadingEnd>();
  // Created at once because its constructor makes the subscriptions: a controller built only on
  // request would miss a win or loss raised earlier.
  scope.Bind<LevelFinishController>()
      .As<ILevelFinishController, ui::IBeforeWindowSwitchListener, app::ICommonInitializable>()
      .NonLazy();
}

}  // namespace board
