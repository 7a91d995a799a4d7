/*
 * Ends the room's event when its last quest is finished or its clock runs out, and writes the
 * state the room is left in. Both ways stop listening to the clock before they announce the end,
 * since stopping the clock reports zero again. The room's settings arrive through a callback,
 * which does nothing once this object is disposed.
 */
#include "events/room/scene/room_completion.h"

#include <memory>
#include <string>

#include "app/game_time.h"
#include "engine/core/log.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quests.h"
#include "events/room/scene/room_settings.h"

namespace events {

MetaEventRoomCompleteController::MetaEventRoomCompleteController(
    IEventRoomStorage& storage, IEventRoomItemsStorage& items, IEventRoomSettingsProvider& settingsProvider,
    app::IDateTimeProvider& dateTime, IEventRoomTimerController& timer, IEventRoomQuestController& questController,
    IMetaStoryEventRoomController* eventController)
    : _storage(storage),
      _items(items),
      _settingsProvider(settingsProvider),
      _dateTime(dateTime),
      _timer(timer),
      _eventController(eventController) {
  _onTimeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan time) { OnEventRoomTimeLeft(time); });
  _onFinishQuest = questController.OnFinishQuest.Subscribe([this](const IEventRoomQuest*) { OnFinishQuest(); });
}

void MetaEventRoomCompleteController::OnFinishQuest() {
  const std::string room = _storage.CurrentEventRoomId();
  _settingsProvider.GetRoomSettings(
      room, [this, room, alive = _lifetime.Watch()](const std::shared_ptr<IEventRoomSettings>& settings) {
        if (!alive) return;
        if (!settings) return;
        // Read inside the callback, so the progress must already count the quest just finished.
        // With 12 quests, 11 leaves the event running and 12 ends it.
        if (_storage.Progress() != settings->GetCountQuests()) return;
        // Otherwise the zero reported by Stop below would run the time-out and replace
        // FullCompleted with Ended or Disable.
        _onTimeLeft.Reset();
        OnCompleteEvent.Raise(EEventRoomCompleteState::End);
        _storage.SetEventFinishTime(_dateTime.GetCurrentTime());
        _items.ChangeStateRoom(room, ERoomState::FullCompleted);
        _timer.Stop();
      });
}

void MetaEventRoomCompleteController::OnEventRoomTimeLeft(engine::TimeSpan time) {
  if (time.Ticks() > 0) return;
  // Before anything can report again (stopping the clock reports a zero once more).
  _onTimeLeft.Reset();
  OnCompleteEvent.Raise(EEventRoomCompleteState::TimeOut);
  SaveTimedOutRoom();
  _timer.Stop();
}

void MetaEventRoomCompleteController::SaveTimedOutRoom() {
  const std::string room = _storage.CurrentEventRoomId();
  _settingsProvider.GetRoomSettings(
      room, [this, room, alive = _lifetime.Watch()](const std::shared_ptr<IEventRoomSettings>& settings) {
        if (!alive) return;
        // Without settings the room keeps its state; the home scene's end decides it with them.
        if (!settings) return;
        // With a threshold of 8 quests, progress 8 gives Ended and 7 gives Disable.
        _items.ChangeStateRoom(room, _storage.Progress() >= settings->GetCompletedQuestsForSaveRoom()
                                         ? ERoomState::Ended
                                         : ERoomState::Disable);
      });
}

// Saves the state directly, so it is decided even when the clock is no longer listened to.
void MetaEventRoomCompleteController::DebugCompleteEvent() {
  _storage.SetEventFinishTime(_dateTime.GetCurrentTime());
  SaveTimedOutRoom();
  // The clock's last zero is heard as the time-out, as a run-out clock is.
  _timer.Stop();
  if (_eventController) _eventController->FinishEvent();
}

void MetaEventRoomCompleteController::Dispose() {
  // Makes settings callbacks still pending return at their `alive` check.
  _lifetime.End();
  OnCompleteEvent.Clear();
  _onTimeLeft.Reset();
  _onFinishQuest.Reset();
}

}  // namespace events
