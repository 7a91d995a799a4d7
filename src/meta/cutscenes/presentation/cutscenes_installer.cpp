/*
 * Puts together the cutscene part of a scene's container: the step kinds that graphs may hold, the
 * executors of each step family, the player that runs them and the loader that reads the graphs.
 * The parts are separate functions, so a scene can bind its own kinds and executors and still use
 * the same player and loader. MetaCutsceneInstaller calls them all for the home scene.
 */
#include "meta/cutscenes/presentation/cutscenes_installer.h"

#include <memory>

#include "app/fibers.h"
#include "app/resource_provider.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "meta/buildings/location_points.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/cutscenes/presentation/steps/animation_steps.h"
#include "meta/cutscenes/presentation/steps/building_steps.h"
#include "meta/cutscenes/presentation/steps/character_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "meta/cutscenes/presentation/steps/dialog_steps.h"
#include "meta/cutscenes/presentation/steps/flow_steps.h"
#include "meta/cutscenes/presentation/steps/job_steps.h"
#include "meta/cutscenes/presentation/steps/menu_steps.h"
#include "meta/cutscenes/presentation/steps/preview_building_steps.h"
#include "meta/cutscenes/presentation/steps/speech_steps.h"
#include "meta/cutscenes/presentation/steps/zone_steps.h"

namespace meta {

using engine::di::Scope;

namespace {

// Every step kind the home scene's graphs may hold; each family adds its own.
CutsceneStepKinds HomeCutsceneStepKinds() {
  // Built afresh on each call and returned by value. A new step family needs its Add call here, so
  // that graphs may hold its steps, and its Bind call in MetaCutsceneInstaller, so that they are
  // run.
  CutsceneStepKinds kinds;
  AddFlowStepKinds(kinds);
  AddCharacterStepKinds(kinds);
  AddAnimationStepKinds(kinds);
  AddJobStepKinds(kinds);
  AddDialogStepKinds(kinds);
  AddSpeechStepKinds(kinds);
  AddMenuStepKinds(kinds);
  AddBuildingStepKinds(kinds);
  AddPreviewBuildingStepKinds(kinds);
  AddClutterStepKinds(kinds);
  AddZoneStepKinds(kinds);
  return kinds;
}

}  // namespace

CutsceneStepKinds HomeSceneCutsceneStepKinds() { return HomeCutsceneStepKinds(); }

// The factory captures a plain function pointer by value, and kinds() runs inside the factory, not
// at binding time.
void BindCutsceneStepKinds(Scope& scope, CutsceneStepKinds (*kinds)()) {
  scope.Bind<CutsceneStepKinds>().FromFactory([kinds](Scope&) { return std::make_unique<CutsceneStepKinds>(kinds()); });
}

void CutscenePlayerInstaller(Scope& scope) {
  scope.Bind<CutsceneStepExecutorStorage>().As<ICutsceneStepExecutorStorage, engine::IDisposable>();
  scope.Bind<CutsceneModelStorage>().As<ICutsceneModelStorage, engine::IDisposable>();
  scope.Bind<CutsceneWindow>().As<ui::IWindow>();
  scope.Bind<CutsceneExecutor>().As<ICutsceneExecutor, engine::IDisposable>();
  // Bound under its own type as well, which gives its users InProgress, IsLastCutsceneSkip and
  // CurrentCutscene, declared on the class itself.
  scope.Bind<CutscenesController>()
      .As<CutscenesController, contracts::ICutscenesController, app::ICameraBlocker, app::ITouchBlocker,
          engine::IDisposable>();
  scope.Bind<CutsceneUtil>().As<ICutsceneUtil>();
}

void CutsceneGraphLoaderInstaller(Scope& scope) {
  scope.Bind<BuiltinCutsceneGraphLoader>()
      .As<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>, engine::IDisposable>();
  scope.Bind<RandomCutSceneShower>().As<contracts::IRandomCutSceneShower, engine::IDisposable>();
}

void MetaCutsceneInstaller(Scope& scope, LocationPointsDatabaseAsset cutscenesPoints) {
  // The points are moved into the lambda, which hands them on as const, so they stay intact if the
  // factory runs again.
  scope.Bind<CutscenesPointDatabase>().As<ICutscenesPointDatabase>().FromFactory(
      [points = std::move(cutscenesPoints)](Scope&) { return std::make_unique<CutscenesPointDatabase>(points); });
  BindCutsceneStepKinds(scope, HomeCutsceneStepKinds);
  BindFlowStepExecutors(scope);
  BindCharacterStepExecutors(scope);
  BindAnimationStepExecutors(scope);
  BindJobStepExecutors(scope);
  BindDialogStepExecutors(scope);
  BindSpeechStepExecutors(scope);
  BindMenuStepExecutors(scope);
  BindBuildingStepExecutors(scope);
  BindPreviewBuildingStepExecutors(scope);
  BindClutterStepExecutors(scope);
  BindZoneStepExecutors(scope);
  CutscenePlayerInstaller(scope);
  CutsceneGraphLoaderInstaller(scope);
}

void CutscenesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  // The path is joined here and captured by value, so the installer needs nothing of the context
  // when it runs; the points file is read only then.
  const std::string points = context.contentDir + "/meta/points/cutscene_points.json";
  registry.Register("MetaCutsceneInstaller", [points](Scope& s, engine::GameObject&) {
    MetaCutsceneInstaller(s, engine::LoadOrDefault("MetaCutsceneInstaller", points, ReadLocationPointsDatabaseAsset));
  });
}

}  // namespace meta
