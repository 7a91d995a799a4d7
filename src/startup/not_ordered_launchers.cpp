/*
 * Starts a list of side jobs in one launch step and, in another, holds the sequence until none is
 * unready.
 */
#include "startup/not_ordered_launchers.h"

#include <string>

#include "app/launcher_names.h"
#include "engine/core/log.h"

namespace startup {

void NotOrderedLaunchersStartController::Launch() {
  for (auto* launcher : _launchers)
    if (launcher) launcher->Launch();
  OnDone.Raise();
}

void NotOrderedLaunchersStartController::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void NotOrderedLaunchersWaitController::Launch() {
  _waiting.Reset();
  for (auto* launcher : _launchers) {
    if (!launcher || launcher->IsReady()) continue;
    if (_settings && _settings->IsDebug()) engine::Log::Info("Starting: Launch wait " + app::TypeName(*launcher));
    // Launch runs again from the top on this report: with A and B unready it waits on A, then B,
    // one subscription at a time.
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
