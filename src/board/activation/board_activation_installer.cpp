#include "board/activation/board_activation_installer.h"

#include <stdexcept>

#include "board/activation/damage/block_state_damage.h"
#include "board/activation/damage/damage_door.h"
#include "board/activation/explosion/explosion_shapes.h"
#include "board/presentation/animation/block_waite_animation_animator.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Own;
using engine::di::Scope;

void CoreBlockDamageInstaller(Scope& scope, BlockDamageControllerConfig config) {
  scope.BindInstance(std::make_unique<BlockDamageControllerConfig>(std::move(config)));
  scope.Bind<BlockDamageController>()
      .As<IBlockDamageController>()
      .With<IBlockDamageConfigController, IBlockStateDamageController, IBlockIgnoreDamageController, ILevelModel>();
  scope.Bind<BlockDamageConfigController>().As<IBlockDamageConfigController>().With<BlockDamageControllerConfig>();
  scope.Bind<BlockIgnoreDamageController>().As<IBlockIgnoreDamageController>();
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
  scope.Bind<RocketExplosionPatternController>().As<IRocketExplosionPatternController>().FromFactory([](Scope& s) {
    return std::make_unique<RocketExplosionPatternController>(
        s.Resolve<ILevelModel>(), std::vector<EBlockType>{EBlockType::CUP}, s.Resolve<IBlockStateDamageController>());
  });
  // It follows the cups from the first block put on the board.
  scope.Bind<RocketExplosionObstacleController>()
      .As<IRocketExplosionObstacleController, app::IUpdatable>()
      .With<engine::Scene, ILevelModel, IBlockDamageController, IInteractionContext>()
      .NonLazy();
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

void CoreBoardActivationInstaller(Scope& scope, const std::string& contentDir) {
  auto damage = LoadBlockDamageControllerConfig(contentDir + "/board/damage.json");
  if (!damage) throw std::runtime_error("CoreBoardActivationInstaller: " + damage.Error().Text());
  auto explosions = LoadBlockExplosionDatabaseAsset(contentDir + "/board/explosions.json");
  if (!explosions) throw std::runtime_error("CoreBoardActivationInstaller: " + explosions.Error().Text());
  CoreBlockDamageInstaller(scope, std::move(*damage));
  CoreBlockExplosionInstaller(scope, std::move(*explosions));
}

void BoardActivationFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                              const app::FeatureContext& context) {
  registry.Register("CoreBoardActivationInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreBoardActivationInstaller(s, contentDir);
  });
}

}  // namespace board
