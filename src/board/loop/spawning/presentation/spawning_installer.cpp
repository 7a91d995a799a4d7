/*
 * Binds the spawning classes into a dependency scope and registers the two named installers that
 * do so for a level scene. Control runs from the registry's lambdas to the installers; the
 * directory overload first loads the icon table, then hands it to the overload that binds. The
 * generators' bindings lean on the spawner state bound by the first installer, through which the
 * mechanics and the views share cell states and spawn events.
 */
#include "board/loop/spawning/presentation/spawning_installer.h"

#include <stdexcept>

#include "app/seed_random.h"
#include "board/loop/spawning/block_spawn_animator.h"
#include "board/loop/spawning/block_spawners_mechanic.h"
#include "board/loop/spawning/block_special_spawning_mechanic.h"
#include "board/loop/spawning/presentation/special_spawning_views.h"
#include "board/model/block_model_factory.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/field_animation_controller.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/app/application.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CoreSpawningInstaller(Scope& scope) {
  scope.Bind<BlockSpawnersMechanic>()
      .As<IMechanic, IStateContextMechanic, ILevelLoaderInitializationOrder, IContextClient>();
  scope.Bind<BlockSpawnAnimator>().As<IBlockSpawnAnimator, app::IOrderUpdatable, app::IUpdatable, IContextClient>();
  scope.Bind<StateSpawnersController>().As<IStateSpawnersController>();
}

void CoreSpecialSpawningInstaller(Scope& scope, SpecialSpawningIconDatabaseAsset iconDatabase) {
  // The table moves into an instance held by the scope, because IconProvider takes it by reference
  // from there rather than from this call's argument.
  scope.BindInstance(std::make_unique<SpecialSpawningIconDatabaseAsset>(std::move(iconDatabase)));
  scope.Bind<IconProvider>().As<IIconProvider>();
  scope.Bind<BlockSpecialSpawningMechanic>()
      .As<IMechanic, IStateContextMechanic, ILevelLoaderInitializationOrder, IContextClient>();
  scope.Bind<BlockSpecialSpawningAnimator>()
      .As<IBlockSpecialSpawningAnimator, app::IOrderUpdatable, app::IUpdatable, IContextClient>();
  // Made at once: it hears every spawn from the first.
  scope.Bind<BlockSpecialSpawningViewController>().As<ILevelViewInitialize>().NonLazy();
  scope.Bind<SpecialSpawningLevelModelBuilder>().As<ILevelModelBuilder>();
}

void CoreSpecialSpawningInstaller(Scope& scope, const std::string& contentDir) {
  auto icons = LoadSpecialSpawningIconDatabase(contentDir + "/board/special_spawning_icons.json");
  // Throwing here, before the first binding, keeps a bad table from leaving the scope with only
  // part of the generators' bindings.
  if (!icons) throw std::runtime_error("CoreSpecialSpawningInstaller: " + icons.Error().Text());
  CoreSpecialSpawningInstaller(scope, std::move(*icons));
}

void SpawningFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                       const app::FeatureContext& context) {
  registry.Register("CoreSpawningInstaller", [](Scope& s, engine::GameObject&) { CoreSpawningInstaller(s); });
  // The directory is copied into the lambda, as the context is only a reference parameter and the
  // installer may run after this call returns. The table is read at each run, so a bad file shows
  // up then and not at registration.
  registry.Register("CoreSpecialSpawningInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreSpecialSpawningInstaller(s, contentDir);
  });
}

}  // namespace board
