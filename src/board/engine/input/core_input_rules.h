#pragma once
// Which input the board listens to: the touches of blocks, an armed tool's presses, or
// neither, from the level's interface state (window switches and windows in front, a
// tool armed or running, boosters being placed, the wait for the curtains). At most one
// of the two is on.

#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace board {

class IAddBoostsOnFieldController;
class IBlockInputController;
class ILevelGoalModel;
class IToolController;
class IToolInputController;
class IWaitCurtainsLauncher;

// The tool controller, the tool input, the booster placer and the curtain wait are taken
// when the scene has them.
class CoreInputRules : public engine::IDisposable,
                       public ui::IBeforeWindowSwitchListener,
                       public ui::IAfterWindowSwitchListener {
 public:
  CoreInputRules(IBlockInputController& blockInputController, IToolInputController* toolInputController,
                 IToolController* toolController, IAddBoostsOnFieldController* addBoostsOnFieldController,
                 IWaitCurtainsLauncher* waitCurtainsLauncher, ILevelGoalModel& levelGoalModel);

  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Recompute();

  IBlockInputController& _blockInputController;
  IToolInputController* _toolInputController;
  bool _toolRunning = false;
  bool _toolSelected = false;
  bool _uiBlock = false;
  bool _preboostSpawning = false;
  bool _waitingCurtains = false;
  engine::SubscriptionBag _subscriptions;
};

// Whether a tool may be picked from the tool panel: not during a window switch or with a
// window in front, while boosters are placed or while the curtains are awaited.
class ToolControllerActivityRules : public engine::IDisposable,
                                    public ui::IBeforeWindowSwitchListener,
                                    public ui::IAfterWindowSwitchListener {
 public:
  ToolControllerActivityRules(IToolController* toolController, IAddBoostsOnFieldController* addBoostsOnFieldController,
                              IWaitCurtainsLauncher* waitCurtainsLauncher);

  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Apply();

  IToolController* _toolController;
  bool _uiBlock = false;
  bool _preboostSpawning = false;
  bool _waitingCurtains = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
