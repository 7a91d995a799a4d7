// The shipped story: every listed day loads with its graph, every task carries a
// cutscene that reads with the home scene's step kinds, and every task's text exists.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/quests/day_settings.h"

namespace {

// Walks from the day database to each day's settings, and from there through quest nodes to tasks.
// ASSERT guards what later lines dereference, so a day that fails to load ends the test there,
// while an EXPECT failure lets the walk go on and report more.
TEST(ShippedQuests, EveryDayLoadsWithItsCutscenesAndTexts) {
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  const meta::CutsceneStepKinds kinds = meta::HomeSceneCutsceneStepKinds();
  meta::BuiltinCutsceneGraphLoader cutscenes(resources, kinds);
  meta::BuiltinDaySettingsLoader loader(resources, cutscenes);

  const auto database = resources.LoadAsset<app::TextAsset>("meta/quests/day_settings_database");
  ASSERT_TRUE(database);
  auto days = meta::ReadDaySettingsDatabase(database->text);
  ASSERT_TRUE(days) << days.Error().Text();
  ASSERT_GE(days->_daySettingsAssets.size(), 2u);

  std::ifstream textsFile(std::string(DINER_CONTENT_DIR) + "/localization/en_quests.json");
  const auto texts = nlohmann::json::parse(textsFile);
  int tasks = 0;
  int expectedDay = 1;
  for (const auto& line : days->_daySettingsAssets) {
    // The expected number moves on by itself, so days 1, 2, 4 fail at 4, where 3 was due.
    EXPECT_EQ(line.Day(), expectedDay++) << "days are numbered without gaps";
    std::shared_ptr<meta::IDaySettings> settings;
    // The result is read right after the call, so the loader has to run its callback before Load
    // returns. A later answer would leave settings null.
    loader.Load(line.ScriptableReference(), [&](const std::shared_ptr<meta::IDaySettings>& s) { settings = s; });
    ASSERT_TRUE(settings) << line.ScriptableReference();
    EXPECT_EQ(settings->DayNumber(), line.Day());
    EXPECT_FALSE(settings->ProgressRewards().empty());
    const auto& nodes = settings->QuestGraph().Nodes();
    ASSERT_FALSE(nodes.empty());
    for (const meta::QuestNode& node : nodes) {
      EXPECT_GE(node.Number, line.MinimumId());
      EXPECT_LE(node.Number, line.MaximumId());
      for (const meta::Task& task : *node.Task) {
        ++tasks;
        EXPECT_TRUE(task.SceneData()) << task.Scene;
        // Name and data must agree both ways: a task without a start scene has no data for one,
        // and a named one must have loaded.
        EXPECT_EQ(task.StartScene.empty(), !task.StartSceneData()) << task.StartScene;
        EXPECT_TRUE(texts.contains("Quests/" + task.Description)) << task.Description;
      }
    }
    // The day's last quest ends it.
    EXPECT_EQ(nodes.back().Task->back().Description, meta::kEndDayTaskDescription);
  }
  EXPECT_GE(tasks, 10);
}

}  // namespace
