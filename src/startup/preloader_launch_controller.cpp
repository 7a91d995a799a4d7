/*
 * Turns a list of step types into a queue of launchers and hands it to the shared launcher. The
 * constructor indexes the given steps by type, and Launch looks up each listed type to build the
 * queue, so the list and not the binding order decides what runs when. Completion comes back
 * through a callback that sets the done flag and raises OnStepsDone.
 */
#include "startup/preloader_launch_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace startup {

PreloaderLaunchController::PreloaderLaunchController(app::ILauncherController& launcher,
                                                     std::vector<app::IOrderedLauncher*> steps,
                                                     PreloaderLaunchData launchData,
                                                     const app::GlobalSettingsData* settings)
    : _launcher(launcher), _settings(settings), _steps(std::move(steps)), _launchData(std::move(launchData)) {
  for (auto* step : _steps)
    if (step) _orderedLaunchers.emplace(step->LauncherType(), step);
}

void PreloaderLaunchController::Initialize() {
  if (_settings && _settings->IsDebug()) engine::Log::Info("Starting: PreloaderLaunchController initialize");
  Launch();
}

void PreloaderLaunchController::Launch() {
  _done = false;
  // Rebuilt on each launch, so a restart does not append to the previous run. With the list 0, 2,
  // 4 and steps for 0 and 4 only, the queue holds two launchers.
  _queue.clear();
  // A listed type without a step is skipped: PatchWindow never has one, and a scene
  // may leave a step out.
  for (auto type : _launchData.OrderedLaunchers())
    if (auto it = _orderedLaunchers.find(type); it != _orderedLaunchers.end()) _queue.push_back(it->second);
  _launcher.Launch(_queue, [this] {
    // Set before the event, so a listener that asks StepsDone() already gets true.
    _done = true;
    OnStepsDone.Raise();
  });
}

void PreloaderLaunchController::Restart() {
  // The queue is stopped before the resets, so that it does not go on running steps whose state is
  // being cleared.
  _launcher.StopLaunch();
  // Goes over all given steps, listed or not; one that is null or is not an IPreloaderLauncher is
  // passed over by the cast.
  for (auto* s : _steps)
    if (auto* resettable = dynamic_cast<app::IPreloaderLauncher*>(s)) resettable->Reset();
  Launch();
}

namespace {

struct LaunchOrder {
  std::vector<app::EPreloaderLauncherType> steps;
};

// A step number past 32 bits is refused rather than wrapped onto another step.
const codec::Record<LaunchOrder>& LaunchOrderCodec() {
  // Built on first use and deliberately not deleted, so it stays valid while other statics are
  // destroyed at exit.
  static const auto& codec =
      *new auto(codec::Record<LaunchOrder>(codec::Rules::Content)
                    .Field("steps", &LaunchOrder::steps, codec::ListOf<app::EPreloaderLauncherType>(),
                           codec::Presence::Required));
  return codec;
}

}  // namespace

engine::Result<PreloaderLaunchData> PreloaderLaunchController::LoadOrder(const std::string& path) {
  return engine::LoadFile(path, [](const std::string& text) -> engine::Result<PreloaderLaunchData> {
    auto order = LaunchOrderCodec().ReadText(text);
    if (!order) return std::move(order.Error());
    return PreloaderLaunchData(std::move(order->steps));
  });
}

}  // namespace startup
