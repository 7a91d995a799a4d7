// The room event as an event kind: what the lists that span the game know of it.
#include "app/event_kinds.h"
#include "config/conditions/event_condition_reporter.h"
#include "config/config_database.h"
#include "contracts/notifications/notifications.h"
#include "events/room/debug/event_room_debug_page.h"
#include "events/room/event_room_installer.h"
#include "events/room/level/presentation/event_room_level_installer.h"
#include "events/room/scene/room_scene_installer.h"
#include "ui/windows/window_type.h"

namespace events {

// The static local is built on the first call, so EventRoomConsolePages() runs once, at that
// moment, and later calls return a reference to the same object.
const app::EventKind& RoomEventKind() {
  // Allocated with new and never deleted, so the reference stays valid while other static objects
  // are destroyed at exit. The designated initializers must stay in the order in which
  // app::EventKind declares its members, or this no longer compiles. The key in .storages has to
  // match EventRoomStorage::StorageKey, "EventRoomStorageData": it is spelled out here, so
  // changing one means changing the other.
  static const auto& kind = *new app::EventKind{
      .name = "room",
      .launchers = {{app::ELauncherType::EventRoom, "EventRoom"}},
      .configs = {{config::EConfigType::Event2DLocation, "Event2DLocation"},
                  {config::EConfigType::Event2DLocationTutorial, "Event2DLocationTutorial"}},
      .windows = {{ui::EWindowType::EventRoomTutor, "EventRoomTutor"},
                  {ui::EWindowType::EventRoomPreview, "EventRoomPreview"},
                  {ui::EWindowType::EventRoomStart, "EventRoomStart"},
                  {ui::EWindowType::EventRoomQuestConfirm, "EventRoomQuestConfirm"},
                  {ui::EWindowType::EventRoomAlert, "EventRoomAlert"},
                  {ui::EWindowType::EventRoomTokenConverter, "EventRoomTokenConverter"}},
      .startCount = {{config::ECountEventType::EventRoom, "EventRoom"}},
      .notifications = {{contracts::ENotificationType::EventRoomStart, "EventRoomStart"},
                        {contracts::ENotificationType::EventRoomHalfDaysLeft, "EventRoomHalfDaysLeft"},
                        {contracts::ENotificationType::EventRoomNDaysLeft, "EventRoomNDaysLeft"}},
      .storages = {{"EventRoomStorageData", {"ExtendOffersStateData", 0}}},
      .features = {{app::MakeEventFeature<EventRoomFeatureInstaller>, {"EventAnalytics", 0}},
                   {app::MakeEventFeature<EventRoomLevelFeatureInstaller>, {"EventAnalytics", 0}},
                   {app::MakeEventFeature<EventRoomSceneFeatureInstaller>, {"EventAnalytics", 0}}},
      .consolePages = EventRoomConsolePages(),
  };
  // Callers share this one object through a const reference, so nobody may delete it.
  return kind;
}

}  // namespace events
