/*
 * Builds the event's notification list from two sources: the config gives the next start, and the
 * saved record gives the end that the two reminders count back from. Collect decides which entries
 * apply, and Make fills each one in, with its text looked up by type and no real expiry.
 */
#include "events/duck/model/duck_notifications.h"

#include "contracts/localization/localization.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_storage.h"

namespace events {

using contracts::ENotificationType;
using contracts::NotificationInfo;

NotificationInfo EventDuckNotificationCollector::Make(ENotificationType type, engine::DateTime fireTime,
                                                      bool ignoreLimit) {
  NotificationInfo info;
  info.NotificationType = type;
  info.EstimatedFireTime = fireTime;
  info.ExpireTime = engine::DateTime::MaxValue;
  info.IgnoreLimit = ignoreLimit;
  info.Text = _localization.Get(_notificationData.GetLocalizationKey(type));
  return info;
}

std::vector<NotificationInfo> EventDuckNotificationCollector::Collect(
    const contracts::NotificationAvailability& available) {
  std::vector<NotificationInfo> out;
  if (!available) return out;
  if (available(ENotificationType::EventDuckStart) && _config.TriggerDate() == 1) {
    const engine::DateTime next = _config.GetNextStartDateFromConfig();
    if (_config.CheckSendStartEventNotification(next))
      out.push_back(Make(ENotificationType::EventDuckStart, next, false));
  }
  // Zero is the record's default, so either time at zero leaves no end to count back from. A start
  // entry collected above is still returned.
  if (_storage.Data().EventStartTime == 0 || _storage.Data().EventFinishTime == 0) return out;
  const engine::DateTime end = _storage.EventFinishTime();
  if (available(ENotificationType::EventDuck1D))
    out.push_back(Make(ENotificationType::EventDuck1D, end.AddHours(-24), false));
  // A run ending on the 10th at 12:00 gives the 9th at 12:00 above and the 8th at 12:00 here.
  if (available(ENotificationType::EventDuck2D))
    out.push_back(Make(ENotificationType::EventDuck2D, end.AddHours(-48), true));
  return out;
}

}  // namespace events
