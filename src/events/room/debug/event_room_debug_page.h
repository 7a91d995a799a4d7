#pragma once
// The room event's console page.

#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"

namespace app {
struct EventConsolePage;
}

namespace events {

class EventRoomDebugModel;

// "EventRoom2D": start a room's event, end it, reset its quests, add tokens.
class EventRoomDebugPage {
 public:
  static constexpr const char* Name = "EventRoom2D";
  explicit EventRoomDebugPage(EventRoomDebugModel& model) : _model(model) {}
  void Declare(contracts::IEventDebugPage& page);

 private:
  EventRoomDebugModel& _model;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventRoomConsolePages();

}  // namespace events
