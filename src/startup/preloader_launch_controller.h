#pragma once
// Runs the preloader's start-up steps in the order its scene data lists their types,
// one after another through the project's launcher queue.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/launcher.h"
#include "app/preloader_launcher.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace startup {

// The preloader scene data's step list: the types of the ordered steps in run order.
class PreloaderLaunchData {
 public:
  PreloaderLaunchData() = default;
  // Implicit: the list is the whole record.
  PreloaderLaunchData(std::vector<app::EPreloaderLauncherType> orderedLaunchers)
      : _orderedLaunchers(std::move(orderedLaunchers)) {}

  const std::vector<app::EPreloaderLauncherType>& OrderedLaunchers() const { return _orderedLaunchers; }

 private:
  std::vector<app::EPreloaderLauncherType> _orderedLaunchers;
};

class PreloaderLaunchController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  // No two steps may share a type: the first of them answers to it.
  PreloaderLaunchController(app::ILauncherController& launcher, std::vector<app::IOrderedLauncher*> steps,
                            PreloaderLaunchData launchData, const app::GlobalSettingsData* settings = nullptr);
  // Starts the queue once the preloader's scope has initialised.
  void Initialize() override;
  // Stops the queue, resets every step and launches again.
  void Restart();
  void Dispose() override { OnStepsDone.Clear(); }

  // Raised when the last listed step has reported done.
  engine::Event<> OnStepsDone;
  bool StepsDone() const { return _done; }

  // The order list of the preloader's scene data: {"steps": [0, 2, 4]}; a missing or
  // malformed file is an error naming it.
  static engine::Result<PreloaderLaunchData> LoadOrder(const std::string& path);

 private:
  void Launch();
  app::ILauncherController& _launcher;
  const app::GlobalSettingsData* _settings;
  std::vector<app::IOrderedLauncher*> _steps;
  std::map<app::EPreloaderLauncherType, app::IOrderedLauncher*> _orderedLaunchers;
  PreloaderLaunchData _launchData;
  std::vector<app::ILauncher*> _queue;
  bool _done = false;
};

}  // namespace startup
