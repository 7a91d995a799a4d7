#pragma once
// Fans the window stack's single before- and after-switch callbacks out to every
// listener of the scope, in the container's order. It catches nothing: a throwing
// listener stops that event's fan-out and the stack logs the exception.

#include <vector>

#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace ui {

class WindowEventsMediator : public engine::IDisposable {
 public:
  WindowEventsMediator(std::vector<IBeforeWindowSwitchListener*> beforeSwitchListeners,
                       std::vector<IAfterWindowSwitchListener*> afterSwitchListeners,
                       IWindowEventsPublisher& windowEventsPublisher);

  void ListenToBeforeSwitch(EWindowType newWindow, EWindowType oldWindow);
  void ListenToAfterSwitch(EWindowType newWindow, EWindowType oldWindow);
  void Dispose() override;

 private:
  std::vector<IBeforeWindowSwitchListener*> _beforeSwitchListeners;
  std::vector<IAfterWindowSwitchListener*> _afterSwitchListeners;
};

}  // namespace ui
