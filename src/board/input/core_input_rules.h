#pragma once
// Which input the board listens to: the touches of blocks, an armed tool's presses, or
// neither, from the level's interface state (window switches and windows in front, a
// tool armed or running, boosters being placed, the wait for the curtains). At most one
// of the two is on.

#include <functional>

#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace board {

class IAddBoostsOnFieldController;
class IBlockInputController;
class ILevelGoalModel;
class IToolController;
class IToolInputController;
class IWaitCurtainsLauncher;

// What keeps the player off the board and the tool panel alike: a window switch or a
// window other than the main screen in front, boosters being placed, the wait for the
// curtains. The placer and the curtain wait are followed when the scene has them; every
// change calls `changed`.
class InterfaceInputBlocks {
 public:
  InterfaceInputBlocks(IAddBoostsOnFieldController* addBoostsOnFieldController,
                       IWaitCurtainsLauncher* waitCurtainsLauncher, std::function<void()> changed);
  void OnBeforeWindowSwitch();
  void OnAfterWindowSwitch(ui::EWindowType newWindow);
  void Dispose() { _subscriptions.Clear(); }

  bool UiBlock() const { return _uiBlock; }
  bool PreboostSpawning() const { return _preboostSpawning; }
  bool WaitingCurtains() const { return _waitingCurtains; }

 private:
  void Set(bool& flag, bool value);

  std::function<void()> _changed;
  bool _uiBlock = false;
  bool _preboostSpawning = false;
  bool _waitingCurtains = false;
  engine::SubscriptionBag _subscriptions;
};

// The tool controller and the tool input are taken when the scene has them.
class CoreInputRules : public engine::IDisposable,
                       public ui::IBeforeWindowSwitchListener,
                       public ui::IAfterWindowSwitchListener {
 public:
  CoreInputRules(IBlockInputController& blockInputController, IToolInputController* toolInputController,
                 IToolController* toolController, IAddBoostsOnFieldController* addBoostsOnFieldController,
                 IWaitCurtainsLauncher* waitCurtainsLauncher, ILevelGoalModel& levelGoalModel);

  void OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType) override { _blocks.OnBeforeWindowSwitch(); }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) override {
    _blocks.OnAfterWindowSwitch(newWindow);
  }
  void Dispose() override;

 private:
  void Recompute();

  IBlockInputController& _blockInputController;
  IToolInputController* _toolInputController;
  bool _toolRunning = false;
  bool _toolSelected = false;
  InterfaceInputBlocks _blocks;
  engine::SubscriptionBag _subscriptions;
};

// Whether a tool may be picked from the tool panel.
class ToolControllerActivityRules : public engine::IDisposable,
                                    public ui::IBeforeWindowSwitchListener,
                                    public ui::IAfterWindowSwitchListener {
 public:
  ToolControllerActivityRules(IToolController* toolController, IAddBoostsOnFieldController* addBoostsOnFieldController,
                              IWaitCurtainsLauncher* waitCurtainsLauncher);

  void OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType) override { _blocks.OnBeforeWindowSwitch(); }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) override {
    _blocks.OnAfterWindowSwitch(newWindow);
  }
  void Dispose() override { _blocks.Dispose(); }

 private:
  void Apply();

  IToolController* _toolController;
  InterfaceInputBlocks _blocks;
};

}  // namespace board
