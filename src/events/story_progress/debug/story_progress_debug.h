#pragma once
// What the debug console's story-progress tab does (its page and tab sit beside
// it): start and end a debug run at once, and set the run's progress, the stage
// and the milestone bound following it. Text that is no whole number, and every press
// outside a debug start (a start: inside one), is ignored.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace storage {
class IDebugConsoleStorage;
class IStorageTransactions;
}  // namespace storage

namespace events {

class IEventStoryProgressConfigProvider;
class IEventStoryProgressNewEventController;
class IEventStoryProgressStorage;
namespace Meta {
class IEventStoryProgressController;
}

class EventStoryProgressDebugModel {
 public:
  static constexpr const char* Name = "EventStoryProgress";
  static constexpr std::int32_t MaxStage = 1;

  EventStoryProgressDebugModel(IEventStoryProgressStorage& storage, Meta::IEventStoryProgressController& controller,
                               IEventStoryProgressConfigProvider& config,
                               IEventStoryProgressNewEventController& newEvent,
                               storage::IDebugConsoleStorage& debugStorage, storage::IStorageTransactions& transactions)
      : _storage(storage),
        _controller(controller),
        _config(config),
        _newEvent(newEvent),
        _debugStorage(debugStorage),
        _transactions(transactions) {}

  void ForceStartEvent();
  void ForceEndEvent();
  // The saved progress after the entry (the text redrawn from it).
  std::string ForceProgress(const std::string& text);
  void UpdateProgressStorageData(std::int32_t progress);
  std::string ProgressText() const;
  std::string UnlockLevelText() const;
  // ("P 0", "3"), ... over stage 0's milestones then stage 1's, at most `rows`.
  std::vector<std::pair<std::string, std::string>> MilestoneRows(std::size_t rows) const;

 private:
  IEventStoryProgressStorage& _storage;
  Meta::IEventStoryProgressController& _controller;
  IEventStoryProgressConfigProvider& _config;
  IEventStoryProgressNewEventController& _newEvent;
  storage::IDebugConsoleStorage& _debugStorage;
  storage::IStorageTransactions& _transactions;
};

}  // namespace events
