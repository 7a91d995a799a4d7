#pragma once
// What the debug console's train tab does (its page lives with the console's event
// tabs): start and end a run at once, set the train's lives, move its progress, and show
// the run's unlock level, refill delay, window and current level.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {
class IContextSwitcherController;
}

namespace events {

class IEventForceEndController;
class IEventTrainDataProvider;
class IEventTrainForceStartController;
class IEventTrainStorage;

class IEventTrainForceProgressNotifier {
 public:
  virtual ~IEventTrainForceProgressNotifier() = default;
  // After every accepted progress entry, also one that changed nothing.
  engine::Event<> OnChangeProgress;
};

class EventTrainDebugModel : public IEventTrainForceProgressNotifier {
 public:
  static constexpr const char* Name = "EventTrain";

  EventTrainDebugModel(IEventTrainStorage& storage, IEventForceEndController& forceEnd,
                       IEventTrainForceStartController& forceStart, IEventTrainDataProvider& data)
      : _storage(storage), _forceEnd(forceEnd), _forceStart(forceStart), _data(data) {}

  void ForceStart();
  void ForceEnd();
  // A whole number sets the lives (negative ones as 0); answers the saved lives.
  std::string SetLives(const std::string& text);
  // A whole number, while a run's levels are saved, sets the progress within 0 .. the
  // number of levels and the shown and paid progress one below; answers the saved progress.
  std::string SetProgress(const std::string& text);

  std::string LivesText() const;
  std::string ProgressText() const;
  // The first Level line of the launches; nothing when none has one.
  std::optional<std::int32_t> TryGetUnlockLevel() const;
  // That level; without one the read-out keeps what it showed last.
  std::string UnlockLevelText();
  std::string HealthDelayText() const;
  // Both empty before any run.
  std::string WindowText();
  std::string LevelText();

 private:
  IEventTrainStorage& _storage;
  IEventForceEndController& _forceEnd;
  IEventTrainForceStartController& _forceStart;
  IEventTrainDataProvider& _data;
  std::string _unlockLevelShown;
  std::string _windowShown;
  std::string _levelShown;
};

// After a forced progress the train's scene is loaded anew, so its start sequence shows
// the new progress.
class EventTrainForceProgressHandler : public engine::IDisposable {
 public:
  EventTrainForceProgressHandler(IEventTrainForceProgressNotifier& notifier, app::IContextSwitcherController& switcher);
  void Dispose() override { _changeProgress.Reset(); }

 private:
  engine::Subscription _changeProgress;
};

}  // namespace events
