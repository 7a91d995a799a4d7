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
#include "contracts/fetchables/asset_reference_loader.h"
#include "debug/meta/meta_debug_tabs.h"
#include "ui/windows/ui_controller.h"

namespace develop_console_cutscenes_test {

// Loads answer only when the test says so, as a real load arrives in a later frame.
class DeferredGraphLoader : public contracts::IAssetReferenceLoadController<contracts::CutsceneGraph> {
 public:
  void Load(const std::string& reference, Callback callback) override {
    pending.emplace_back(reference, std::move(callback));
  }
  // Answers the loads waiting now. The list is moved out first, so a load requested from inside a
  // callback joins the fresh pending list and does not disturb the loop.
  void ArriveAll() {
    auto due = std::move(pending);
    pending.clear();
    for (auto& [reference, callback] : due) {
      auto graph = std::make_shared<contracts::CutsceneGraph>();
      // The reference becomes the cutscene's name, which lets a test tell from Name() which asset
      // was loaded.
      graph->Data = std::make_shared<contracts::CutsceneData>(reference, contracts::CutsceneSteps{});
      callback(graph);
    }
  }
  std::vector<std::pair<std::string, Callback>> pending;
};

// Keeps the started cutscenes in order. Tests later raise OnFinish with these same pointers to
// play the end of a chosen one.
class RecordingCutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) override {
    // Checked on every start, so console starts and the test key's start must both ask for the
    // cutscene window to be closed.
    EXPECT_TRUE(isCloseCutSceneWindow);
    started.push_back(std::move(cutscene));
  }
  std::vector<contracts::CutsceneDataPtr> started;
};

// Only BackFull is counted, as it is the call by which the windows are closed; the other methods
// just satisfy the interface.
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

using ListLoader = contracts::AssetReferenceLoadController<debug::DebugCutsceneDatabaseAsset>;

// Two separate loads stand between a name and its cutscene: the list, released by ArriveList, and
// the graph, released by ArriveAll. A test can therefore look at the state between them.
class ConsoleCutscenes : public ::testing::Test {
 protected:
  ConsoleCutscenes() {
    handler = std::make_unique<debug::DevelopConsoleCutsceneStartHandler>(cutscenes, ui, loader, "meta/debug_list",
                                                                          listLoader);
  }
  ~ConsoleCutscenes() override {
    // The handler is disposed before the list loader it was given.
    handler->Dispose();
    listLoader.Dispose();
  }

  // The list asked of the content: it too arrives when the test says so.
  ListLoader::Source ListSource() {
    ListLoader::Source source;
    source.load = [this](const std::string& reference, ListLoader::Done done) {
      listsAsked.push_back(reference);
      listArrivals.push_back(std::move(done));
    };
    return source;
  }
  // Hands a new list to every waiting request, then has nothing due until another is made.
  void ArriveList() {
    auto due = std::move(listArrivals);
    listArrivals.clear();
    for (auto& done : due) {
      auto list = std::make_shared<debug::DebugCutsceneDatabaseAsset>();
      // The order matters: "Terrace" is part of two names, and the opening must be found because
      // it stands first.
      list->_cutsceneReferences = {{"HostWelcome", "cutscenes/host_welcome"},
                                   {"TerraceOpening", "cutscenes/terrace_opening"},
                                   {"TerraceClosing", "cutscenes/terrace_closing"}};
      done(list);
    }
  }

  DeferredGraphLoader loader;
  RecordingCutscenes cutscenes;
  BackFullCounter ui;
  std::vector<std::string> listsAsked;
  std::vector<ListLoader::Done> listArrivals;
  // Declared after listsAsked and listArrivals, which its source fills through the captured
  // pointer, so they exist before it and outlive it.
  ListLoader listLoader{ListSource()};
  std::unique_ptr<debug::DevelopConsoleCutsceneStartHandler> handler;
};

// Making the handler asks for nothing. The first name triggers the list load, the second joins the
// same wait, and both are matched in the order asked once the list is there.
TEST_F(ConsoleCutscenes, TheListLoadsOnceAtTheFirstNameAndAnswersEveryNameAskedWhileItLoads) {
  EXPECT_TRUE(listsAsked.empty());
  handler->TryStartCutscene("HostWelcome");
  handler->TryStartCutscene("Closing");
  EXPECT_EQ(listsAsked, std::vector<std::string>{"meta/debug_list"});
  // No graph can be requested yet, because the references are known only from the list.
  EXPECT_TRUE(loader.pending.empty());
  ArriveList();
  ASSERT_EQ(loader.pending.size(), 2u);
  EXPECT_EQ(loader.pending[0].first, "cutscenes/host_welcome");
  EXPECT_EQ(loader.pending[1].first, "cutscenes/terrace_closing");
  // Kept once loaded: a later name is matched at once.
  handler->TryStartCutscene("Opening");
  EXPECT_EQ(listsAsked.size(), 1u);
  ASSERT_EQ(loader.pending.size(), 3u);
  EXPECT_EQ(loader.pending[2].first, "cutscenes/terrace_opening");
}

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
    // Only the first round has a list waiting; in later rounds the handler already holds it and
    // this call does nothing.
    ArriveList();
    EXPECT_TRUE(cutscenes.started.empty()) << c.name;
    loader.ArriveAll();
    // An assertion that ends the test, since front() below needs an element. The lower-case
    // "terrace" must start nothing, which shows that matching respects case.
    ASSERT_EQ(cutscenes.started.size(), c.played.empty() ? 0u : 1u) << c.name;
    if (!c.played.empty()) {
      EXPECT_EQ(cutscenes.started.front()->Name(), c.played);
    }
  }
}

// The second start replaces the first as the one whose end matters. Ending cutscene 0 leaves the
// count at 0, and ending cutscene 1 brings it to 1.
TEST_F(ConsoleCutscenes, TwoNamesAskedWhileLoadingBothPlayAndOnlyTheLastOnesEndClosesTheWindows) {
  handler->TryStartCutscene("HostWelcome");
  handler->TryStartCutscene("TerraceOpening");
  ArriveList();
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
  // The starter shares the controller and the loader with the handler, so the handler hears the
  // end of this cutscene too and has to tell it from its own.
  debug::DebugCutsceneStarter starter(cutscenes, loader, [&testCutscene] { return testCutscene; });
  handler->TryStartCutscene("HostWelcome");
  ArriveList();
  loader.ArriveAll();
  // The getter is read at the press, not when the starter was made.
  testCutscene = "cutscenes/test_key_2";
  starter.Start();
  loader.ArriveAll();
  ASSERT_EQ(cutscenes.started.size(), 2u);
  EXPECT_EQ(cutscenes.started[1]->Name(), "cutscenes/test_key_2");
  // The test cutscene ends first. This must neither close the windows nor make the handler forget
  // the console's start, which the last check relies on.
  cutscenes.OnFinish.Raise(cutscenes.started[1]);
  EXPECT_EQ(ui.backFulls, 0);
  // The console's own start is still the one whose end closes the windows.
  cutscenes.OnFinish.Raise(cutscenes.started[0]);
  EXPECT_EQ(ui.backFulls, 1);
}

}  // namespace develop_console_cutscenes_test
