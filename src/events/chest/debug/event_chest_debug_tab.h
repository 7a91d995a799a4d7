#pragma once
// The chest event's console tab: its buttons are console widgets, so its view raises nothing
// of its own.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class DebugConsoleEventChestTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/chest";
  static constexpr std::string_view Component = "DebugConsoleEventChestTabView";
};

class DebugConsoleEventChestTab final : public debug::EventDebugConsoleTab<DebugConsoleEventChestTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

}  // namespace events
