/*
 * Builds the list of local notifications a season proposes at the moment of asking. The next
 * season's start comes from the configuration and needs no saved season, while the other pushes
 * are counted back from the finish date in storage. A type is proposed only if the caller's
 * availability check allows it, and texts are localized as the list is built.
 */
#include "events/battle_pass/model/battle_pass_notifications.h"

#include "app/game_time.h"
#include "contracts/localization/localization.h"

namespace events {

using contracts::ENotificationType;
using contracts::NotificationInfo;

std::string BattlePassNotificationCollector::GetText(ENotificationType type) {
  return _localization.Get(_notificationDataProvider.GetLocalizationKey(type));
}

// Fills out and returns true only when a next season exists, is valid, allows notifications and
// starts strictly later than now. On false, out is left as it was.
bool BattlePassNotificationCollector::CreateStartPush(NotificationInfo& out) {
  if (_configProvider.TriggerDate() == 0) return false;
  const auto next = _configProvider.GetNextSeasonId();
  if (!next || !_configProvider.IsSeasonValid(*next) || !_configProvider.IsNotificationsAble(*next)) return false;
  const auto* season = _configProvider.GetSeasonData(*next);
  if (!season || season->StartDate <= _timeProvider.GetCurrentTime()) return false;
  out = {ENotificationType::EventBattlePassStart, season->StartDate, engine::DateTime::MaxValue, false,
         GetText(ENotificationType::EventBattlePassStart)};
  return true;
}

std::vector<NotificationInfo> BattlePassNotificationCollector::Collect(
    const contracts::NotificationAvailability& available) {
  std::vector<NotificationInfo> proposals;
  if (!available) return proposals;
  NotificationInfo start;
  if (available(ENotificationType::EventBattlePassStart) && CreateStartPush(start)) proposals.push_back(start);
  const engine::DateTime begin = _battlePassStorage.StartDate();
  const engine::DateTime finish = _battlePassStorage.FinishDate();
  // MinValue in either date means there is no saved season to count from, so the start push, if
  // any, goes out alone.
  if (begin == engine::DateTime::MinValue || finish == engine::DateTime::MinValue) return proposals;
  if (available(ENotificationType::EventBattlePassHalfDaysLeft) &&
      static_cast<std::int64_t>((finish - begin).TotalHours()) >= -1)
    proposals.push_back(CreateHalfDaysLeftPush(begin, finish));
  if (available(ENotificationType::EventBattlePassNDayLeft)) proposals.push_back(CreateNDaysLeftPush(finish));
  if (available(ENotificationType::EventBattlePassFinish)) proposals.push_back(CreateFinishPush(finish));
  return proposals;
}

NotificationInfo BattlePassNotificationCollector::CreateHalfDaysLeftPush(engine::DateTime begin,
                                                                         engine::DateTime finish) {
  // The span is cut to whole hours and halved as an integer: for 101 hours the push fires 50 hours
  // before the finish.
  const auto hours = static_cast<std::int64_t>((finish - begin).TotalHours());
  return {ENotificationType::EventBattlePassHalfDaysLeft, finish.AddHours(-static_cast<double>(hours / 2)),
          engine::DateTime::MaxValue, false, GetText(ENotificationType::EventBattlePassHalfDaysLeft)};
}

NotificationInfo BattlePassNotificationCollector::CreateNDaysLeftPush(engine::DateTime finish) {
  const std::int32_t days = _configProvider.MinTimeForPushD();
  const engine::DateTime fire = finish.AddHours(-24.0 * days);
  std::string text = GetText(ENotificationType::EventBattlePassNDayLeft);
  // With a setting of 2 the push fires 48 hours before the finish and the text shows 2. The search
  // for the next placeholder resumes after the inserted number, so the loop cannot match its own
  // output; 6 is the length of {Days}.
  const std::string shown = std::to_string((finish - fire).Days());
  for (auto at = text.find("{Days}"); at != std::string::npos; at = text.find("{Days}", at + shown.size()))
    text.replace(at, 6, shown);
  return {ENotificationType::EventBattlePassNDayLeft, fire, finish, false, std::move(text)};
}

NotificationInfo BattlePassNotificationCollector::CreateFinishPush(engine::DateTime finish) {
  return {ENotificationType::EventBattlePassFinish, finish, engine::DateTime::MaxValue, false,
          GetText(ENotificationType::EventBattlePassFinish)};
}

}  // namespace events
