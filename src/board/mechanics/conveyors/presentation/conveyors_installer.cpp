/*
 * Binds the conveyor feature into a level scene's container. RegisterSceneInstallers stores a
 * callback under a name; when that runs with a scene's Scope, it reads the designer fields from
 * the content directory and hands them to the overload that makes the bindings. Component
 * registration is a separate path that goes straight to the template library.
 */
#include "board/mechanics/conveyors/presentation/conveyors_installer.h"

#include "board/mechanics/conveyors/conveyor_mechanic.h"
#include "board/mechanics/conveyors/presentation/conveyor_animator.h"
#include "board/mechanics/conveyors/presentation/conveyor_views.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/ports/field_animation_controller.h"
#include "board/presentation/views/block_view_factory.h"
#include "board/presentation/views/view_blueprints.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CoreConveyorInstaller(Scope& scope, const ConveyorViewBlueprints& blueprints) {
  // The scope gets its own heap copy, so the caller's struct may be a local that dies on return,
  // as in the overload below.
  scope.BindInstance(std::make_unique<ConveyorViewBlueprints>(blueprints));
  scope.Bind<LevelDataModel<IConveyorModel>>().As<ILevelDataModel<IConveyorModel>, ILevelLoaderClearData>();
  // Made at once: it follows the belts from the first one put.
  scope.Bind<ConveyorMechanic>().As<IMechanic, IStateContextMechanic, IContextClient, ILevelLoadingStart>().NonLazy();
  // Made at once: it draws each belt as it is put.
  scope.Bind<ConveyorViewController>().As<IConveyorViewController, ILevelViewInitialize>().NonLazy();
  scope.Bind<ConveyorAnimator>().As<IConveyorAnimator, app::IUpdatable, IBlockAnimator>();
  scope.Bind<ConveyorLevelModelBuilder>().As<ILevelModelBuilder>();
}

void CoreConveyorInstaller(Scope& scope, const std::string& contentDir) {
  ConveyorViewBlueprints blueprints;
  // Each pair ties a field name to the string it fills. Loading comes before binding, so a read
  // that throws leaves the scope without conveyor bindings.
  LoadBlueprints(
      "CoreConveyorInstaller", contentDir + "/board/conveyors.json", "ConveyorView",
      {{"_arrowBlueprint", &blueprints._arrowBlueprint}, {"_portalBlueprint", &blueprints._portalBlueprint}});
  CoreConveyorInstaller(scope, blueprints);
}

void ConveyorsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterConveyorViewComponents(templates);
}

void ConveyorsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  // The directory is captured by copy, so the stored callback does not depend on the context
  // reference staying valid.
  registry.Register("CoreConveyorInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreConveyorInstaller(s, contentDir);
  });
}

}  // namespace board
