#pragma once
// The scene's window and panel facade: forwards to the window stack and the panels
// controller once they have registered, and does nothing before.

#include "ui/windows/ui_controller.h"

namespace ui {

class UiController : public IUiController {
 public:
  // The last registration wins.
  void Register(IWindowsController& windowsController) override { _windowsController = &windowsController; }
  void Register(IPanelsController& panelsController) override { _panelsController = &panelsController; }

  // MainWindow while no window stack is registered.
  EWindowType Current() const override;
  // Throws std::logic_error while no window stack is registered: nothing can answer.
  bool IsWindowSwitching() const override;
  void OpenEnqueue(EWindowType windowType) override;
  void OpenSingle(EWindowType windowType) override;
  void OpenReplace(EWindowType windowType) override;
  void BackOnce() override;
  void BackFull() override;

  // While no panels controller is registered these give an event nobody raises.
  engine::Event<IPanel&>& OnPanelClick() override;
  engine::Event<EWindowType>& OnAfterSetActualState() override;
  void SetAllHidedPermanently(bool value) override;
  void SetState(EPanelType panelType, bool state) override;

 private:
  IWindowsController* _windowsController = nullptr;
  IPanelsController* _panelsController = nullptr;
};

}  // namespace ui
