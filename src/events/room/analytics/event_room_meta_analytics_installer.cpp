/*
 * Binds what reports the room scene's events and its lost connection. Both trackers work through
 * callbacks and are made eagerly, while the reporter they may need is bound as an ordinary
 * service.
 */
#include "events/room/analytics/event_room_meta_analytics_installer.h"

#include <memory>

#include "engine/di/container.h"
#include "events/room/analytics/event_room_analytics.h"
#include "events/room/event_room_installer.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quests.h"
#include "meta/buildings/building_window.h"
#include "services/analytics/network_trackers.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

void EventRoomMetaAnalyticsInstaller(Scope& scope) {
  // The tracker's factory below resolves the reporter that this call binds.
  BindEventRoomAnalyticsReporter(scope);
  // Bound only as a disposable, so no consumer asks for it by name. NonLazy is what gets it built,
  // and its constructor is what subscribes; without it nothing would be reported.
  scope.Bind<EventRoomMetaAnalyticsTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // IEventRoomItemsStorage is the saved store here, never the room's proxy.
        return std::make_unique<EventRoomMetaAnalyticsTracker>(
            s.Resolve<IEventRoomCompleteController>(), s.Resolve<IEventRoomItemsStorage>(),
            s.Resolve<IEventRoomQuestController>(), s.Resolve<meta::IBuildingWindow>(),
            s.Resolve<IEventRoomAnalyticsReporter>());
      })
      .NonLazy();
  scope.Bind<services::WindowNoInternetAnalyticTracker>()
      .As<contracts::IConnectionLostAnalyticsTracker, ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .NonLazy();
}

}  // namespace events
