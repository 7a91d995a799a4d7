#pragma once
// The pass's console tab: its view raises an event of its own for each of its plain
// buttons, and the tab acts when the view raises it.

#include <string_view>

#include "debug/events/event_tab_kind.h"

namespace events {

class BattlePassDebugConsoleTabView final : public debug::EventDebugConsoleTabView {
 public:
  static constexpr std::string_view Template = "debug/event_tabs/battle_pass";
  static constexpr std::string_view Component = "BattlePassDebugConsoleTabView";
  engine::Event<> OnClear;
  engine::Event<> OnForceStart;
  engine::Event<> OnForceEnd;
  engine::Event<> OnTakeAllRewards;

 protected:
  ButtonEvents Buttons() override {
    return {{"Clear", &OnClear},
            {"ForceStart", &OnForceStart},
            {"ForceEnd", &OnForceEnd},
            {"TakeAllRewards", &OnTakeAllRewards}};
  }
};

// The page itself is BattlePassDebugConsoleTab; the tab over its view is the plain kind.
using BattlePassDebugConsoleTabKind = debug::EventDebugConsoleTab<BattlePassDebugConsoleTabView>;

}  // namespace events
