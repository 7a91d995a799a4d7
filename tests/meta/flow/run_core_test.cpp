/*
 * Activates a run of a core scene and reads back what the scene's data controllers did to its
 * record. The writers share one list, in which each notes the exit level it found before setting
 * its own, so both their order and the passing on of values can be checked. A fake switcher keeps
 * the scenes it was asked to activate.
 */
#include "meta/flow/run_core.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "meta/flow/flow_fakes.h"

namespace {

using namespace meta_flow_fakes;

struct ExitLevelWriter : meta::ICoreDataController {
  ExitLevelWriter(app::ESceneType scene, std::int32_t exitLevel, std::vector<std::int32_t>& seen)
      : scene(scene), exitLevel(exitLevel), seen(seen) {}
  app::ESceneType SceneType() const override { return scene; }
  void SetingData(storage::CoreSceneData& data) override {
    // Noted before the overwrite: story1 finds the 0 of a new record, story2 finds the 13 left by
    // story1, and 15 remains. The chest writer, bound between them, adds no entry.
    seen.push_back(data.ExitLevel);
    data.ExitLevel = exitLevel;
  }
  app::ESceneType scene;
  std::int32_t exitLevel;
  std::vector<std::int32_t>& seen;
};

TEST(RunCoreController, TheControllersOfTheTargetSceneFillTheRecordInBindingOrderBeforeTheSwitch) {
  std::vector<std::int32_t> seen;
  ExitLevelWriter story1(app::ESceneType::CoreStory, 13, seen);
  ExitLevelWriter chest(app::ESceneType::CoreChest, 7, seen);
  ExitLevelWriter story2(app::ESceneType::CoreStory, 15, seen);
  FlowSwitcher switcher;
  storage::RunCoreData run;
  meta::RunCoreController controller(switcher, {&story1, &chest, &story2}, run);
  controller.Activate(app::ESceneType::CoreStory, nullptr);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 13})) << "the later one sees what the earlier one wrote";
  ASSERT_NE(run.Data, nullptr);
  EXPECT_EQ(run.Data->ExitLevel, 15);
  EXPECT_EQ(run.RunScene, app::ESceneType::CoreStory);
  EXPECT_EQ(switcher.activated, (std::vector{app::ESceneType::CoreStory}));

  // A record handed in is the one filled; a scene without controllers keeps it as given.
  auto given = std::make_shared<storage::CoreSceneData>();
  // A value other than the 0 of a new record, so a replaced record would show.
  given->ExitLevel = 4;
  controller.Activate(app::ESceneType::CoreTrain, given);
  EXPECT_EQ(run.Data, given);
  EXPECT_EQ(run.Data->ExitLevel, 4);
  EXPECT_EQ(run.RunScene, app::ESceneType::CoreTrain);
}

}  // namespace
