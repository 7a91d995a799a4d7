#pragma once
// What the debug console's room-event tab does (its view joins the console later):
// start a fresh event in a chosen room, end the running one, wipe the quest progress
// and add tokens. Works in every scene that binds a start controller, a completion
// controller and the room settings.

#include <string>
#include <vector>

namespace app {
class IContextSwitcherController;
}
namespace economy {
class ICurrencyStorage;
}

namespace events {

class IEventRoomCompleteController;
class IEventRoomQuestStorage;
class IEventRoomSettingsProvider;
class IEventRoomStartController;
class IEventRoomStorage;

class EventRoomDebugModel {
 public:
  static constexpr const char* Name = "EventRoom2D";

  EventRoomDebugModel(economy::ICurrencyStorage& currencyStorage, IEventRoomStorage& eventRoomStorage,
                      IEventRoomQuestStorage& questStorage, app::IContextSwitcherController& contextSwitcherController,
                      IEventRoomCompleteController& eventRoomCompleteController,
                      IEventRoomStartController& eventRoomStartController,
                      IEventRoomSettingsProvider& eventRoomSettingsProvider);

  // Every room the designer's settings know, for the drop-down.
  std::vector<std::string> RoomIds() const;
  // The token balance as the field shows it.
  std::string TokensText() const;
  // Forgets the room's saved record, starts a fresh event in it (lasting the configured
  // hours from now, with the start balance) and reloads the scene.
  void ForceStart(const std::string& roomId);
  // The scene's completion ends the event by the quests passed; then the scene reloads.
  void ForceEnd();
  // Clears the open and passed quests and both progress counters; no reload.
  void ResetQuests();
  // A whole number (negative lowers the balance) is added; anything else changes
  // nothing. Answers the field's new text.
  std::string AddTokens(const std::string& text);

 private:
  void ReloadForApply();

  economy::ICurrencyStorage& _currencyStorage;
  IEventRoomStorage& _eventRoomStorage;
  IEventRoomQuestStorage& _questStorage;
  app::IContextSwitcherController& _contextSwitcherController;
  IEventRoomCompleteController& _eventRoomCompleteController;
  IEventRoomStartController& _eventRoomStartController;
  IEventRoomSettingsProvider& _eventRoomSettingsProvider;
};

}  // namespace events
