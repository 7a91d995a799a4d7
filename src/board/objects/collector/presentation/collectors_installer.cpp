/*
 * Wires the collectors into a level scene. The feature registers a scene installer by name; when
 * that callback runs, it loads the view blueprints from JSON and passes them to the overload that
 * makes the bindings. That overload ties the path register, the mechanic, the animations, the
 * level builder and the path views to their interfaces in one scope, so they meet only through
 * those interfaces.
 */
#include "board/objects/collector/presentation/collectors_installer.h"

#include "app/fibers.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/objects/collector/collector_animation.h"
#include "board/objects/collector/collector_mechanic.h"
#include "board/objects/collector/hole_model.h"
#include "board/objects/collector/presentation/collector_views.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"
#include "board/ports/field_animation_controller.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "board/presentation/views/view_blueprints.h"
#include "engine/app/application.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CoreHoleInstaller(Scope& scope, const HoleViewBlueprints& blueprints) {
  // The scope gets its own copy, so the caller's struct may be a local that ends with the call, as
  // it is in the overload below.
  scope.BindInstance(std::make_unique<HoleViewBlueprints>(blueprints));
  scope.Bind<LevelDataModel<IHoleModel>>().As<ILevelDataModel<IHoleModel>, ILevelLoaderClearData>();
  // Made at once: it follows the paths from the first one put.
  scope.Bind<CollectorMechanic>()
      .As<ICollectorController, ILevelLoadingStart, IMechanic, IStateContextMechanic, IContextClient>()
      .NonLazy();
  scope.Bind<CollectorMoveAnimation>().As<ICollectorMoveAnimation, IBlockAnimator, app::IUpdatable>();
  scope.Bind<CollectorAnimatorController>().As<ICollectorAnimatorController>();
  scope.Bind<CollectorFailMoveAnimation>().As<ICollectorFailMoveAnimation, IBlockAnimator>();
  scope.Bind<CollectorAnimationFacade>().As<ICollectorAnimationFacade>();
  scope.Bind<HoleLevelModelBuilder>().As<ILevelModelBuilder>();
  // Made at once: it draws each path as it is put.
  scope.Bind<HoleViewController>().As<IHoleViewController, ILevelViewInitialize>().NonLazy();
}

void CoreHoleInstaller(Scope& scope, const std::string& contentDir) {
  HoleViewBlueprints blueprints;
  // Each JSON key is paired with the address of the field it fills. Loading comes before the first
  // binding, so a file that fails to read leaves the scope without any of them.
  LoadBlueprints("CoreHoleInstaller", contentDir + "/board/collectors.json", "HoleView",
                 {{"_finishBlueprint", &blueprints._finishBlueprint},
                  {"_collectorBlueprint", &blueprints._collectorBlueprint},
                  {"_spotBlueprint", &blueprints._spotBlueprint}});
  CoreHoleInstaller(scope, blueprints);
}

void CollectorsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCollectorViewComponents(templates);
}

void CollectorsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                         const app::FeatureContext& context) {
  // The folder is copied into the callback, since the callback may run after `context` is gone.
  registry.Register("CoreHoleInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreHoleInstaller(s, contentDir);
  });
}

}  // namespace board
