#pragma once
// The story progress event's console tab: its view raises an event of its own for each of its plain
// buttons, and the tab acts when the view raises it.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class EventStoryProgressDebugConsoleTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/story_progress";
  static constexpr std::string_view Component = "EventStoryProgressDebugConsoleTabView";
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;

 protected:
  ButtonEvents Buttons() override { return {{"ForceStart", &OnForceStart}, {"ForceEnd", &OnForceEnd}}; }
};

class EventStoryProgressDebugConsoleTab final
    : public debug::EventDebugConsoleTab<EventStoryProgressDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

}  // namespace events
