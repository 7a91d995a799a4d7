#include "startup/preloader_launch_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace startup {

PreloaderLaunchController::PreloaderLaunchController(app::ILauncherController& launcher,
                                                     std::vector<app::IOrderedLauncher*> steps,
                                                     std::vector<app::EPreloaderLauncherType> order,
                                                     const app::GlobalSettingsData* settings)
    : _launcher(launcher), _settings(settings), _steps(std::move(steps)), _order(std::move(order)) {
  for (auto* step : _steps)
    if (step) _orderedLaunchers.emplace(step->LauncherType(), step);
}

void PreloaderLaunchController::Initialize() {
  if (_settings && _settings->IsDebug()) engine::Log::Info("Starting: PreloaderLaunchController initialize");
  Launch();
}

void PreloaderLaunchController::Launch() {
  _done = false;
  _queue.clear();
  // A listed type without a step is skipped: PatchWindow never has one, and a scene
  // may leave a step out.
  for (auto type : _order)
    if (auto it = _orderedLaunchers.find(type); it != _orderedLaunchers.end()) _queue.push_back(it->second);
  _launcher.Launch(_queue, [this] {
    _done = true;
    OnStepsDone.Raise();
  });
}

void PreloaderLaunchController::Restart() {
  _launcher.StopLaunch();
  for (auto* s : _steps)
    if (auto* resettable = dynamic_cast<app::IPreloaderLauncher*>(s)) resettable->Reset();
  Launch();
}

engine::Result<std::vector<app::EPreloaderLauncherType>> PreloaderLaunchController::LoadOrder(const std::string& path) {
  return engine::LoadFile(path,
                          [](const std::string& text) -> engine::Result<std::vector<app::EPreloaderLauncherType>> {
                            const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
                            const auto steps = document.is_object() ? document.find("steps") : document.end();
                            if (!document.is_object() || steps == document.end() || !steps->is_array())
                              return engine::LoadError::At("steps", "missing or not a list");
                            std::vector<app::EPreloaderLauncherType> order;
                            for (std::size_t i = 0; i < steps->size(); ++i) {
                              const auto& v = (*steps)[i];
                              if (!v.is_number_integer())
                                return engine::LoadError::At("steps[" + std::to_string(i) + "]", "not a whole number");
                              order.push_back(static_cast<app::EPreloaderLauncherType>(v.get<int>()));
                            }
                            return order;
                          });
}

}  // namespace startup
