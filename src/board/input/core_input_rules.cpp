/*
 * Turns interface events into flags and derives from them which controllers are enabled.
 * InterfaceInputBlocks writes its three flags and calls its owner back after each write.
 * CoreInputRules adds the armed and running state of a tool to its own copy and recomputes the
 * block and tool inputs; ToolControllerActivityRules drives the tool controller from the three
 * flags alone. Nothing is applied at construction: the first SetEnabled call from here waits for
 * an event.
 */
#include "board/input/core_input_rules.h"

#include "board/boosters/tool_controller.h"
#include "board/input/block_input.h"
#include "board/input/tool_input.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/model/level_goal_model.h"

namespace board {

// The lambdas capture `this`, so the object has to stay at its address until its subscriptions are
// cleared. A null source leaves its flags false.
InterfaceInputBlocks::InterfaceInputBlocks(IAddBoostsOnFieldController* addBoostsOnFieldController,
                                           IWaitCurtainsLauncher* waitCurtainsLauncher, std::function<void()> changed)
    : _changed(std::move(changed)) {
  if (addBoostsOnFieldController) {
    _subscriptions +=
        addBoostsOnFieldController->OnPreboostSpawnStart.Subscribe([this] { Set(_preboostSpawning, true); });
    _subscriptions +=
        addBoostsOnFieldController->OnPreboostSpawnFinish.Subscribe([this] { Set(_preboostSpawning, false); });
  }
  if (waitCurtainsLauncher) {
    _subscriptions += waitCurtainsLauncher->OnStart.Subscribe([this] { Set(_waitingCurtains, true); });
    _subscriptions += waitCurtainsLauncher->OnDoneEvent().Subscribe([this] { Set(_waitingCurtains, false); });
  }
}

void InterfaceInputBlocks::OnBeforeWindowSwitch() { Set(_uiBlock, true); }

// The flag raised before a switch falls only when the main window arrives; another window in front
// keeps the block up.
void InterfaceInputBlocks::OnAfterWindowSwitch(ui::EWindowType newWindow) {
  Set(_uiBlock, newWindow != ui::EWindowType::MainWindow);
}

// Every event reapplies the rules, changed or not: each switch of the board input also
// forgets its selection.
void InterfaceInputBlocks::Set(bool& flag, bool value) {
  flag = value;
  if (_changed) _changed();
}

CoreInputRules::CoreInputRules(IBlockInputController& blockInputController, IToolInputController* toolInputController,
                               IToolController* toolController, IAddBoostsOnFieldController* addBoostsOnFieldController,
                               IWaitCurtainsLauncher* waitCurtainsLauncher, ILevelGoalModel& levelGoalModel)
    : _blockInputController(blockInputController),
      _toolInputController(toolInputController),
      _blocks(addBoostsOnFieldController, waitCurtainsLauncher, [this] { Recompute(); }) {
  if (toolController) {
    // Selecting EToolType::NONE counts as disarming and hands the board back to block touches,
    // unless something else blocks them.
    _subscriptions += toolController->OnToolSelected.Subscribe([this](EToolType tool) {
      _toolSelected = tool != EToolType::NONE;
      Recompute();
    });
    _subscriptions += toolController->OnToolUseStarted.Subscribe([this](EToolType) {
      _toolRunning = true;
      Recompute();
    });
    _subscriptions += toolController->OnToolUseFinished.Subscribe([this](EToolType) {
      _toolRunning = false;
      Recompute();
    });
  }
  // The level is about to be won: no more moves, until the next recomputation.
  _subscriptions += levelGoalModel.OnIsWillComplete.Subscribe([this] { _blockInputController.SetEnabled(false); });
}

void CoreInputRules::Dispose() {
  _blocks.Dispose();
  _subscriptions.Clear();
}

// Both inputs share one blocking condition and differ only in `_toolSelected`, so they cannot be
// on together. With a tool armed and nothing blocking, blocks are off and the tool input is on;
// while the tool runs both are off, and when it finishes the selection flag decides again.
void CoreInputRules::Recompute() {
  const bool blocked = _toolRunning || _blocks.UiBlock() || _blocks.PreboostSpawning() || _blocks.WaitingCurtains();
  _blockInputController.SetEnabled(!blocked && !_toolSelected);
  if (_toolInputController) _toolInputController->SetEnabled(!blocked && _toolSelected);
}

ToolControllerActivityRules::ToolControllerActivityRules(IToolController* toolController,
                                                         IAddBoostsOnFieldController* addBoostsOnFieldController,
                                                         IWaitCurtainsLauncher* waitCurtainsLauncher)
    : _toolController(toolController), _blocks(addBoostsOnFieldController, waitCurtainsLauncher, [this] { Apply(); }) {}

// Arming or running a tool plays no part here, so neither disables the tool controller by itself.
void ToolControllerActivityRules::Apply() {
  if (_toolController)
    _toolController->SetEnabled(!(_blocks.UiBlock() || _blocks.PreboostSpawning()) && !_blocks.WaitingCurtains());
}

}  // namespace board
