#pragma once
// The story progress event's console page.

#include <cstddef>
#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"

namespace app {
struct EventConsolePage;
}

namespace events {

class EventStoryProgressDebugModel;

// "EventStoryProgress": start and end a run, set its progress, its milestones and the
// level it asks for.
class EventStoryProgressDebugPage {
 public:
  static constexpr const char* Name = "EventStoryProgress";
  static constexpr std::size_t MilestoneRows = 6;
  explicit EventStoryProgressDebugPage(EventStoryProgressDebugModel& model) : _model(model) {}
  void Declare(contracts::IEventDebugPage& page);

 private:
  EventStoryProgressDebugModel& _model;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventStoryProgressConsolePages();

}  // namespace events
