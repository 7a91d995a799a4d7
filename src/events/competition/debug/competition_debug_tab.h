#pragma once
// The competition's console tab: its view raises an event of its own for each of its plain
// buttons, and the tab acts when the view raises it.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class EventCompetitionDebugConsoleTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/competition";
  static constexpr std::string_view Component = "EventCompetitionDebugConsoleTabView";
  engine::Event<> OnResetBotsDebug;
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEndState;

 protected:
  ButtonEvents Buttons() override {
    return {{"ResetBotsDebug", &OnResetBotsDebug}, {"ForceStart", &OnForceStart}, {"ForceEndState", &OnForceEndState}};
  }
};

class EventCompetitionDebugConsoleTab final : public debug::EventDebugConsoleTab<EventCompetitionDebugConsoleTabView> {
 public:
  using EventDebugConsoleTab::EventDebugConsoleTab;
};

}  // namespace events
