/*
 * Loads the priority, airplane and rainbow tables from the content directory and binds the objects
 * that use them into a level scene's container. AirplaneRainbowFeatureInstaller registers one
 * named installer; when it runs, CoreAirplaneRainbowInstaller loads the three files, throws on the
 * first that fails, and passes the tables to the four binding functions. The factories look up
 * their dependencies when an object is built, so Bind calls need not follow dependency order. In
 * them Resolve marks what the scene must provide, while TryResolve gives a pointer that may be
 * null.
 */
#include "board/activation/presentation/airplane_rainbow_installer.h"

#include <functional>
#include <stdexcept>

#include "app/seed_random.h"
#include "board/activation/airplane/airplane_combinations.h"
#include "board/activation/explosion/rocket_lines.h"
#include "board/activation/presentation/airplane_show.h"
#include "board/activation/presentation/rainbow_effects_show.h"
#include "board/activation/rainbow/rainbow_bomb_activation.h"
#include "board/activation/rainbow/rainbow_chip_activation.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/animation/block_movement_animators.h"
#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Scope;

// The table is bound as an instance because the controller's factory finds it again by type. It is
// taken by value and moved in, so the scope holds its own table and the caller's argument can be a
// temporary.
void CoreBlockPriorityInstaller(Scope& scope, BlockPriorityDatabaseAsset database) {
  scope.BindInstance(std::make_unique<BlockPriorityDatabaseAsset>(std::move(database)));
  scope.Bind<BlockPriorityController>().As<IBlockPriorityController>().FromFactory([](Scope& s) {
    // Each layer is optional: a level with no honey bound, for example, passes null in the honey
    // slot and the controller is still built.
    BlockPriorityLayers layers{
        s.TryResolve<ICarpetLevelDataModel>(),         s.TryResolve<IHoneyLevelDataModel>(),
        s.TryResolve<IJellyLevelDataModel>(),          s.TryResolve<IGoalDataController>(),
        s.TryResolve<ILevelDataModel<ISalverModel>>(), s.TryResolve<ILevelDataModel<ITicketModel>>()};
    return std::make_unique<BlockPriorityController>(
        s.Resolve<ILevelModel>(), layers, s.Resolve<IBlockIgnoreDamageController>(),
        s.Resolve<IBlockStateDamageController>(), s.Resolve<IInteractionContext>(),
        s.Resolve<ITargetBlockPriorityController>(), s.Resolve<app::ISeedRandom>(),
        s.Resolve<BlockPriorityDatabaseAsset>());
  });
  // Bound after the controller that resolves it, which works because that factory runs on resolve
  // and not during Bind.
  scope.Bind<TargetBlockPriorityController>().As<ITargetBlockPriorityController>();
}

// Relies on the bindings of CoreBlockPriorityInstaller: the controller's factory resolves both
// IBlockPriorityController and ITargetBlockPriorityController. The settings are bound here as a
// copy, so they need no separate binding.
void CoreBlockAirplaneInstaller(Scope& scope, AirplaneSettingsAsset settings) {
  scope.BindInstance(std::make_unique<AirplaneSettingsAsset>(settings));
  scope.Bind<AirplaneShow>().As<IAirplaneShow>().FromFactory([](Scope& s) {
    return std::make_unique<AirplaneShow>(s.Resolve<ILevelViewController>(), s.TryResolve<IVisualEffectsFactory>(),
                                          s.TryResolve<IBlockMovementBezieAnimator>());
  });
  // The interfaces lead to one shared object, so the airplanes started through
  // IBlockAirplaneActivationController are the same ones that are updated and told of a loading
  // level. A separate binding per interface would split that state.
  scope.Bind<BlockAirplaneActivationController>()
      .As<IBlockAirplaneActivationController, ILevelLoadingStart, app::IOrderUpdatable, IStateContextMechanic,
          IContextClient>()
      .FromFactory([](Scope& s) {
        // Entry i of the flight curve table serves the i-th airplane of a launch.
        std::function<const MovementLoopAnimationCurveData*(std::int32_t)> curves;
        // Without a curve table `curves` stays an empty std::function, so it has to be tested
        // before a call. The lambda keeps a bare pointer, which means the table must outlive the
        // controller that receives it.
        if (const auto* table = s.TryResolve<LoopAnimationCurveDatabaseAsset>())
          curves = [table](std::int32_t i) -> const MovementLoopAnimationCurveData* {
            const auto& airplanes = table->Airplanes();
            // The sign is tested before the cast, since -1 as std::size_t would become a huge
            // index. With three curves, i = 2 gives the third one, while i = 3 and i = -1 give
            // null.
            return i >= 0 && static_cast<std::size_t>(i) < airplanes.size() ? &airplanes[static_cast<std::size_t>(i)]
                                                                            : nullptr;
          };
        BlockAirplaneActivationController::Presentation presentation{
            s.Resolve<ILevelViewController>(), s.Resolve<IAirplaneShow>(), s.TryResolve<BoardAnnouncements>(),
            std::move(curves)};
        return std::make_unique<BlockAirplaneActivationController>(
            presentation, s.Resolve<IBlockExplosionDataProvider>(), s.Resolve<IBlockExplosionPatternProvider>(),
            s.Resolve<IBlockDamageController>(), s.Resolve<IBlockIgnoreDamageController>(),
            s.Resolve<IBlockPriorityController>(), s.Resolve<ITargetBlockPriorityController>(),
            s.Resolve<IRocketExplosionObstacleController>(), s.Resolve<IInteractionContext>(), s.Resolve<ILevelModel>(),
            s.Resolve<app::IAmbitEventFixedUpdate>(), s.Resolve<BlockModelSettingsDatabaseAsset>(),
            s.Resolve<AirplaneSettingsAsset>());
      });
  // Both combinations receive the same IBlockAirplaneActivationController as the rest of the
  // scene, so the airplanes they launch join the ones already tracked there. This one also takes
  // the board and the interaction context, and is an IContextClient; the airplane pair below needs
  // neither.
  scope.Bind<AirplaneBombActivationBehaviour>().As<IBlockDoubleActivationBehaviour, IContextClient>().FromFactory(
      [](Scope& s) {
        return std::make_unique<AirplaneBombActivationBehaviour>(
            s.Resolve<IBlockExplosionDataProvider>(), s.Resolve<ILevelViewController>(),
            s.Resolve<IBlockTwoMergeAnimator>(), s.Resolve<IBlockAirplaneActivationController>(),
            s.Resolve<ILevelModel>(), s.Resolve<IInteractionContext>());
      });
  scope.Bind<AirplaneAirplaneActivationBehaviour>().As<IBlockDoubleActivationBehaviour>().FromFactory([](Scope& s) {
    return std::make_unique<AirplaneAirplaneActivationBehaviour>(
        s.Resolve<IBlockExplosionDataProvider>(), s.Resolve<ILevelViewController>(),
        s.Resolve<IBlockTwoMergeAnimator>(), s.Resolve<IBlockAirplaneActivationController>());
  });
}

// The loaded content is split into two instances because they are resolved apart:
// RainbowEffectController's factory asks for the effect table alone. Each member is moved out
// once, leaving `content` spent afterwards.
void CoreRainbowVisualEffectsInstaller(Scope& scope, RainbowVisualEffectsContent content) {
  scope.BindInstance(std::make_unique<RainbowVisualEffectDatabaseAsset>(std::move(content.effects)));
  scope.BindInstance(std::make_unique<RainbowBallColorDatabaseAsset>(std::move(content.colors)));
  scope.Bind<RainbowBallColorProvider>().As<IRainbowBallColorProvider>();
}

namespace {

// Gathers what every rainbow behaviour here shares. The values are matched by position, so a new
// member of RainbowCollaborators needs its lookup at the same place in this list. Only the colour
// provider may be null; the other lookups are required.
RainbowCollaborators Rainbow(Scope& s) {
  return {s.Resolve<ILevelModel>(),
          s.Resolve<ILevelViewController>(),
          s.Resolve<IBlockViewProgress>(),
          s.Resolve<IRainbowShow>(),
          s.TryResolve<IRainbowBallColorProvider>(),
          s.Resolve<IBlockDamageController>(),
          s.Resolve<IInteractionContext>(),
          s.Resolve<IRainbowEffectController>(),
          s.Resolve<BlockModelSettingsDatabaseAsset>(),
          s.Resolve<engine::IRandomSource>()};
}

// The extra set for the rainbow's bomb and airplane combinations. It carries the fixed step as a
// number beside the fixed-step timers, so durations can be counted in steps of the same length.
// Announcements and goals may be null.
RainbowSpecialCollaborators Special(Scope& s) {
  return {s.Resolve<IBlockModelFactory>(),     s.Resolve<IBlockSingleActivationController>(),
          s.TryResolve<BoardAnnouncements>(),  s.TryResolve<IGoalDataController>(),
          s.Resolve<app::ISeedRandom>(),       s.Resolve<app::IAmbitEventFixedUpdate>(),
          s.Resolve<IBlockTwoMergeAnimator>(), engine::Application::kFixedStep};
}

// Works for a T whose constructor takes the shared set, the match controller and the pattern
// mediator, in that order. An instantiation has the signature FromFactory expects and is passed
// without a wrapping lambda.
template <typename T>
std::unique_ptr<T> MakeChipBehaviour(Scope& s) {
  return std::make_unique<T>(Rainbow(s), s.Resolve<IBlockMatchController>(), s.Resolve<IBlockMatchPatternMediator>());
}

}  // namespace

// Four classes are bound under IBlockDoubleActivationBehaviour, so that interface is meant to be
// collected as a set and not resolved as a single object.
void CoreRainbowActivationInstaller(Scope& scope) {
  scope.Bind<RainbowEffectsShow>().As<IRainbowShow>().FromFactory([](Scope& s) {
    return std::make_unique<RainbowEffectsShow>(s.Resolve<ILevelViewController>(),
                                                s.TryResolve<IRainbowVisualEffectFactory>());
  });
  // RainbowVisualEffectDatabaseAsset is a required lookup in this factory, so
  // CoreRainbowVisualEffectsInstaller has to have run in the scope before the effect is first
  // resolved.
  scope.Bind<RainbowEffectController>()
      .As<IRainbowEffectController, app::IOrderUpdatable, IStateContextMechanic, IBlockAnimator, ILevelLoadingStart,
          IContextClient>()
      .FromFactory([](Scope& s) {
        return std::make_unique<RainbowEffectController>(
            s.Resolve<IBlockViewProgress>(), s.TryResolve<BoardAnnouncements>(), s.Resolve<IRainbowShow>(),
            s.Resolve<app::ISeedRandom>(), s.Resolve<RainbowVisualEffectDatabaseAsset>());
      });
  // Takes the shared set only. The special set would ask for IBlockSingleActivationController, the
  // service that single behaviours like this one are made for.
  scope.Bind<RainbowActivationBehaviour>()
      .As<IBlockSingleActivationBehaviour, IBlockAnimator, IStateContextMechanic, IContextClient>()
      .FromFactory([](Scope& s) { return std::make_unique<RainbowActivationBehaviour>(Rainbow(s)); });
  scope.Bind<RainbowChipActivationBehaviour>()
      .As<IBlockDoubleActivationBehaviour, IRainbowChipActivationBehaviour, IBlockAnimator, IContextClient>()
      .FromFactory(MakeChipBehaviour<RainbowChipActivationBehaviour>);
  scope.Bind<RainbowMarkActivationBehaviour>()
      .As<IBlockDoubleActivationBehaviour, IBlockAnimator, IContextClient>()
      .FromFactory(MakeChipBehaviour<RainbowMarkActivationBehaviour>);
  scope.Bind<RainbowBombActivationBehaviour>()
      .As<IBlockDoubleActivationBehaviour, IRainbowBombActivationBehaviour, IBlockAnimator, IStateContextMechanic,
          IContextClient>()
      .FromFactory([](Scope& s) { return std::make_unique<RainbowBombActivationBehaviour>(Rainbow(s), Special(s)); });
  scope.Bind<RainbowAirplaneActivationBehaviour>()
      .As<IBlockDoubleActivationBehaviour, IStateContextMechanic, IContextClient, IBlockAnimator>()
      .FromFactory(
          [](Scope& s) { return std::make_unique<RainbowAirplaneActivationBehaviour>(Rainbow(s), Special(s)); });
}

void CoreAirplaneRainbowInstaller(Scope& scope, const std::string& contentDir) {
  // All three files are loaded before anything is bound, so a failed load throws while the scope
  // is still untouched. When several files are bad, the first in the order priority, airplane,
  // rainbow is reported.
  auto priority = LoadBlockPriorityDatabaseAsset(contentDir + "/board/priority.json");
  if (!priority) throw std::runtime_error("CoreAirplaneRainbowInstaller: " + priority.Error().Text());
  auto airplane = LoadAirplaneSettingsAsset(contentDir + "/board/airplane.json");
  if (!airplane) throw std::runtime_error("CoreAirplaneRainbowInstaller: " + airplane.Error().Text());
  auto rainbow = LoadRainbowVisualEffectsContent(contentDir + "/board/rainbow.json");
  if (!rainbow) throw std::runtime_error("CoreAirplaneRainbowInstaller: " + rainbow.Error().Text());
  CoreBlockPriorityInstaller(scope, std::move(*priority));
  CoreBlockAirplaneInstaller(scope, *airplane);
  CoreRainbowVisualEffectsInstaller(scope, std::move(*rainbow));
  CoreRainbowActivationInstaller(scope);
}

void AirplaneRainbowFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                              const app::FeatureContext& context) {
  // The directory is copied into the lambda because `context` is only a reference to the caller's
  // object and the lambda is kept by the registry. No file is read here; a bad table shows up when
  // the installer runs.
  registry.Register("CoreAirplaneRainbowInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreAirplaneRainbowInstaller(s, contentDir);
  });
}

}  // namespace board
