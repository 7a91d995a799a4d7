#pragma once
// The room event's console tab: its buttons are console widgets; its view offers the rooms'
// drop-down by name.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class DebugConsoleEventRoomTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/room";
  static constexpr std::string_view Component = "DebugConsoleEventRoomTabView";
  // The room that force start starts.
  debug::IDebugConsoleDropDownView& RoomsDropDown() { return DeclaredRow<debug::DebugConsoleDropDownView>("Rooms"); }
};

class DebugConsoleEventRoomTab final : public debug::EventDebugConsoleTab<DebugConsoleEventRoomTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

}  // namespace events
