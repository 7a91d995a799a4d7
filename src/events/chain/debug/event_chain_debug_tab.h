#pragma once
// The chain's home-scene tab and its chain-scene tab (force end only)'s console tab: its view raises an event of its
// own for each of its plain buttons, and the tab acts when the view raises it.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class EventChainDebugConsoleTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/chain";
  static constexpr std::string_view Component = "EventChainDebugConsoleTabView";
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;

 protected:
  ButtonEvents Buttons() override { return {{"ForceStart", &OnForceStart}, {"ForceEnd", &OnForceEnd}}; }
};

class EventChainDebugConsoleTab final : public debug::EventDebugConsoleTab<EventChainDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

}  // namespace events
