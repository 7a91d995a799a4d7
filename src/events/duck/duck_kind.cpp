// The duck event as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "contracts/notifications/notifications.h"
#include "events/duck/debug/duck_debug_page.h"
#include "events/duck/duck_installer.h"
#include "ui/windows/window_type.h"

namespace events {

// Gathers the event's entries for the game's lists, mostly as pairs of an enum value and its name.
// The object is built at the first call, which C++ guarantees happens once even with several
// threads. It is created with new and not deleted, so it stays valid while other static objects
// are destroyed at exit.
const app::EventKind& DuckEventKind() {
  static const auto& kind = *new app::EventKind{
      .name = "duck",
      .launchers = {{app::ELauncherType::DuckEvent, "DuckEvent"}},
      .configs = {{config::EConfigType::EventDuck, "EventDuck"}},
      .windows = {{ui::EWindowType::DuckEvent, "DuckEvent"},
                  {ui::EWindowType::EventDuckBonusSpawn, "EventDuckBonusSpawn"}},
      .firstStart = {{config::EFirstStartEventType::EventDuck, "EventDuck"}},
      .notifications = {{contracts::ENotificationType::EventDuckStart, "EventDuckStart"},
                        {contracts::ENotificationType::EventDuck2D, "EventDuck2D"},
                        {contracts::ENotificationType::EventDuck1D, "EventDuck1D"}},
      .storages = {{"DuckEventStateStorageData", {"InfinitePreBoostStorageData", 4}}},
      .savedFields = {{"DuckEventStateStorageData", {"PlayerPurchaseHistoryData", 0}}},
      .features = {{app::MakeEventFeature<EventDuckFeatureInstaller>, {"EventAnalytics", 8}}},
      .consolePages = EventDuckConsolePages(),
  };
  // Later calls return the same object, so a caller may keep the reference.
  return kind;
}

}  // namespace events
