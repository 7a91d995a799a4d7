#pragma once
// The chest event's console page.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"

namespace app {
struct EventConsolePage;
class IDateTimeProvider;
}  // namespace app
namespace storage {
class IDebugConsoleStorage;
}

namespace events {

class IEventChestConfigProvider;
class IEventChestController;
class IEventChestStorage;
class IEventChestWindow;

// "EventChest": switch the chest chain, walk its progress with the chests it passes,
// and edit its timer, reward seed and last rewarded step.
class EventChestDebugPage {
 public:
  static constexpr const char* Name = "EventChest";
  EventChestDebugPage(IEventChestController& controller, IEventChestStorage& storage, IEventChestWindow& window,
                      IEventChestConfigProvider& config, app::IDateTimeProvider& clock,
                      storage::IDebugConsoleStorage& debugStorage)
      : _controller(controller),
        _storage(storage),
        _window(window),
        _config(config),
        _clock(clock),
        _debugStorage(debugStorage) {}
  void Declare(contracts::IEventDebugPage& page);
  // To `progress` (0 or more): a step back sets it; forward, every step on the way is
  // set and its chest, if due, opened.
  void WalkProgress(std::int32_t progress);

 private:
  IEventChestController& _controller;
  IEventChestStorage& _storage;
  IEventChestWindow& _window;
  IEventChestConfigProvider& _config;
  app::IDateTimeProvider& _clock;
  storage::IDebugConsoleStorage& _debugStorage;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventChestConsolePages();

}  // namespace events
