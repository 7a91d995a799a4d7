/*
 * Binds the services of a level scene that hold damage, explosions, single and double activation,
 * bomb chains and back light. At registration the feature only stores a callback under the
 * installer's name. When that callback runs, it reads three JSON tables and passes each to its
 * installer by move. The installers share one scope and lean on each other's bindings: the rocket
 * patterns take the damage hold, and the explosion, chain and back light services take the damage
 * door. Services that nobody asks for and that work through events are bound NonLazy, since
 * otherwise they would miss what they listen for.
 */
#include "board/activation/board_activation_installer.h"

#include <stdexcept>

#include "board/activation/chain/bomb_damage_bomb.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/activation/damage/damage_door.h"
#include "board/activation/double_activation.h"
#include "board/activation/explosion/bomb_explosion_controller.h"
#include "board/activation/explosion/explosion_shapes.h"
#include "board/activation/single_activation.h"
#include "board/presentation/animation/block_waite_animation_animator.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

void CoreBlockDamageInstaller(Scope& scope, BlockDamageControllerConfig config) {
  // The config moves into the scope, which owns it from here on. The rules service bound below
  // takes it by const reference and copies what it needs in its constructor.
  scope.BindInstance(std::make_unique<BlockDamageControllerConfig>(std::move(config)));
  // The door is bound before the rules, ignore and hold services it takes. The order of the lines
  // carries no meaning, as dependencies are looked up by interface when an instance is made.
  scope.Bind<BlockDamageController>()
      .As<IBlockDamageController>()
      .With<IBlockDamageConfigController, IBlockStateDamageController, IBlockIgnoreDamageController, ILevelModel>();
  scope.Bind<BlockDamageConfigController>().As<IBlockDamageConfigController>().With<BlockDamageControllerConfig>();
  scope.Bind<BlockIgnoreDamageController>().As<IBlockIgnoreDamageController>();
  // The hold is also a state mechanic: while one block is held its IsWorkContext is true. Both
  // interfaces must lead to the same instance, or the board would ask an empty hold and never
  // count as busy.
  scope.Bind<BlockStateDamageController>().As<IBlockStateDamageController, IStateContextMechanic>();
  // The release services act only through the hold's events, so they must exist from the start.
  scope.Bind<UnlockDamageController>()
      .With<IBlockStateDamageController, app::IAmbitEventFixedUpdate, BlockModelSettingsDatabaseAsset>()
      .NonLazy();
  scope.Bind<UnlockPositionController>()
      .As<IContextClient>()
      .With<IBlockStateDamageController, IInteractionContext, BlockModelSettingsDatabaseAsset>()
      .NonLazy();
  scope.Bind<BlockWaiteAnimationAnimator>()
      .As<IBlockWaiteAnimationAnimator, app::IUpdatable, IBlockAnimator>()
      .With<ILevelViewController>();
}

void CoreBlockExplosionInstaller(Scope& scope, BlockExplosionDatabaseAsset database) {
  scope.BindInstance(std::make_unique<BlockExplosionDatabaseAsset>(std::move(database)));
  // A factory is used because the list of blocker types is a plain value and not a service the
  // scope could supply. The other two arguments are still resolved from the scope that runs the
  // factory.
  scope.Bind<RocketExplosionPatternController>().As<IRocketExplosionPatternController>().FromFactory([](Scope& s) {
    return std::make_unique<RocketExplosionPatternController>(
        s.Resolve<ILevelModel>(), std::vector<EBlockType>{EBlockType::CUP}, s.Resolve<IBlockStateDamageController>());
  });
  // It follows the cups from the first block put on the board.
  scope.Bind<RocketExplosionObstacleController>()
      .As<IRocketExplosionObstacleController, app::IUpdatable>()
      .With<engine::Scene, ILevelModel, IBlockDamageController, IInteractionContext>()
      .NonLazy();
  // Own gathers the patterns bound under IBlockExplosionPattern in this scope, so a new shape
  // needs a binding below and no change here. A shape left unbound is unknown to the provider.
  scope.Bind<BlockExplosionPatternProvider>().As<IBlockExplosionPatternProvider>().With<Own<IBlockExplosionPattern>>();
  scope.Bind<BlockExplosionDataProvider>().As<IBlockExplosionDataProvider>().With<BlockExplosionDatabaseAsset>();
  scope.Bind<BigBombExplosionPattern>().As<IBlockExplosionPattern>().With<ILevelModel>();
  scope.Bind<BigCrossExplosionPattern>().As<IBlockExplosionPattern>().With<IRocketExplosionPatternController>();
  scope.Bind<BombExplosionPattern>().As<IBlockExplosionPattern>().With<ILevelModel>();
  scope.Bind<CrossExplosionPattern>().As<IBlockExplosionPattern>().With<IRocketExplosionPatternController>();
  scope.Bind<DynamiteExplosionPattern>().As<IBlockExplosionPattern>().With<ILevelModel>();
  scope.Bind<HorizontalExplosionPattern>()
      .As<IBlockExplosionPattern>()
      .With<IRocketExplosionPatternController, ILevelModel>();
  scope.Bind<RainbowExplosionPattern>().As<IBlockExplosionPattern>().With<ILevelModel>();
  scope.Bind<VerticalExplosionPattern>()
      .As<IBlockExplosionPattern>()
      .With<IRocketExplosionPatternController, ILevelModel>();
  scope.Bind<AirplaneExplosionPattern>().As<IBlockExplosionPattern>().With<ILevelModel>();
  scope.Bind<Airplane2ExplosionPattern>().As<IBlockExplosionPattern>().With<ILevelModel>();
}

namespace {

// Both pair behaviours share this dependency list, so a change here must fit both constructors.
// The Lazy services are reached at first use and need not exist when the behaviour is made. The
// template keyword before As and With is required because the type Bind returns depends on Pair.
template <typename Pair>
void BindTwoBomb(Scope& scope) {
  scope.Bind<Pair>()
      .template As<IBlockDoubleActivationBehaviour, IContextClient>()
      .template With<IBlockExplosionDataProvider, engine::di::Lazy<ILevelViewController>,
                     engine::di::Lazy<IBlockTwoMergeAnimator>, engine::di::Lazy<IBombExplosionController>,
                     IInteractionContext>();
}

}  // namespace

void CoreBlockActivationInstaller(Scope& scope) {
  // The single and the double controller each have their own interface and also share
  // IBlockActivationController. Code that needs one kind asks for the specific interface; code
  // that handles both can gather the shared one.
  scope.Bind<BlockSingleActivationController>()
      .As<IBlockSingleActivationController, IBlockActivationController>()
      .With<IBlockSingleActivationBehaviourStorage>();
  scope.Bind<BlockSingleActivationBehaviourStorage>()
      .As<IBlockSingleActivationBehaviourStorage>()
      .With<Own<IBlockSingleActivationBehaviour>>();
  scope.Bind<BlockDoubleActivationController>()
      .As<IBlockDoubleActivationController, IBlockActivationController>()
      .With<IBlockDoubleActivationBehaviourStorage>();
  scope.Bind<BlockDoubleActivationBehaviourStorage>()
      .As<IBlockDoubleActivationBehaviourStorage>()
      .With<Own<IBlockDoubleActivationBehaviour>>();
  scope.Bind<BombActivationBehaviour>()
      .As<IBlockSingleActivationBehaviour>()
      .With<IBlockExplosionDataProvider, engine::di::Lazy<IBombExplosionController>>();
  scope.Bind<BombExplosionController>()
      .As<IBombExplosionController, app::IOrderUpdatable, ILevelLoadingStart, IBlockAnimator, IStateContextMechanic,
          IContextClient>()
      .With<ILevelViewController, IVisualEffectsFactory, IBlockDamageController, ICoreAudioController,
            IBlockExplosionPatternProvider, IInteractionContext, BlockModelSettingsDatabaseAsset>();
  // No binding for the airplane controller is made in this installer. Optional lets the behaviour
  // be built in a scene that has none.
  scope.Bind<AirplaneActivationBehaviour>()
      .As<IBlockSingleActivationBehaviour>()
      .With<IBlockExplosionDataProvider, Optional<IBlockAirplaneActivationController>>();
  BindTwoBomb<BombBombActivationBehaviour>(scope);
  BindTwoBomb<RainbowRainbowActivationBehaviour>(scope);
}

void BombDamageBombInstaller(Scope& scope) {
  // It listens to the door from the first move on.
  scope.Bind<BombDamageBombController>()
      .As<IBombDamageBombController>()
      .With<engine::di::Lazy<IBlockSingleActivationController>, engine::di::Lazy<IBombRotationController>,
            IBlockDamageController>()
      .NonLazy();
  // One instance must serve all these interfaces: the turns started through TryRotate are the ones
  // the update calls advance, the animator query reports and the level start drops.
  scope.Bind<BombRotationController>()
      .As<IBombRotationController, app::IOrderUpdatable, app::IUpdatable, IBlockAnimator, ILevelLoadingStart,
          IContextClient>()
      .With<IBlockModelFactory, ILevelModel, ILevelViewController, IInteractionContext>();
}

void CoreBackLightInstaller(Scope& scope, BlockBackLightDatabaseAsset asset) {
  scope.BindInstance(std::make_unique<BlockBackLightDatabaseAsset>(std::move(asset)));
  // Both listen from the first hit on.
  scope.Bind<BlockBackLightViewController>()
      .As<IBlockBackLightViewController, app::IUpdatable, ILevelViewInitialize>()
      .With<IBlockDamageController, engine::di::Lazy<IBlockViewFactory>, IBlockBackLightProvider, ILevelModel,
            BlockBackLightDatabaseAsset>()
      .NonLazy();
  // Has no interface of its own, so nothing could request it. NonLazy is what brings it into
  // being.
  scope.Bind<BackLightActivationsHandler>()
      .With<IBlockDoubleActivationController, IBlockBackLightViewController>()
      .NonLazy();
  scope.Bind<BlockBackLightProvider>().As<IBlockBackLightProvider>().With<BlockBackLightDatabaseAsset>();
}

namespace {

// A level scene cannot run without its tables: a missing or bad file stops the scene's build.
template <typename Load>
auto Required(const char* installer, const std::string& path, Load load) {
  auto result = load(path);
  // The installer's name goes in front of the loader's text, giving "CoreBoardActivationInstaller:
  // " and then the error, so the message tells which part of the scene's build stopped.
  if (!result) throw std::runtime_error(std::string(installer) + ": " + result.Error().Text());
  // The table is moved out of the local result. The auto return type makes this a value, so the
  // caller does not hold a reference into a result that is gone.
  return std::move(*result);
}

BlockDamageControllerConfig DamageRules(const char* installer, const std::string& contentDir) {
  return Required(installer, contentDir + "/board/damage.json", LoadBlockDamageControllerConfig);
}
BlockExplosionDatabaseAsset ExplosionTables(const char* installer, const std::string& contentDir) {
  return Required(installer, contentDir + "/board/explosions.json", LoadBlockExplosionDatabaseAsset);
}
BlockBackLightDatabaseAsset BackLight(const char* installer, const std::string& contentDir) {
  return Required(installer, contentDir + "/board/back_light.json", LoadBlockBackLightDatabaseAsset);
}

}  // namespace

void CoreBoardActivationInstaller(Scope& scope, const std::string& contentDir) {
  const char* self = "CoreBoardActivationInstaller";
  // All three tables are read before the first binding. A missing or bad file therefore throws
  // while the scope is still as it was, not with half of the services bound.
  auto damage = DamageRules(self, contentDir);
  auto explosions = ExplosionTables(self, contentDir);
  auto backLight = BackLight(self, contentDir);
  CoreBlockDamageInstaller(scope, std::move(damage));
  CoreBlockExplosionInstaller(scope, std::move(explosions));
  CoreBlockActivationInstaller(scope);
  BombDamageBombInstaller(scope);
  CoreBackLightInstaller(scope, std::move(backLight));
}

void BoardActivationFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                              const app::FeatureContext& context) {
  // The lambda keeps its own copy of the path, because it runs at a later scene build, when the
  // context passed here by reference may no longer exist.
  const std::string contentDir = context.contentDir;
  registry.Register("CoreBoardActivationInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { CoreBoardActivationInstaller(s, contentDir); });
}

}  // namespace board
