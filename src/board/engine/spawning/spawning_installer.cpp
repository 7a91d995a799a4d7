/*
 * Binds the spawners and the board generators into a level scene's container and registers both
 * binding functions under the names a scene refers to them by. Each half pairs a mechanic with its
 * own animator, and the mechanic receives that animator through its interface. The halves are not
 * independent: the special half takes IStateSpawnersController, which the core half binds, so a
 * scene with the second needs the first as well.
 */
#include "board/engine/spawning/spawning_installer.h"

#include "app/seed_random.h"
#include "board/engine/spawning/block_spawn_animator.h"
#include "board/engine/spawning/block_spawners_mechanic.h"
#include "board/engine/spawning/block_special_spawning_mechanic.h"
#include "board/goals/goal_data_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_model.h"
#include "board/presentation/animation/block_animator.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/app/application.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

// Goal data is the one Optional dependency here, so a scene without goals can still build the
// mechanic.
void CoreSpawningInstaller(Scope& scope) {
  scope.Bind<BlockSpawnersMechanic>()
      .As<IMechanic, IStateContextMechanic, ILevelLoaderInitializationOrder, IContextClient>()
      .With<app::ISeedRandom, Optional<IGoalDataController>, IBlockModelFactory, ILevelBlocksController, ILevelModel,
            IBlockAnimationBuilder, IStateSpawnersController, IBlockSpawnAnimator, IInteractionContext>();
  // The update interfaces and IBlockSpawnAnimator lead to one instance, so the animator the
  // mechanic talks to is the same one that gets updated.
  scope.Bind<BlockSpawnAnimator>()
      .As<IBlockSpawnAnimator, app::IOrderUpdatable, app::IUpdatable, IContextClient>()
      .With<ILevelViewController, ILevelModel, BlockMovementSettingDatabaseAsset, engine::ITimeSource>();
  scope.Bind<StateSpawnersController>().As<IStateSpawnersController>();
}

void CoreSpecialSpawningInstaller(Scope& scope) {
  scope.Bind<BlockSpecialSpawningMechanic>()
      .As<IMechanic, IStateContextMechanic, ILevelLoaderInitializationOrder, IContextClient>()
      .With<IBlockModelFactory, IBlockAnimationBuilder, ILevelModel, IBlockSpecialSpawningAnimator,
            IStateSpawnersController, IInteractionContext>();
  scope.Bind<BlockSpecialSpawningAnimator>()
      .As<IBlockSpecialSpawningAnimator, app::IOrderUpdatable, app::IUpdatable, IContextClient>()
      .With<ILevelViewController, ILevelModel, BlockMovementSettingDatabaseAsset, engine::ITimeSource>();
  // Optional lets the builder be made in scenes where no soft tutorial data is bound.
  scope.Bind<SpecialSpawningLevelModelBuilder>().As<ILevelModelBuilder>().With<Optional<ISoftTutorialDataController>>();
}

void SpawningFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CoreSpawningInstaller", [](Scope& s, engine::GameObject&) { CoreSpawningInstaller(s); });
  registry.Register("CoreSpecialSpawningInstaller",
                    [](Scope& s, engine::GameObject&) { CoreSpecialSpawningInstaller(s); });
}

}  // namespace board
