#include "events/room/event_room_installer.h"

#include <typeinfo>

#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/notifications/notifications.h"
#include "engine/di/container.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"
#include "storage/data_storage.h"

namespace events {

using engine::di::Scope;

void BindEventRoomStorage(Scope& scope) {
  scope.Bind<EventRoomStorage>()
      .As<IEventRoomStorage, IEventRoomStateStorage, IEventRoomQuestStorage, IEventRoomItemsStorage,
          storage::IDataStorage, config::ICountStartEvent>();
  config::BindGameDataFieldType(scope, EventRoomStorage::StorageKey, typeid(EventRoomStorageData));
}

void GlobalEventRoomInstaller(Scope& scope) {
  scope.Bind<EventRoomConfigProvider>().As<IEventRoomConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventRoomNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>();
}

void EventRoomFeatureInstaller::RegisterComponents(engine::TemplateLibrary&) {}

void EventRoomFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(EventRoomStorage::StorageKey, BindEventRoomStorage);
}

void EventRoomFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventRoomInstaller(scope);
}

void EventRoomFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry&, const app::FeatureContext&) {}

}  // namespace events
