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

class EventRoomFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaStoryEventRoomInstaller" (home scene).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
