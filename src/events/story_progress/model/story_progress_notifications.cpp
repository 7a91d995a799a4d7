/*
 * Builds the event's notification list from the configuration and the saved record, and changes
 * neither. Collect can add entries for two runs: the next dated one, when the trigger setting is
 * 1, and the one whose times are saved. Both runs pass through AddRunEnd, which counts back from
 * the run's end, and Make fills in each entry.
 */
#include "events/story_progress/model/story_progress_notifications.h"

#include "contracts/localization/localization.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"

namespace events {

using contracts::ENotificationType;
using contracts::NotificationInfo;

NotificationInfo EventStoryProgressNotificationCollector::Make(ENotificationType type, engine::DateTime fireTime,
                                                               bool ignoreLimit) {
  NotificationInfo info;
  info.NotificationType = type;
  info.EstimatedFireTime = fireTime;
  info.ExpireTime = engine::DateTime::MaxValue;
  info.IgnoreLimit = ignoreLimit;
  info.Text = _localization.Get(_notificationData.GetLocalizationKey(type));
  return info;
}

void EventStoryProgressNotificationCollector::AddRunEnd(std::vector<NotificationInfo>& out,
                                                        const contracts::NotificationAvailability& available,
                                                        engine::DateTime end) {
  // Halfway by the configured length, in whole hours.
  if (available(ENotificationType::EventStoryProgressHalfEvent))
    out.push_back(Make(ENotificationType::EventStoryProgressHalfEvent, end.AddHours(-(_config.GetTimeH() / 2)), true));
  // With an end at 20:00 and a configured minimum of 3 hours, this fires at 17:00.
  if (available(ENotificationType::EventStoryProgressFinish))
    out.push_back(
        Make(ENotificationType::EventStoryProgressFinish, end.AddHours(-_config.GetPushNotificationMinTimeH()), false));
}

std::vector<NotificationInfo> EventStoryProgressNotificationCollector::Collect(
    const contracts::NotificationAvailability& available) {
  std::vector<NotificationInfo> out;
  // The callback is called for each type below, so an empty one ends the collection here without
  // entries.
  if (!available) return out;
  if (_config.GetTriggerDate() == 1) {
    const engine::DateTime next = _config.GetNextStartDateFromConfig();
    if (_config.CheckSendStartEventNotification(next)) {
      if (available(ENotificationType::EventStoryProgressStart))
        out.push_back(Make(ENotificationType::EventStoryProgressStart, next, false));
      AddRunEnd(out, available, next.AddHours(_config.GetTimeH()));
    }
  }
  // Zero ticks mean that no run is saved, and there is no end to count back from.
  if (_storage.Data().EventStartTime != 0 && _storage.Data().EventFinishTime != 0)
    AddRunEnd(out, available, _storage.EventFinishTime());
  return out;
}

}  // namespace events
