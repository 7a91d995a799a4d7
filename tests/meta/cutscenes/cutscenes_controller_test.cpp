// The cutscenes controller around the executor: the window, the blocks and the order of
// its events; the random shower.
#include "meta/cutscenes/cutscenes_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"

namespace {

using contracts::CutsceneDataPtr;
using contracts::ECutsceneStepType;

struct ControllerLog {
  std::vector<std::string> lines;
  std::string All() const {
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : ", ") + line;
    return out;
  }
};

struct ControllerUi : ui::IUiController {
  explicit ControllerUi(ControllerLog& log) : log(log) {}
  ui::EWindowType Current() const override { return stack.back(); }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType type) override {
    log.lines.push_back("open " + std::to_string(static_cast<int>(type)));
    stack.push_back(type);
  }
  void OpenSingle(ui::EWindowType type) override { OpenEnqueue(type); }
  void OpenReplace(ui::EWindowType type) override { stack.back() = type; }
  void BackOnce() override {
    log.lines.push_back("back");
    if (stack.size() > 1) stack.pop_back();
  }
  void BackFull() override { stack.resize(1); }
  engine::Event<ui::IPanel&>& OnPanelClick() override { return panelClick; }
  engine::Event<ui::EWindowType>& OnAfterSetActualState() override { return actualState; }
  void SetAllHidedPermanently(bool) override {}
  void SetState(ui::EPanelType, bool) override {}

  ControllerLog& log;
  std::vector<ui::EWindowType> stack{ui::EWindowType::MainWindow};
  bool switching = false;
  engine::Event<ui::IPanel&> panelClick;
  engine::Event<ui::EWindowType> actualState;
};

// Plays for a number of frames.
struct FramesStep : contracts::ICutsceneStepData {
  explicit FramesStep(int frames) : frames(frames) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::WaitForSeconds; }
  std::unique_ptr<contracts::ICutsceneStepData> Clone() const override { return std::make_unique<FramesStep>(*this); }
  int frames;
};

struct FramesExecutor : meta::ICutsceneStepExecutor {
  ECutsceneStepType StepType() const override { return ECutsceneStepType::WaitForSeconds; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(contracts::ICutsceneStepData& data, contracts::CutsceneInfo&) override {
    const int frames = static_cast<FramesStep&>(data).frames;
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  }
  void ExecuteSkipped(contracts::ICutsceneStepData&, contracts::CutsceneInfo&) override {}
  void BreakExecution(contracts::ICutsceneStepData&) override {}
};

struct NoCharacters : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  void GetOrCreateCharacter(contracts::ECharacterId, std::function<void(contracts::ICharacter&)>, bool) override {}
};

struct ControllerWorld {
  ControllerWorld() {
    subs += controller.OnStart.Subscribe([this](const CutsceneDataPtr& c) { Note("start " + c->Name()); });
    subs += controller.OnBeforeFinish.Subscribe([this](const CutsceneDataPtr& c) { Note("before " + c->Name()); });
    subs += controller.OnFinish.Subscribe([this](const CutsceneDataPtr& c) {
      Note("finish " + c->Name() + (controller.IsBlockTouch() ? " blocked" : ""));
    });
  }
  void Note(const std::string& line) { log.lines.push_back(line); }
  static std::shared_ptr<contracts::CutsceneData> Scene(const std::string& name, int frames) {
    return std::make_shared<contracts::CutsceneData>(name,
                                                     contracts::CutsceneSteps{std::make_shared<FramesStep>(frames)});
  }

  ControllerLog log;
  app::testing::FiberTestDouble fibers;
  ControllerUi ui{log};
  FramesExecutor frames;
  meta::CutsceneStepExecutorStorage steps{{&frames}};
  meta::CutsceneModelStorage models;
  NoCharacters characters;
  meta::CutsceneExecutor executor{steps, fibers, models, characters};
  meta::CutscenesController controller{executor, ui, fibers};
  engine::SubscriptionBag subs;
};

TEST(CutscenesController, OpensTheWindowBlocksAndClosesByTheFlag) {
  for (bool close : {true, false}) {
    ControllerWorld w;
    w.controller.StartCutscene(nullptr, close);
    w.controller.StartCutscene(ControllerWorld::Scene("story", 3), close);
    EXPECT_TRUE(w.controller.IsBlockCamera());
    EXPECT_TRUE(w.controller.IsBlockTouch());
    EXPECT_TRUE(w.controller.InProgress());
    w.fibers.Frame(10);
    // The blocks lift last, after the finish was announced.
    EXPECT_EQ(w.log.All(), close ? "open 112, start story, before story, back, finish story blocked"
                                 : "open 112, start story, before story, finish story blocked");
    EXPECT_EQ(w.ui.Current(), close ? ui::EWindowType::MainWindow : ui::EWindowType::Cutscene);
    EXPECT_FALSE(w.controller.IsBlockTouch());
    EXPECT_FALSE(w.controller.InProgress());
    EXPECT_EQ(w.controller.CurrentCutscene(), nullptr);
  }
}

TEST(CutscenesController, WaitsForAWindowSwitchBeforeStartingAndBeforeClosing) {
  ControllerWorld w;
  w.ui.switching = true;
  w.controller.StartCutscene(ControllerWorld::Scene("story", 1), true);
  w.fibers.Frame(3);
  EXPECT_EQ(w.log.All(), "");
  w.ui.switching = false;
  w.fibers.Frame(1);
  EXPECT_EQ(w.log.All(), "open 112, start story");
  w.ui.switching = true;
  w.fibers.Frame(3);
  EXPECT_EQ(w.log.All(), "open 112, start story, before story");
  EXPECT_TRUE(w.controller.IsBlockTouch());
  w.ui.switching = false;
  w.fibers.Frame(1);
  EXPECT_EQ(w.log.All(), "open 112, start story, before story, back, finish story blocked");
}

// A trigger scene played straight on the executor ends through the controller too, and
// closes nothing: the cutscene window is not on top.
TEST(CutscenesController, ARunOfTheExecutorAloneEndsWithoutClosingAWindow) {
  ControllerWorld w;
  w.executor.Execute(ControllerWorld::Scene("zone", 2));
  w.fibers.Frame(5);
  EXPECT_EQ(w.log.All(), "before zone, finish zone");
  EXPECT_EQ(w.ui.stack.size(), 1u);
}

// A trigger scene ending while a story cutscene plays leaves the story's window and
// blocks as they are; the story's own end lifts them.
TEST(CutscenesController, AnotherRunEndingMidStoryKeepsTheStorysWindowAndBlocks) {
  ControllerWorld w;
  w.controller.StartCutscene(ControllerWorld::Scene("story", 8), true);
  w.executor.Execute(ControllerWorld::Scene("zone", 1));
  w.fibers.Frame(4);
  EXPECT_EQ(w.log.All(), "open 112, start story, before zone, finish zone blocked");
  EXPECT_TRUE(w.controller.IsBlockTouch());
  EXPECT_TRUE(w.controller.InProgress());
  EXPECT_EQ(w.ui.Current(), ui::EWindowType::Cutscene);
  w.fibers.Frame(10);
  EXPECT_EQ(w.log.All(),
            "open 112, start story, before zone, finish zone blocked, before story, back, finish story blocked");
  EXPECT_FALSE(w.controller.IsBlockTouch());
  EXPECT_EQ(w.ui.Current(), ui::EWindowType::MainWindow);
}

struct ShowerGraphs : contracts::IAssetReferenceLoadController<contracts::CutsceneGraph> {
  void Load(const std::string& reference, Callback callback) override {
    auto it = graphs.find(reference);
    callback(it == graphs.end() ? nullptr : it->second);
  }
  std::map<std::string, std::shared_ptr<contracts::CutsceneGraph>> graphs;
};

struct ShowerDatabase : contracts::ICutsceneGraphDatabase {
  const std::map<std::string, std::string>& AllReferences() const override { return references; }
  std::map<std::string, std::string> references{{"known", "meta/cutscenes/known"}, {"broken", "meta/cutscenes/gone"}};
};

TEST(RandomCutSceneShower, PlaysTheGraphAndIsDoneBetweenTheControllersEvents) {
  ControllerWorld w;
  ShowerGraphs graphs;
  auto graph = std::make_shared<contracts::CutsceneGraph>();
  graph->Name = "known";
  graph->Data = ControllerWorld::Scene("known", 2);
  graphs.graphs["meta/cutscenes/known"] = graph;
  engine::SharedRandom random{3};
  meta::RandomCutSceneShower shower(w.executor, graphs, random);
  ShowerDatabase database;
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{}, std::vector<std::string>{"unknown"}, std::vector<std::string>{"broken"}}) {
    bool done = false;
    shower.Show(database, keys, [&done] { done = true; });
    EXPECT_TRUE(done) << (keys.empty() ? "no keys" : keys[0]);
  }
  shower.Show(database, {"known"}, [&w] { w.Note("done"); });
  w.fibers.Frame(6);
  EXPECT_EQ(w.log.All(), "before known, done, finish known");
}

}  // namespace
