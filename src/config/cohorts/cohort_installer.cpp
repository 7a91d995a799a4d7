/*
 * Binds the cohort configuration reader at project level and registers the controller's installer
 * for scenes. The controller takes the reader's interface in its constructor, so scene scopes
 * depend on the project binding.
 */
#include "config/cohorts/cohort_installer.h"

#include "config/cohorts/cohorts.h"
#include "engine/di/container.h"

namespace config {

void GlobalCohortInstaller(engine::di::Scope& scope) {
  scope.Bind<CohortConfigDataProvider>().As<ICohortConfigDataProvider, IAfterConfigDatabaseInitializable>();
}

void CommonCohortInstaller(engine::di::Scope& scope) {
  scope.Bind<CohortController>().As<ICohortController, app::ICommonInitializable>();
}

void CohortsFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  GlobalCohortInstaller(scope);
}

void CohortsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // Only the callback is stored here; the controller is bound when it runs with a scene's scope.
  registry.Register("CommonCohortInstaller",
                    [](engine::di::Scope& s, engine::GameObject&) { CommonCohortInstaller(s); });
}

}  // namespace config
