/*
 * Proposes the train's local notifications, each only if the caller's availability check allows
 * its type. The start notice comes from the configured launches and needs no stored run; the other
 * two count back from the stored run's finish.
 */
#include "events/train/model/event_train_notifications.h"

#include "app/game_time.h"
#include "contracts/localization/localization.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_storage.h"

namespace events {

using contracts::ENotificationType;
using contracts::NotificationInfo;

std::string EventTrainNotificationCollector::Text(ENotificationType type) const {
  return _localization.Get(_notificationData.GetLocalizationKey(type));
}

void EventTrainNotificationCollector::AddStart(std::vector<NotificationInfo>& out) const {
  const LaunchParamsData* next = _data.GetNextLaunchParams();
  // Only the next launch is considered: if its conditions do not hold yet, later launches are not
  // tried.
  if (!next || !_data.IsAbleStartNotifications(*next)) return;
  const StartFinishEventModel* window = _data.GetStartFinishModel(*next);
  if (!window || window->StartTime <= _dateTimeProvider.GetCurrentTime()) return;
  out.push_back({ENotificationType::EventTrainStart, window->StartTime, window->FinishTime, false,
                 Text(ENotificationType::EventTrainStart)});
}

std::vector<NotificationInfo> EventTrainNotificationCollector::Collect(
    const contracts::NotificationAvailability& getNotificationAvailability) {
  std::vector<NotificationInfo> out;
  if (!getNotificationAvailability) return out;
  if (getNotificationAvailability(ENotificationType::EventTrainStart)) AddStart(out);
  // MinValue at either end means there is no complete run to count back from; a start notice
  // already added is still returned.
  if (_storage.StartTime() == engine::DateTime::MinValue || _storage.FinishTime() == engine::DateTime::MinValue)
    return out;
  const engine::DateTime finish = _storage.FinishTime();
  const EventTrainData& data = _data.GetData();
  if (getNotificationAvailability(ENotificationType::EventTrainNDaysLeft)) {
    std::string text = Text(ENotificationType::EventTrainNDaysLeft);
    // Whole days, rounded down: 60 hours shows as 2, although the notice itself is timed the full
    // 60 hours before the finish.
    const std::string days = std::to_string(data.PushMinTimeH() / 24);
    // Replaces every placeholder; the 6 is the length of {Days}, and the search resumes behind the
    // inserted number.
    for (std::size_t at = text.find("{Days}"); at != std::string::npos; at = text.find("{Days}", at + days.size()))
      text.replace(at, 6, days);
    out.push_back({ENotificationType::EventTrainNDaysLeft, finish.AddHours(-data.PushMinTimeH()), finish, false,
                   std::move(text)});
  }
  // Half the configured duration in whole hours, taken back from the finish: 73 gives 36 hours
  // before the end. The run's own start time plays no part.
  if (getNotificationAvailability(ENotificationType::EventTrainHalfDaysLeft))
    out.push_back({ENotificationType::EventTrainHalfDaysLeft, finish.AddHours(-(data.EventDurationTimeH() / 2)),
                   engine::DateTime::MaxValue, false, Text(ENotificationType::EventTrainHalfDaysLeft)});
  return out;
}

}  // namespace events
