#include "board/model/board_model_installer.h"

#include <stdexcept>

#include "app/seed_random.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_model_builders.h"
#include "engine/di/container.h"

namespace board {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

void CoreBlockCommonInstaller(Scope& scope, BlockDatabases databases) {
  scope.BindInstance(std::make_unique<BlockModelFactoryDatabaseAsset>(std::move(databases.factory)));
  scope.BindInstance(std::make_unique<BlockModelSettingsDatabaseAsset>(std::move(databases.settings)));
  scope.Bind<BlockModelFactory>().As<IBlockModelFactory>().With<BlockModelFactoryDatabaseAsset>();
}

void CoreBlocksInstaller(Scope& scope) {
  scope.Bind<ChipLevelModelBuilder>()
      .As<ILevelModelChipBuilder>()
      .With<IBlockModelFactory, ICanPositionController, app::ISeedRandom>();
  scope.Bind<DonutLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  scope.Bind<BombLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  scope.Bind<BoxLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  scope.Bind<CupLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  scope.Bind<IceCreamLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  scope.Bind<ItemInBoxLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  scope.Bind<RainbowLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  scope.Bind<IceLevelModelBuilder>().As<ILevelModelConvertBuilder>().With<IBlockModelFactory>();
  scope.Bind<ChainLevelModelBuilder>().As<ILevelModelConvertBuilder>().With<IBlockModelFactory>();
  scope.Bind<BoxWithItemLevelModelBuilder>().As<ILevelModelConvertBuilder>().With<IBlockModelFactory>();
}

void CoreLevelModelInstaller(Scope& scope) {
  scope.Bind<LevelModel>().As<ILevelModel, ILevelLoaderClearData, ILevelLoaderInitializationOrder>();
  scope.Bind<LevelModelBuilderController>()
      .As<ILevelLoaderInitializationOrder>()
      .With<All<ILevelModelChipBuilder>, All<ILevelModelBuilder>, All<ILevelModelConvertBuilder>, ILevelModel>();
  scope.Bind<SquarePositionPattern>().As<IPositionPattern>();
  scope.Bind<LinePositionPattern>().As<IPositionPattern>();
  scope.Bind<CanPositionController>().As<ICanPositionController>().FromFactory([](Scope& s) {
    return std::make_unique<CanPositionController>(
        std::vector<IPositionPattern*>{&s.Resolve<SquarePositionPattern>(), &s.Resolve<LinePositionPattern>()});
  });
  scope.Bind<LevelBlocksController>()
      .As<ILevelBlocksController, ILevelLoadingEnd>()
      .With<ILevelModel, Optional<IBlockDamageController>>();
}

void CoreBoardModelInstaller(Scope& scope, const std::string& contentDir) {
  auto blocks = LoadBlockDatabases(contentDir + "/board/blocks.json");
  // A level scene cannot run without its blocks: its build stops here, reported by whoever
  // builds the scene (the switch's routine runner logs it; at start RunGame prints it).
  if (!blocks) throw std::runtime_error("CoreBoardModelInstaller: " + blocks.Error().Text());
  CoreBlockCommonInstaller(scope, std::move(*blocks));
  CoreLevelModelInstaller(scope);
  CoreBlocksInstaller(scope);
}

void BoardModelFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                         const app::FeatureContext& context) {
  const std::string contentDir = context.contentDir;
  registry.Register("CoreBoardModelInstaller", [contentDir](engine::di::Scope& s, engine::GameObject&) {
    CoreBoardModelInstaller(s, contentDir);
  });
  // The level scene's parts: the board model itself comes with its composition root.
  registry.Register("CoreBlockCommonInstaller", [contentDir](engine::di::Scope& s, engine::GameObject&) {
    auto blocks = LoadBlockDatabases(contentDir + "/board/blocks.json");
    if (!blocks) throw std::runtime_error("CoreBlockCommonInstaller: " + blocks.Error().Text());
    CoreBlockCommonInstaller(s, std::move(*blocks));
  });
  registry.Register("CoreBlocksInstaller", [](engine::di::Scope& s, engine::GameObject&) { CoreBlocksInstaller(s); });
}

}  // namespace board
