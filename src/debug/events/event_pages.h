#pragma once
// The events' console pages, each a declaration over its event's own controllers and
// storages (event_debug_page.h says how a page is made and added).

#include <cstdint>
#include <string>
#include <string_view>

#include "debug/events/event_debug_page.h"
#include "events/money_box/debug/money_box_debug.h"

namespace app {
class IDateTimeProvider;
}
namespace storage {
class IDebugConsoleStorage;
}
namespace events {
class EventCompetitionDebugModel;
class EventDuckDebugModel;
class EventRoomDebugModel;
class EventStoryProgressDebugModel;
class EventTrainDebugModel;
class IEventChainConfigProvider;
class IEventChainController;
class IEventChainEventSceneController;
class IEventChainStorage;
class IEventChestConfigProvider;
class IEventChestController;
class IEventChestStorage;
class IEventChestWindow;
}  // namespace events

namespace debug {

// "EventRoom2D": start a room's event, end it, reset its quests, add tokens.
class EventRoomDebugPage {
 public:
  static constexpr const char* Name = "EventRoom2D";
  explicit EventRoomDebugPage(events::EventRoomDebugModel& model) : _model(model) {}
  void Declare(EventDebugPage& page);

 private:
  events::EventRoomDebugModel& _model;
};

// "EventCompetition": two groups, the run's (its length, points, state, force start and
// end of the state) and the opponents' (update count, level lists, player level).
class EventCompetitionDebugPage {
 public:
  static constexpr const char* Name = "EventCompetition";
  explicit EventCompetitionDebugPage(events::EventCompetitionDebugModel& model) : _model(model) {}
  void Declare(EventDebugPage& page);

 private:
  struct GroupRow {
    const char* name;
    enum Kind { Entry, ReadOut, Button } kind;
  };
  static constexpr GroupRow kCommonRows[] = {
      {"ForceEventTimeH", GroupRow::Entry}, {"ScoresInCurrency", GroupRow::Entry}, {"ReceivedScores", GroupRow::Entry},
      {"State", GroupRow::ReadOut},         {"ForceStart", GroupRow::Button},      {"ForceEndState", GroupRow::Button}};
  static constexpr GroupRow kBotsRows[] = {{"LeaderboardUpdateCount", GroupRow::Entry},
                                           {"FirstPlaceRequireLvlStart", GroupRow::ReadOut},
                                           {"LastPlaceRequireLvlStart", GroupRow::ReadOut},
                                           {"FirstPlaceRequireLvlEnd", GroupRow::ReadOut},
                                           {"LastPlaceRequireLvlEnd", GroupRow::ReadOut},
                                           {"CurrentLeaderboardUpdateCount", GroupRow::ReadOut},
                                           {"PlayerLevel", GroupRow::Entry}};
  static void ShowRow(EventDebugPage& page, const GroupRow& row, bool show);

  events::EventCompetitionDebugModel& _model;
  bool _showBots = false;
};

// "EventTrain": start and end a run, its lives and progress, and what the run is.
class EventTrainDebugPage {
 public:
  static constexpr const char* Name = "EventTrain";
  explicit EventTrainDebugPage(events::EventTrainDebugModel& model) : _model(model) {}
  void Declare(EventDebugPage& page);

 private:
  events::EventTrainDebugModel& _model;
};

// "EventStoryProgress": start and end a run, set its progress, its milestones and the
// level it asks for.
class EventStoryProgressDebugPage {
 public:
  static constexpr const char* Name = "EventStoryProgress";
  static constexpr std::size_t MilestoneRows = 6;
  explicit EventStoryProgressDebugPage(events::EventStoryProgressDebugModel& model) : _model(model) {}
  void Declare(EventDebugPage& page);

 private:
  events::EventStoryProgressDebugModel& _model;
};

// "EventDuck": start and end a run, move its end, set its streak, change its two streak
// rules for this run of the game and lift its level requirement.
class EventDuckDebugPage {
 public:
  static constexpr const char* Name = "EventDuck";
  explicit EventDuckDebugPage(events::EventDuckDebugModel& model) : _model(model) {}
  void Declare(EventDebugPage& page);

 private:
  events::EventDuckDebugModel& _model;
};

// "EventChain" of the home scene: start a run of any configured launch, end it, and
// change the running chain's lives delay and refill price. With no run the read-outs
// describe the chosen launch.
class EventChainDebugPage {
 public:
  static constexpr const char* Name = "EventChain";
  EventChainDebugPage(events::IEventChainStorage& storage, events::IEventChainConfigProvider& config,
                      events::IEventChainController& controller, storage::IDebugConsoleStorage& debugStorage)
      : _storage(storage), _config(config), _controller(controller), _debugStorage(debugStorage) {}
  void Declare(EventDebugPage& page);

 private:
  bool IsRunning() const;

  events::IEventChainStorage& _storage;
  events::IEventChainConfigProvider& _config;
  events::IEventChainController& _controller;
  storage::IDebugConsoleStorage& _debugStorage;
  // The chosen entry of the configuration's launches, for this scene.
  std::int32_t _launchIndex = 0;
};

// "EventChain" of the chain's own scene: only ends the running chain.
class EventChainSceneDebugPage {
 public:
  static constexpr const char* Name = "EventChain";
  explicit EventChainSceneDebugPage(events::IEventChainEventSceneController& controller) : _controller(controller) {}
  void Declare(EventDebugPage& page);

 private:
  events::IEventChainEventSceneController& _controller;
};

// "EventMoneyBox": start and end a debug run at once, empty the box, and override the
// multiplier, the coins and the two milestones of that run. The money box's own end
// takes its launch entry off too.
class EventMoneyBoxDebugPage {
 public:
  static constexpr const char* Name = events::EventMoneyBoxDebugModel::Name;
  EventMoneyBoxDebugPage(events::Meta::IEventMoneyBoxController& controller, events::IEventMoneyBoxStorage& storage,
                         events::IEventMoneyBoxDataProvider& dataProvider, storage::IDebugConsoleStorage& debugStorage);
  void Declare(EventDebugPage& page);

 private:
  events::Meta::IEventMoneyBoxController& _controller;
  events::IEventMoneyBoxStorage& _storage;
  storage::IDebugConsoleStorage& _debugStorage;
  events::EventMoneyBoxDebugModel _model;
};

// "EventChest": switch the chest chain, walk its progress with the chests it passes,
// and edit its timer, reward seed and last rewarded step.
class EventChestDebugPage {
 public:
  static constexpr const char* Name = "EventChest";
  EventChestDebugPage(events::IEventChestController& controller, events::IEventChestStorage& storage,
                      events::IEventChestWindow& window, events::IEventChestConfigProvider& config,
                      app::IDateTimeProvider& clock, storage::IDebugConsoleStorage& debugStorage)
      : _controller(controller),
        _storage(storage),
        _window(window),
        _config(config),
        _clock(clock),
        _debugStorage(debugStorage) {}
  void Declare(EventDebugPage& page);
  // To `progress` (0 or more): a step back sets it; forward, every step on the way is
  // set and its chest, if due, opened.
  void WalkProgress(std::int32_t progress);

 private:
  events::IEventChestController& _controller;
  events::IEventChestStorage& _storage;
  events::IEventChestWindow& _window;
  events::IEventChestConfigProvider& _config;
  app::IDateTimeProvider& _clock;
  storage::IDebugConsoleStorage& _debugStorage;
};

}  // namespace debug
