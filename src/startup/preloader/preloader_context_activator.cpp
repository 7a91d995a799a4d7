/*
 * Holds the given callback through a short scene-time wait, then moves it out and runs it, with a
 * flag that stops a second run.
 */
#include "startup/preloader/preloader_context_activator.h"

namespace startup {

void PreloaderContextActivator::Activate(std::function<void()> runContext) {
  _runContext = std::move(runContext);
  StartRoutine(RunAfterDelay());
}

engine::Routine PreloaderContextActivator::RunAfterDelay() {
  co_await engine::WaitForSeconds{kActivationDelay};
  if (_activated) co_return;
  _activated = true;
  auto run = std::move(_runContext);
  if (run) run();
}

}  // namespace startup
