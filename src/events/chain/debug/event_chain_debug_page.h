#pragma once
// The chain event's console pages.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"

namespace storage {
class IDebugConsoleStorage;
}

namespace app {
struct EventConsolePage;
}

namespace events {

class IEventChainConfigProvider;
class IEventChainController;
class IEventChainEventSceneController;
class IEventChainStorage;

// "EventChain" of the home scene: start a run of any configured launch, end it, and
// change the running chain's lives delay and refill price. With no run the read-outs
// describe the chosen launch.
class EventChainDebugPage {
 public:
  static constexpr const char* Name = "EventChain";
  EventChainDebugPage(IEventChainStorage& storage, IEventChainConfigProvider& config, IEventChainController& controller,
                      storage::IDebugConsoleStorage& debugStorage)
      : _storage(storage), _config(config), _controller(controller), _debugStorage(debugStorage) {}
  void Declare(contracts::IEventDebugPage& page);

 private:
  bool IsRunning() const;

  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  IEventChainController& _controller;
  storage::IDebugConsoleStorage& _debugStorage;
  // The chosen entry of the configuration's launches, for this scene.
  std::int32_t _launchIndex = 0;
};

// "EventChain" of the chain's own scene: only ends the running chain.
class EventChainSceneDebugPage {
 public:
  static constexpr const char* Name = "EventChain";
  explicit EventChainSceneDebugPage(IEventChainEventSceneController& controller) : _controller(controller) {}
  void Declare(contracts::IEventDebugPage& page);

 private:
  IEventChainEventSceneController& _controller;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventChainConsolePages();

}  // namespace events
