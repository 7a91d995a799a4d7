#pragma once
// The cutscenes' entry: in the home scene, the step kinds, the executor and its
// registries, the cutscenes controller with its window, the random shower and the loader
// of the shipped cutscene graphs.

#include "app/feature_installer.h"
#include "meta/cutscenes/cutscene_graph.h"

namespace meta {

// Home scene, after the interface and the cutscene points: CutsceneStepKinds,
// CutsceneStepExecutorStorage (every bound ICutsceneStepExecutor), CutsceneModelStorage,
// CutsceneWindow (window Cutscene), CutsceneExecutor, CutscenesController (also as the
// camera and touch blocker), CutsceneUtil, BuiltinCutsceneGraphLoader and
// RandomCutSceneShower. Needs IUiController, IFiberManager, ICharactersManager,
// IAmbitResourceProvider and engine::IRandomSource.
void MetaCutsceneInstaller(engine::di::Scope& scope);

// Every step kind the home scene's graphs may hold, as the installer binds them.
CutsceneStepKinds HomeSceneCutsceneStepKinds();

class CutscenesFeatureInstaller : public app::FeatureInstaller {
 public:
  // "MetaCutsceneInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
