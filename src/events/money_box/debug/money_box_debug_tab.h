#pragma once
// The money box's console tab: its view raises an event of its own for each of its plain
// buttons, and the tab acts when the view raises it.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class EventMoneyBoxDebugConsoleTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/money_box";
  static constexpr std::string_view Component = "EventMoneyBoxDebugConsoleTabView";
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;
  engine::Event<> OnClear;

 protected:
  ButtonEvents Buttons() override {
    return {{"ForceStart", &OnForceStart}, {"ForceEnd", &OnForceEnd}, {"Clear", &OnClear}};
  }
};

class EventMoneyBoxDebugConsoleTab final : public debug::EventDebugConsoleTab<EventMoneyBoxDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

}  // namespace events
