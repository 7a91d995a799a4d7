/*
 * Binds the rules side of a level's goals: the model, the counting, the icons and their animator,
 * and victory. Two objects are made with the scene, GoalController and the GoalCountedViews built
 * on it; the rest is bound for whoever resolves it. Making the controller also resolves the goal
 * animator, and through that the goals panel where one is bound. Mechanics and presentation that a
 * scene may lack are looked up optionally and passed on as null.
 */
#include "board/goals/presentation/level_goal_installer.h"

#include "app/fibers.h"
#include "board/activation/block_activation.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/goal_counting.h"
#include "board/goals/level_goals.h"
#include "board/goals/level_reward.h"
#include "board/goals/presentation/goal_counted_views.h"
#include "board/goals/presentation/goal_icons.h"
#include "board/goals/victory.h"
#include "board/loop/interaction_context.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kinds.h"
#include "board/model/level_model.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/block_waite_animation_animator.h"
#include "board/ports/goal_panel.h"
#include "board/ports/level_view.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "storage/change_scope.h"
#include "ui/canvas/ui_camera.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

// Kept apart from the full installer so that the goal model can be bound without counting,
// animation or victory.
void CoreLevelGoalModelInstaller(Scope& scope) {
  scope.Bind<LevelGoalModel>().As<ILevelGoalModel, ILevelLoaderInitializationOrder>();
}

void CoreGoalInstaller(Scope& scope, GoalsContent content) {
  // The content was taken by value, so its parts can be moved out one by one: the icons here and
  // the animator's config into its factory below.
  scope.BindInstance(std::make_unique<GoalIconDatabaseAsset>(std::move(content.Icons)));
  scope.Bind<VictoryController>().As<IVictoryController, ILevelLoadingStart>();
  scope.Bind<GoalIconProvider>().As<IGoalIconProvider>();
  CoreLevelGoalModelInstaller(scope);
  // Made with the scene: it works only through the board events it listens to.
  scope.Bind<GoalController>()
      .As<IGoalController>()
      .AsSelf()
      .FromFactory([](Scope& s) {
        // Block damage and the two activation controllers are required, so they are resolved as
        // references; the sources set after them are pointers that stay null when the scene has no
        // such mechanic.
        GoalSources sources{s.Resolve<IBlockDamageController>(), s.Resolve<IBlockSingleActivationController>(),
                            s.Resolve<IBlockDoubleActivationController>()};
        sources.jelly = s.TryResolve<IJellyLevelDataModel>();
        sources.jam = s.TryResolve<IBlockJamMechanic>();
        sources.salvers = s.TryResolve<ISalverController>();
        sources.plaids = s.TryResolve<ILevelDataModel<IPlaidModel>>();
        sources.tickets = s.TryResolve<ITicketController>();
        // A board kind may offer its own goal source. Kinds without the hook are skipped, and so
        // are those whose hook returns an empty connection for this scene.
        for (const BoardKind* kind : BoardKinds())
          if (kind->goalSource)
            if (KindGoalConnection connect = kind->goalSource(s)) sources.kinds.push_back(std::move(connect));
        sources.completionBoosters = s.TryResolve<IBoostersActivationController>();
        sources.coinsReward = s.TryResolve<ICoinsRewardProvider>();
        // Several of these types are bound further down, so this factory must not run before the
        // whole installer has.
        return std::make_unique<GoalController>(
            s.Resolve<IGoalDataController>(), s.Resolve<IGoalAnimator>(), s.Resolve<ILevelViewTransform>(),
            s.Resolve<IBlockViewProgress>(), s.Resolve<IBlockWaiteAnimationAnimator>(),
            s.Resolve<IGoalViewDataController>(), s.Resolve<IInteractionContext>(),
            s.Resolve<BlockModelSettingsDatabaseAsset>(), s.Resolve<app::IFiberManager>(), sources);
      })
      .NonLazy();
  // This asks for the concrete GoalController, which is why that binding also carries AsSelf.
  scope.Bind<GoalCountedViews>()
      .FromFactory([](Scope& s) {
        return std::make_unique<GoalCountedViews>(s.Resolve<GoalController>(), s.Resolve<ILevelViewController>());
      })
      .NonLazy();
  scope.Bind<GoalDataController>().As<IGoalDataController, ILevelLoadingStart>();
  scope.Bind<GoalViewDataController>().As<IGoalViewDataController, ILevelLoadingStart>();
  scope.Bind<GoalViewController>().As<IGoalViewController>();
  // The config moves into the factory once and is passed on as a constant, so a further run would
  // still find it intact.
  scope.Bind<GoalAnimator>().As<IGoalAnimator, IBlockAnimator>().FromFactory(
      [config = std::move(content.AnimatorConfig)](Scope& s) {
        // The panel, the effects factory and the camera are optional, which lets the goals be
        // counted in a scene without their presentation.
        return std::make_unique<GoalAnimator>(
            s.TryResolve<ILevelGoalPanel>(), s.Resolve<ILevelGoalModel>(), s.TryResolve<IGoalVisualEffectsFactory>(),
            s.Resolve<IGoalIconProvider>(), s.Resolve<ICoreAudioController>(), s.TryResolve<ui::IUICamera>(),
            s.Resolve<app::IFiberManager>(), s.Resolve<engine::ITimeSource>(), config);
      });
}

void CoreGoalInstaller(Scope& scope, const std::string& contentDir) {
  CoreGoalInstaller(scope,
                    engine::LoadOrDefault("CoreGoalInstaller", contentDir + "/board/goals.json", ReadGoalsContent));
}

void LevelGoalFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  // The directory is copied into the installer, which runs after this call. The scene's root is
  // not needed, as these bindings create no scene objects here.
  registry.Register("CoreGoalInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreGoalInstaller(s, contentDir);
  });
}

}  // namespace board
