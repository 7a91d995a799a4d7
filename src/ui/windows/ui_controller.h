#pragma once
// The window facade features inject, and the listeners of window switches. Least form:
// the window operations and the two listener contracts; the panels side of the facade
// arrives with the window system.

#include "ui/windows/window_type.h"

namespace ui {

class IWindowsController {
 public:
  virtual ~IWindowsController() = default;
  // The window on top of the stack; MainWindow from the start of the scene.
  virtual EWindowType Current() const = 0;
  virtual bool IsWindowSwitching() const = 0;
  virtual void OpenEnqueue(EWindowType type) = 0;
  virtual void OpenSingle(EWindowType type) = 0;
  virtual void BackOnce() = 0;
};

class IUiController : public IWindowsController {};

// At the start of each switch, before the old window starts closing.
class IBeforeWindowSwitchListener {
 public:
  virtual ~IBeforeWindowSwitchListener() = default;
  virtual void OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) = 0;
};

// When the new window has finished opening.
class IAfterWindowSwitchListener {
 public:
  virtual ~IAfterWindowSwitchListener() = default;
  virtual void OnAfterWindowSwitch(EWindowType newWindow, EWindowType oldWindow) = 0;
};

}  // namespace ui
