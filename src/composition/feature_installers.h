#pragma once
// The project-scope bindings of the game's features: the shared interface services and
// the economy (currencies, rewards, lives, daily rewards). The storages of these
// features are bound with the other storages (GameSettingsInstaller).

namespace engine {
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace composition {

class ProjectContext;

// Every template component type of the features, registered once at start.
void RegisterFeatureComponents(engine::TemplateLibrary& templates);

void GlobalInterfaceInstaller(engine::di::Scope& scope, ProjectContext& project);
void GlobalEconomyInstaller(engine::di::Scope& scope, ProjectContext& project);

}  // namespace composition
