// The console's cutscenes by name and the C key's test cutscene: which end closes the
// windows the cutscene left open.

#include "debug/meta/develop_console_cutscenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/fetchables/asset_reference.h"
#include "debug/meta/meta_debug_tabs.h"
#include "ui/windows/ui_controller.h"

namespace develop_console_cutscenes_test {

// Loads answer only when the test says so, as a real load arrives in a later frame.
class DeferredGraphLoader : public contracts::IAssetReferenceLoadController<contracts::CutsceneGraph> {
 public:
  void Load(const std::string& reference, Callback callback) override {
    pending.emplace_back(reference, std::move(callback));
  }
  void ArriveAll() {
    auto due = std::move(pending);
    pending.clear();
    for (auto& [reference, callback] : due) {
      auto graph = std::make_shared<contracts::CutsceneGraph>();
      graph->Data = std::make_shared<contracts::CutsceneData>(reference, contracts::CutsceneSteps{});
      callback(graph);
    }
  }
  std::vector<std::pair<std::string, Callback>> pending;
};

class RecordingCutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) override {
    EXPECT_TRUE(isCloseCutSceneWindow);
    started.push_back(std::move(cutscene));
  }
  std::vector<contracts::CutsceneDataPtr> started;
};

class BackFullCounter : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::Shop; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType) override {}
  void BackOnce() override {}
  void BackFull() override { ++backFulls; }
  int backFulls = 0;
};

class ConsoleCutscenes : public ::testing::Test {
 protected:
  ConsoleCutscenes() {
    list._cutsceneReferences = {{"HostWelcome", "cutscenes/host_welcome"},
                                {"TerraceOpening", "cutscenes/terrace_opening"},
                                {"TerraceClosing", "cutscenes/terrace_closing"}};
    handler = std::make_unique<debug::DevelopConsoleCutsceneStartHandler>(cutscenes, ui, loader, list);
  }
  ~ConsoleCutscenes() override { handler->Dispose(); }

  DeferredGraphLoader loader;
  RecordingCutscenes cutscenes;
  BackFullCounter ui;
  contracts::CutsceneGraphDatabaseAsset list;
  std::unique_ptr<debug::DevelopConsoleCutsceneStartHandler> handler;
};

TEST_F(ConsoleCutscenes, NamesMatchTheFirstEntryHoldingThemAndNothingStartsUntilTheLoadArrives) {
  struct Case {
    std::string name;
    std::string played;  // "" when nothing plays
  };
  for (const Case& c : std::vector<Case>{{"Terrace", "cutscenes/terrace_opening"},
                                         {"", "cutscenes/host_welcome"},
                                         {"Closing", "cutscenes/terrace_closing"},
                                         {"terrace", ""},
                                         {"Nowhere", ""}}) {
    cutscenes.started.clear();
    handler->TryStartCutscene(c.name);
    EXPECT_TRUE(cutscenes.started.empty()) << c.name;
    loader.ArriveAll();
    ASSERT_EQ(cutscenes.started.size(), c.played.empty() ? 0u : 1u) << c.name;
    if (!c.played.empty()) {
      EXPECT_EQ(cutscenes.started.front()->Name(), c.played);
    }
  }
}

TEST_F(ConsoleCutscenes, TwoNamesAskedWhileLoadingBothPlayAndOnlyTheLastOnesEndClosesTheWindows) {
  handler->TryStartCutscene("HostWelcome");
  handler->TryStartCutscene("TerraceOpening");
  loader.ArriveAll();
  ASSERT_EQ(cutscenes.started.size(), 2u);
  cutscenes.OnFinish.Raise(cutscenes.started[0]);
  EXPECT_EQ(ui.backFulls, 0);
  cutscenes.OnFinish.Raise(cutscenes.started[1]);
  EXPECT_EQ(ui.backFulls, 1);
  // Cleared once it ended: the same end heard again closes nothing more.
  cutscenes.OnFinish.Raise(cutscenes.started[1]);
  EXPECT_EQ(ui.backFulls, 1);
}

TEST_F(ConsoleCutscenes, TheTestCutsceneIsNoConsoleStartSoItsEndLeavesTheWindowsAlone) {
  std::string testCutscene = "cutscenes/test_key";
  debug::DebugCutsceneStarter starter(cutscenes, loader, [&testCutscene] { return testCutscene; });
  handler->TryStartCutscene("HostWelcome");
  loader.ArriveAll();
  // The getter is read at the press, not when the starter was made.
  testCutscene = "cutscenes/test_key_2";
  starter.Start();
  loader.ArriveAll();
  ASSERT_EQ(cutscenes.started.size(), 2u);
  EXPECT_EQ(cutscenes.started[1]->Name(), "cutscenes/test_key_2");
  cutscenes.OnFinish.Raise(cutscenes.started[1]);
  EXPECT_EQ(ui.backFulls, 0);
  // The console's own start is still the one whose end closes the windows.
  cutscenes.OnFinish.Raise(cutscenes.started[0]);
  EXPECT_EQ(ui.backFulls, 1);
}

}  // namespace develop_console_cutscenes_test
