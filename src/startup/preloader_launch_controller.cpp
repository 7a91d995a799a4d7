#include "startup/preloader_launch_controller.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/files/files.h"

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

std::vector<app::EPreloaderLauncherType> PreloaderLaunchController::LoadOrder(const std::string& path) {
  auto text = engine::Files::ReadText(path);
  if (!text) throw std::runtime_error("preloader steps '" + path + "' cannot be read");
  std::vector<app::EPreloaderLauncherType> order;
  try {
    const auto document = nlohmann::json::parse(*text);  // kept: the loop borrows from it
    for (const auto& v : document.at("steps")) order.push_back(static_cast<app::EPreloaderLauncherType>(v.get<int>()));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("preloader steps '" + path + "': " + e.what());
  }
  return order;
}

}  // namespace startup
