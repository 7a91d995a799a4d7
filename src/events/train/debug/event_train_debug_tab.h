#pragma once
// The train's console tab: its buttons are console widgets, so its view raises nothing
// of its own.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class DebugConsoleEventTrainTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/train";
  static constexpr std::string_view Component = "DebugConsoleEventTrainTabView";
};

class EventTrainDebugConsoleTab final : public debug::EventDebugConsoleTab<DebugConsoleEventTrainTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

}  // namespace events
