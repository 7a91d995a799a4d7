/*
 * Builds the board's dependency scope from the real content directory and takes it through a level
 * load by hand. The installer only binds; the test supplies the random generator, builds the
 * scope, then calls the hooks in the order a load needs: clear, the sorted initialization steps,
 * loading end. A second test checks that unreadable block data is reported by its path.
 */
#include "board/model/board_model_installer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/model/chip/chip_level_data.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model_builders.h"
#include "board/objects/box/box_level_data.h"
#include "board_test_support.h"
#include "engine/di/container.h"

namespace {

using namespace board;

TEST(BoardModelInstaller, BindsTheBoardAndItsLevelHooks) {
  board_test::FixedTime time;
  // Declared before the scope, so the bound generator and its clock outlive everything that refers
  // to them.
  app::SeedRandom random(time);
  engine::di::Scope scope("CoreLevel");
  scope.BindInstance<app::ISeedRandom>(random);
  CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
  scope.Build();

  auto steps = scope.ResolveAll<ILevelLoaderInitializationOrder>();
  ASSERT_EQ(steps.size(), 2u);
  // The order of resolving is not the order of running: the model has to be set up before the
  // builder controller fills it.
  std::stable_sort(steps.begin(), steps.end(), [](auto* a, auto* b) {
    return a->LevelLoaderInitializationOrder() < b->LevelLoaderInitializationOrder();
  });
  EXPECT_EQ(steps[0]->LevelLoaderInitializationOrder(), ELevelLoaderInitializationOrder::LevelModel);
  EXPECT_EQ(steps[1]->LevelLoaderInitializationOrder(), ELevelLoaderInitializationOrder::LevelModelBuilderController);
  EXPECT_EQ(scope.ResolveAll<ILevelModelBuilder>().size(), 7u);
  EXPECT_EQ(scope.ResolveAll<ILevelModelConvertBuilder>().size(), 3u);
  EXPECT_EQ(scope.ResolveAll<ILevelLoaderClearData>().size(), 1u);
  EXPECT_EQ(scope.ResolveAll<ILevelLoadingEnd>().size(), 1u);

  LevelData data;
  data.LevelSeed = 5;
  for (std::int32_t x = 0; x < 4; ++x)
    for (std::int32_t y = 0; y < 4; ++y)
      data.Of<ChipLevelData>().Chips.push_back({{x, y}, EChipType::NONE, true}), data.Frame.push_back({x, y});
  data.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::BLUE, EChipType::CYAN, EChipType::GREEN};
  // Cell (3, 3) is also listed as a chip above, so the checks below show that the box is what ends
  // up there and that it is counted once at level 1.
  data.Of<BoxLevelData>().Boxes = {{1, {3, 3}}};
  for (auto* hook : scope.ResolveAll<ILevelLoaderClearData>()) hook->Clear();
  for (auto* step : steps) step->InitializeLevel(data);
  for (auto* hook : scope.ResolveAll<ILevelLoadingEnd>()) hook->OnLevelLoadingEnd();

  auto& model = scope.Resolve<ILevelModel>();
  EXPECT_EQ(model.GetBlock({3, 3})->CurrentType(), EBlockType::BOX);
  EXPECT_EQ(
      scope.Resolve<ILevelBlocksController>().GetCountAtLevel(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1), 1);
  scope.Dispose();
}

TEST(BoardModelInstaller, MissingBlockDataIsAClearError) {
  engine::di::Scope scope("CoreLevel");
  try {
    // The error comes from the installer call itself, before any Build().
    CoreBoardModelInstaller(scope, "/nonexistent-content");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-content/board/blocks.json"), std::string::npos) << e.what();
  }
}

}  // namespace
