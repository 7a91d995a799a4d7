/*
 * Checks which exit level a story run and a chest run are given, and that a run started from an
 * assembled home scene carries it. The table tests build fresh fakes and a controller per row,
 * call SetingData once on new scene data and compare ExitLevel. The last test binds the same story
 * fakes into a scope, lets the installers wire the controllers, and reads the value from the run
 * data that Activate filled.
 */
#include "meta/flow/core_data_controllers.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/loading/level_data_sources.h"
#include "engine/di/container.h"
#include "meta/flow/flow_fakes.h"
#include "meta/flow/presentation/flow_installer.h"
#include "storage/player_records.h"

namespace {

using engine::TimeSpan;

// The number and the current name both derive from level, so setting that one field moves them
// together.
struct StoryLevel : board::IMainStoryLevelNameProvider {
  storage::ECoreType CoreType() const override { return storage::ECoreType::Story; }
  std::string GetName() const override { return "Story"; }
  std::int32_t GetLevelNumber() override { return level; }
  std::string GetLevelName() override { return "QZ_" + std::to_string(level); }
  std::string GetLevelNameByLevel(std::int32_t n) override { return "QZ_" + std::to_string(n); }
  std::string PeekLevelName() override { return GetLevelName(); }
  std::int32_t level = 1;
};

struct StoryProgress : meta::IEventStoryProgressController {
  TimeSpan GetTimeLeft() override { return timeLeft; }
  std::int32_t CountLevelFinishProgress() override { return missing; }
  TimeSpan timeLeft;
  std::int32_t missing = 0;
};

// The exit level is the current level plus the wins still missing, so 10 and 3 give 13, and 10 and
// 0 give 10. Without an event, or with no time left, the result is 0 even though three wins are
// missing.
TEST(StoryCoreDataController, WhileTheEventRunsTheRunStopsBeforeTheLevelThatEndsTheStage) {
  struct Case {
    const char* what;
    bool withEvent;
    TimeSpan timeLeft;
    std::int32_t level, missing, exitLevel;
  };
  const Case cases[] = {
      {"three wins missing at level 10", true, TimeSpan::FromHours(2), 10, 3, 13},
      {"stage complete", true, TimeSpan::FromHours(2), 10, 0, 10},
      {"event over", true, TimeSpan::Zero, 10, 3, 0},
      {"no story-progress event", false, TimeSpan::FromHours(2), 10, 3, 0},
  };
  for (const Case& c : cases) {
    StoryLevel level;
    level.level = c.level;
    StoryProgress progress;
    progress.timeLeft = c.timeLeft;
    progress.missing = c.missing;
    // A null progress pointer stands for a scene in which no such event is bound, so the
    // controller has to accept it.
    meta::StoryCoreDataController controller(c.withEvent ? &progress : nullptr, level);
    storage::CoreSceneData data;
    controller.SetingData(data);
    EXPECT_EQ(data.ExitLevel, c.exitLevel) << c.what;
    EXPECT_EQ(controller.SceneType(), app::ESceneType::CoreStory);
  }
}

// One object plays both the storage and the configuration, which is why the controller gets it
// twice. A chain missing from steps does not exist, while a chain with an empty list exists
// without rewards.
struct ChestState : meta::IEventChestStorage, meta::IEventChestConfigProvider {
  std::string ChainName() const override { return chain; }
  std::int32_t Progress() const override { return progress; }
  bool CheckChainExists(const std::string& name) const override { return steps.contains(name); }
  std::vector<std::int32_t> GetChainRewardSteps(const std::string& name) const override {
    auto it = steps.find(name);
    return it == steps.end() ? std::vector<std::int32_t>{} : it->second;
  }
  std::string chain = "spring";
  std::int32_t progress = 0;
  std::map<std::string, std::vector<std::int32_t>> steps;
};

// The exit level is one past the first listed step that is greater than the progress. With 3, 6,
// 10 and progress 3 that step is 6, giving 7, since an equal step is already reached. The list is
// not sorted first: 10, 6, 3 with progress 2 stops at 10 and gives 11.
TEST(ChestCoreDataController, TheRunStopsAfterTheLevelThatReachesTheNextChest) {
  struct Case {
    const char* what;
    std::optional<std::vector<std::int32_t>> steps;  // none: the chain is not configured
    std::int32_t progress, exitLevel;
  };
  const Case cases[] = {
      {"at a chest", std::vector<std::int32_t>{3, 6, 10}, 3, 7},
      {"between chests", std::vector<std::int32_t>{3, 6, 10}, 4, 7},
      {"before the first", std::vector<std::int32_t>{3, 6, 10}, 0, 4},
      {"in the configuration's order", std::vector<std::int32_t>{10, 6, 3}, 2, 11},
      {"past the last chest", std::vector<std::int32_t>{3, 6, 10}, 10, 5},
      {"no reward entries", std::vector<std::int32_t>{}, 0, 5},
      {"unknown chain", std::nullopt, 0, 5},
  };
  for (const Case& c : cases) {
    ChestState chest;
    chest.progress = c.progress;
    // Without a value the chain stays unknown; an empty vector registers it with no steps. Both
    // paths must leave the 5 below untouched.
    if (c.steps) chest.steps[chest.chain] = *c.steps;
    meta::ChestCoreDataController controller(chest, chest);
    storage::CoreSceneData data;
    data.ExitLevel = 5;  // what an earlier controller wrote stays unless a step is found
    controller.SetingData(data);
    EXPECT_EQ(data.ExitLevel, c.exitLevel) << c.what;
  }
}

// The story home scene's installers: a story run started from home carries the exit level.
TEST(MetaStoryCoreDataContextInstaller, AStoryRunFromHomeCarriesTheEventsExitLevel) {
  meta_flow_fakes::FlowSwitcher switcher;
  storage::RunCoreData run;
  StoryLevel level;
  level.level = 10;
  StoryProgress progress;
  progress.timeLeft = TimeSpan::FromMinutes(30);
  progress.missing = 3;
  // Declared after the instances bound into it, so it is destroyed before them.
  engine::di::Scope scope("home", nullptr);
  scope.BindInstance(switcher).As<app::IContextSwitcherController>();
  // Bound as itself, so the test can look at the same object the run controller fills.
  scope.BindInstance(run);
  scope.BindInstance(level).As<board::IMainStoryLevelNameProvider>();
  scope.BindInstance(progress).As<meta::IEventStoryProgressController>();
  meta::MetaRunCoreContextInstaller(scope);
  meta::MetaStoryCoreDataContextInstaller(scope);
  scope.Resolve<meta::IRunCoreController>().Activate(app::ESceneType::CoreStory, nullptr);
  ASSERT_NE(run.Data, nullptr);
  // Level 10 plus three missing wins, with half an hour of the event left.
  EXPECT_EQ(run.Data->ExitLevel, 13);
  EXPECT_EQ(switcher.activated, (std::vector{app::ESceneType::CoreStory}));
  scope.Dispose();
}

}  // namespace
