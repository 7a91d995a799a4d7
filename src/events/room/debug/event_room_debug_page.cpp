/*
 * Describes the room event's debug page as a list of controls and hands each press to
 * EventRoomDebugModel. The page keeps no state of its own: the chosen room is read from the page
 * when needed, and the token text comes from the model.
 */
#include "events/room/debug/event_room_debug_page.h"

#include "app/event_console_page.h"
#include "app/scene_switching.h"
#include "economy/currencies/currency.h"
#include "events/room/debug/event_room_debug.h"
#include "events/room/debug/event_room_debug_tab.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"

namespace events {

using contracts::Refusal;
using contracts::Unrefused;

// The start button's callback keeps a reference to `page`, so the page must outlive the controls
// declared on it.
void EventRoomDebugPage::Declare(contracts::IEventDebugPage& page) {
  page.Choice(
          "Rooms", [this] { return _model.RoomIds(); }, {}, [](int) { return Refusal{}; })
      .Button("ForceStart",
              [this, &page]() -> Refusal {
                // Picking a room does nothing by itself; the choice is read at the moment the
                // button is pressed.
                const std::string room = page.ChosenItem("Rooms");
                // An empty name means no room is chosen, and then the press has no effect.
                if (!room.empty()) _model.ForceStart(room);
                return {};
              })
      .Button("ForceEnd", Unrefused([this] { _model.ForceEnd(); }))
      .Button("ResetQuests", Unrefused([this] { _model.ResetQuests(); }))
      .NumberEntry("Tokens", Unrefused([this](std::int32_t amount) { _model.AddTokens(std::to_string(amount)); }),
                   [this] { return _model.TokensText(); });
}

std::vector<app::EventConsolePage> EventRoomConsolePages() {
  // The model is bound by the page's own installer, so it exists only where the console page is
  // installed.
  return {app::MakeEventConsolePage<EventRoomDebugPage>(
      "EventRoomMetaDebugConsoleInstaller", [](engine::di::Scope& s) { s.Bind<EventRoomDebugModel>().AsSelf(); },
      debug::EventTabKind<DebugConsoleEventRoomTab>())};
}

}  // namespace events
