#pragma once
// The train event's console page.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"

namespace app {
struct EventConsolePage;
}

namespace events {

class EventTrainDebugModel;

// "EventTrain": start and end a run, its lives and progress, and what the run is.
class EventTrainDebugPage {
 public:
  static constexpr const char* Name = "EventTrain";
  explicit EventTrainDebugPage(EventTrainDebugModel& model) : _model(model) {}
  void Declare(contracts::IEventDebugPage& page);

 private:
  void OnHealthSet(std::int32_t lives);
  void OnProgressSet(std::int32_t progress);

  EventTrainDebugModel& _model;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventTrainConsolePages();

}  // namespace events
