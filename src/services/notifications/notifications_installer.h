#pragma once
// The notification service's bindings: the saved record, the project scope's scheduler
// with the device service and its own collectors, and the home scene's request window.

#include <string>

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine
namespace app {
class StorageList;
struct FeatureContext;
}  // namespace app

namespace services {

// NotificationsStorage (INotificationsStorage, IDataStorage) under "NotificationsStorageData",
// over the designer list "<contentDir>/notifications/planed_notifications.json".
void AddNotificationsStorage(app::StorageList& storages, const app::FeatureContext& context);

// Project scope, in this order: the device (scheduled notifications kept in
// "<data>/scheduled_notifications.json", shown by the desktop's notification service,
// or logged when headless) and DeviceNotificationCenter (INotificationCenter,
// IUpdatable), NotificationInitializeMediator, NotificationDataProvider (both notification
// data provider interfaces), NotificationController
// (INotificationController, ICommonInitializable, IApplicationPauseListener,
// IApplicationQuitListener, gathering every INotificationCollector of the scope), then
// RetentionNotificationCollector and DebugNotificationCollector.
void NotificationsInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

// Home scene, the notifications' part of "MetaWindowBlueprintInstaller" (after its
// views): NotificationRequestWindow as IWindow and IAttachableUiElement.
void NotificationRequestWindowInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace services
