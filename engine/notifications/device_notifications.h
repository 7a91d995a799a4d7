#pragma once
// Local notifications of the device: the game schedules a body with an identifier and a
// fire time on a channel, and cancels all of its own. The scheduled list is kept in a
// file of the data folder, so what was scheduled when the game closed is still known
// when it starts; a notification falls due while the game runs (in the background) and
// is shown by the presenter: the desktop's notification service, or the log where there
// is none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  // Low importance: no sound, no popping over what the player does.
  bool lowImportance = true;
};

struct DeviceNotification {
  std::int64_t deviceId = 0;  // numbered by the device, from 1
  std::string channel;
  std::string intentData;  // given back when the player opens the game from it
  std::string body;
  std::string smallIcon;
  DateTime fireTime;  // local time of this machine
};

// What shows a due notification; false when it could not be shown.
class INotificationPresenter {
 public:
  virtual ~INotificationPresenter() = default;
  virtual bool Present(const NotificationChannel& channel, const DeviceNotification& notification) = 0;
};

// Writes each notification to the log (headless runs, tests, machines without a
// notification service).
class LoggedNotificationPresenter : public INotificationPresenter {
 public:
  bool Present(const NotificationChannel& channel, const DeviceNotification& notification) override;
};

// The desktop's notification service (libnotify over D-Bus). When no notification
// daemon answers, the first failure is logged once and later ones go to the log
// presenter, so the game runs on.
class DesktopNotificationPresenter : public INotificationPresenter {
 public:
  explicit DesktopNotificationPresenter(std::string applicationName);
  ~DesktopNotificationPresenter() override;
  bool Present(const NotificationChannel& channel, const DeviceNotification& notification) override;

 private:
  std::string _applicationName;
  bool _initialized = false;
  bool _unavailable = false;
  LoggedNotificationPresenter _fallback;
};

// Shows through `inner` on a thread of its own, in order: a desktop service slow to
// answer (a D-Bus call may wait 25 s) never holds a frame. Present queues and answers
// true. At destruction what is queued is still shown, waited for briefly; a service that
// hangs is left to its thread so quitting does not wait on it.
class BackgroundNotificationPresenter : public INotificationPresenter {
 public:
  explicit BackgroundNotificationPresenter(std::unique_ptr<INotificationPresenter> inner);
  ~BackgroundNotificationPresenter() override;
  BackgroundNotificationPresenter(const BackgroundNotificationPresenter&) = delete;
  BackgroundNotificationPresenter& operator=(const BackgroundNotificationPresenter&) = delete;
  bool Present(const NotificationChannel& channel, const DeviceNotification& notification) override;

 private:
  struct Queue;
  std::shared_ptr<Queue> _queue;
};

class IDeviceNotifications {
 public:
  virtual ~IDeviceNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual bool HasChannel(const std::string& channelId) const = 0;
  // Schedules on a registered channel; returns the device's id of the notification, 0
  // when the channel is not registered (logged).
  virtual std::int64_t Schedule(DeviceNotification notification) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<DeviceNotification> Scheduled() const = 0;
  // The notification the game was opened from in this run, if any.
  virtual std::optional<DeviceNotification> LastNotificationIntent() const = 0;
  // Shows and forgets every notification due at `now`.
  virtual void ShowDue(DateTime now) = 0;
};

// Scheduled notifications in a JSON file (empty path: in memory only). A file that does
// not read is logged and treated as empty; it is replaced at the next change.
class DeviceNotifications : public IDeviceNotifications {
 public:
  DeviceNotifications(std::string file, std::unique_ptr<INotificationPresenter> presenter);

  void RegisterChannel(const NotificationChannel& channel) override;
  bool HasChannel(const std::string& channelId) const override;
  std::int64_t Schedule(DeviceNotification notification) override;
  void CancelAll() override;
  std::vector<DeviceNotification> Scheduled() const override { return _scheduled; }
  std::optional<DeviceNotification> LastNotificationIntent() const override { return _openedFrom; }
  void ShowDue(DateTime now) override;
  // The game was started from this notification (the platform's launch argument).
  void SetOpenedFrom(std::optional<DeviceNotification> notification) { _openedFrom = std::move(notification); }

 private:
  void Load();
  void Save() const;

  std::string _file;
  std::unique_ptr<INotificationPresenter> _presenter;
  std::vector<NotificationChannel> _channels;
  std::vector<DeviceNotification> _scheduled;
  std::int64_t _lastId = 0;
  std::optional<DeviceNotification> _openedFrom;
};

}  // namespace engine
