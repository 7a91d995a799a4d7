/*
 * Turns short C++ calls into a day the quest code can load, and records what that code asks of
 * cutscenes and windows. TaskOf and Node write JSON text, Graph joins it, and Days::Add parses it
 * with the real graph reader. Days is both the loader and the owner of the database that names its
 * references, so a DaySettingsProvider takes days.database and days together. Days are added
 * before anything asks for them.
 */
#pragma once
// Small stories for the quest tests: days whose graphs are written inline, answered at
// once by a loader stub, and the doubles of the cutscene controller and the windows.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/quest_builder.h"
#include "ui/windows/ui_controller.h"

namespace quest_support {

// A quest node of a test graph: {"id": "q<Id>", "type": "QuestNode", ...}.
inline std::string Node(int id, int number, const std::string& tasks, const std::vector<int>& exits = {}) {
  // Exits {2, 3} become "q2.enter", "q3.enter"; with no exits the node has no ports at all. The
  // tasks text is pasted in as it is, so the caller puts the commas between several tasks.
  std::string ports;
  for (int exit : exits) ports += std::string(ports.empty() ? "" : ", ") + "\"q" + std::to_string(exit) + ".enter\"";
  return "{\"id\": \"q" + std::to_string(id) + "\", \"type\": \"QuestNode\", \"data\": {\"Id\": " + std::to_string(id) +
         ", \"Number\": " + std::to_string(number) + ", \"Task\": [" + tasks + "]}" +
         (exits.empty() ? "" : ", \"ports\": {\"exit\": [" + ports + "]}") + "}";
}
// The description is not escaped: a quote or backslash in it would break the JSON.
inline std::string TaskOf(int price, const std::string& description) {
  return "{\"Price\": " + std::to_string(price) + ", \"Description\": \"" + description + "\"}";
}
inline std::string Graph(const std::vector<std::string>& nodes) {
  std::string text = "{\"nodes\": [";
  for (std::size_t i = 0; i < nodes.size(); ++i) text += (i ? ", " : "") + nodes[i];
  return text + "]}";
}

// Days by reference "day_<n>", each with its graph and boxes.
class Days : public contracts::IAssetReferenceLoadController<meta::IDaySettings> {
 public:
  void Add(int day, int minimum, int maximum, const std::string& graphText,
           std::vector<meta::ProgressRewardItem> boxes = {}) {
    auto graph = meta::ReadQuestGraph(graphText, "day_" + std::to_string(day));
    // A graph that does not parse throws before the day is stored, so the test stops at its own
    // faulty text.
    if (!graph) throw std::runtime_error(graph.Error().Text());
    settings["day_" + std::to_string(day)] =
        std::make_shared<meta::DaySettingsAssets>(day, std::move(boxes), std::move(*graph));
    database._daySettingsAssets.push_back({day, minimum, maximum, "day_" + std::to_string(day)});
  }
  // The callback runs before Load returns, so a build is complete when its call ends. An unknown
  // reference gets no answer at all.
  void Load(const std::string& reference, Callback callback) override {
    const auto it = settings.find(reference);
    if (it != settings.end() && callback) callback(it->second);
  }
  std::map<std::string, std::shared_ptr<meta::DaySettingsAssets>> settings;
  meta::DaySettingsDatabaseAssets database;
};

class FakeCutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool) override {
    // Recorded before OnStart is raised, so a listener already finds it in the list. The cutscene
    // then plays until the test calls End.
    started.push_back(cutscene);
    OnStart.Raise(cutscene);
  }
  // The last step of the cutscene is done.
  void End(const contracts::CutsceneDataPtr& cutscene) { OnBeforeFinish.Raise(cutscene); }
  std::vector<contracts::CutsceneDataPtr> started;
};

class Windows : public ui::IUiController {
 public:
  // Opening a window only records it; Current changes when a test sets the field.
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { opened.push_back(type); }
  void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
  void BackOnce() override {}
  void BackFull() override { ++backFull; }
  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
  int backFull = 0;
};

inline contracts::CutsceneDataPtr Cutscene(const std::string& name) {
  return std::make_shared<contracts::CutsceneData>(name, contracts::CutsceneSteps{});
}

}  // namespace quest_support
