// Story content that does not read, as the home scene loads it: a day whose file or
// quest graph is missing or broken has no quests, a task whose cutscene graph is broken
// has no cutscene (and is passed unpaid, see the task tests); each is logged naming the
// file, the node and the field.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "engine/core/log.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/quests/day_settings.h"

namespace {

namespace fs = std::filesystem;

// Names carry no extension; ".json" is added here, so "days/no_graph" becomes
// root/days/no_graph.json. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before a loader reads it.
void WriteStoryFile(const fs::path& root, const std::string& name, const std::string& text) {
  fs::create_directories((root / name).parent_path());
  std::ofstream(root / (name + ".json")) << text;
}

std::string DayOf(const std::string& graph) {
  return R"({"_dayNumber": 1, "_questGraphAssets": ")" + graph + R"(", "_progressRewards": []})";
}

// Both arguments are pasted into the JSON as they stand. The quotes around scene are already here,
// but exit goes bare into the port's list, so a caller brings its own: R"("q9.enter")" gives
// "exit": ["q9.enter"].
std::string QuestGraphWith(const std::string& scene, const std::string& exit = "") {
  return R"({"nodes": [{"id": "q1", "type": "QuestNode", "data": {"Id": 1, "Number": 1, "Task": [{"Price": 1,
            "Description": "SWEEP", "Scene": ")" +
         scene + R"("}]}, "ports": {"exit": [)" + exit + "]}}]}";
}

TEST(BadStoryContent, ADayOrItsGraphThatDoesNotReadHasNoQuestsAndABrokenCutsceneLeavesItsTaskWithout) {
  // The process id keeps two runs at the same time out of each other's files, and the removal
  // below clears what an earlier run with the same id left.
  const fs::path root = fs::temp_directory_path() / ("diner_bad_story_" + std::to_string(::getpid()));
  fs::remove_all(root);
  // graphs/missing is never written, so this day reads well and fails only when its graph is
  // looked up.
  WriteStoryFile(root, "days/no_graph", DayOf("graphs/missing"));
  WriteStoryFile(root, "days/lost_node", DayOf("graphs/lost_node"));
  WriteStoryFile(root, "graphs/lost_node", QuestGraphWith("cutscenes/fine", R"("q9.enter")"));
  WriteStoryFile(root, "days/broken_scene", DayOf("graphs/broken_scene"));
  WriteStoryFile(root, "graphs/broken_scene", QuestGraphWith("cutscenes/broken"));
  WriteStoryFile(root, "cutscenes/broken", R"({"nodes": [
      {"id": "s", "type": "StartNode", "ports": {"output": ["x"]}},
      {"id": "x", "type": "DialogNode", "data": {"characterInfos": [{"CharacterId": "Nobody"}]}}]})");

  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(root.string(), fibers);
  const meta::CutsceneStepKinds kinds = meta::HomeSceneCutsceneStepKinds();
  meta::BuiltinCutsceneGraphLoader cutscenes(resources, kinds);
  meta::BuiltinDaySettingsLoader loader(resources, cutscenes);
  std::vector<std::string> errors;
  // One subscription serves all the cases. It writes into errors by reference, so errors is
  // declared first and outlives it.
  auto logged = engine::Log::OnMessage().Subscribe([&errors](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });

  struct Case {
    const char* day;
    bool builds;
    std::vector<std::string> logged;  // parts of the one error line
  };
  for (const Case& c : {
           Case{"days/no_day", false, {"days/no_day.json", "no such file"}},
           Case{"days/no_graph", false, {"graphs/missing.json", "no such file", "days/no_graph"}},
           Case{"days/lost_node", false, {"graphs/lost_node.json", "nodes[0].ports.exit[0]", "no node 'q9'"}},
           Case{"days/broken_scene", true, {"cutscenes/broken", "nodes[1] 'x'.data", "characterInfos[0].CharacterId"}},
       }) {
    errors.clear();
    std::shared_ptr<meta::IDaySettings> settings;
    // settings starts null, so a callback with null and no callback at all both count as a day
    // that did not build.
    loader.Load(c.day, [&settings](const std::shared_ptr<meta::IDaySettings>& loaded) { settings = loaded; });
    fibers.Frame();
    EXPECT_EQ(settings != nullptr, c.builds) << c.day;
    // Exactly one line: a failure deep in a graph must not be reported again by the day that asked
    // for it. It is an ASSERT because errors[0] is indexed below.
    ASSERT_EQ(errors.size(), 1u) << c.day;
    for (const auto& part : c.logged) EXPECT_NE(errors[0].find(part), std::string::npos) << c.day << ": " << errors[0];
    if (settings) {
      const auto& task = (*settings->QuestGraph().Nodes()[0].Task)[0];
      EXPECT_EQ(task.SceneData(), nullptr) << "no cutscene for the task";
    }
  }
  fs::remove_all(root);
}

}  // namespace
