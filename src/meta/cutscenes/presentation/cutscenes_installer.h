#pragma once
// The cutscenes' entry: in the home scene, the step kinds, the executor and its
// registries, the cutscenes controller with its window, the random shower and the loader
// of the shipped cutscene graphs.

#include "app/feature_installer.h"
#include "meta/buildings/location_points.h"
#include "meta/cutscenes/cutscene_graph.h"

namespace meta {

// Home scene, after the interface: CutscenesPointDatabase over `cutscenesPoints` (the
// named points of the steps), CutsceneStepKinds,
// CutsceneStepExecutorStorage (every bound ICutsceneStepExecutor), CutsceneModelStorage,
// CutsceneWindow (window Cutscene), CutsceneExecutor, CutscenesController (also as the
// camera and touch blocker), CutsceneUtil, BuiltinCutsceneGraphLoader and
// RandomCutSceneShower. Needs IUiController, IFiberManager, ICharactersManager,
// IAmbitResourceProvider and engine::IRandomSource.
void MetaCutsceneInstaller(engine::di::Scope& scope, LocationPointsDatabaseAsset cutscenesPoints);

// A scene that plays cutscenes with steps of its own choosing binds the step kinds its
// graphs may hold (made by `kinds` when first asked for), then the executors of those it
// runs, then the player: CutsceneStepExecutorStorage, CutsceneModelStorage,
// CutsceneWindow, CutsceneExecutor, CutscenesController, CutsceneUtil; and, where the
// scene wants them, the graph loader (BuiltinCutsceneGraphLoader) and the random shower.
// A step whose executor the scene does not bind is passed over.
void BindCutsceneStepKinds(engine::di::Scope& scope, CutsceneStepKinds (*kinds)());
void CutscenePlayerInstaller(engine::di::Scope& scope);
void CutsceneGraphLoaderInstaller(engine::di::Scope& scope);

// Every step kind the home scene's graphs may hold, as the installer binds them.
CutsceneStepKinds HomeSceneCutsceneStepKinds();

class CutscenesFeatureInstaller : public app::FeatureInstaller {
 public:
  // "MetaCutsceneInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
