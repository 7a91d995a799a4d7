#include "startup/preloader_launch_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace startup {

PreloaderLaunchController::PreloaderLaunchController(app::ILauncherController& launcher,
                                                     std::vector<app::IOrderedLauncher*> steps,
                                                     std::vector<app::EPreloaderLauncherType> order)
    : _launcher(launcher), _steps(std::move(steps)), _order(std::move(order)) {}

void PreloaderLaunchController::Initialize() { Launch(); }

void PreloaderLaunchController::Launch() {
  _done = false;
  _queue.clear();
  for (auto type : _order) {
    app::IOrderedLauncher* found = nullptr;
    for (auto* s : _steps)
      if (s->LauncherType() == type) found = s;
    if (!found) {
      engine::Log::Warning("PreloaderLaunchController: no start-up step of type " +
                           std::to_string(static_cast<int>(type)) + " is bound; it is skipped");
      continue;
    }
    _queue.push_back(found);
  }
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
