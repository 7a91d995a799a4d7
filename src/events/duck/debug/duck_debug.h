#pragma once
// What the debug console's duck tab does (its page and tab sit beside it):
// start and stop a run at once, move its end, set the saved streak, change the two streak
// rules for the running game and lift the player-level requirement. The page reads the
// boxes' texts; a value that is missing, or negative where it cannot be, changes nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace storage {
class IDebugConsoleStorage;
class IPlayerProgressStorage;
}  // namespace storage
namespace ui {
class IUiController;
}

namespace events {

class IEventDuckConfigProvider;
class IEventDuckController;
class IEventDuckStateStorage;

class EventDuckDebugModel {
 public:
  static constexpr const char* Name = "EventDuck";

  EventDuckDebugModel(IEventDuckController& controller, IEventDuckConfigProvider& config,
                      IEventDuckStateStorage& storage, storage::IDebugConsoleStorage& debugStorage,
                      storage::IPlayerProgressStorage& playerProgress)
      : _controller(controller),
        _config(config),
        _storage(storage),
        _debugStorage(debugStorage),
        _playerProgress(playerProgress) {}

  // A new run at once, over a running one; its tray follows the next window switch.
  void ForceStartEvent();
  void ForceEndEvent();
  // Switches the flag; the box shows the new value.
  std::string SwitchIgnoreLevelConditions();
  std::string IgnoreLevelConditionsText() const;
  std::string UnlockLevelText() const;
  // Whole minutes to the run's end, never negative.
  std::string EventTimeText() const;
  std::string LevelStreakText() const;
  std::string WinsForProgressText() const;
  std::string StreakRegressText() const;

  void SetEventTime(std::optional<std::int32_t> minutes);
  void SetLevelStreak(std::optional<std::int32_t> streak);
  void SetWinsForProgress(std::optional<std::int32_t> wins);
  void SetStreakRegress(std::optional<std::int32_t> regress);

 private:
  IEventDuckController& _controller;
  IEventDuckConfigProvider& _config;
  IEventDuckStateStorage& _storage;
  storage::IDebugConsoleStorage& _debugStorage;
  storage::IPlayerProgressStorage& _playerProgress;
};

}  // namespace events
