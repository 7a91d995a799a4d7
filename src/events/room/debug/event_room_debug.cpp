/*
 * Carries out the debug console's commands on the room event by calling the same stores and
 * controllers the scene uses. Starting and ending an event finish with a reload of the current
 * scene, so that it is built again from the changed state. Resetting quests and adding tokens
 * write to the stores and leave the scene running.
 */
#include "events/room/debug/event_room_debug.h"

#include "app/scene_switching.h"
#include "economy/currencies/currency.h"
#include "events/common/debug_numbers.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"

namespace events {

EventRoomDebugModel::EventRoomDebugModel(economy::ICurrencyStorage& currencyStorage,
                                         IEventRoomStorage& eventRoomStorage, IEventRoomQuestStorage& questStorage,
                                         app::IContextSwitcherController& contextSwitcherController,
                                         IEventRoomCompleteController& eventRoomCompleteController,
                                         IEventRoomStartController& eventRoomStartController,
                                         IEventRoomSettingsProvider& eventRoomSettingsProvider)
    : _currencyStorage(currencyStorage),
      _eventRoomStorage(eventRoomStorage),
      _questStorage(questStorage),
      _contextSwitcherController(contextSwitcherController),
      _eventRoomCompleteController(eventRoomCompleteController),
      _eventRoomStartController(eventRoomStartController),
      _eventRoomSettingsProvider(eventRoomSettingsProvider) {}

std::vector<std::string> EventRoomDebugModel::RoomIds() const { return _eventRoomSettingsProvider.GetRoomsId(); }

std::string EventRoomDebugModel::TokensText() const {
  return std::to_string(_currencyStorage.GetCurrency(economy::ECurrencyType::EventRoomToken));
}

void EventRoomDebugModel::ForceStart(const std::string& roomId) {
  // The old record goes before the start, so the new event does not pick up what was saved for
  // this room; removing it afterwards would take the new event's data with it.
  _eventRoomStorage.RemoveRoom(roomId);
  _eventRoomStartController.StartNewEvent(roomId, false, true);
  ReloadForApply();
}

void EventRoomDebugModel::ForceEnd() {
  _eventRoomCompleteController.DebugCompleteEvent();
  ReloadForApply();
}

// The quest lists and the two counters are reset together, since a counter left above zero would
// show progress that no passed quest backs.
void EventRoomDebugModel::ResetQuests() {
  _questStorage.ClearOpenQuests();
  _questStorage.ClearPassedQuests();
  _eventRoomStorage.SetProgress(0);
  _eventRoomStorage.SetLastAnimatedProgress(0);
}

std::string EventRoomDebugModel::AddTokens(const std::string& text) {
  // Text that does not read as a whole number yields no amount, and the balance is left alone.
  if (const auto amount = ReadDebugWholeNumber(text))
    _currencyStorage.AddCurrency(economy::ECurrencyType::EventRoomToken, *amount);
  // Read back from the store, so the field shows the real balance and not the text typed.
  return TokensText();
}

// Activates the scene that is already current, which is how a reload is asked for.
void EventRoomDebugModel::ReloadForApply() {
  _contextSwitcherController.Activate(_contextSwitcherController.CurrentScene());
}

}  // namespace events
