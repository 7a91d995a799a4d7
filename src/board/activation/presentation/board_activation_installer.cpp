/*
 * Binds a level scene's damage, explosion, activation, back light and target priority services,
 * and loads the tables they need. BoardActivationFeatureInstaller registers one named installer
 * per group; those with content first read their JSON through Required, which throws on failure,
 * and then pass the result to the binding function. Activation bindings sit in one ordered table,
 * tagged by family, and CoreBlockActivationFamilies applies the chosen families in table order.
 * The groups depend on each other: the airplane service, for example, resolves what the explosion,
 * damage and priority installers bind, so a scene needs them together.
 */
#include "board/activation/presentation/board_activation_installer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

#include "app/seed_random.h"
#include "board/activation/airplane/airplane_combinations.h"
#include "board/activation/chain/bomb_damage_bomb.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/activation/damage/damage_door.h"
#include "board/activation/double_activation.h"
#include "board/activation/explosion/bomb_explosion_controller.h"
#include "board/activation/explosion/explosion_shapes.h"
#include "board/activation/explosion/rocket_lines.h"
#include "board/activation/presentation/airplane_show.h"
#include "board/activation/presentation/rainbow_effects_show.h"
#include "board/activation/presentation/rocket_obstacles.h"
#include "board/activation/presentation/rocket_turn_views.h"
#include "board/activation/rainbow/rainbow_bomb_activation.h"
#include "board/activation/rainbow/rainbow_chip_activation.h"
#include "board/activation/single_activation.h"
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
#include "board/presentation/animation/animation_content.h"
#include "board/presentation/animation/block_movement_animators.h"
#include "board/presentation/animation/block_waite_animation_animator.h"
#include "board/presentation/effects/rainbow_visual_effects.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

// The config is bound as an instance, taken by value and moved in, so it is available by type to
// the controllers bound below.
void CoreBlockDamageInstaller(Scope& scope, BlockDamageControllerConfig config) {
  scope.BindInstance(std::make_unique<BlockDamageControllerConfig>(std::move(config)));
  scope.Bind<BlockDamageController>().As<IBlockDamageController>();
  scope.Bind<BlockDamageConfigController>().As<IBlockDamageConfigController>();
  scope.Bind<BlockIgnoreDamageController>().As<IBlockIgnoreDamageController>();
  scope.Bind<BlockStateDamageController>().As<IBlockStateDamageController, IStateContextMechanic>();
  // The release services act only through the hold's events, so they must exist from the start.
  scope.Bind<UnlockDamageController>().As<IUnlockDamageController>().AsSelf().NonLazy();
  // Bound only as IContextClient, so no caller can ask for it by an interface of its own. NonLazy
  // makes it exist without waiting for someone to collect the context clients.
  scope.Bind<UnlockPositionController>().As<IContextClient>().NonLazy();
  scope.Bind<BlockWaiteAnimationAnimator>().As<IBlockWaiteAnimationAnimator, app::IUpdatable, IBlockAnimator>();
}

void CoreBlockExplosionInstaller(Scope& scope) {
  // Needs a factory because of the plain block type list, which the container could not look up by
  // type. CUP is the only type given to the controller; another one would be added to this vector.
  scope.Bind<RocketExplosionPatternController>().As<IRocketExplosionPatternController>().FromFactory([](Scope& s) {
    return std::make_unique<RocketExplosionPatternController>(
        s.Resolve<ILevelModel>(), std::vector<EBlockType>{EBlockType::CUP}, s.Resolve<IBlockStateDamageController>());
  });
  // It follows the cups from the first block put on the board.
  scope.Bind<RocketExplosionObstacleController>().As<IRocketExplosionObstacleController, app::IUpdatable>().NonLazy();
  // Own asks for the patterns bound under IBlockExplosionPattern as a set, here the ten bindings
  // from BigBombExplosionPattern to Airplane2ExplosionPattern. A new pattern reaches the provider
  // by being bound under that interface, with no change to this line.
  scope.Bind<BlockExplosionPatternProvider>().As<IBlockExplosionPatternProvider>().With<Own<IBlockExplosionPattern>>();
  scope.Bind<BlockExplosionDataProvider>().As<IBlockExplosionDataProvider>();
  scope.Bind<BigBombExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<BigCrossExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<BombExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<CrossExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<DynamiteExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<HorizontalExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<RainbowExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<VerticalExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<AirplaneExplosionPattern>().As<IBlockExplosionPattern>();
  scope.Bind<Airplane2ExplosionPattern>().As<IBlockExplosionPattern>();
}

namespace {

// Shared by the bomb pair and the rainbow pair, so both constructors have to accept this same
// dependency list; one that needs something else needs its own binding. The `template` keywords
// are required because the type returned by Bind depends on Pair, and without them the compiler
// would read `<` as a comparison.
template <typename Pair>
void BindTwoBomb(Scope& scope) {
  scope.Bind<Pair>()
      .template As<IBlockDoubleActivationBehaviour, IContextClient>()
      .template With<IBlockExplosionDataProvider, engine::di::Lazy<ILevelViewController>,
                     engine::di::Lazy<IBlockTwoMergeAnimator>, engine::di::Lazy<IBombExplosionController>,
                     IInteractionContext, BoardAnnouncements>();
}

// Builds the shared set for the rainbow behaviours in this table. A braced list is evaluated from
// left to right, so the lookups happen in the order written. A scene without
// IRainbowBallColorProvider still gets its rainbows, with null in that slot; a missing entry among
// the others is not tolerated.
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

// Used by the rainbow's bomb and airplane combinations only. IBlockSingleActivationController
// comes from the Bombs family, so the Rainbows family cannot build these two unless Bombs, or
// another binding of that controller, is in the scope as well.
RainbowSpecialCollaborators Special(Scope& s) {
  return {s.Resolve<IBlockModelFactory>(),     s.Resolve<IBlockSingleActivationController>(),
          s.TryResolve<BoardAnnouncements>(),  s.TryResolve<IGoalDataController>(),
          s.Resolve<app::ISeedRandom>(),       s.Resolve<app::IAmbitEventFixedUpdate>(),
          s.Resolve<IBlockTwoMergeAnimator>(), engine::Application::kFixedStep};
}

// One factory for the chip and mark combinations, which differ in type but take the same
// constructor arguments. IBlockMatchController and IBlockMatchPatternMediator are not bound in
// this table and have to come from the scene's other installers.
template <typename T>
std::unique_ptr<T> MakeChipBehaviour(Scope& s) {
  return std::make_unique<T>(Rainbow(s), s.Resolve<IBlockMatchController>(), s.Resolve<IBlockMatchPatternMediator>());
}

// Binds the airplane's show and controller in one table entry. CoreBlockAirplaneInstaller binds
// the same two, so a scope should get them by one route only, or it holds two bindings for each
// interface.
void BindAirplaneService(Scope& scope) {
  scope.Bind<AirplaneShow>().As<IAirplaneShow>().FromFactory([](Scope& s) {
    return std::make_unique<AirplaneShow>(s.Resolve<ILevelViewController>(), s.TryResolve<IVisualEffectsFactory>(),
                                          s.TryResolve<IBlockMovementBezieAnimator>());
  });
  // One object stands behind these interfaces, so launching, updating, level loading and the state
  // context work on the same airplanes.
  scope.Bind<BlockAirplaneActivationController>()
      .As<IBlockAirplaneActivationController, ILevelLoadingStart, app::IOrderUpdatable, IStateContextMechanic,
          IContextClient>()
      .FromFactory([](Scope& s) {
        // Entry i of the flight curve table serves the i-th airplane of a launch.
        std::function<const MovementLoopAnimationCurveData*(std::int32_t)> curves;
        // CoreBlockActivationInstaller binds this table, but a caller of
        // CoreBlockActivationFamilies may not have. In that case `curves` stays empty and the
        // controller is built without a curve lookup.
        if (const auto* table = s.TryResolve<LoopAnimationCurveDatabaseAsset>())
          curves = [table](std::int32_t i) -> const MovementLoopAnimationCurveData* {
            const auto& airplanes = table->Airplanes();
            // An index past the table gives null and does not wrap round: with two curves,
            // airplanes 0 and 1 get one each, and airplane 2 gets none.
            return i >= 0 && static_cast<std::size_t>(i) < airplanes.size() ? &airplanes[static_cast<std::size_t>(i)]
                                                                            : nullptr;
          };
        // IAirplaneShow is resolved here and not created in place, so the controller shares the
        // one show that the scope owns. `curves` is moved in and is not usable after this
        // statement.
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
}

// The effect table resolved by this controller is not among the assets that
// CoreBlockActivationInstaller binds. It comes from CoreRainbowVisualEffectsInstaller, so a scene
// using the Rainbows family needs that binding too.
void BindRainbowEffect(Scope& scope) {
  scope.Bind<RainbowEffectsShow>().As<IRainbowShow>().FromFactory([](Scope& s) {
    return std::make_unique<RainbowEffectsShow>(s.Resolve<ILevelViewController>(),
                                                s.TryResolve<IRainbowVisualEffectFactory>());
  });
  scope.Bind<RainbowEffectController>()
      .As<IRainbowEffectController, app::IOrderUpdatable, IStateContextMechanic, IBlockAnimator, ILevelLoadingStart,
          IContextClient>()
      .FromFactory([](Scope& s) {
        return std::make_unique<RainbowEffectController>(
            s.Resolve<IBlockViewProgress>(), s.TryResolve<BoardAnnouncements>(), s.Resolve<IRainbowShow>(),
            s.Resolve<app::ISeedRandom>(), s.Resolve<RainbowVisualEffectDatabaseAsset>());
      });
}

// `bind` is a plain function pointer, so an entry can be a function or a lambda without captures;
// what it needs must come from the scope. Keep the array size below equal to the number of
// entries: a smaller size does not compile, and a larger one leaves entries whose `bind` is null.
struct ActivationBinding {
  EActivationFamily family;
  void (*bind)(Scope&);
};

using F = EActivationFamily;

// The activation installer's bindings in their order. The tables are filled from these
// lists, so the single behaviours come as the bomb's, the rainbow's and the airplane's.
const std::array<ActivationBinding, 18> kActivationBindings{{
    {F::Bombs,
     [](Scope& s) {
       // The single and the double controller share IBlockActivationController. Whoever collects
       // that interface gets the single one first, because its entry precedes the double one.
       s.Bind<BlockSingleActivationController>().As<IBlockSingleActivationController, IBlockActivationController>();
     }},
    {F::Bombs,
     [](Scope& s) {
       // Collects the behaviours bound under IBlockSingleActivationBehaviour. It is bound ahead of
       // them, which is fine as long as nothing resolves the storage before the whole table has
       // been applied.
       s.Bind<BlockSingleActivationBehaviourStorage>()
           .As<IBlockSingleActivationBehaviourStorage>()
           .With<Own<IBlockSingleActivationBehaviour>>();
     }},
    {F::Bombs,
     [](Scope& s) {
       s.Bind<BlockDoubleActivationController>().As<IBlockDoubleActivationController, IBlockActivationController>();
     }},
    {F::Bombs,
     [](Scope& s) {
       // Collects the pair behaviours in table order. With all three families that is rainbow with
       // chip, mark and bomb, then bomb pair, rainbow pair, airplane with bomb, airplane pair, and
       // rainbow with airplane. Moving an entry changes this sequence.
       s.Bind<BlockDoubleActivationBehaviourStorage>()
           .As<IBlockDoubleActivationBehaviourStorage>()
           .With<Own<IBlockDoubleActivationBehaviour>>();
     }},
    {F::Bombs, [](Scope& s) { s.Bind<BombActivationBehaviour>().As<IBlockSingleActivationBehaviour>(); }},
    {F::Rainbows,
     [](Scope& s) {
       // Takes only the shared set, so its own factory does not ask for
       // IBlockSingleActivationController, to which it belongs as one of the single behaviours.
       s.Bind<RainbowActivationBehaviour>()
           .As<IBlockSingleActivationBehaviour, IBlockAnimator, IStateContextMechanic, IContextClient>()
           .FromFactory([](Scope& r) { return std::make_unique<RainbowActivationBehaviour>(Rainbow(r)); });
     }},
    {F::Airplanes, BindAirplaneService},
    {F::Bombs,
     [](Scope& s) {
       s.Bind<BombExplosionController>()
           .As<IBombExplosionController, app::IOrderUpdatable, ILevelLoadingStart, IBlockAnimator,
               IStateContextMechanic, IContextClient>();
     }},
    {F::Bombs, [](Scope& s) { s.Bind<AirplaneActivationBehaviour>().As<IBlockSingleActivationBehaviour>(); }},
    {F::Rainbows, BindRainbowEffect},
    {F::Rainbows,
     [](Scope& s) {
       // Also reachable as IRainbowChipActivationBehaviour, for callers that want this combination
       // directly. The mark combination in the next entry has no such interface and is found only
       // through the set of double behaviours.
       s.Bind<RainbowChipActivationBehaviour>()
           .As<IBlockDoubleActivationBehaviour, IRainbowChipActivationBehaviour, IBlockAnimator, IContextClient>()
           .FromFactory(MakeChipBehaviour<RainbowChipActivationBehaviour>);
     }},
    {F::Rainbows,
     [](Scope& s) {
       s.Bind<RainbowMarkActivationBehaviour>()
           .As<IBlockDoubleActivationBehaviour, IBlockAnimator, IContextClient>()
           .FromFactory(MakeChipBehaviour<RainbowMarkActivationBehaviour>);
     }},
    {F::Rainbows,
     [](Scope& s) {
       s.Bind<RainbowBombActivationBehaviour>()
           .As<IBlockDoubleActivationBehaviour, IRainbowBombActivationBehaviour, IBlockAnimator, IStateContextMechanic,
               IContextClient>()
           .FromFactory(
               [](Scope& r) { return std::make_unique<RainbowBombActivationBehaviour>(Rainbow(r), Special(r)); });
     }},
    {F::Bombs, BindTwoBomb<BombBombActivationBehaviour>},
    {F::Bombs, BindTwoBomb<RainbowRainbowActivationBehaviour>},
    {F::Airplanes,
     [](Scope& s) {
       // The inner parameter is named `r` because it is the scope handed to the factory when the
       // object is built. The outer `s` is only used to make the binding, and a captureless lambda
       // could not reach it anyway.
       s.Bind<AirplaneBombActivationBehaviour>().As<IBlockDoubleActivationBehaviour, IContextClient>().FromFactory(
           [](Scope& r) {
             return std::make_unique<AirplaneBombActivationBehaviour>(
                 r.Resolve<IBlockExplosionDataProvider>(), r.Resolve<ILevelViewController>(),
                 r.Resolve<IBlockTwoMergeAnimator>(), r.Resolve<IBlockAirplaneActivationController>(),
                 r.Resolve<ILevelModel>(), r.Resolve<IInteractionContext>());
           });
     }},
    {F::Airplanes,
     [](Scope& s) {
       s.Bind<AirplaneAirplaneActivationBehaviour>().As<IBlockDoubleActivationBehaviour>().FromFactory([](Scope& r) {
         return std::make_unique<AirplaneAirplaneActivationBehaviour>(
             r.Resolve<IBlockExplosionDataProvider>(), r.Resolve<ILevelViewController>(),
             r.Resolve<IBlockTwoMergeAnimator>(), r.Resolve<IBlockAirplaneActivationController>());
       });
     }},
    {F::Rainbows,
     [](Scope& s) {
       // Stands last in the table, so it is also the last of the double behaviours. It needs both
       // sets, and with them the Bombs family's single activation controller.
       s.Bind<RainbowAirplaneActivationBehaviour>()
           .As<IBlockDoubleActivationBehaviour, IStateContextMechanic, IContextClient, IBlockAnimator>()
           .FromFactory(
               [](Scope& r) { return std::make_unique<RainbowAirplaneActivationBehaviour>(Rainbow(r), Special(r)); });
     }},
}};

}  // namespace

// Walks the table and not the argument, so the order and repetition of families in the list have
// no effect: {Airplanes, Bombs} binds the same as {Bombs, Airplanes, Bombs}. An empty list binds
// nothing. A second call with the same family, however, binds it again. Tags do not always follow
// the class names: AirplaneActivationBehaviour and RainbowRainbowActivationBehaviour belong to
// Bombs, so asking for Airplanes alone leaves out the single airplane.
void CoreBlockActivationFamilies(Scope& scope, std::initializer_list<EActivationFamily> families) {
  for (const auto& binding : kActivationBindings)
    if (std::find(families.begin(), families.end(), binding.family) != families.end()) binding.bind(scope);
}

// Binds the three tables that the families look up by type; AirplaneSettingsAsset in particular is
// a required lookup in the airplane controller's factory. Explosions and curves are moved out of
// `assets`, while the airplane settings are copied.
void CoreBlockActivationInstaller(Scope& scope, BlockActivationAssets assets) {
  scope.BindInstance(std::make_unique<BlockExplosionDatabaseAsset>(std::move(assets.explosions)));
  scope.BindInstance(std::make_unique<LoopAnimationCurveDatabaseAsset>(std::move(assets.airplaneCurves)));
  scope.BindInstance(std::make_unique<AirplaneSettingsAsset>(assets.airplane));
  CoreBlockActivationFamilies(scope, {F::Bombs, F::Airplanes, F::Rainbows});
}

void BombDamageBombInstaller(Scope& scope) {
  // It listens to the door from the first move on.
  scope.Bind<BombDamageBombController>().As<IBombDamageBombController>().NonLazy();
  // RocketTurnViews is reached only through IRocketTurnView and is given the level view
  // explicitly, which keeps the drawing of a turn behind an interface.
  scope.Bind<RocketTurnViews>().As<IRocketTurnView>().With<ILevelViewController>();
  scope.Bind<BombRotationController>()
      .As<IBombRotationController, app::IOrderUpdatable, app::IUpdatable, IBlockAnimator, ILevelLoadingStart,
          IContextClient>();
}

// The view name is wrapped in a type of its own because the container finds bindings by type, and
// a bare std::string would not say which string it is.
void CoreBackLightInstaller(Scope& scope, BlockBackLightDatabaseAsset asset, std::string blockBackLightView) {
  scope.BindInstance(
      std::make_unique<BlockBackLightViewTemplate>(BlockBackLightViewTemplate{std::move(blockBackLightView)}));
  scope.BindInstance(std::make_unique<BlockBackLightDatabaseAsset>(std::move(asset)));
  // Both listen from the first hit on.
  scope.Bind<BlockBackLightViewController>()
      .As<IBlockBackLightViewController, app::IUpdatable, ILevelViewInitialize>()
      .NonLazy();
  // Bound under no interface, so nothing would ask for it and it would not be created without
  // NonLazy.
  scope.Bind<BackLightActivationsHandler>().NonLazy();
  scope.Bind<BlockBackLightProvider>().As<IBlockBackLightProvider>();
}

// Provides the priority services that the airplane controller in the Airplanes family requires.
// The table is bound first as an instance and resolved again inside the factory, so the lambda
// captures nothing.
void CoreBlockPriorityInstaller(Scope& scope, BlockPriorityDatabaseAsset database) {
  scope.BindInstance(std::make_unique<BlockPriorityDatabaseAsset>(std::move(database)));
  scope.Bind<BlockPriorityController>().As<IBlockPriorityController>().FromFactory([](Scope& s) {
    // These lookups run once, when the controller is built. A layer model therefore has to be
    // bound before the first resolve of IBlockPriorityController; one bound later is not picked
    // up, and its slot stays null.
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
  scope.Bind<TargetBlockPriorityController>().As<ITargetBlockPriorityController>();
}

namespace {

// A level scene cannot run without its tables: a missing or bad file stops the scene's build.
template <typename Load>
auto Required(const char* installer, const std::string& path, Load load) {
  // `load` may be any function that takes the path and returns a result which tests false on
  // failure and offers Error().Text(). The installer name becomes the prefix of the message, as in
  // "CoreBlockDamageInstaller: " followed by the loader's text.
  auto result = load(path);
  if (!result) throw std::runtime_error(std::string(installer) + ": " + result.Error().Text());
  // `*result` is an lvalue, so without std::move the table would be copied. The `auto` return type
  // makes this a value, so nothing refers to the local `result` after the return.
  return std::move(*result);
}

}  // namespace

BlockDamageControllerConfig BlockDamageContent(const std::string& contentDir) {
  return Required("CoreBlockDamageInstaller", contentDir + "/board/damage.json", LoadBlockDamageControllerConfig);
}

// Loads in the order explosions, animation, airplane, and the first failure ends the build, so
// later files are not checked. LoadAnimationDatabases returns several databases, of which only
// `curves` is kept here. `self` repeats the name under which the installer is registered, so an
// error points to the right scene entry.
BlockActivationAssets BlockActivationContent(const std::string& contentDir) {
  const char* self = "CoreBlockActivationInstaller";
  BlockActivationAssets assets;
  assets.explosions = Required(self, contentDir + "/board/explosions.json", LoadBlockExplosionDatabaseAsset);
  // The airplanes' flight curves sit with the other animators' data.
  assets.airplaneCurves = Required(self, contentDir + "/board/animation.json", LoadAnimationDatabases).curves;
  assets.airplane = Required(self, contentDir + "/board/airplane.json", LoadAirplaneSettingsAsset);
  return assets;
}

BlockBackLightDatabaseAsset BackLightContent(const std::string& contentDir) {
  return Required("CoreBackLightInstaller", contentDir + "/board/back_light.json", LoadBlockBackLightDatabaseAsset);
}

BlockPriorityDatabaseAsset BlockPriorityContent(const std::string& contentDir) {
  return Required("CoreBlockPriorityInstaller", contentDir + "/board/priority.json", LoadBlockPriorityDatabaseAsset);
}

void BoardActivationFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterBackLightComponents(templates);
}

void BoardActivationFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                              const app::FeatureContext& context) {
  // A copy, because the lambdas below outlive this call and cannot hold a reference into
  // `context`. Each captures its own copy of the string.
  const std::string dir = context.contentDir;
  registry.Register("CoreBlockDamageInstaller",
                    [dir](Scope& s, engine::GameObject&) { CoreBlockDamageInstaller(s, BlockDamageContent(dir)); });
  registry.Register("CoreBlockExplosionInstaller",
                    [](Scope& s, engine::GameObject&) { CoreBlockExplosionInstaller(s); });
  // The content is an argument of the call, so it is fully loaded before the installer's first
  // Bind. If a file is bad, the exception leaves this group unbound. The files are read again each
  // time the installer runs, so each scene build gets fresh tables.
  registry.Register("CoreBlockActivationInstaller", [dir](Scope& s, engine::GameObject&) {
    CoreBlockActivationInstaller(s, BlockActivationContent(dir));
  });
  registry.Register("BombDamageBombInstaller", [](Scope& s, engine::GameObject&) { BombDamageBombInstaller(s); });
  registry.Register("CoreBackLightInstaller",
                    [dir](Scope& s, engine::GameObject&) { CoreBackLightInstaller(s, BackLightContent(dir)); });
  registry.Register("CoreBlockPriorityInstaller",
                    [dir](Scope& s, engine::GameObject&) { CoreBlockPriorityInstaller(s, BlockPriorityContent(dir)); });
}

}  // namespace board
