#pragma once
// The entry of the room event: its one saved record, its configuration and
// notifications for the whole game, and its home-scene part.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, at its place in the storage list: EventRoomStorage
// ("EventRoomStorageData") as IEventRoomStorage, IEventRoomStateStorage,
// IEventRoomQuestStorage, IEventRoomItemsStorage, IDataStorage and ICountStartEvent.
void BindEventRoomStorage(engine::di::Scope& scope);
// Project scope: EventRoomConfigProvider and EventRoomNotificationCollector.
void GlobalEventRoomInstaller(engine::di::Scope& scope);
// Home scene: the room settings, the start window, the story cutscenes ("events/room/start_cutscenes"),
// the start and clock rules, the launcher, the clock, the end sequence and the token
// exchange. The icon tutorial (IEventRoomTutorialController) and the exchange window
// (IEventRoomConvertTokensWindow) are taken when the scene binds them.
void MetaStoryEventRoomInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The journal's designs tab, its item factory and the items' views.
void BindEventRoomDesignsTab(engine::di::Scope& scope, engine::GameObject& root);

// Any scene with room-event trackers: the "RoomEvent" record's reporter.
void BindEventRoomAnalyticsReporter(engine::di::Scope& scope);
// Home scene: the reporter and the start and time-out tracker.
void EventRoomStoryAnalyticsInstaller(engine::di::Scope& scope);

class EventRoomFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaStoryEventRoomInstaller" and "EventRoomStoryAnalyticsInstaller" (home scene).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
