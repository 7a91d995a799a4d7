/*
 * Passes window and panel calls on to whichever controllers have registered, through two pointers
 * it does not own, so a registered controller must outlive its use here. Requests made before
 * registration are dropped, not queued for later.
 */
#include "ui/windows/ui_facade.h"

#include "engine/core/log.h"

namespace ui {

EWindowType UiController::Current() const {
  return _windowsController ? _windowsController->Current() : EWindowType::MainWindow;
}

bool UiController::IsWindowSwitching() const {
  if (!_windowsController) {
    // A caller's fault: without a stack there is no switch, and no window would open either.
    engine::Log::Error("UiController: IsWindowSwitching read before the window stack registered");
    // The caller carries on as if no switch were running, and an open request it then makes is
    // dropped.
    return false;
  }
  return _windowsController->IsWindowSwitching();
}

void UiController::OpenEnqueue(EWindowType windowType) {
  if (_windowsController) _windowsController->OpenEnqueue(windowType);
}

void UiController::OpenSingle(EWindowType windowType) {
  if (_windowsController) _windowsController->OpenSingle(windowType);
}

void UiController::OpenReplace(EWindowType windowType) {
  if (_windowsController) _windowsController->OpenReplace(windowType);
}

void UiController::BackOnce() {
  if (_windowsController) _windowsController->BackOnce();
}

void UiController::BackFull() {
  if (_windowsController) _windowsController->BackFull();
}

engine::Event<IPanel&>& UiController::OnPanelClick() {
  // The qualified call reaches the base class's own event; an unqualified one would call this
  // method again without end. Subscriptions made on that event do not move over when a controller
  // registers, so subscribers should ask for the event after registration.
  return _panelsController ? _panelsController->OnPanelClick() : IUiController::OnPanelClick();
}

engine::Event<EWindowType>& UiController::OnAfterSetActualState() {
  return _panelsController ? _panelsController->OnAfterSetActualState() : IUiController::OnAfterSetActualState();
}

void UiController::SetAllHidedPermanently(bool value) {
  if (_panelsController) _panelsController->SetAllHidedPermanently(value);
}

void UiController::SetState(EPanelType panelType, bool state) {
  if (_panelsController) _panelsController->SetState(panelType, state);
}

}  // namespace ui
