#pragma once
// The room scene's analytics: the room event's tracker of the scene and the tracker of
// the connection-lost window.

namespace engine::di {
class Scope;
}

namespace events {

// Room scene ("EventRoomMetaAnalyticsInstaller"): the "RoomEvent" record,
// EventRoomMetaAnalyticsTracker and services::WindowNoInternetAnalyticTracker, each made
// with the scene. Needs the room's completion, quests and design window
// (MetaEventRoomInstaller, EventRoomBuildingInstaller), the analytics services and
// ui::IConnectionLostWindow.
void EventRoomMetaAnalyticsInstaller(engine::di::Scope& scope);

}  // namespace events
