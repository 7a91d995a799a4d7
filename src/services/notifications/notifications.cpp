// Local notifications: configuration, the saved schedule, the device, scheduling on
// pause and quit, and the collectors that propose notifications.
//
// Sections:
//   configuration       the notifications' configuration record
//   what was scheduled  "NotificationsStorageData": what the device holds, saved in order
//   the device          the device's center: schedule, remove all, the app's response
//   scheduling          proposals gathered, moved out of the night, limited per day
//   collectors          each feature's proposals

#include "services/notifications/notifications.h"

#include <algorithm>
#include <utility>

#include "app/event_kinds.h"
#include "app/game_time.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/notifications/device_notifications.h"
#include "storage/player_records.h"

namespace services {

std::string NotificationTypeName(ENotificationType type) {
  // The members no event owns; each event names its own (app::EventKind::notifications).
  static const char* const names[] = {"None",       "LivesFull",  "DailyReward", "Retention1",
                                      "Retention3", "Retention7", "Retention14", nullptr,
                                      nullptr,      nullptr,      "DebugTest",   "MissDayReward"};
  const auto index = static_cast<std::int32_t>(type);
  if (index >= 0 && index < static_cast<std::int32_t>(std::size(names)) && names[index]) return names[index];
  if (const auto name = app::EventMemberName(&app::EventKind::notifications, index)) return std::string(*name);
  return std::to_string(index);
}

// ---- configuration ----

engine::Result<void> ReadConfig(const std::string& text, NotificationControllerData& out) {
  // Both codecs are built once and never destroyed. The entry codec comes first because the list
  // field of the second one is made from it.
  static const auto& entry = *new auto(codec::Record<NotificationData>(codec::Rules::Config)
                                           .Field("ID", &NotificationData::ID)
                                           .Field("LocalizationKey", &NotificationData::LocalizationKey)
                                           .Field("Priority", &NotificationData::Priority)
                                           .Field("Enable", &NotificationData::Enable)
                                           .Field("IgnoreLimit", &NotificationData::IgnoreLimit));
  static const auto& codec = *new auto(
      codec::Record<NotificationControllerData>(codec::Rules::Config)
          .Field("DayMemoryLimit", &NotificationControllerData::DayMemoryLimit)
          .Field("Notifications", &NotificationControllerData::Notifications, codec::ListOf<NotificationData>(entry)));
  return codec.ReadTextInto(text, out);
}

void NotificationDataProvider::Initialize() {
  auto data = _configDatabase.GetConfig<NotificationControllerData>(config::EConfigType::Notifications);
  // Without a configuration the provider keeps what it had.
  if (data) Apply(std::move(*data));
}

// The available types are collected aside and put in place after the loop, so a type enabled twice
// leaves the earlier set untouched. Disabled entries are skipped before that test: one enabled and
// one disabled entry of the same type are no conflict.
void NotificationDataProvider::Apply(NotificationControllerData data) {
  _data = std::move(data);
  std::map<ENotificationType, NotificationData> available;
  for (const auto& entry : _data.Notifications) {
    if (!entry.Enable) continue;
    if (!available.emplace(entry.ID, entry).second) {
      engine::Log::Exception("NotificationDataProvider: the type " + NotificationTypeName(entry.ID) +
                             " is enabled twice; the notification types stay as they were");
      return;
    }
  }
  _available = std::move(available);
}

// A type that is not enabled gets 0, which ScheduleNotifications sorts ahead of any positive
// priority.
std::int32_t NotificationDataProvider::GetPriority(ENotificationType type) const {
  const auto it = _available.find(type);
  return it == _available.end() ? 0 : it->second.Priority;
}

// A type that is not enabled answers with its own name, so the caller has a key to look up in
// either case.
std::string NotificationDataProvider::GetLocalizationKey(ENotificationType type) {
  const auto it = _available.find(type);
  return it == _available.end() ? NotificationTypeName(type) : it->second.LocalizationKey;
}

bool NotificationDataProvider::GetIgnoreLimit(ENotificationType type) const {
  const auto it = _available.find(type);
  return it != _available.end() && it->second.IgnoreLimit;
}

// ---- what was scheduled ----

namespace {

const codec::Record<NotificationsStorageData>& NotificationsStorageCodec() {
  static const auto& item =
      *new auto(codec::Record<PlannedNotificationStorageItemData>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("PlannedNotificationTime", &PlannedNotificationStorageItemData::PlannedNotificationTime)
                    .Field("NotificationType", &PlannedNotificationStorageItemData::NotificationType));
  static const auto& codec =
      *new auto(codec::Record<NotificationsStorageData>(codec::Rules::Saved)
                    .Field("PlannedNotifications", &NotificationsStorageData::PlannedNotifications,
                           codec::ListOf<PlannedNotificationStorageItemData>(item)));
  return codec;
}

}  // namespace

// The text form is shared with WriteRecord through one codec, so a field added there is both read
// and written.
bool ReadRecord(const std::string& text, NotificationsStorageData& out) {
  return codec::ReadInto(NotificationsStorageCodec(), text, out);
}

std::string WriteRecord(const NotificationsStorageData& record) {
  return NotificationsStorageCodec().WriteText(record);
}

engine::Result<PlanedNotificationDatabaseAsset> ReadPlanedNotificationDatabase(const std::string& text) {
  // The field name is the key in the content text, so its spelling has to match the data.
  static const auto& codec =
      *new auto(codec::Record<PlanedNotificationDatabaseAsset>(codec::Rules::Content)
                    .Field("_notEventNotificatonTypes", &PlanedNotificationDatabaseAsset::_notEventNotificatonTypes,
                           codec::ListOf<ENotificationType>()));
  return codec.ReadText(text);
}

// Membership in this list decides how a stored entry is treated: listed types count towards the
// daily limit and outlive a clean-up on the day they fired, the others are removed at each
// clean-up.
bool CheckPlanedNotificationController::IsNotEventNotification(ENotificationType type) const {
  const auto& types = _asset.GetNotEventNotificationTypes();
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Does not look for duplicates; ScheduleNotifications asks HasPlannedNotificationTime first.
void NotificationsStorage::AddPlannedNotificationTime(engine::DateTime dateTime, ENotificationType type) {
  _data.PlannedNotifications.push_back({dateTime.Ticks(), type});
  Changed();
}

// Returns a fresh list, which lets UpdateNotificationStorage remove entries from the storage while
// it walks through the times.
std::vector<engine::DateTime> NotificationsStorage::TimesWhere(bool notEvent) const {
  std::vector<engine::DateTime> times;
  for (const auto& entry : _data.PlannedNotifications)
    if (_check.IsNotEventNotification(entry.NotificationType) == notEvent)
      times.push_back(engine::DateTime::FromTicks(entry.PlannedNotificationTime));
  return times;
}

std::vector<engine::DateTime> NotificationsStorage::GetPlannedNotEventNotificationsTimes() const {
  return TimesWhere(true);
}

std::vector<engine::DateTime> NotificationsStorage::GetPlannedEventNotificationsTimes() const {
  return TimesWhere(false);
}

// Walks the entries in stored order and lets each match overwrite the last, so the answer is the
// last stored entry at or before the given time, not necessarily the latest time. With stored
// times 10:00, 14:00, 12:00 and a query for 15:00 it is the one at 12:00. No match gives MinValue
// and None.
void NotificationsStorage::GetLastOutOfTimeNotification(engine::DateTime time, engine::DateTime& notifyTime,
                                                        ENotificationType& notifyType) const {
  notifyTime = engine::DateTime::MinValue;
  notifyType = ENotificationType::None;
  for (const auto& entry : _data.PlannedNotifications) {
    if (entry.PlannedNotificationTime > time.Ticks()) continue;
    notifyTime = engine::DateTime::FromTicks(entry.PlannedNotificationTime);
    notifyType = entry.NotificationType;
  }
}

// Compares the time alone, so entries of different types planned for the same tick go together.
// The record is marked as changed just when something was removed.
void NotificationsStorage::RemovePlannedNotificationTime(engine::DateTime dateTime) {
  const auto removed = std::erase_if(
      _data.PlannedNotifications, [&](const auto& entry) { return entry.PlannedNotificationTime == dateTime.Ticks(); });
  if (removed > 0) Changed();
}

bool NotificationsStorage::HasPlannedNotificationTime(std::int64_t ticks, ENotificationType type) const {
  return std::any_of(_data.PlannedNotifications.begin(), _data.PlannedNotifications.end(), [&](const auto& entry) {
    return entry.PlannedNotificationTime == ticks && entry.NotificationType == type;
  });
}

// ---- the device ----

namespace {
constexpr const char* kNotAuthorized = "Must be authorized to work with notification center.";
}

// The channel has to be registered before it is asked for: its presence afterwards is what counts
// as authorization, and the other calls to the center depend on that flag.
DeviceNotificationCenter::DeviceNotificationCenter(engine::IDeviceNotifications& device) : _device(device) {
  engine::NotificationChannel channel;
  channel.id = ChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.lowImportance = true;
  _device.RegisterChannel(channel);
  _isAuthorized = _device.HasChannel(ChannelId);
}

// Empty when the center is not authorized or the device has no notification intent; neither case
// is logged.
std::optional<NotificationResponseData> DeviceNotificationCenter::ApplicationResponseNotification() const {
  if (!_isAuthorized) return std::nullopt;
  const auto intent = _device.LastNotificationIntent();
  if (!intent) return std::nullopt;
  return NotificationResponseData{intent->intentData, std::to_string(intent->deviceId)};
}

void DeviceNotificationCenter::RemoveAllNotifications() {
  if (!_isAuthorized) {
    engine::Log::Error(kNotAuthorized);
    return;
  }
  _device.CancelAll();
}

void DeviceNotificationCenter::ScheduleNotification(const std::string& id, const std::string& text,
                                                    engine::DateTime fireTime) {
  if (!_isAuthorized) {
    engine::Log::Error(kNotAuthorized);
    return;
  }
  engine::DeviceNotification notification;
  notification.channel = ChannelId;
  // This is the type name set by the controller, and it comes back through
  // ApplicationResponseNotification.
  notification.intentData = id;
  notification.body = text;
  notification.smallIcon = SmallIcon;
  notification.fireTime = fireTime;
  _device.Schedule(std::move(notification));
}

// Collects frame times and looks for due notifications about once a second. The counter restarts
// at zero, so time beyond the full second is dropped: frames of 0.4 s lead to a check every third
// frame, after 1.2 s.
void DeviceNotificationCenter::CustomUpdate(float deltaTime) {
  _sinceCheck += deltaTime;
  if (_sinceCheck < 1.0f) return;
  _sinceCheck = 0.0f;
  _device.ShowDue(engine::DateTime::Now());
}

// ---- scheduling ----

NotificationController::NotificationController(INotificationCenter& center, INotificationDataProvider& config,
                                               storage::IGameSettingsStorage& gameSettings,
                                               app::IDateTimeProvider& timeProvider,
                                               INotificationsStorage& notificationsStorage,
                                               storage::IDebugConsoleStorage& debugConsoleStorage,
                                               std::vector<contracts::INotificationCollector*> collectors)
    : _center(center),
      _config(config),
      _gameSettings(gameSettings),
      _timeProvider(timeProvider),
      _notificationsStorage(notificationsStorage),
      _debugConsoleStorage(debugConsoleStorage),
      _collectors(std::move(collectors)),
      _deviceNow([] { return engine::DateTime::Now(); }) {}

// The device is cleared at start, and the storage is reduced to what the daily limit still has to
// count.
void NotificationController::Initialize() {
  _center.RemoveAllNotifications();
  UpdateNotificationStorage();
}

// Pausing builds the schedule anew and resuming cancels it on the device, so fire times are worked
// out from the moment the player leaves.
void NotificationController::OnApplicationPause(bool isPaused) {
  if (isPaused) {
    ScheduleNotifications();
    return;
  }
  // The storage keeps its entries until the next clean-up.
  _center.RemoveAllNotifications();
}

// Moves times between 23:00 and 08:59 to the hour of nine and keeps the minutes. 23:40 plus ten
// hours is 09:40 on the next day; 02:15 plus seven is 09:15 on the same day. The calendar date can
// therefore change, which matters to the grouping by day.
engine::DateTime NotificationController::FixNightTime(engine::DateTime time) {
  const int hour = time.Hour();
  if (hour == 23) return time.AddHours(10);
  if (hour < 9) return time.AddHours(9 - hour);
  return time;
}

void NotificationController::UpdateNotificationStorage() {
  const engine::DateTime now = _timeProvider.GetCurrentTime();
  // What stays: the not-event notifications that already fired today, which the daily
  // limit counts.
  for (const engine::DateTime time : _notificationsStorage.GetPlannedNotEventNotificationsTimes()) {
    // Entries from earlier days no longer count and those still ahead will be planned again, so
    // both go. An entry from today whose time is now or past meets neither condition and stays.
    if (now > time && time.Date() < now.Date())
      _notificationsStorage.RemovePlannedNotificationTime(time);
    else if (now < time)
      _notificationsStorage.RemovePlannedNotificationTime(time);
  }
  for (const engine::DateTime time : _notificationsStorage.GetPlannedEventNotificationsTimes())
    _notificationsStorage.RemovePlannedNotificationTime(time);
}

// True means there is still room today. The count includes entries saved earlier in the same pass:
// with a limit of 3 and two entries today, one more is let through, and the next call answers
// false. Event notifications are not counted.
bool NotificationController::IsHaveLimitToday() const {
  if (_debugConsoleStorage.IsIgnoreDailyNotificationLimit()) return true;
  const engine::DateTime today = _timeProvider.GetCurrentTime().Date();
  std::int32_t count = 0;
  for (const engine::DateTime time : _notificationsStorage.GetPlannedNotEventNotificationsTimes())
    if (time.Date() == today) ++count;
  return _config.DayMemoryLimit() - count > 0;
}

// The debug type needs no entry in the configuration.
bool NotificationController::IsAvailable(ENotificationType type) const {
  return type == ENotificationType::DebugTest || _config.GetAvailableNotifications().count(type) > 0;
}

// Asks the collectors in their given order, which later breaks ties between equal priorities. The
// times returned are as proposed, before any shift out of the night.
std::vector<contracts::NotificationInfo> NotificationController::Gather() {
  const contracts::NotificationAvailability availability = [this](ENotificationType type) { return IsAvailable(type); };
  std::vector<contracts::NotificationInfo> proposals;
  for (auto* collector : _collectors) {
    if (!collector || !collector->CanCollect()) continue;
    for (auto& info : collector->Collect(availability)) {
      const engine::DateTime fire = info.EstimatedFireTime;
      // The two extreme values stand for no time at all. MaxValue would pass the test for a future
      // time below, so it has to be caught here.
      if (fire == engine::DateTime::MinValue || fire == engine::DateTime::MaxValue) continue;
      if (!(fire > _timeProvider.GetCurrentTime())) continue;
      proposals.push_back(std::move(info));
    }
  }
  return proposals;
}

// The storage and the device get the same time, so the saved entry can later be counted as fired.
void NotificationController::SaveNotification(const contracts::NotificationInfo& notification) {
  _notificationsStorage.AddPlannedNotificationTime(notification.EstimatedFireTime, notification.NotificationType);
  _center.ScheduleNotification(NotificationTypeName(notification.NotificationType), notification.Text,
                               notification.EstimatedFireTime);
}

void NotificationController::ScheduleNotifications() {
  // Leaves before the storage is touched, and before the center would log an error for each call.
  if (!_center.IsAuthorized()) return;
  _center.RemoveAllNotifications();
  // Has to precede the duplicate checks below: the device has just been cleared, and a future
  // entry left from the previous pause would make the same proposal look planned and never reach
  // the device.
  UpdateNotificationStorage();
  // Switched off: what was scheduled stays cancelled.
  if (!_gameSettings.NotificationsEnabled()) return;

  std::vector<contracts::NotificationInfo> proposals = Gather();
  for (auto& proposal : proposals) proposal.EstimatedFireTime = FixNightTime(proposal.EstimatedFireTime);
  // Tested after the night shift, so a proposal that would expire before its moved time is
  // dropped. Equal times are dropped as well.
  std::erase_if(proposals, [](const auto& p) { return !(p.EstimatedFireTime < p.ExpireTime); });

  // By calendar day, the days in the order of their first proposal.
  std::vector<std::vector<contracts::NotificationInfo>> days;
  for (auto& proposal : proposals) {
    // The date compared is the shifted one, so a proposal for 23:30 on Monday is grouped with
    // Tuesday. A group is created with its first proposal, so front() is always valid.
    auto day = std::find_if(days.begin(), days.end(), [&](const auto& group) {
      return group.front().EstimatedFireTime.Date() == proposal.EstimatedFireTime.Date();
    });
    if (day == days.end()) {
      days.push_back({std::move(proposal)});
    } else {
      day->push_back(std::move(proposal));
    }
  }
  const engine::DateTime today = _timeProvider.GetCurrentTime().Date();
  for (auto& day : days) {
    // Lower numbers come first: with room for one today, priority 1 is taken before priority 5.
    // The stable sort keeps the collectors' order among equals.
    std::stable_sort(day.begin(), day.end(), [this](const auto& a, const auto& b) {
      return _config.GetPriority(a.NotificationType) < _config.GetPriority(b.NotificationType);
    });
    for (const auto& proposal : day) {
      if (_config.GetIgnoreLimit(proposal.NotificationType)) continue;
      // Since future entries were cleared above, this catches two proposals of the same type and
      // time within one pass.
      if (_notificationsStorage.HasPlannedNotificationTime(proposal.EstimatedFireTime.Ticks(),
                                                           proposal.NotificationType))
        continue;
      // The limit is consulted for proposals dated today and asked again for each, because every
      // save can use up the remaining room.
      if (proposal.EstimatedFireTime.Date() != today || IsHaveLimitToday()) SaveNotification(proposal);
    }
    // Types exempt from the limit come in a second pass, so they do not take room from the limited
    // ones of the same day.
    for (const auto& proposal : day) {
      if (!_config.GetIgnoreLimit(proposal.NotificationType)) continue;
      if (_notificationsStorage.HasPlannedNotificationTime(proposal.EstimatedFireTime.Ticks(),
                                                           proposal.NotificationType))
        continue;
      SaveNotification(proposal);
    }
  }
}

// Uses the device's clock and a delay of three seconds, and goes straight to the center: nothing
// is stored, so the daily limit is unaffected. The text comes from the first matching proposal, or
// is "Debug" for an enabled type that no collector proposes now.
void NotificationController::DebugSendNotificationImmediately(ENotificationType type) {
  const engine::DateTime fire = _deviceNow().AddSeconds(3);
  for (const auto& proposal : Gather()) {
    if (proposal.NotificationType != type) continue;
    _center.ScheduleNotification(NotificationTypeName(type), proposal.Text, fire);
    return;
  }
  if (_config.GetAvailableNotifications().count(type)) {
    _center.ScheduleNotification(NotificationTypeName(type), "Debug", fire);
    return;
  }
  engine::Log::Info("Notification " + NotificationTypeName(type) + " not found.");
}

// Runs in list order and skips null entries.
void NotificationInitializeMediator::Initialize() {
  for (auto* initializable : _noteInitializables)
    if (initializable) initializable->Initialize();
}

// ---- collectors ----

std::vector<contracts::NotificationInfo> RetentionNotificationCollector::Collect(
    const contracts::NotificationAvailability& getNotificationAvailability) {
  if (!getNotificationAvailability) return {};
  const engine::DateTime now = _timeProvider.GetCurrentTime();
  std::vector<contracts::NotificationInfo> proposals;
  // Delays count from the moment of collecting. With a pause at 22:30, the first reminder is
  // proposed for 23:30 and the controller then moves it to 09:30 the next day.
  const std::pair<ENotificationType, engine::TimeSpan> reminders[] = {
      {ENotificationType::Retention1, engine::TimeSpan::FromHours(1)},
      {ENotificationType::Retention3, engine::TimeSpan::FromDays(3)},
      {ENotificationType::Retention7, engine::TimeSpan::FromDays(7)},
      {ENotificationType::Retention14, engine::TimeSpan::FromDays(14)},
  };
  for (const auto& [type, after] : reminders) {
    if (!getNotificationAvailability(type)) continue;
    contracts::NotificationInfo info;
    info.NotificationType = type;
    info.EstimatedFireTime = now + after;
    // With no real expiry, the controller's expiry test never drops the reminder, however far it
    // is shifted.
    info.ExpireTime = engine::DateTime::MaxValue;
    info.IgnoreLimit = false;
    info.Text = _localization.Get(_notificationDataProvider.GetLocalizationKey(type));
    proposals.push_back(std::move(info));
  }
  return proposals;
}

std::vector<contracts::NotificationInfo> DebugNotificationCollector::Collect(
    const contracts::NotificationAvailability&) {
  // Proposes nothing until ScheduleTestNotification has been called. Collecting leaves the flag
  // set, so later gatherings propose the test again.
  if (!_sheduled) return {};
  contracts::NotificationInfo info;
  info.NotificationType = ENotificationType::DebugTest;
  // The proposal takes the normal path, so at night the fifteen seconds become a time after nine
  // in the morning.
  info.EstimatedFireTime = _timeProvider.GetCurrentTime().AddSeconds(15);
  info.ExpireTime = engine::DateTime::MaxValue;
  return {info};
}

void DebugNotificationCollector::ScheduleTestNotification() {
  _sheduled = true;
  engine::Log::Info("Sheduled test notification.");
}

}  // namespace services
