#include "board/sequences/so_launcher.h"

#include <algorithm>

#include "board/goals/core_quit_controller.h"
#include "board/model/level_loading.h"

namespace board {

// ---- storage ----

SOLauncherStorage::SOLauncherStorage(std::vector<ICoreBeginLauncher*> beginLaunchers,
                                     std::vector<ICoreEndLauncher*> endLaunchers)
    : _beginLaunchers(std::move(beginLaunchers)), _endLaunchers(std::move(endLaunchers)) {
  std::stable_sort(_beginLaunchers.begin(), _beginLaunchers.end(),
                   [](const ICoreBeginLauncher* a, const ICoreBeginLauncher* b) { return a->Order() < b->Order(); });
  std::stable_sort(_endLaunchers.begin(), _endLaunchers.end(),
                   [](const ICoreEndLauncher* a, const ICoreEndLauncher* b) { return a->Order() < b->Order(); });
}

// ---- executor ----

void SOLauncherSequenceExecutor::ExecuteBegin() {
  const auto& steps = _storage.GetBeginLaunchers();
  Execute(std::vector<app::ILauncher*>(steps.begin(), steps.end()), OnFinishBegin);
}

void SOLauncherSequenceExecutor::ExecuteEnd() {
  const auto& steps = _storage.GetEndLaunchers();
  Execute(std::vector<app::ILauncher*>(steps.begin(), steps.end()), OnFinishEnd);
}

void SOLauncherSequenceExecutor::Execute(std::vector<app::ILauncher*> queue, engine::Event<>& onFinish) {
  if (_disposed) return;
  _queue = std::move(queue);
  _running = true;
  _launcherController.Launch(_queue, [this, &onFinish] {
    _running = false;
    if (!_disposed) onFinish.Raise();
  });
}

void SOLauncherSequenceExecutor::Dispose() {
  _disposed = true;
  OnFinishBegin.Clear();
  OnFinishEnd.Clear();
  if (_running) _launcherController.StopLaunch();
}

// ---- controller ----

SOLauncherController::SOLauncherController(ILevelLoader& levelLoader, ILevelContextProvider& levelContext,
                                           ISOLauncherSequenceExecutor& soLauncherSequenceExecutor,
                                           ui::IUiController& uiController, ICoreQuitController& coreQuitController,
                                           ISOLauncherData& launcherData, app::IFiberManager& fiberManager)
    : _levelLoader(levelLoader),
      _levelContext(levelContext),
      _soLauncherSequenceExecutor(soLauncherSequenceExecutor),
      _uiController(uiController),
      _coreQuitController(coreQuitController),
      _launcherData(launcherData),
      _fiberManager(fiberManager) {
  // Every level of the scope (the first, a replay, the next after a win) begins alike.
  _subscriptions += _levelLoader.OnLevelReady.Subscribe([this] { _soLauncherSequenceExecutor.ExecuteBegin(); });
  // The flags of the last end sequence are read by its own steps and by the exit
  // below; the level now played starts with both false.
  _subscriptions += _soLauncherSequenceExecutor.OnFinishBegin.Subscribe([this] { _launcherData.Clear(); });
  _subscriptions += _soLauncherSequenceExecutor.OnFinishEnd.Subscribe([this] { OnFinishEnd(); });
}

void SOLauncherController::Initialize() { _levelLoader.LoadLevel(_levelContext.GetLevelName()); }

void SOLauncherController::Dispose() {
  _subscriptions.Clear();
  if (_waitWindowSwitching.IsRunning()) _fiberManager.StopFiber(_waitWindowSwitching);
}

void SOLauncherController::OnFinishEnd() {
  if (!_launcherData.RunNextLevel()) {
    _coreQuitController.Quit();
    return;
  }
  // The window stack refuses an opening while a switch runs (the reward window may
  // still be closing), so the play-level window waits for the first quiet frame.
  if (!_uiController.IsWindowSwitching()) {
    _uiController.OpenSingle(ui::EWindowType::PlayLevel);
    return;
  }
  if (_waitWindowSwitching.IsRunning()) _fiberManager.StopFiber(_waitWindowSwitching);
  _waitWindowSwitching = _fiberManager.StartFiber(WaitWindowSwitching());
}

engine::Routine SOLauncherController::WaitWindowSwitching() {
  ui::IUiController* ui = &_uiController;
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  _uiController.OpenSingle(ui::EWindowType::PlayLevel);
}

}  // namespace board
