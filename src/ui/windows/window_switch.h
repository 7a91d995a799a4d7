#pragma once
// The listeners of window switches: what a rule may hear of the windows without
// reaching for them (the facade that opens them is in ui_controller.h).

#include "ui/windows/window_type.h"

namespace ui {

// At the start of each switch, before the old window starts closing. oldWindow is
// None when no window closes (the first opening of a scene, a front window opening).
class IBeforeWindowSwitchListener {
 public:
  virtual ~IBeforeWindowSwitchListener() = default;
  virtual void OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) = 0;
};

// When the new window has finished opening. The closing of a front window raises none.
class IAfterWindowSwitchListener {
 public:
  virtual ~IAfterWindowSwitchListener() = default;
  virtual void OnAfterWindowSwitch(EWindowType newWindow, EWindowType oldWindow) = 0;
};

}  // namespace ui
