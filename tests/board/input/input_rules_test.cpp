// Which input the board listens to as the level's interface changes, and whether a tool
// may be picked; and the tool's presses, one per fixed step.
#include <gtest/gtest.h>

#include "board/boosters/tool_controller.h"
#include "board/input/core_input_rules.h"
#include "board/input/input_scene.h"
#include "board/input/tool_input.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/goals/level_goals.h"
#include "board/fakes/tool_fakes.h"

namespace {

using namespace input_test;
using ui::EWindowType;

// Keeps the last value passed to SetEnabled and how often it was called. The count tells an input
// that was never touched from one that was switched off, since on is false in both cases.
struct Switch {
  bool on = false;
  int calls = 0;
  void Set(bool value) {
    on = value;
    ++calls;
  }
};

class FakeBlockInput : public IBlockInputController {
 public:
  void SetEnabled(bool isEnabled) override { state.Set(isEnabled); }
  void ResetSelect() override {}
  Switch state;
};

class FakeToolInput : public IToolInputController {
 public:
  void SetEnabled(bool isEnabled) override { state.Set(isEnabled); }
  Switch state;
};

class FakeTools : public board::testing::ToolControllerStub {
 public:
  void SetEnabled(bool isEnabled) override { state.Set(isEnabled); }
  Switch state;
};

class FakeCurtainWait : public IWaitCurtainsLauncher {
 public:
  engine::Event<>& OnDoneEvent() override { return OnDone; }
  engine::Event<> OnDone;
};

// The rules and the activity hold references and pointers to the fakes, so the fakes are declared
// above them: they are built first and destroyed last.
struct Rig {
  FakeBlockInput board;
  FakeToolInput toolInput;
  FakeTools tools;
  // Needed for its inherited spawn events, which the steps raise by hand. The one pure method is
  // overridden with an empty body so that the struct can be created.
  struct : IAddBoostsOnFieldController {
    void AddPreboostsOnField(std::deque<BoostSpawnModel>, bool) override {}
  } boosts;
  FakeCurtainWait curtains;
  LevelGoalModel goals;
  CoreInputRules rules{board, &toolInput, &tools, &boosts, &curtains, goals};
  // Gets neither the board input nor the goals, so the goals' OnIsWillComplete cannot reach it.
  ToolControllerActivityRules activity{&tools, &boosts, &curtains};

  // Plays a whole window switch: both listeners hear the start before either hears the end. The
  // previous window is passed as None each time, so a step's outcome rests on the front window and
  // on what earlier steps left behind.
  void Window(EWindowType front) {
    rules.OnBeforeWindowSwitch(front, EWindowType::None);
    activity.OnBeforeWindowSwitch(front, EWindowType::None);
    rules.OnAfterWindowSwitch(front, EWindowType::None);
    activity.OnAfterWindowSwitch(front, EWindowType::None);
  }
  // Gives the three switches in a fixed order with a dash for one that is off. With the board
  // input and the panel on and the tool input off it returns "board/-/panel".
  std::string State() const {
    return std::string(board.state.on ? "board" : "-") + "/" + (toolInput.state.on ? "tool" : "-") + "/" +
           (tools.state.on ? "panel" : "-");
  }
};

// The action is a plain function pointer, so a step can capture nothing and changes state only
// through the rig it is given.
struct RuleStep {
  const char* what;
  void (*act)(Rig& rig);
  const char* expected;  // board input / tool input / tool panel after the step
};

void Main(Rig& r) { r.Window(EWindowType::MainWindow); }
void Settings(Rig& r) { r.Window(EWindowType::Settings); }
// Plays just the first half of a switch, with no OnAfterWindowSwitch, so that the state during the
// transition can be checked.
void SwitchStarts(Rig& r) {
  r.rules.OnBeforeWindowSwitch(EWindowType::Settings, EWindowType::MainWindow);
  r.activity.OnBeforeWindowSwitch(EWindowType::Settings, EWindowType::MainWindow);
}
// Raises the panel's event as if the player had picked a tool. The panel's own switch is not
// touched by this, so any change in State comes from the rules that listen.
void Arm(Rig& r) { r.tools.OnToolSelected.Raise(EToolType::HAMMER); }
void Disarm(Rig& r) { r.tools.OnToolSelected.Raise(EToolType::NONE); }
void UseStarts(Rig& r) { r.tools.OnToolUseStarted.Raise(EToolType::HAMMER); }
void UseEnds(Rig& r) { r.tools.OnToolUseFinished.Raise(EToolType::HAMMER); }
void BoostsStart(Rig& r) { r.boosts.OnPreboostSpawnStart.Raise(); }
void BoostsEnd(Rig& r) { r.boosts.OnPreboostSpawnFinish.Raise(); }
void CurtainsWait(Rig& r) { r.curtains.OnStart.Raise(); }
void CurtainsOpen(Rig& r) { r.curtains.OnDone.Raise(); }
void WillComplete(Rig& r) { r.goals.OnIsWillComplete.Raise(); }

struct RuleCase {
  const char* name;
  std::vector<RuleStep> steps;
};

class InputRules : public ::testing::TestWithParam<RuleCase> {};

// One rig serves all steps of a case, so each expected state depends on the steps before it. A
// mismatch does not stop the loop, and the message names the step at which the states first part.
TEST_P(InputRules, SwitchTheInputsStepByStep) {
  Rig rig;
  // Building the rules must not call SetEnabled at all; a call with false would leave the same
  // state but still fail here.
  EXPECT_EQ(rig.board.state.calls + rig.toolInput.state.calls + rig.tools.state.calls, 0) << "all start off";
  for (const RuleStep& step : GetParam().steps) {
    step.act(rig);
    EXPECT_EQ(rig.State(), step.expected) << "after " << step.what;
  }
}

// The expected states show what the rules remember. After "use ends" the tool input comes back,
// not the board, because the hammer is still selected; only the NONE selection returns the pointer
// to the board. A main screen that arrives during the curtain wait stays off, and the curtains'
// done event switches things on with no further window switch. The nearly won state is not
// remembered: the board goes off, and the next tool event works the state out afresh and turns it
// on. Case names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Scenarios, InputRules,
                         ::testing::Values(RuleCase{"AnArmedToolTakesThePointer",
                                                    {{"main screen", Main, "board/-/panel"},
                                                     {"arm", Arm, "-/tool/panel"},
                                                     {"use starts", UseStarts, "-/-/panel"},
                                                     {"use ends", UseEnds, "-/tool/panel"},
                                                     {"disarm", Disarm, "board/-/panel"}}},
                                           RuleCase{"AWindowTurnsEverythingOffFromTheStartOfItsSwitch",
                                                    {{"main screen", Main, "board/-/panel"},
                                                     {"switch starts", SwitchStarts, "-/-/-"},
                                                     {"settings in front", Settings, "-/-/-"},
                                                     {"main screen again", Main, "board/-/panel"}}},
                                           RuleCase{"ASwitchDuringTheCurtainWaitLeavesAllOff",
                                                    {{"curtains awaited", CurtainsWait, "-/-/-"},
                                                     {"main screen", Main, "-/-/-"},
                                                     {"curtains open", CurtainsOpen, "board/-/panel"}}},
                                           RuleCase{"PlacingBoostersBlocks",
                                                    {{"main screen", Main, "board/-/panel"},
                                                     {"boosters placed", BoostsStart, "-/-/-"},
                                                     {"boosters done", BoostsEnd, "board/-/panel"}}},
                                           RuleCase{"AnAlmostWonLevelTakesNoMoreMovesUntilTheNextChange",
                                                    {{"main screen", Main, "board/-/panel"},
                                                     {"goals about to be met", WillComplete, "-/-/panel"},
                                                     {"a tool disarmed again", Disarm, "board/-/panel"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The four pointers may be null, so the rules must check each one before subscribing or switching.
// The board input still waits for the end of the window switch, not its start.
TEST(CoreInputRules, WorkWithoutToolsBoostersOrCurtains) {
  FakeBlockInput board;
  LevelGoalModel goals;
  CoreInputRules rules(board, nullptr, nullptr, nullptr, nullptr, goals);
  rules.OnBeforeWindowSwitch(EWindowType::MainWindow, EWindowType::None);
  EXPECT_FALSE(board.state.on);
  rules.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::None);
  EXPECT_TRUE(board.state.on);
}

// ---- the tool's presses ----

class Blocker : public IToolInputBlocker {
 public:
  bool CheckCanTouch(Vector2Int cell) const override { return cell != refused; }
  Vector2Int refused{0, 0};
};

// The subscription is declared last and so is destroyed first, while the cells it writes to and
// the scene that raises the event still exist.
struct ToolPresses {
  explicit ToolPresses(Blocker* blocker = nullptr)
      : scene({"RGB", "GBR", "BRG"}, 540, 960, [blocker](engine::di::Scope& s) {
          // Runs while the scene is being constructed, before its scope is built. With a null
          // blocker nothing is bound, so the same fixture also covers a tool input that has no
          // blocker.
          if (blocker) s.BindInstance<IToolInputBlocker>(*blocker);
        }) {
    tool = &scene.scope.Resolve<IToolInputController>();
    sub = tool->OnIndexTouch.Subscribe([this](Vector2Int cell) { cells.push_back(cell); });
  }
  // Press and release go into separate frames, so the pointer is seen down for one whole frame and
  // the next call starts a new press.
  void PressFrame(Vector2Int cell) {
    scene.Press(cell);
    scene.Frame();
    scene.Release(cell);
    scene.Frame();
  }
  InputScene scene;
  IToolInputController* tool = nullptr;
  std::vector<Vector2Int> cells;
  engine::Subscription sub;
};

// The press on (1, 1) comes while the input is off and must not turn up later. After that three
// presses and two fixed steps yield two cells, one for each step. The board is 3 by 3, so (-1, 4)
// lies outside it on both axes.
TEST(ToolInput, DeliversOnePressPerFixedStepInTheNextStep) {
  ToolPresses presses;
  presses.PressFrame({1, 1});
  EXPECT_TRUE(presses.cells.empty()) << "off until the rules switch it on";
  presses.tool->SetEnabled(true);
  presses.PressFrame({-1, 4});
  presses.PressFrame({2, 2});
  EXPECT_TRUE(presses.cells.empty()) << "not before the fixed step";
  presses.scene.FixedStep();
  presses.PressFrame({2, 2});
  presses.scene.FixedStep();
  EXPECT_EQ(presses.cells, (std::vector<Vector2Int>{{-1, 4}, {2, 2}})) << "a press off the board goes to the tool too";
}

// Both presses come before the single fixed step. The refused one on (0, 0) must not use up that
// step's turn, or (1, 0) would not be delivered in it.
TEST(ToolInput, ARefusedPressIsDroppedAndTheNextIsTaken) {
  Blocker blocker;
  ToolPresses presses(&blocker);
  presses.tool->SetEnabled(true);
  presses.PressFrame({0, 0});
  presses.PressFrame({1, 0});
  presses.scene.FixedStep();
  EXPECT_EQ(presses.cells, (std::vector<Vector2Int>{{1, 0}}));
}

// The switch governs which presses are taken, not which are delivered: (1, 1) was taken while on
// and still arrives, while (2, 1) is pressed while off and is lost.
TEST(ToolInput, SwitchedOffAfterAPressStillDeliversIt) {
  ToolPresses presses;
  presses.tool->SetEnabled(true);
  presses.PressFrame({1, 1});
  presses.tool->SetEnabled(false);
  presses.scene.FixedStep();
  presses.PressFrame({2, 1});
  presses.scene.FixedStep();
  EXPECT_EQ(presses.cells, (std::vector<Vector2Int>{{1, 1}}));
}

}  // namespace
