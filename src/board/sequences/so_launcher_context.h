#pragma once
// Launcher installers: each binds one step of the level's begin or end sequence as a
// single instance and gives it the Order of its place in the scene's sequence lists
// (CoreSOLaunchersInstaller of the scene template). The step's interfaces decide the
// sequence it belongs to; the list only orders it.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/di/container.h"

namespace board {

// One launcher installer of a scene's sequence list: the scene installer to run and the
// Order it gives its step.
class SOLauncherContext {
 public:
  explicit SOLauncherContext(std::string installer, std::int32_t order = 0)
      : _installer(std::move(installer)), _order(order) {}

  const std::string& Installer() const { return _installer; }
  std::int32_t Order() const { return _order; }
  void SetOrder(std::int32_t order) { _order = order; }

 private:
  std::string _installer;
  std::int32_t _order = 0;
};

class ISOLauncherOrders {
 public:
  virtual ~ISOLauncherOrders() = default;
  // The Order of the launcher installed under `installerName`; 0 for a name the list
  // does not have.
  virtual std::int32_t OrderOf(const std::string& installerName) const = 0;
};

// Binds launcher T; when it is made, its Order is set from the scope's ISOLauncherOrders.
// Chain .As<...>() as for any binding.
template <typename T>
engine::di::BindingBuilder<T> BindSOLauncher(engine::di::Scope& scope, const std::string& installerName) {
  auto binding = scope.Bind<T>();
  binding.OnInstantiated([&scope, installerName](T& launcher) {
    if (auto* orders = scope.TryResolve<ISOLauncherOrders>()) launcher.SetOrder(orders->OrderOf(installerName));
  });
  return binding;
}

}  // namespace board
