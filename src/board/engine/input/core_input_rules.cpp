/*
 * Turns interface events into the on and off switches of block touches, tool presses and tool
 * picking. Both classes keep a flag for each cause; a handler changes its own flag and the result
 * is then worked out again from all of them, so the end of one cause does not lift another. The
 * exception is the goal's will-complete event, which switches block touches off directly and
 * leaves no flag. The constructors only subscribe: nothing is switched until the first event
 * arrives.
 */
#include "board/engine/input/core_input_rules.h"

#include "board/boosters/tool_controller.h"
#include "board/engine/input/block_input.h"
#include "board/engine/input/tool_input.h"
#include "board/flow/wait_curtains_launcher.h"
#include "board/goals/level_goal_model.h"

namespace board {

namespace {

// Subscribes `set(true)` and `set(false)` to the two events of a bracket.
template <typename Set>
void Follow(engine::SubscriptionBag& bag, engine::Event<>& start, engine::Event<>& finish, Set set) {
  // Each subscription holds its own copy of `set`. The bracket drives a flag, not a counter: after
  // two starts a single finish already gives false.
  bag += start.Subscribe([set] { set(true); });
  bag += finish.Subscribe([set] { set(false); });
}

}  // namespace

CoreInputRules::CoreInputRules(IBlockInputController& blockInputController, IToolInputController* toolInputController,
                               IToolController* toolController, IAddBoostsOnFieldController* addBoostsOnFieldController,
                               IWaitCurtainsLauncher* waitCurtainsLauncher, ILevelGoalModel& levelGoalModel)
    : _blockInputController(blockInputController), _toolInputController(toolInputController) {
  if (toolController) {
    _subscriptions += toolController->OnToolSelected.Subscribe([this](EToolType tool) {
      // Changing from one tool to another keeps the flag true; only NONE clears it.
      _toolSelected = tool != EToolType::NONE;
      Recompute();
    });
    _subscriptions += toolController->OnToolUseStarted.Subscribe([this](EToolType) {
      _toolRunning = true;
      Recompute();
    });
    _subscriptions += toolController->OnToolUseFinished.Subscribe([this](EToolType) {
      // The end of a use leaves _toolSelected alone, so tool presses come back on unless
      // OnToolSelected has reported NONE or something else blocks.
      _toolRunning = false;
      Recompute();
    });
  }
  if (addBoostsOnFieldController)
    Follow(_subscriptions, addBoostsOnFieldController->OnPreboostSpawnStart,
           addBoostsOnFieldController->OnPreboostSpawnFinish, [this](bool on) {
             _preboostSpawning = on;
             Recompute();
           });
  if (waitCurtainsLauncher)
    Follow(_subscriptions, waitCurtainsLauncher->OnStart, waitCurtainsLauncher->OnDoneEvent(), [this](bool on) {
      _waitingCurtains = on;
      Recompute();
    });
  // The level is about to be won: no more moves, until the next recomputation.
  _subscriptions += levelGoalModel.OnIsWillComplete.Subscribe([this] { _blockInputController.SetEnabled(false); });
}

void CoreInputRules::OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType) {
  // Input is blocked for the whole switch, whichever windows take part, until OnAfterWindowSwitch
  // decides again.
  _uiBlock = true;
  Recompute();
}

void CoreInputRules::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  _uiBlock = newWindow != ui::EWindowType::MainWindow;
  Recompute();
}

void CoreInputRules::Recompute() {
  // Example: with a tool armed and no block, block touches are off and tool presses on. When its
  // use starts, `blocked` becomes true and both go off.
  const bool blocked = _toolRunning || _uiBlock || _preboostSpawning || _waitingCurtains;
  _blockInputController.SetEnabled(!blocked && !_toolSelected);
  if (_toolInputController) _toolInputController->SetEnabled(!blocked && _toolSelected);
}

ToolControllerActivityRules::ToolControllerActivityRules(IToolController* toolController,
                                                         IAddBoostsOnFieldController* addBoostsOnFieldController,
                                                         IWaitCurtainsLauncher* waitCurtainsLauncher)
    : _toolController(toolController) {
  if (addBoostsOnFieldController)
    Follow(_subscriptions, addBoostsOnFieldController->OnPreboostSpawnStart,
           addBoostsOnFieldController->OnPreboostSpawnFinish, [this](bool on) {
             _preboostSpawning = on;
             Apply();
           });
  if (waitCurtainsLauncher)
    Follow(_subscriptions, waitCurtainsLauncher->OnStart, waitCurtainsLauncher->OnDoneEvent(), [this](bool on) {
      _waitingCurtains = on;
      Apply();
    });
}

void ToolControllerActivityRules::OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType) {
  _uiBlock = true;
  Apply();
}

void ToolControllerActivityRules::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  _uiBlock = newWindow != ui::EWindowType::MainWindow;
  Apply();
}

void ToolControllerActivityRules::Apply() {
  // IToolController says that every change of this setting disarms the armed tool, so opening a
  // window can also cancel a tool that was picked but not yet used.
  if (_toolController) _toolController->SetEnabled(!(_uiBlock || _preboostSpawning) && !_waitingCurtains);
}

}  // namespace board
