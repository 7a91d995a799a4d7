/*
 * Binds the booster placement and firing classes to their interfaces in a scene's scope, and
 * registers that step under the name by which scenes ask for it.
 */
#include "board/boosters/presentation/boosters_installer.h"

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/activation/block_activation.h"
#include "board/boosters/boost_spawner.h"
#include "board/boosters/presentation/boost_spawn_show.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/ports/core_audio.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "engine/di/container.h"

namespace board {

void CoreCompletionInstaller(engine::di::Scope& scope) {
  scope.Bind<BoostSpawnShow>().As<IBoostSpawnShow>();
  scope.Bind<BoostSpawnerController>().As<IBoostSpawnerController, engine::IDisposable, ILevelLoadingStart>();
  scope.Bind<AddBoostsOnFieldController>().As<IAddBoostsOnFieldController>();
  // The interface list matters: CustomUpdate is reached through IUpdatable, and the busy answers
  // through IBlockAnimator and IStateContextMechanic. Leaving one out would cut that path without
  // a compile error here.
  scope.Bind<BoostersActivationController>()
      .As<IBoostersActivationController, app::IUpdatable, IBlockAnimator, IStateContextMechanic, engine::IDisposable>();
}

void BoostersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CoreCompletionInstaller",
                    [](engine::di::Scope& s, engine::GameObject&) { CoreCompletionInstaller(s); });
}

}  // namespace board
