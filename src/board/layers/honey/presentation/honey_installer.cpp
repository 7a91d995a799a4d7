/*
 * Binds everything honey and pancakes need into a level scene's scope, and registers the scene
 * installer that does so. At registration only the path is fixed; the JSON is read when the
 * installer runs in a scene. It is read for three things in turn: the block view pools, the name
 * of the honey view template and the floor layer settings. All three are ready before the first
 * binding is made.
 */
#include "board/layers/honey/presentation/honey_installer.h"

#include <stdexcept>

#include "board/activation/block_activation.h"
#include "board/layers/carpet/presentation/carpet_installer.h"
#include "board/layers/honey/presentation/honey_view.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "board/presentation/views/view_blueprints.h"
#include "engine/di/container.h"
#include "engine/scene/prefab.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void CorePancakesInstaller(Scope& scope, const HoneyViewTemplate& view, const FloorLayerKindLists& settings,
                           WichPoolsAssetObjectInstaller pools) {
  // The installer object lives on the heap so that its address stays the same when ownership
  // passes to the scope. The config pointers taken from it here are used long after this function
  // returns.
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(pools));
  const std::vector<app::IPoolConfig*> configs = owned->InstallPoolsBindings(scope);
  // The scope keeps the entries its pools borrow.
  scope.BindInstance(std::move(owned));
  // Copied, since the caller's template is a local of the registered lambda and is gone once that
  // returns.
  scope.BindInstance(std::make_unique<HoneyViewTemplate>(view));
  scope.BindInstance(std::make_unique<PancakesHoneySettingsDatabase>(settings))
      .As<PancakesHoneySettingsDatabase, IPancakesHoneySettings>();
  scope.Bind<HoneyLevelDataModel>().As<IHoneyLevelDataModel, ILevelLoaderClearData>();
  scope.Bind<HoneyLevelModelBuilder>().As<ILevelModelBuilder>();
  // A factory is needed because the pool configs are not something the scope can resolve. The
  // lambda holds its own copy of the pointer list, as the local one ends with this function.
  scope.Bind<PancakesLevelModelBuilder>().As<ILevelModelBuilder>().FromFactory([configs](Scope& s) {
    return std::make_unique<PancakesLevelModelBuilder>(s.Resolve<IBlockModelFactory>(), configs);
  });
  scope.Bind<PancakesHoneySpreaderMechanic>().As<IMechanic, IStateContextMechanic, ILevelLoadingStart>().NonLazy();
  scope.Bind<HoneySpreaderView>().As<IHoneySpreaderView>().With<ILevelViewController, IVisualEffectsFactory>();
  scope.Bind<HoneyViewController>().As<ILevelViewInitialize>();
  scope.Bind<PancakesHoneyInteractionController>().As<IPancakesHoneyInteractionController>();
}

// {"CorePancakesInstaller": {"_blockViews": [{"_blockType", "_blockView", "_count"}]}}.
engine::Result<WichPoolsAssetObjectInstaller> ParsePancakesPools(const std::string& text,
                                                                 engine::TemplateLibrary& templates) {
  return ParseInstallerPools(text, {}, "CorePancakesInstaller", {EBlockType::PANCAKES}, templates);
}

void HoneyFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterHoneyComponents(templates);
}

void HoneyFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/carpet.json";
  registry.Register("CorePancakesInstaller", [path](Scope& s, engine::GameObject&) {
    auto& templates = s.Resolve<engine::TemplateLibrary>();
    auto pools = engine::LoadFile(path, [&](const std::string& text) { return ParsePancakesPools(text, templates); });
    // Unreadable or refused pools stop the scene's installation with an exception, before any
    // honey binding exists.
    if (!pools) throw std::runtime_error("CorePancakesInstaller: " + pools.Error().Text());
    HoneyViewTemplate view;
    // Writes the template name through the pointer, so it has to run before `view` is handed over
    // and copied.
    LoadBlueprints("CorePancakesInstaller", path, "CorePancakesInstaller", {{"_turtleDoughView", &view.Name}});
    CorePancakesInstaller(s, view,
                          LoadFloorLayerSettings("CorePancakesInstaller", path, "PancakesHoneySettingsDatabase"),
                          std::move(*pools));
  });
}

}  // namespace board
