#pragma once
// The money box event's console page.

#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"
#include "events/money_box/debug/money_box_debug.h"

namespace storage {
class IDebugConsoleStorage;
}

namespace app {
struct EventConsolePage;
}

namespace events {

// "EventMoneyBox": start and end a debug run at once, empty the box, and override the
// multiplier, the coins and the two milestones of that run. The money box's own end
// takes its launch entry off too.
class EventMoneyBoxDebugPage {
 public:
  static constexpr const char* Name = EventMoneyBoxDebugModel::Name;
  EventMoneyBoxDebugPage(Meta::IEventMoneyBoxController& controller, IEventMoneyBoxStorage& storage,
                         IEventMoneyBoxDataProvider& dataProvider, storage::IDebugConsoleStorage& debugStorage);
  void Declare(contracts::IEventDebugPage& page);

 private:
  // The box's start and end, heard from its controller; both draw every row again.
  void EventStarted(contracts::IEventDebugPage& page);
  void EventEnded(contracts::IEventDebugPage& page);
  static void UpdateInfo(contracts::IEventDebugPage& page);

  Meta::IEventMoneyBoxController& _controller;
  IEventMoneyBoxStorage& _storage;
  storage::IDebugConsoleStorage& _debugStorage;
  EventMoneyBoxDebugModel _model;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventMoneyBoxConsolePages();

}  // namespace events
