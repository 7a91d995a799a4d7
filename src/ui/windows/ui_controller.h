#pragma once
// The window and panel facade that features inject, the contracts of the window stack
// and the panels controller behind it, and the elements that hang on the scene canvas
// (the listeners of window switches are in window_switch.h). Header-only: lower
// libraries may use it.

#include <functional>

#include "engine/core/event.h"
#include "ui/windows/window_switch.h"
#include "ui/windows/window_type.h"

namespace engine {
class GameObject;
}

namespace ui {

class IPanel;

// The scene's window stack. Requests it cannot serve (not initialised, a switch
// running, MainWindow or the current window asked for, nothing to go back to) are
// dropped without a message.
class IWindowsController {
 public:
  virtual ~IWindowsController() = default;
  // The stack window that is open or opening; MainWindow from the start of the scene.
  virtual EWindowType Current() const = 0;
  // While a window is opening or closing.
  virtual bool IsWindowSwitching() const = 0;
  // On top of the current window, which stays in the stack.
  virtual void OpenEnqueue(EWindowType windowType) = 0;
  // A front window above everything; any other window as the only one above MainWindow.
  virtual void OpenSingle(EWindowType windowType) = 0;
  // Replaces the top window.
  virtual void OpenReplace(EWindowType windowType) = 0;
  // Closes the front window if one is open, else goes back one stack level.
  virtual void BackOnce() = 0;
  // Back to MainWindow.
  virtual void BackFull() = 0;
};

// Which HUD panels are shown; implemented by the scene's panels controller.
class IPanelsController {
 public:
  virtual ~IPanelsController() = default;
  virtual engine::Event<IPanel&>& OnPanelClick() = 0;
  // After the panels of a window have been set, with that window.
  virtual engine::Event<EWindowType>& OnAfterSetActualState() = 0;
  virtual void SetAllHidedPermanently(bool value) = 0;
  virtual void SetState(EPanelType panelType, bool state) = 0;
};

// The facade. The scene's window stack and panels controller register into it while
// the scene initialises; until then its calls do nothing and Current is MainWindow.
// Everything beyond the window calls has a harmless default here, so a double of the
// facade needs only what its test uses.
class IUiController : public IWindowsController, public IPanelsController {
 public:
  virtual void Register(IWindowsController& /*windowsController*/) {}
  virtual void Register(IPanelsController& /*panelsController*/) {}

  void OpenReplace(EWindowType /*windowType*/) override {}
  void BackFull() override {}
  engine::Event<IPanel&>& OnPanelClick() override { return _unboundPanelClick; }
  engine::Event<EWindowType>& OnAfterSetActualState() override { return _unboundAfterSetActualState; }
  void SetAllHidedPermanently(bool /*value*/) override {}
  void SetState(EPanelType /*panelType*/, bool /*state*/) override {}

 private:
  // Subscriptions made while no panels controller is registered land here and are
  // never raised.
  engine::Event<IPanel&> _unboundPanelClick;
  engine::Event<EWindowType> _unboundAfterSetActualState;
};

// The window stack's two switch callbacks; a second registration replaces the first.
class IWindowEventsPublisher {
 public:
  using SwitchCallback = std::function<void(EWindowType newWindow, EWindowType oldWindow)>;
  virtual ~IWindowEventsPublisher() = default;
  virtual void ListenToBeforeSwitch(SwitchCallback beforeSwitch) = 0;
  virtual void ListenToAfterSwitch(SwitchCallback afterSwitch) = 0;
};

// Something parented to one of the scene canvas's attach points at scene start.
class IAttachableUiElement {
 public:
  virtual ~IAttachableUiElement() = default;
  virtual EAttachableUiElementType AttachOptions() const = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
};

// An element of the central panel container kept in order of GetOrder, largest first.
class ISetSortAttachableUiElement : public virtual IAttachableUiElement {
 public:
  virtual float GetOrder() const = 0;
  virtual void SetSortIndex(int index) = 0;
};

}  // namespace ui
