/*
 * Wires local notifications into the dependency container. The stored record of planned
 * notifications is registered through the storage list, the rest through the feature and window
 * installers. The controller takes its centre, data provider, storage and collectors as
 * constructor arguments, so the storage binding must be reachable when the controller is built.
 */
#include "services/notifications/notifications_installer.h"

#include <memory>

#include "app/feature_installer.h"
#include "app/game_time.h"
#include "config/patches/patch_installer.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/notifications/device_notifications.h"
#include "services/notifications/notifications.h"
#include "storage/player_records.h"
#include "ui/windows/window_base.h"

namespace services {

using engine::di::Scope;

namespace {

PlanedNotificationDatabaseAsset LoadPlanedNotifications(const std::string& contentDir) {
  return engine::LoadOrDefault("NotificationsInstaller", contentDir + "/notifications/planed_notifications.json",
                               ReadPlanedNotificationDatabase);
}

}  // namespace

void AddNotificationsStorage(app::StorageList& storages, const app::FeatureContext& context) {
  // Copied to a local so the lambda owns the string and does not depend on the context's lifetime.
  const std::string contentDir = context.contentDir;
  storages.Add(NotificationsStorage::StorageKey, [contentDir](Scope& scope) {
    // NotificationsStorage takes the asset by reference and its checker keeps that reference, so
    // the asset must outlive the storage.
    scope.BindInstance(std::make_unique<PlanedNotificationDatabaseAsset>(LoadPlanedNotifications(contentDir)));
    scope.Bind<NotificationsStorage>().As<INotificationsStorage, storage::IDataStorage>();
    config::BindGameDataFieldType(scope, NotificationsStorage::StorageKey, typeid(NotificationsStorageData));
  });
}

void NotificationsInstaller(Scope& scope, const app::FeatureContext& context) {
  // A null application counts as headless, and the short circuit keeps Platform() from being
  // called through it.
  const bool headless = !context.application || context.application->Platform().IsHeadless();
  // An empty data path gives an empty name, not "/scheduled_notifications.json" at the file system
  // root.
  const std::string file =
      context.persistentDataPath.empty() ? std::string() : context.persistentDataPath + "/scheduled_notifications.json";
  scope.Bind<engine::DeviceNotifications>().As<engine::IDeviceNotifications>().FromFactory([file, headless](Scope&) {
    std::unique_ptr<engine::INotificationPresenter> presenter;
    if (headless)
      presenter = std::make_unique<engine::LoggedNotificationPresenter>();
    else
      presenter = std::make_unique<engine::BackgroundNotificationPresenter>(
          std::make_unique<engine::DesktopNotificationPresenter>("Diner"));
    return std::make_unique<engine::DeviceNotifications>(file, std::move(presenter));
  });
  // IUpdatable is needed as well: CustomUpdate is where notifications that fell due get shown.
  scope.Bind<DeviceNotificationCenter>().As<INotificationCenter, app::IUpdatable>();
  scope.Bind<NotificationInitializeMediator>().As<config::IAfterConfigDatabaseInitializable>();
  scope.Bind<NotificationDataProvider>()
      .As<INotificationDataProvider, contracts::INotificationDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<NotificationController>()
      .As<INotificationController, app::ICommonInitializable, app::IApplicationPauseListener,
          app::IApplicationQuitListener>();
  scope.Bind<RetentionNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>();
  // Also bound under its own class, which declares ScheduleTestNotification.
  scope.Bind<DebugNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable, DebugNotificationCollector>();
}

void NotificationRequestWindowInstaller(Scope& scope, engine::GameObject&) {
  scope.Bind<NotificationRequestWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
}

}  // namespace services
