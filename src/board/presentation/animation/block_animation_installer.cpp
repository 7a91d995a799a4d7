/*
 * Loads the block animators' designer data and binds it, with the animators and their helpers,
 * into a level scene's container. The feature registers a named installer; when that runs it reads
 * both content files, joins them into one set of databases and passes it to the binding function,
 * so a load error is thrown before anything is bound.
 */
#include "board/presentation/animation/block_animation_installer.h"

#include <stdexcept>

#include "app/main_loop.h"
#include "board/input/block_input.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/core_audio.h"
#include "board/ports/level_view.h"
#include "board/presentation/animation/block_bulge_animator.h"
#include "engine/app/application.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

// Takes the databases by value so that their parts can be moved into instances the scope owns.
void CoreBlockAnimationInstaller(Scope& scope, AnimationDatabases databases) {
  scope.BindInstance(std::make_unique<BlockAnimationClipDatabaseAsset>(std::move(databases.clips)));
  // The merge animators receive the setting itself.
  scope.BindInstance(std::make_unique<MergeAnimatorSetting>(std::move(databases.chips._mergeAnimatorSetting)));
  scope.BindInstance(std::make_unique<ChipAnimationSpeedDatabaseAsset>(std::move(databases.speeds)));
  // Binding under IBlockAnimator is what puts an animator in the mediator's list. One bound
  // without it would be left out when a level load stops all animations.
  scope.Bind<BlockBulgeAnimator>().As<IBlockBulgeAnimator, app::IUpdatable, IBlockAnimator>();
  scope.Bind<BlockMergeAnimator>().As<IBlockMergeAnimator, app::IOrderUpdatable, app::IUpdatable, IBlockAnimator>();
  scope.Bind<BlockTwoMergeAnimator>().As<IBlockTwoMergeAnimator, app::IUpdatable, IBlockAnimator>();
  scope.Bind<BlockAnimationBuilder>().As<IBlockAnimationBuilder, app::ICommonInitializable, IContextClient>();
  scope.Bind<BlockAnimationClipProvider>().As<IBlockAnimationClipProvider>();
  // Receives the scope's own IBlockAnimator bindings as its list.
  scope.Bind<BlockAnimatorMediator>().As<IBlockAnimatorMediator, ILevelLoadingStart>().With<Own<IBlockAnimator>>();
  scope.Bind<BlockMovementCurveAnimator>()
      .As<IBlockMovementCurveAnimator, app::IUpdatable, IBlockAnimator>()
      .With<ILevelViewController, ILevelModel>();
  // Not bound as IUpdatable, unlike the other animators here.
  scope.Bind<BlockMovementBezieAnimator>().As<IBlockMovementBezieAnimator, IBlockAnimator>();
  scope.Bind<BlockAnimationDirectionProvider>().As<IBlockAnimationDirectionProvider>();
}

void BlockAnimationFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                             const app::FeatureContext& context) {
  // The content folder is copied into the closure, because the installer runs later and must not
  // depend on the context still existing.
  registry.Register("CoreBlockAnimationInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    auto databases = LoadAnimationDatabases(contentDir + "/board/animation.json");
    if (!databases) throw std::runtime_error("CoreBlockAnimationInstaller: " + databases.Error().Text());
    auto clips = LoadBlockAnimationClipDatabase(contentDir);
    if (!clips) throw std::runtime_error("CoreBlockAnimationInstaller: " + clips.Error().Text());
    // The animation file does not fill the clips, so they are added here, before the whole set is
    // moved into the binding function.
    databases->clips = std::move(*clips);
    CoreBlockAnimationInstaller(s, std::move(*databases));
  });
}

}  // namespace board
