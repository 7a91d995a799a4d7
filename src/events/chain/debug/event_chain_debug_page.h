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
  // The rows' actions: the launch index within the configuration's launches; the lives
  // entries only while a chain runs, emptied when it is ended.
  contracts::Refusal LaunchParamsIdChanged(std::int32_t index);
  static void ResetHealthDebugValues(contracts::IEventDebugPage& page);
  contracts::Refusal SetHealthCooldown(std::int32_t delay);
  contracts::Refusal SetHealthRestorePrice(std::int32_t price);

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
