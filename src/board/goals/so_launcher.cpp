#include "board/goals/so_launcher.h"

#include "board/engine/loop/mechanic.h"
#include "board/flow/level_loader.h"

namespace board {

SOLauncherController::SOLauncherController(ILevelLoader& levelLoader, ILevelContextProvider& levelContext,
                                           IStateMechanicController& stateMechanicController)
    : _levelLoader(levelLoader), _levelContext(levelContext), _stateMechanicController(stateMechanicController) {}

void SOLauncherController::Initialize() {
  // Every level of the scope (the first one and each replay) starts the loop once built.
  _onReady =
      _levelLoader.OnLevelReady.Subscribe([this] { _stateMechanicController.SetStateMechanicController(true, false); });
  _levelLoader.LoadLevel(_levelContext.GetLevelName());
}

}  // namespace board
