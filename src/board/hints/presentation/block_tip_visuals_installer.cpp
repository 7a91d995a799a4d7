/*
 * Binds the drawing side of the move hint into a level scene's scope and registers that binding
 * under two installer names. At startup the feature only fills in paths and hands closures to the
 * registry. When a closure runs it loads the designer data, binds it with the hint controller, and
 * leaves the effect factory to a lambda that runs once the scope has to build it.
 */
#include "board/hints/presentation/block_tip_visuals_installer.h"

#include <memory>
#include <stdexcept>

#include "app/fibers.h"
#include "board/hints/presentation/block_tip_visual_data.h"
#include "board/hints/presentation/block_tip_visuals.h"
#include "board/ports/core_audio.h"
#include "board/ports/level_view.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void CoreBlockTipVisualInstaller(Scope& scope, engine::GameObject& root, const CoreBlockTipVisualInstallerData& data) {
  auto asset = LoadBlockTipVisualInfoDatabase(data._tipVisualInfoDatabase);
  // Thrown before the first bind, so a failed load leaves none of this function's bindings in the
  // scope.
  if (!asset) throw std::runtime_error("CoreBlockTipInstaller: " + asset.Error().Text());
  scope.BindInstance(std::make_unique<BlockTipVisualInfoDatabaseAsset>(std::move(*asset)));
  scope.Bind<BlockTipVisualInfoDatabase>().As<IBlockTipVisualInfoDatabase>();
  scope.Bind<BlockTipVisualController>().As<IBlockTipVisualController, ILevelLoadingStart>();
  engine::Scene* scene = &root.GetScene();
  // The effect name is captured by value because `data` is only a reference here; the scene is a
  // raw pointer and must still exist when the lambda runs.
  scope.Bind<BlockTipVisualEffectFactory>().As<IBlockTipVisualEffectFactory>().FromFactory(
      [scene, effect = data._blockTipVisualEffect](Scope& s) {
        return std::make_unique<BlockTipVisualEffectFactory>(s.Resolve<engine::TemplateLibrary>(), *scene, effect);
      });
}

void BlockTipVisualsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterBlockTipVisualComponents(templates);
}

void BlockTipVisualsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                              const app::FeatureContext& context) {
  CoreBlockTipVisualInstallerData data;
  data._tipVisualInfoDatabase = context.contentDir + "/board/block_tip_visuals.json";
  // The copy in the closure outlives the local `data`, which ends with this call.
  registry.Register("CoreBlockTipInstaller",
                    [data](Scope& s, engine::GameObject& root) { CoreBlockTipVisualInstaller(s, root, data); });
  // The visuals alone, for a board played without the move search (whose marks of other
  // features still show as hints).
  registry.Register("CoreBlockTipVisualInstaller",
                    [data](Scope& s, engine::GameObject& root) { CoreBlockTipVisualInstaller(s, root, data); });
}

}  // namespace board
