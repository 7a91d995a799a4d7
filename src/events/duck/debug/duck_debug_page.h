#pragma once
// The duck event's console page.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"

namespace app {
struct EventConsolePage;
}

namespace events {

class EventDuckDebugModel;

// "EventDuck": start and end a run, move its end, set its streak, change its two streak
// rules for this run of the game and lift its level requirement.
class EventDuckDebugPage {
 public:
  static constexpr const char* Name = "EventDuck";
  explicit EventDuckDebugPage(EventDuckDebugModel& model) : _model(model) {}
  void Declare(contracts::IEventDebugPage& page);

 private:
  // The rows' actions; a negative number is refused.
  void IgnoreLevelConditionsOnButtonClicked();
  contracts::Refusal EventTimeOnTextModified(std::int32_t minutes);
  contracts::Refusal LevelStreakOnTextModified(std::int32_t streak);
  contracts::Refusal WinsForProgressOnButtonClicked(std::int32_t wins);
  contracts::Refusal StreakRegressOnButtonClicked(std::int32_t steps);

  EventDuckDebugModel& _model;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventDuckConsolePages();

}  // namespace events
