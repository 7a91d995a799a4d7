/*
 * Keeps scheduled notifications in memory and in a JSON file, and hands those that fall due to a
 * presenter. Scheduling, cancelling and showing change the list and then save it whole; the
 * constructor reads it back. Channels are not saved, so each run registers them again before it
 * can schedule on them. Presenters stack: the background one runs another on its own thread, and
 * the desktop one turns to the log once showing fails. The background queue is guarded by a mutex;
 * the scheduled list has no lock, so its calls belong on one thread.
 */
#include "engine/notifications/device_notifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"

namespace engine {

bool LoggedNotificationPresenter::Present(const NotificationChannel& channel, const DeviceNotification& notification) {
  Log::Info("DeviceNotifications: [" + channel.id + "] " + notification.intentData + ": " + notification.body);
  return true;
}

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string applicationName)
    : _applicationName(std::move(applicationName)) {}

DesktopNotificationPresenter::~DesktopNotificationPresenter() {
  if (_initialized) notify_uninit();
}

bool DesktopNotificationPresenter::Present(const NotificationChannel& channel, const DeviceNotification& notification) {
  // One failure settles it for this object's life: later calls go straight to the log and never
  // wait on the service again.
  if (_unavailable) return _fallback.Present(channel, notification);
  if (!_initialized) _initialized = notify_init(_applicationName.c_str());
  GError* error = nullptr;
  bool shown = false;
  if (_initialized) {
    NotifyNotification* shownNotification =
        notify_notification_new(_applicationName.c_str(), notification.body.c_str(), notification.smallIcon.c_str());
    notify_notification_set_urgency(shownNotification,
                                    channel.lowImportance ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL);
    notify_notification_set_category(shownNotification, channel.id.c_str());
    shown = notify_notification_show(shownNotification, &error);
    // Drops the reference taken at creation, shown or not; the desktop goes on displaying what it
    // was sent.
    g_object_unref(G_OBJECT(shownNotification));
  }
  if (shown) return true;
  _unavailable = true;
  // `error` is still null when notify_init itself failed, hence the second wording.
  Log::Warning(std::string("DeviceNotifications: the desktop's notification service does not answer (") +
               (error ? error->message : "it cannot be reached") + "); notifications go to the log");
  if (error) g_error_free(error);
  return _fallback.Present(channel, notification);
}

// Owned jointly by the presenter and its thread, so whichever ends last destroys it along with
// `inner`. The mutex guards `pending`, `closing` and `finished`; `inner` is set before the thread
// starts and is then used by that thread alone, without the lock.
struct BackgroundNotificationPresenter::Queue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<NotificationChannel, DeviceNotification>> pending;
  bool closing = false;
  bool finished = false;
  std::unique_ptr<INotificationPresenter> inner;
};

BackgroundNotificationPresenter::BackgroundNotificationPresenter(std::unique_ptr<INotificationPresenter> inner)
    : _queue(std::make_shared<Queue>()) {
  _queue->inner = inner ? std::move(inner) : std::make_unique<LoggedNotificationPresenter>();
  // The thread captures the shared queue and not `this`, because once detached it may outlive the
  // presenter.
  std::thread([queue = _queue] {
    std::unique_lock lock(queue->mutex);
    for (;;) {
      queue->changed.wait(lock, [&] { return queue->closing || !queue->pending.empty(); });
      // Empty after the wait means closing. With two entries queued at closing, two more rounds
      // show them and the third ends the loop.
      if (queue->pending.empty()) break;
      auto [channel, notification] = std::move(queue->pending.front());
      queue->pending.pop_front();
      // Showing may be slow, so it runs unlocked; otherwise Present and the destructor would block
      // on the mutex meanwhile.
      lock.unlock();
      queue->inner->Present(channel, notification);
      lock.lock();
    }
    queue->finished = true;
    queue->changed.notify_all();
  }).detach();
}

BackgroundNotificationPresenter::~BackgroundNotificationPresenter() {
  std::unique_lock lock(_queue->mutex);
  _queue->closing = true;
  _queue->changed.notify_all();
  // wait_for releases the mutex while it waits, which lets the thread take the remaining entries.
  // After half a second the destructor returns regardless.
  _queue->changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return _queue->finished; });
}

bool BackgroundNotificationPresenter::Present(const NotificationChannel& channel,
                                              const DeviceNotification& notification) {
  {
    std::lock_guard lock(_queue->mutex);
    _queue->pending.emplace_back(channel, notification);
  }
  _queue->changed.notify_all();
  return true;
}

namespace {

// The fire time as ticks; ticks that name no possible time drop the entry.
codec::Custom<DateTime> FireTime() {
  return {[](const codec::json& value, DateTime& out, const codec::Context& context) -> Result<void> {
            std::int64_t ticks = 0;
            if (auto read = codec::Whole<std::int64_t>{}.Read(value, ticks, context); !read) return read;
            if (ticks < 0 || ticks > DateTime::MaxTicks) return codec::Fail(codec::Shown(value) + " is no possible time");
            out = DateTime::FromTicks(ticks);
            return {};
          },
          [](const DateTime& time) { return codec::ordered_json(time.Ticks()); }};
}

// Every field but SmallIcon is marked required. The quoted names are the keys of the saved file,
// so renaming one breaks the reading of lists already saved.
const codec::Record<DeviceNotification>& NotificationCodec() {
  // Never destroyed: the list may be saved while the program exits.
  static const auto& codec = *new auto(
      codec::Record<DeviceNotification>(codec::Rules::Saved)
          .Field("DeviceId", &DeviceNotification::deviceId, codec::Whole<std::int64_t>{}, codec::Presence::Required)
          .Field("Channel", &DeviceNotification::channel, codec::Text{}, codec::Presence::Required)
          .Field("IntentData", &DeviceNotification::intentData, codec::Text{}, codec::Presence::Required)
          .Field("Body", &DeviceNotification::body, codec::Text{}, codec::Presence::Required)
          .Field("SmallIcon", &DeviceNotification::smallIcon)
          .Field("FireTime", &DeviceNotification::fireTime, FireTime(), codec::Presence::Required));
  return codec;
}

// The whole content of the file. LastId is stored beside the entries so that ids go on rising
// after the list is emptied: schedule three, cancel them, restart, and the next id is 4.
struct ScheduledList {
  std::int64_t LastId = 0;
  std::vector<DeviceNotification> Scheduled;
};

const codec::Record<ScheduledList>& ScheduledListCodec() {
  static const auto& codec = *new auto(
      codec::Record<ScheduledList>(codec::Rules::Saved)
          .Field("LastId", &ScheduledList::LastId, codec::NotNegative<std::int64_t>())
          .Field("Scheduled", &ScheduledList::Scheduled, codec::ListOf<DeviceNotification>(NotificationCodec())));
  return codec;
}

}  // namespace

DeviceNotifications::DeviceNotifications(std::string file, std::unique_ptr<INotificationPresenter> presenter)
    : _file(std::move(file)), _presenter(std::move(presenter)) {
  if (!_presenter) _presenter = std::make_unique<LoggedNotificationPresenter>();
  Load();
}

void DeviceNotifications::RegisterChannel(const NotificationChannel& channel) {
  for (auto& known : _channels) {
    if (known.id == channel.id) {
      // Registering an id again replaces its channel, so ids stay unique in the list.
      known = channel;
      return;
    }
  }
  _channels.push_back(channel);
}

bool DeviceNotifications::HasChannel(const std::string& channelId) const {
  return std::any_of(_channels.begin(), _channels.end(), [&](const auto& c) { return c.id == channelId; });
}

std::int64_t DeviceNotifications::Schedule(DeviceNotification notification) {
  if (!HasChannel(notification.channel)) {
    Log::Error("DeviceNotifications: no channel \"" + notification.channel + "\"; the notification " +
               notification.intentData + " is not scheduled");
    return 0;
  }
  // Overwrites any id the caller filled in. Counting up first makes the first id 1 and leaves 0
  // free to mean refused.
  notification.deviceId = ++_lastId;
  _scheduled.push_back(std::move(notification));
  Save();
  return _lastId;
}

// Leaves `_lastId` alone, and does not recall notifications already handed to the presenter.
void DeviceNotifications::CancelAll() {
  if (_scheduled.empty()) return;
  _scheduled.clear();
  Save();
}

void DeviceNotifications::ShowDue(DateTime now) {
  std::vector<DeviceNotification> due;
  for (auto it = _scheduled.begin(); it != _scheduled.end();) {
    // A fire time equal to `now` counts as due. Due entries keep the order they were scheduled in:
    // with times 30, 10, 50 and `now` 40, the first two show in that order and 50 stays.
    if (it->fireTime <= now) {
      due.push_back(std::move(*it));
      it = _scheduled.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  // Forgotten before it shows: a crash while showing does not show it twice.
  Save();
  for (const auto& notification : due) {
    const auto channel =
        std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.id == notification.channel; });
    // An entry loaded from an earlier run may name a channel not registered in this one. It still
    // shows, on a bare channel with that id and the default low importance.
    NotificationChannel unknown;
    unknown.id = notification.channel;
    _presenter->Present(channel != _channels.end() ? *channel : unknown, notification);
  }
}

void DeviceNotifications::Load() {
  if (_file.empty() || !Files::Exists(_file)) return;
  const auto text = Files::ReadText(_file);
  const codec::ReadingRecord reading("DeviceNotifications " + _file);
  auto list = text ? ScheduledListCodec().ReadText(*text) : Result<ScheduledList>(LoadError::At({}, "cannot be read"));
  if (!list) {
    Log::Error("DeviceNotifications: " + _file + " is not a list of scheduled notifications (" + list.Error().Text() +
               "); it is ignored");
    return;
  }
  _lastId = list->LastId;
  for (auto& notification : list->Scheduled) {
    // Covers a LastId that is absent or behind the entries: with LastId 2 and entries 3 and 5, the
    // next id is 6.
    _lastId = std::max(_lastId, notification.deviceId);
    _scheduled.push_back(std::move(notification));
  }
}

void DeviceNotifications::Save() const {
  if (_file.empty()) return;
  const ScheduledList list{_lastId, _scheduled};
  Files::WriteText(_file, ScheduledListCodec().Write(list).dump(1));
}

}  // namespace engine
