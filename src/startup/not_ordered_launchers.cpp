#include "startup/not_ordered_launchers.h"

namespace startup {

void NotOrderedLaunchersStartController::Launch() {
  for (auto* launcher : _launchers)
    if (launcher) launcher->Launch();
  OnDone.Raise();
}

void NotOrderedLaunchersWaitController::Launch() {
  _waiting.Reset();
  for (auto* launcher : _launchers) {
    if (!launcher || launcher->IsReady()) continue;
    _waiting = launcher->OnDone.Subscribe([this] { Launch(); });
    return;
  }
  OnDone.Raise();
}

void NotOrderedLaunchersWaitController::Dispose() {
  _waiting.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace startup
