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
  // The rows' actions.
  void OnForceStartClick();
  void OnForceStopClick();
  void OnChainNameSelected(int index);
  void OnTimeLeftModified(std::int32_t minutes);
  contracts::Refusal OnProgressModified(std::int32_t progress);
  void OnLastRewardModified(std::int32_t step);
  void OnRewardSeedModified(std::int32_t seed);
  // What the rows show when the page redraws them: the whole minutes left (rounded up),
  // the saved chain's place in the list, the level's name ("???" past the chain's end),
  // the state's name and the reward steps ("3,6,10").
  std::string RedrawTimeLeft() const;
  int RedrawChain() const;
  std::string RedrawLevelName() const;
  std::string RedrawStatus() const;
  std::string RedrawKeys() const;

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
