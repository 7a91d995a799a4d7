/*
 * Binds the jelly's model, builder, damage rule and drawing into a scene, and registers its view
 * component and its installer by name. The builder, the damage rule and the view controller all
 * work on the one bound jelly model, which is how a change made by one reaches the others.
 */
#include "board/layers/jelly/presentation/jelly_installer.h"

#include "board/layers/jelly/jelly_model.h"
#include "board/layers/jelly/presentation/jelly_view.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CoreJellyInstaller(Scope& scope, const CoreJellyInstallerData& data) {
  scope.Bind<JellyLevelDataModel>().As<IJellyLevelDataModel, ILevelLoaderClearData>();
  scope.Bind<JellyLevelModelBuilder>().As<ILevelModelBuilder>();
  // Made at once: nothing asks for it, it only listens.
  scope.Bind<JellyController>().As<IJellyController>().NonLazy();
  // Built by hand because the template name comes from the installer data, not from the scope. The
  // name is copied into the factory, which may run after `data` is gone.
  scope.Bind<JellyViewController>().As<IJellyViewController, ILevelViewInitialize>().FromFactory(
      [view = data._jellyView](Scope& s) {
        return std::make_unique<JellyViewController>(
            s.Resolve<IBlockViewFactory>(), s.Resolve<ITileMapLayerFactory>(), s.Resolve<ITilemapTileProvider>(),
            s.Resolve<IJellyLevelDataModel>(), s.Resolve<IVisualEffectsFactory>(), view);
      });
}

void JellyFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterJellyComponents(templates);
}

void JellyFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CoreJellyInstaller", [](Scope& s, engine::GameObject&) { CoreJellyInstaller(s); });
}

}  // namespace board
