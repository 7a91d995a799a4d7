/*
 * Builds the list of notifications from the clock, the configuration and the saved run each time
 * Collect is called, keeping nothing between calls. Collect picks the types and fire times, and
 * Make adds the localized text.
 */
#include "events/competition/model/competition_notifications.h"

#include "app/game_time.h"
#include "contracts/localization/localization.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_storage.h"

namespace events {

using contracts::ENotificationType;
using contracts::NotificationInfo;

NotificationInfo EventCompetitionNotificationCollector::Make(ENotificationType type, engine::DateTime fireTime) const {
  // The text is looked up at collection, so it is in the language in use then, not at the fire
  // time.
  return NotificationInfo{type, fireTime, engine::DateTime::MaxValue, false,
                          _localization.Get(_notificationData.GetLocalizationKey(type))};
}

std::vector<NotificationInfo> EventCompetitionNotificationCollector::Collect(
    const contracts::NotificationAvailability& available) {
  std::vector<NotificationInfo> result;
  if (!available) return result;
  // Handled before the saved run is looked at, so a player who has never had a run can still be
  // told of the next start.
  if (available(ENotificationType::EventCompetitionStart)) {
    const engine::DateTime start = _config.GetNextStartDateFromConfig();
    if (_config.CheckSendStartEventNotification(start))
      result.push_back(Make(ENotificationType::EventCompetitionStart, start));
  }
  // Zero ticks mean no run was ever saved; the remaining types all depend on its times.
  if (_storage.EventStartTime().Ticks() == 0 || _storage.EventFinishTime().Ticks() == 0) return result;
  const engine::DateTime finish = _storage.EventFinishTime();
  if (available(ENotificationType::EventCompetitionPlayerPlaceChange)) {
    const engine::DateTime fire =
        _clock.GetCurrentTime().AddMinutes(_config.GetPushNotificationPlaceChangeDelayTimeMin());
    const std::int32_t place = _storage.CurrentPlace();
    // A saved place of 18 passes, 19 does not, and -1 means no place yet. With a delay of 120
    // minutes at 10:00 the fire time is 12:00, which a finish at 11:59 rules out.
    const bool wanted = _storage.EventRunning() && place != -1 && place < PlaceChangeLimit && fire <= finish;
    result.push_back(
        Make(ENotificationType::EventCompetitionPlayerPlaceChange, wanted ? fire : engine::DateTime::MaxValue));
  }
  if (available(ENotificationType::EventCompetition2DaysLeft))
    result.push_back(Make(ENotificationType::EventCompetition2DaysLeft, finish.AddHours(-48)));
  if (available(ENotificationType::EventCompetition1DayLeft))
    result.push_back(Make(ENotificationType::EventCompetition1DayLeft, finish.AddHours(-24)));
  if (available(ENotificationType::EventCompetitionCalcScoreFinish))
    result.push_back(Make(ENotificationType::EventCompetitionCalcScoreFinish, _storage.CalculatingScoresFinishTime()));
  return result;
}

}  // namespace events
