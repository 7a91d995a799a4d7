#pragma once
// The end of the running room while the player is in it: passing its last quest
// completes it (the event's time ends now); the clock running out saves it ended or
// disabled by the quests passed. The player stays in the room; the home scene plays the
// rest of the end at its next start.

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/room/model/event_room_controllers.h"

namespace app {
class IDateTimeProvider;
}

namespace events {

class IEventRoomStorage;
class IEventRoomItemsStorage;
class IEventRoomSettingsProvider;
class IEventRoomTimerController;
class IEventRoomQuestController;

class MetaEventRoomCompleteController : public IEventRoomCompleteController, public engine::IDisposable {
 public:
  MetaEventRoomCompleteController(IEventRoomStorage& storage, IEventRoomItemsStorage& items,
                                  IEventRoomSettingsProvider& settingsProvider, app::IDateTimeProvider& dateTime,
                                  IEventRoomTimerController& timer, IEventRoomQuestController& questController,
                                  IMetaStoryEventRoomController* eventController);
  void DebugCompleteEvent() override;
  void Dispose() override;

 private:
  void OnFinishQuest();
  void OnEventRoomTimeLeft(engine::TimeSpan time);
  // Ended from the first box's count of passed quests on, else disabled.
  void SaveTimedOutRoom();

  IEventRoomStorage& _storage;
  IEventRoomItemsStorage& _items;
  IEventRoomSettingsProvider& _settingsProvider;
  app::IDateTimeProvider& _dateTime;
  IEventRoomTimerController& _timer;
  IMetaStoryEventRoomController* _eventController;
  engine::Subscription _onTimeLeft;
  engine::Subscription _onFinishQuest;
  engine::LifetimeToken _lifetime;
};

}  // namespace events
