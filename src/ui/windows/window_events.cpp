/*
 * Registers one callback per switch event at construction and relays each event, new window first
 * and old window second, to listeners it holds by plain pointer and does not own.
 */
#include "ui/windows/window_events.h"

#include <utility>

namespace ui {

WindowEventsMediator::WindowEventsMediator(std::vector<IBeforeWindowSwitchListener*> beforeSwitchListeners,
                                           std::vector<IAfterWindowSwitchListener*> afterSwitchListeners,
                                           IWindowEventsPublisher& windowEventsPublisher)
    : _beforeSwitchListeners(std::move(beforeSwitchListeners)), _afterSwitchListeners(std::move(afterSwitchListeners)) {
  // Both callbacks capture this, so the mediator must stay alive for as long as the publisher may
  // call them.
  windowEventsPublisher.ListenToBeforeSwitch(
      [this](EWindowType newWindow, EWindowType oldWindow) { ListenToBeforeSwitch(newWindow, oldWindow); });
  windowEventsPublisher.ListenToAfterSwitch(
      [this](EWindowType newWindow, EWindowType oldWindow) { ListenToAfterSwitch(newWindow, oldWindow); });
}

void WindowEventsMediator::ListenToBeforeSwitch(EWindowType newWindow, EWindowType oldWindow) {
  // A copy: a listener may end the scope (and Dispose empties the lists).
  const auto listeners = _beforeSwitchListeners;
  for (auto* listener : listeners) listener->OnBeforeWindowSwitch(newWindow, oldWindow);
}

void WindowEventsMediator::ListenToAfterSwitch(EWindowType newWindow, EWindowType oldWindow) {
  const auto listeners = _afterSwitchListeners;
  for (auto* listener : listeners) listener->OnAfterWindowSwitch(newWindow, oldWindow);
}

void WindowEventsMediator::Dispose() {
  // The callbacks stay registered and find no listeners from now on; a fan-out already running
  // still finishes over its copy.
  _beforeSwitchListeners.clear();
  _afterSwitchListeners.clear();
}

}  // namespace ui
