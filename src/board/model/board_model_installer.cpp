/*
 * Fills a level scene's container with the board model: block databases, factory, level builders,
 * placement check and counters. CoreBoardModelInstaller loads board/blocks.json first and then
 * runs the three partial installers, so a failed load throws before it has bound anything. The
 * feature class puts that whole, and two of its parts, into the installer registry under the names
 * scenes use. The registered common part loads the block file for itself, since it can run without
 * the whole.
 */
#include "board/model/board_model_installer.h"

#include <stdexcept>

#include "app/seed_random.h"
#include "board/model/chip/chip_level_model_builder.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_model_builders.h"
#include "engine/di/container.h"

namespace board {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

// The databases come by value and are moved on into heap instances handed to the scope, so the
// caller keeps no share in them.
void CoreBlockCommonInstaller(Scope& scope, BlockDatabases databases) {
  scope.BindInstance(std::make_unique<BlockModelFactoryDatabaseAsset>(std::move(databases.factory)));
  scope.BindInstance(std::make_unique<BlockModelSettingsDatabaseAsset>(std::move(databases.settings)));
  scope.Bind<BlockModelFactory>().As<IBlockModelFactory>();
}

// Many builders are bound under the same interface, so the interface a builder is bound as decides
// which group it joins. A new builder belongs in the group whose interface it implements.
void CoreBlocksInstaller(Scope& scope) {
  scope.Bind<ChipLevelModelBuilder>().As<ILevelModelChipBuilder>();
  scope.Bind<DonutLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<BombLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<BoxLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<CupLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<IceCreamLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<ItemInBoxLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<RainbowLevelModelBuilder>().As<ILevelModelBuilder>();
  scope.Bind<IceLevelModelBuilder>().As<ILevelModelConvertBuilder>();
  scope.Bind<ChainLevelModelBuilder>().As<ILevelModelConvertBuilder>();
  scope.Bind<BoxWithItemLevelModelBuilder>().As<ILevelModelConvertBuilder>();
}

void CoreLevelModelInstaller(Scope& scope) {
  scope.Bind<LevelModel>().As<ILevelModel, ILevelLoaderClearData, ILevelLoaderInitializationOrder>();
  scope.Bind<LevelModelBuilderController>().As<ILevelLoaderInitializationOrder>();
  scope.Bind<SquarePositionPattern>().As<IPositionPattern>();
  scope.Bind<LinePositionPattern>().As<IPositionPattern>();
  // Built by a factory because the constructor takes a list of bare pointers whose order counts:
  // square first, then line. Resolving the concrete types gives exactly these two, whatever else
  // is bound as IPositionPattern.
  scope.Bind<CanPositionController>().As<ICanPositionController>().FromFactory([](Scope& s) {
    return std::make_unique<CanPositionController>(
        std::vector<IPositionPattern*>{&s.Resolve<SquarePositionPattern>(), &s.Resolve<LinePositionPattern>()});
  });
  scope.Bind<LevelBlocksController>().As<ILevelBlocksController, ILevelLoadingEnd>();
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
  // A copy of the path for the lambdas to capture by value: they run when a scene is built, and
  // must not refer back to the context passed here.
  const std::string contentDir = context.contentDir;
  registry.Register("CoreBoardModelInstaller", [contentDir](engine::di::Scope& s, engine::GameObject&) {
    CoreBoardModelInstaller(s, contentDir);
  });
  // The level scene's parts: the board model itself comes with its composition root.
  registry.Register("CoreBlockCommonInstaller", [contentDir](engine::di::Scope& s, engine::GameObject&) {
    // Read at each scene build, not at registration, so a bad file shows up only when a scene
    // using this installer is built.
    auto blocks = LoadBlockDatabases(contentDir + "/board/blocks.json");
    if (!blocks) throw std::runtime_error("CoreBlockCommonInstaller: " + blocks.Error().Text());
    CoreBlockCommonInstaller(s, std::move(*blocks));
  });
  registry.Register("CoreBlocksInstaller", [](engine::di::Scope& s, engine::GameObject&) { CoreBlocksInstaller(s); });
}

}  // namespace board
