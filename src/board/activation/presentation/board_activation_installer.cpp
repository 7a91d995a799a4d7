#include "board/activation/presentation/board_activation_installer.h"

#include <stdexcept>

#include "board/activation/chain/bomb_damage_bomb.h"
#include "board/activation/damage/block_state_damage.h"
#include "board/activation/damage/damage_door.h"
#include "board/activation/double_activation.h"
#include "board/activation/explosion/bomb_explosion_controller.h"
#include "board/activation/explosion/explosion_shapes.h"
#include "board/activation/presentation/rocket_obstacles.h"
#include "board/activation/presentation/rocket_turn_views.h"
#include "board/activation/single_activation.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "board/presentation/animation/block_waite_animation_animator.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

void CoreBlockDamageInstaller(Scope& scope, BlockDamageControllerConfig config) {
  scope.BindInstance(std::make_unique<BlockDamageControllerConfig>(std::move(config)));
  scope.Bind<BlockDamageController>().As<IBlockDamageController>();
  scope.Bind<BlockDamageConfigController>().As<IBlockDamageConfigController>();
  scope.Bind<BlockIgnoreDamageController>().As<IBlockIgnoreDamageController>();
  scope.Bind<BlockStateDamageController>().As<IBlockStateDamageController, IStateContextMechanic>();
  // The release services act only through the hold's events, so they must exist from the start.
  scope.Bind<UnlockDamageController>().NonLazy();
  scope.Bind<UnlockPositionController>().As<IContextClient>().NonLazy();
  scope.Bind<BlockWaiteAnimationAnimator>().As<IBlockWaiteAnimationAnimator, app::IUpdatable, IBlockAnimator>();
}

void CoreBlockExplosionInstaller(Scope& scope, BlockExplosionDatabaseAsset database) {
  scope.BindInstance(std::make_unique<BlockExplosionDatabaseAsset>(std::move(database)));
  scope.Bind<RocketExplosionPatternController>().As<IRocketExplosionPatternController>().FromFactory([](Scope& s) {
    return std::make_unique<RocketExplosionPatternController>(
        s.Resolve<ILevelModel>(), std::vector<EBlockType>{EBlockType::CUP}, s.Resolve<IBlockStateDamageController>());
  });
  // It follows the cups from the first block put on the board.
  scope.Bind<RocketExplosionObstacleController>().As<IRocketExplosionObstacleController, app::IUpdatable>().NonLazy();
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

template <typename Pair>
void BindTwoBomb(Scope& scope) {
  scope.Bind<Pair>()
      .template As<IBlockDoubleActivationBehaviour, IContextClient>()
      .template With<IBlockExplosionDataProvider, engine::di::Lazy<ILevelViewController>,
                     engine::di::Lazy<IBlockTwoMergeAnimator>, engine::di::Lazy<IBombExplosionController>,
                     IInteractionContext, BoardAnnouncements>();
}

}  // namespace

void CoreBlockActivationInstaller(Scope& scope) {
  scope.Bind<BlockSingleActivationController>().As<IBlockSingleActivationController, IBlockActivationController>();
  scope.Bind<BlockSingleActivationBehaviourStorage>()
      .As<IBlockSingleActivationBehaviourStorage>()
      .With<Own<IBlockSingleActivationBehaviour>>();
  scope.Bind<BlockDoubleActivationController>().As<IBlockDoubleActivationController, IBlockActivationController>();
  scope.Bind<BlockDoubleActivationBehaviourStorage>()
      .As<IBlockDoubleActivationBehaviourStorage>()
      .With<Own<IBlockDoubleActivationBehaviour>>();
  scope.Bind<BombActivationBehaviour>().As<IBlockSingleActivationBehaviour>();
  scope.Bind<BombExplosionController>()
      .As<IBombExplosionController, app::IOrderUpdatable, ILevelLoadingStart, IBlockAnimator, IStateContextMechanic,
          IContextClient>();
  scope.Bind<AirplaneActivationBehaviour>().As<IBlockSingleActivationBehaviour>();
  BindTwoBomb<BombBombActivationBehaviour>(scope);
  BindTwoBomb<RainbowRainbowActivationBehaviour>(scope);
}

void BombDamageBombInstaller(Scope& scope) {
  // It listens to the door from the first move on.
  scope.Bind<BombDamageBombController>().As<IBombDamageBombController>().NonLazy();
  scope.Bind<RocketTurnViews>().As<IRocketTurnView>().With<ILevelViewController>();
  scope.Bind<BombRotationController>()
      .As<IBombRotationController, app::IOrderUpdatable, app::IUpdatable, IBlockAnimator, ILevelLoadingStart,
          IContextClient>();
}

void CoreBackLightInstaller(Scope& scope, BlockBackLightDatabaseAsset asset) {
  scope.BindInstance(std::make_unique<BlockBackLightDatabaseAsset>(std::move(asset)));
  // Both listen from the first hit on.
  scope.Bind<BlockBackLightViewController>()
      .As<IBlockBackLightViewController, app::IUpdatable, ILevelViewInitialize>()
      .NonLazy();
  scope.Bind<BackLightActivationsHandler>().NonLazy();
  scope.Bind<BlockBackLightProvider>().As<IBlockBackLightProvider>();
}

namespace {

// A level scene cannot run without its tables: a missing or bad file stops the scene's build.
template <typename Load>
auto Required(const char* installer, const std::string& path, Load load) {
  auto result = load(path);
  if (!result) throw std::runtime_error(std::string(installer) + ": " + result.Error().Text());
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
  const std::string contentDir = context.contentDir;
  registry.Register("CoreBoardActivationInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { CoreBoardActivationInstaller(s, contentDir); });
}

}  // namespace board
