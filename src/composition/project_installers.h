#pragma once
// The installers of the project scope, one per feature, in the order the project
// context runs them.

namespace engine::di {
class Scope;
}

namespace composition {

class ProjectContext;

void ProjectInstaller(engine::di::Scope& scope, ProjectContext& project);
void GameSettingsInstaller(engine::di::Scope& scope, ProjectContext& project);
// Configuration chain and remote fetch, cohorts, analytics, the in-memory records.
void GlobalConfigurationInstaller(engine::di::Scope& scope, ProjectContext& project);
void GlobalDateTimeInstaller(engine::di::Scope& scope);
void GlobalPluginInstaller(engine::di::Scope& scope, ProjectContext& project);
void GlobalLauncherInstaller(engine::di::Scope& scope);
void SceneLoadingInstaller(engine::di::Scope& scope, ProjectContext& project);
void ContextSwitcherSceneInstaller(engine::di::Scope& scope, ProjectContext& project);

}  // namespace composition
