/*
 * Binds the plaid collection, its builder, its controller and its views into a level scene, and
 * registers that binding and the view component under the names that scenes and templates use.
 */
#include "board/objects/plaid/presentation/plaid_installer.h"

#include "app/main_loop.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"
#include "board/objects/plaid/plaid_model.h"
#include "board/objects/plaid/presentation/plaid_view.h"
#include "board/objects/salver/presentation/salver_view.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CorePlaidInstaller(Scope& scope, const CorePlaidInstallerData& data) {
  // One instance serves both interfaces, so the collection that the builder fills and the
  // controllers listen to is also the one registered for clearing.
  scope.Bind<LevelDataModel<IPlaidModel>>().As<ILevelDataModel<IPlaidModel>, ILevelLoaderClearData>();
  // It works only through events and no binding here asks for it, so it has to be created without
  // waiting for a request.
  scope.Bind<PlaidController>().NonLazy();
  scope.Bind<PlaidLevelModelBuilder>().As<ILevelModelConvertBuilder>();
  scope.Bind<PlaidViewController>().As<IPlaidViewController, ILevelViewInitialize>().FromFactory(
      [view = data._plaidView](Scope& s) {
        // Built by hand because the template name is a plain string taken from the data.
        // TryResolve lets the animated-layer controller be absent; the other dependencies are
        // required.
        return std::make_unique<PlaidViewController>(s.Resolve<ILevelDataModel<IPlaidModel>>(),
                                                     s.Resolve<IBlockViewFactory>(), s.Resolve<ITileMapLayerFactory>(),
                                                     s.Resolve<IGoalIconProvider>(), s.Resolve<ITilemapTileProvider>(),
                                                     s.TryResolve<IAnimatedLayerController>(), view);
      });
}

void PlaidFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterPlaidComponents(templates);
}

void PlaidFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // Installs with the default data, hence the default view template.
  registry.Register("CorePlaidInstaller", [](Scope& s, engine::GameObject&) { CorePlaidInstaller(s); });
}

}  // namespace board
