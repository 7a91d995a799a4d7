#pragma once
// A scene scope lives on the root object made from its scene template: the object's
// SceneContext owns the container scope, so destroying the object (with its holder)
// tears the scope down and runs its disposables.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/scene.h"

namespace app {

// A scene installer: binds one feature's components into a scene scope.
using SceneInstaller = std::function<void(engine::di::Scope& scope, engine::GameObject& root)>;

// The scene installers by the names the scene templates list. A name may have parts
// from several features: the parts run in the order they were registered.
class InstallerRegistry {
 public:
  void Register(const std::string& name, SceneInstaller installer);
  const SceneInstaller* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, SceneInstaller> _installers;
};

class SceneContext : public engine::Component {
 public:
  explicit SceneContext(std::vector<std::string> installers = {}) : _installers(std::move(installers)) {}

  const std::vector<std::string>& Installers() const { return _installers; }
  // Installs the scope under `parent`, builds it and initialises it. An installer name
  // that is not registered is an error naming the scene object and the installer.
  void Run(engine::di::Scope& parent, const InstallerRegistry& registry);
  engine::di::Scope* Scope() const { return _scope.get(); }
  bool IsRunning() const { return _scope != nullptr; }

 protected:
  void OnDestroy() override;

 private:
  std::vector<std::string> _installers;
  std::unique_ptr<engine::di::Scope> _scope;
};

}  // namespace app
