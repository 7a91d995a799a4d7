#include "board/sequences/so_launcher.h"

#include <algorithm>

#include "board/engine/loop/mechanic.h"
#include "board/flow/core_begin_launcher.h"
#include "board/flow/level_loader.h"

namespace board {

SOLauncherController::SOLauncherController(ILevelLoader& levelLoader, ILevelContextProvider& levelContext,
                                           IStateMechanicController& stateMechanicController,
                                           app::ILauncherController& launchers,
                                           std::vector<ICoreBeginLauncher*> beginLaunchers)
    : _levelLoader(levelLoader),
      _levelContext(levelContext),
      _stateMechanicController(stateMechanicController),
      _launchers(launchers),
      _beginLaunchers(std::move(beginLaunchers)) {
  std::stable_sort(_beginLaunchers.begin(), _beginLaunchers.end(),
                   [](const ICoreBeginLauncher* a, const ICoreBeginLauncher* b) { return a->Order() < b->Order(); });
}

void SOLauncherController::Initialize() {
  // Every level of the scope (the first one and each replay) begins the same way.
  _onReady = _levelLoader.OnLevelReady.Subscribe([this] {
    _queue.assign(_beginLaunchers.begin(), _beginLaunchers.end());
    _launchers.Launch(_queue, [this] { _stateMechanicController.SetStateMechanicController(true, false); });
  });
  _levelLoader.LoadLevel(_levelContext.GetLevelName());
}

void SOLauncherController::Dispose() {
  _onReady.Reset();
  if (!_queue.empty()) _launchers.StopLaunch();
}

}  // namespace board
