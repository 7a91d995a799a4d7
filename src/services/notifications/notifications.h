#pragma once
// Local notifications: when the application pauses or quits, every collector's proposals
// are gathered, moved out of the night (09:00 to 22:59 only), limited per day in
// priority order, recorded in "NotificationsStorageData" and handed to the device; when
// it starts or resumes, the device's notifications of the game are cancelled, so they
// only ever fire while the game is not in front.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "config/config_database.h"
#include "contracts/localization/localization.h"
#include "contracts/notifications/notifications.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"
#include "storage/debug_console_storage.h"
#include "ui/simple_windows/simple_windows.h"

namespace engine {
class IDeviceNotifications;
}
namespace app {
class IDateTimeProvider;
}
namespace storage {
class IGameSettingsStorage;
}

namespace services {

using contracts::ENotificationType;

// The member name ("LivesFull"); the number as text for a value without one.
std::string NotificationTypeName(ENotificationType type);

// ---- configuration (EConfigType Notifications 7) ----

struct NotificationData {
  ENotificationType ID = ENotificationType::None;
  std::string LocalizationKey;
  std::int32_t Priority = 0;  // smaller first within a day
  bool Enable = false;
  bool IgnoreLimit = false;
};

struct NotificationControllerData {
  std::int32_t DayMemoryLimit = 0;
  std::vector<NotificationData> Notifications;
};
engine::Result<void> ReadConfig(const std::string& text, NotificationControllerData& out);

class INotificationDataProvider : public contracts::INotificationDataProvider {
 public:
  virtual std::int32_t DayMemoryLimit() const = 0;
  // 0 for a type without an enabled entry.
  virtual std::int32_t GetPriority(ENotificationType type) const = 0;
  virtual const std::map<ENotificationType, NotificationData>& GetAvailableNotifications() const = 0;
  virtual bool GetIgnoreLimit(ENotificationType type) const = 0;
};

class NotificationDataProvider : public INotificationDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit NotificationDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  // Taken as the current record; its enabled entries become the available types. Two
  // enabled entries of one type keep the new limit and the types in force before.
  void Apply(NotificationControllerData data);

  std::int32_t DayMemoryLimit() const override { return _data.DayMemoryLimit; }
  std::int32_t GetPriority(ENotificationType type) const override;
  std::string GetLocalizationKey(ENotificationType type) override;
  const std::map<ENotificationType, NotificationData>& GetAvailableNotifications() const override { return _available; }
  bool GetIgnoreLimit(ENotificationType type) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  NotificationControllerData _data;
  std::map<ENotificationType, NotificationData> _available;
};

// ---- what was scheduled ----

struct PlannedNotificationStorageItemData {
  std::int64_t PlannedNotificationTime = 0;  // ticks of the game-time date
  ENotificationType NotificationType = ENotificationType::None;
};

struct NotificationsStorageData {
  std::vector<PlannedNotificationStorageItemData> PlannedNotifications;
};
bool ReadRecord(const std::string& text, NotificationsStorageData& out);
std::string WriteRecord(const NotificationsStorageData& record);

// Designer data: the types that count against the daily limit and survive the clean-up
// of the day; every other type is an event type.
struct PlanedNotificationDatabaseAsset {
  std::vector<ENotificationType> _notEventNotificatonTypes;
  const std::vector<ENotificationType>& GetNotEventNotificationTypes() const { return _notEventNotificatonTypes; }
};
// {"_notEventNotificatonTypes": [1, 2, 3]}
engine::Result<PlanedNotificationDatabaseAsset> ReadPlanedNotificationDatabase(const std::string& text);

class ICheckPlanedNotificationController {
 public:
  virtual ~ICheckPlanedNotificationController() = default;
  virtual bool IsNotEventNotification(ENotificationType type) const = 0;
};

class CheckPlanedNotificationController : public ICheckPlanedNotificationController {
 public:
  explicit CheckPlanedNotificationController(const PlanedNotificationDatabaseAsset& asset) : _asset(asset) {}
  bool IsNotEventNotification(ENotificationType type) const override;

 private:
  const PlanedNotificationDatabaseAsset& _asset;
};

class INotificationsStorage {
 public:
  virtual ~INotificationsStorage() = default;
  virtual void AddPlannedNotificationTime(engine::DateTime dateTime, ENotificationType type) = 0;
  virtual std::vector<engine::DateTime> GetPlannedNotEventNotificationsTimes() const = 0;
  virtual std::vector<engine::DateTime> GetPlannedEventNotificationsTimes() const = 0;
  // The last entry in stored order not after `time`; the minimum date and None without one.
  virtual void GetLastOutOfTimeNotification(engine::DateTime time, engine::DateTime& notifyTime,
                                            ENotificationType& notifyType) const = 0;
  // Removes every entry of these ticks, whatever its type; one change when any went.
  virtual void RemovePlannedNotificationTime(engine::DateTime dateTime) = 0;
  virtual bool HasPlannedNotificationTime(std::int64_t ticks, ENotificationType type) const = 0;
};

class NotificationsStorage : public storage::DataStorage<NotificationsStorageData>, public INotificationsStorage {
 public:
  static constexpr const char* StorageKey = "NotificationsStorageData";
  explicit NotificationsStorage(const PlanedNotificationDatabaseAsset& planedNotifications)
      : DataStorage(StorageKey), _check(planedNotifications) {}

  void AddPlannedNotificationTime(engine::DateTime dateTime, ENotificationType type) override;
  std::vector<engine::DateTime> GetPlannedNotEventNotificationsTimes() const override;
  std::vector<engine::DateTime> GetPlannedEventNotificationsTimes() const override;
  void GetLastOutOfTimeNotification(engine::DateTime time, engine::DateTime& notifyTime,
                                    ENotificationType& notifyType) const override;
  void RemovePlannedNotificationTime(engine::DateTime dateTime) override;
  bool HasPlannedNotificationTime(std::int64_t ticks, ENotificationType type) const override;

 private:
  std::vector<engine::DateTime> TimesWhere(bool notEvent) const;
  CheckPlanedNotificationController _check;
};

// ---- the device ----

struct NotificationResponseData {
  std::string NotificationType;  // the identifier given at scheduling
  std::string ResponseId;        // the device's id, as decimal text
};

class INotificationCenter {
 public:
  virtual ~INotificationCenter() = default;
  virtual std::optional<NotificationResponseData> ApplicationResponseNotification() const = 0;
  virtual bool IsAuthorized() const = 0;
  virtual void RemoveAllNotifications() = 0;
  virtual void ScheduleNotification(const std::string& id, const std::string& text, engine::DateTime fireTime) = 0;
};

// The device's notifications on the channel "default" with the small icon "icon_0",
// shown when due while the game runs; authorized once the channel is registered.
class DeviceNotificationCenter : public INotificationCenter, public app::IUpdatable {
 public:
  static constexpr const char* ChannelId = "default";
  static constexpr const char* SmallIcon = "icon_0";

  explicit DeviceNotificationCenter(engine::IDeviceNotifications& device);
  std::optional<NotificationResponseData> ApplicationResponseNotification() const override;
  bool IsAuthorized() const override { return _isAuthorized; }
  void SetIsAuthorized(bool value) { _isAuthorized = value; }
  void RemoveAllNotifications() override;
  void ScheduleNotification(const std::string& id, const std::string& text, engine::DateTime fireTime) override;
  // Once a second: what fell due on this machine's clock is shown.
  void CustomUpdate(float deltaTime) override;

 private:
  engine::IDeviceNotifications& _device;
  bool _isAuthorized = false;
  float _sinceCheck = 0.0f;
};

// Stands in where there is no device: authorized, does nothing.
class EditorNotifications : public INotificationCenter {
 public:
  std::optional<NotificationResponseData> ApplicationResponseNotification() const override { return std::nullopt; }
  bool IsAuthorized() const override { return true; }
  void RemoveAllNotifications() override {}
  void ScheduleNotification(const std::string&, const std::string&, engine::DateTime) override {}
};

// ---- scheduling ----

class INotificationController {
 public:
  virtual ~INotificationController() = default;
  virtual void DebugSendNotificationImmediately(ENotificationType type) = 0;
};

class NotificationController : public INotificationController,
                               public app::ICommonInitializable,
                               public app::IApplicationPauseListener,
                               public app::IApplicationQuitListener {
 public:
  NotificationController(INotificationCenter& center, INotificationDataProvider& config,
                         storage::IGameSettingsStorage& gameSettings, app::IDateTimeProvider& timeProvider,
                         INotificationsStorage& notificationsStorage,
                         storage::IDebugConsoleStorage& debugConsoleStorage,
                         std::vector<contracts::INotificationCollector*> collectors);

  void Initialize() override;
  void OnApplicationPause(bool isPaused) override;
  void OnApplicationQuit() override { ScheduleNotifications(); }
  void DebugSendNotificationImmediately(ENotificationType type) override;

  void ScheduleNotifications();
  void UpdateNotificationStorage();
  // 23:xx moves to 09:xx the next day, 00:xx to 08:xx to 09:xx the same day.
  static engine::DateTime FixNightTime(engine::DateTime time);
  bool IsHaveLimitToday() const;
  // The device's own clock for the debug send (not the game time).
  void SetDeviceClock(std::function<engine::DateTime()> now) { _deviceNow = std::move(now); }

 private:
  bool IsAvailable(ENotificationType type) const;
  std::vector<contracts::NotificationInfo> Gather();
  void SaveNotification(const contracts::NotificationInfo& notification);

  INotificationCenter& _center;
  INotificationDataProvider& _config;
  storage::IGameSettingsStorage& _gameSettings;
  app::IDateTimeProvider& _timeProvider;
  INotificationsStorage& _notificationsStorage;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  std::vector<contracts::INotificationCollector*> _collectors;
  std::function<engine::DateTime()> _deviceNow;
};

// Initialises every notification initialisable once configuration is ready.
class NotificationInitializeMediator : public config::IAfterConfigDatabaseInitializable {
 public:
  explicit NotificationInitializeMediator(std::vector<contracts::INotificationInitialazable*> noteInitializables)
      : _noteInitializables(std::move(noteInitializables)) {}
  void Initialize() override;

 private:
  std::vector<contracts::INotificationInitialazable*> _noteInitializables;
};

// ---- the notification service's own collectors ----

// Comeback reminders one hour and 3, 7 and 14 days after the player leaves.
class RetentionNotificationCollector : public contracts::INotificationCollector,
                                       public contracts::INotificationInitialazable {
 public:
  RetentionNotificationCollector(app::IDateTimeProvider& timeProvider,
                                 INotificationDataProvider& notificationDataProvider,
                                 contracts::ILocalization& localization)
      : _timeProvider(timeProvider), _notificationDataProvider(notificationDataProvider), _localization(localization) {}
  bool CanCollect() const override { return true; }
  void Initialize() override {}
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;

 private:
  app::IDateTimeProvider& _timeProvider;
  INotificationDataProvider& _notificationDataProvider;
  contracts::ILocalization& _localization;
};

// A test notification 15 seconds after each pause, once a developer has asked for it.
class DebugNotificationCollector : public contracts::INotificationCollector,
                                   public contracts::INotificationInitialazable {
 public:
  explicit DebugNotificationCollector(app::IDateTimeProvider& timeProvider) : _timeProvider(timeProvider) {}
  bool CanCollect() const override { return true; }
  void Initialize() override {}
  std::vector<contracts::NotificationInfo> Collect(
      const contracts::NotificationAvailability& getNotificationAvailability) override;
  void ScheduleTestNotification();
  bool IsScheduled() const { return _sheduled; }

 private:
  app::IDateTimeProvider& _timeProvider;
  bool _sheduled = false;
};

// ---- the request window (EWindowType NotificationRequest 22) ----

// Every button only closes the window: no answer changes a setting or asks the device.
class NotificationRequestWindow : public ui::LazyViewWindow<ui::NotificationRequestWindowView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::NotificationRequest; }

 protected:
  void Listen(ui::NotificationRequestWindowView& view, engine::SubscriptionBag& bag) override {
    BackOn(bag, view.OnClose, view.OnConfirm, view.OnDeny);
  }
};

}  // namespace services
