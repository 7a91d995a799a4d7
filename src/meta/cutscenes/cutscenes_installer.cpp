/*
 * Registers, under the name "MetaCutsceneInstaller", a scene installer that binds the step kinds,
 * the cutscene player, the graph loader and the random shower into the scope it is given. The
 * bindings are made when that installer is run with a scope, not at registration.
 */
#include "meta/cutscenes/cutscenes_installer.h"

#include "app/fibers.h"
#include "app/resource_provider.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/cutscenes_controller.h"

namespace meta {

using engine::di::Scope;

void MetaCutsceneInstaller(Scope& scope) {
  // Bound under its own type, with no interface, since BuiltinCutsceneGraphLoader takes the class
  // itself in its constructor.
  scope.Bind<CutsceneStepKinds>();
  scope.Bind<CutsceneStepExecutorStorage>().As<ICutsceneStepExecutorStorage, engine::IDisposable>();
  scope.Bind<CutsceneModelStorage>().As<ICutsceneModelStorage, engine::IDisposable>();
  scope.Bind<CutsceneWindow>().As<ui::IWindow>();
  scope.Bind<CutsceneExecutor>().As<ICutsceneExecutor, engine::IDisposable>();
  scope.Bind<CutscenesController>()
      .As<contracts::ICutscenesController, app::ICameraBlocker, app::ITouchBlocker, engine::IDisposable>();
  scope.Bind<CutsceneUtil>().As<ICutsceneUtil>();
  scope.Bind<BuiltinCutsceneGraphLoader>()
      .As<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>, engine::IDisposable>();
  scope.Bind<RandomCutSceneShower>().As<contracts::IRandomCutSceneShower, engine::IDisposable>();
}

void CutscenesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaCutsceneInstaller", [](Scope& s, engine::GameObject&) { MetaCutsceneInstaller(s); });
}

}  // namespace meta
