#include "app/scene_context.h"

#include <stdexcept>

#include "app/initialization.h"

namespace app {

void InstallerRegistry::Register(const std::string& name, SceneInstaller installer) {
  auto it = _installers.find(name);
  if (it == _installers.end()) {
    _installers.emplace(name, std::move(installer));
    return;
  }
  it->second = [first = std::move(it->second), next = std::move(installer)](engine::di::Scope& scope,
                                                                            engine::GameObject& root) {
    first(scope, root);
    next(scope, root);
  };
}

const SceneInstaller* InstallerRegistry::Find(const std::string& name) const {
  auto it = _installers.find(name);
  return it == _installers.end() ? nullptr : &it->second;
}

std::vector<std::string> InstallerRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : _installers) out.push_back(n);
  return out;
}

void SceneContext::Run(engine::di::Scope& parent, const InstallerRegistry& registry) {
  if (_scope) return;
  // A scene template naming an installer the game lacks is a composition fault: the scene's
  // build stops here, reported by whoever builds it.
  for (const auto& name : _installers) {
    if (!registry.Find(name)) {
      throw std::runtime_error("scene '" + Owner().Name() + "': unknown installer '" + name + "'");
    }
  }
  _scope = std::make_unique<engine::di::Scope>(Owner().Name(), &parent);
  for (const auto& name : _installers) (*registry.Find(name))(*_scope, Owner());
  _scope->Build();
  // The scope's own mediator only: the project's has run already.
  for (auto* mediator : _scope->ResolveOwn<InitializeMediator>()) mediator->Initialize();
}

void SceneContext::OnDestroy() {
  if (_scope) _scope->Dispose();
  _scope.reset();
}

}  // namespace app
